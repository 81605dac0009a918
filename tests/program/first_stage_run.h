// Starting the Belfry from the title as a player does, for whole-program
// tests that play or look at its run.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"
#include "window_watch.h"

// The lit lip along the top of a Belfry or Crypt ledge: pale blue-grey
// stone or pale moss.
inline bool LedgeLipLike(unsigned p) {
    const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    const bool stone = std::abs(r - 176) < 14 && std::abs(g - 186) < 14 && std::abs(b - 214) < 14;
    const bool moss = std::abs(r - 150) < 14 && std::abs(g - 176) < 14 && std::abs(b - 140) < 14;
    return stone || moss;
}

// Pixels of ledge lips in the game's window; the menus show none.
inline int LedgeLips(int pid) {
    int lips = 0;
    for (unsigned p : GrabWindow(pid).pixels) lips += LedgeLipLike(p);
    return lips;
}

// Presses `key` on the stage selection menu, with the Belfry's stage chosen,
// until the window shows the run's first ledges: the run has started. The
// run says nothing as it starts; a key the low-frame-rate note took is
// pressed again once the note is closed. False when the run never showed.
inline bool PressKeyUntilTheBelfryShows(int pid, const std::string& window, const std::string& key,
                                        const std::string& log) {
    for (int tries = 0; tries < 3; tries++) {
        PressKey(window, key);
        for (int look = 0; look < 32; look++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            if (CloseLowFrameRateNote(log)) continue;
            if (LedgeLips(pid) >= 150) return true;
        }
    }
    return false;
}

// A player past the welcome ticket, on easy, with every stage setting on the
// Belfry past its prologue: the game starts, Enter opens the stage selection
// and Enter again starts the run. The game's window is left in `window`.
inline void StartBelfryRunFromTheTitle(GameSandbox& box, GameProcess& game, std::string& window) {
    box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;  // the welcome ticket has been seen
        s.difficultyIndex = 1;               // easy: Tobbin
        for (int32_t& stage : s.stageSetting) stage = 1;
    });
    const std::string log = box.root + "/speech.log";
    game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    int at = WaitForSpoken(log, "Play is selected. Press space to start a new game.", 0, 30000);
    ASSERT_GE(at, 0) << ReadStderr(game);
    window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());
    at = PressActingKeyUntilSpoken(window, "Return", log, "Entering the stage selection menu.", at + 1);
    ASSERT_GE(at, 0) << SpokenLog(log);
    // The menu takes keys once its change has played out and its row is spoken.
    ASSERT_GE(WaitForSpoken(log, " is selected", at + 1, 10000, true), 0) << SpokenLog(log);
    ASSERT_TRUE(PressKeyUntilTheBelfryShows(game.pid, window, "Return", log)) << SpokenLog(log);
}
