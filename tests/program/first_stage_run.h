// Starting the Belfry from the title as a player does, for whole-program
// tests that look at a run's picture.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"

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
    PassLowFrameRateCheck(window, log, 0);
    PressKey(window, "Return");
    at = WaitForSpoken(log, "Entering the stage selection menu.", at + 1, 10000);
    ASSERT_GE(at, 0);
    // The menu takes keys once its change has played out and its row is spoken.
    ASSERT_GE(WaitForSpoken(log, " is selected", at + 1, 10000, true), 0);
    PressKey(window, "Return");
}
