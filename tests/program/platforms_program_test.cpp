// The whole program: a new game's first stage shows its stone platforms, as
// a look at the game's window finds them.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"
#include "window_watch.h"

namespace {

// The lit lip along the top of a Belfry or Crypt ledge: pale blue-grey
// stone or pale moss.
bool LedgeLipLike(unsigned p) {
    const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    const bool stone = std::abs(r - 176) < 14 && std::abs(g - 186) < 14 && std::abs(b - 214) < 14;
    const bool moss = std::abs(r - 150) < 14 && std::abs(g - 176) < 14 && std::abs(b - 140) < 14;
    return stone || moss;
}

TEST(PlatformsProgramTest, TheFirstStageShowsItsPlatforms) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;  // the welcome ticket has been seen
        s.difficultyIndex = 1;
        for (int32_t& stage : s.stageSetting) stage = 1;  // the Belfry, past the prologue
    });
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    int at = WaitForSpoken(log, "Play is selected. Press space to start a new game.", 0, 30000);
    ASSERT_GE(at, 0) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());
    PassLowFrameRateCheck(window, log, 0);
    PressKey(window, "Return");
    at = WaitForSpoken(log, "Entering the stage selection menu.", at + 1, 10000);
    ASSERT_GE(at, 0);
    ASSERT_GE(WaitForSpoken(log, " is selected", at + 1, 10000, true), 0);
    PressKey(window, "Return");

    // The opening platform is in view from the start and the next ones
    // come up within moments; a few looks find their ledges.
    int lips = 0;
    for (int look = 0; look < 12 && lips < 150; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const WindowPicture picture = GrabWindow(game.pid);
        lips = 0;
        for (unsigned p : picture.pixels) lips += LedgeLipLike(p);
    }
    EXPECT_GE(lips, 150) << "no platforms in the first stage's picture";

    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}

}  // namespace
