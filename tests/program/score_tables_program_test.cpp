// The running game's score tables and lamp ring: keys open the tables from
// the main menu and they are read aloud; a click on an upper lamp of the
// menus breaks it, and the settings file keeps it broken after quitting.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"

namespace {

TEST(ScoreTablesProgramTest, AClickOnTheMenusBreaksAnUpperLampForGood) {
    GameSandbox box = MakeSandbox(true);
    // The welcome ticket seen, in an 800 x 600 window: canvas and window
    // pixels are the same.
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;
        s.fullScreenOn = 0;
        s.windowWidth = 800;
        s.windowHeight = 600;
    });
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    ASSERT_GE(WaitForSpoken(log, "This is Dropvale.", 0, 30000), 0) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());
    PassLowFrameRateCheck(window, log, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // The upper edge's lamp at x 400 is row 1 lamp 0.
    std::string click = "xdotool windowfocus --sync " + window + " mousemove --window " + window +
                        " 400 447 sleep 0.3 click 1 sleep 0.5";
    ASSERT_EQ(std::system(click.c_str()), 0) << click;
    // Quitting saves the settings.
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    GameSettingsRecord saved = ReadSavedSettings(box);
    EXPECT_EQ(saved.brokenLamps[1], 1) << saved.brokenLamps[0] << " " << saved.brokenLamps[2];
    EXPECT_EQ(saved.brokenLamps[0] | saved.brokenLamps[2] | saved.brokenLamps[3], 0);
    RemoveSandbox(box);
}

TEST(ScoreTablesProgramTest, KeysOpenTheTablesFromTheMainMenuAndTheyAreReadAloud) {
    GameSandbox box = MakeSandbox(true);
    // A player who has played: the main menu offers the scores.
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;
        s.runStartedOnce = 1;
    });
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    int greeting = WaitForSpoken(log, "This is Dropvale.", 0, 30000);
    ASSERT_GE(greeting, 0) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());
    PassLowFrameRateCheck(window, log, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    // Down twice to the scores row, then Return.
    PressKey(window, "Down", "0.1");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    PressKey(window, "Down", "0.1");
    int row = WaitForSpoken(log, "scores", greeting + 1, 10000, true);
    ASSERT_GE(row, 0) << "the scores row was not reached";
    PressKey(window, "Return");
    int title = WaitForSpoken(log, "Very easy ", row + 1, 15000);
    ASSERT_GE(title, 0) << "the overall table's title was not read:\n" << std::ifstream(log).rdbuf();
    // The defaults' first place of the very easy overall table.
    EXPECT_GE(WaitForSpoken(log, "First. Quessa with 50000 points.", title + 1, 10000), title + 1)
        << std::ifstream(log).rdbuf();
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}

}  // namespace
