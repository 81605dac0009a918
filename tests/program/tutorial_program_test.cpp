// The whole program driven by keys to the tutorial selector and the award
// stars: the selector is announced, choosing the basics starts its run
// whose script speaks its first line, and the awards menu (unlocked by a
// prepared unlock file) leads to the stars, which read their first line.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "framework/progress.h"
#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"

namespace {

// Ends the game as a shutdown signal does; it saves and exits by itself.
void StopGame(GameProcess& game) {
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
}

// The sandbox's unlock file with the awards menu open.
void WriteUnlockFileWithAwards(const GameSandbox& box) {
    TestSys_Reset();
    TestSys_SetFolders(UserSaveFolder(box), box.shared, box.program);
    ResetProgressRecord();
    constexpr int kAwardsMarker = 20;
    ProgressBlock.unlockMarkers[kAwardsMarker] = UnlockMarkerOpenValues[kAwardsMarker];
    SaveUnlockFile(true);
    ResetProgressRecord();
    TestSys_Reset();
}

TEST(TutorialProgramTest, TheBasicsChosenOnTheSelectorStartsItsScript) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;  // the welcome ticket has been seen
        s.runStartedOnce = 1;
    });
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    int at = WaitForSpoken(log, "Play is selected. Press space to start a new game.", 0, 30000);
    ASSERT_GE(at, 0) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());

    for (const char* row : {"settings menu", "scores screen", "tutorial screen"}) {
        PressKey(window, "Right", "0.05");
        at = WaitForSpoken(log, row, at + 1, 10000);
        ASSERT_GE(at, 0) << row;
    }
    PressKey(window, "Return");
    at = WaitForSpoken(log, "Select tutorial: the basics is selected", at + 1, 10000);
    ASSERT_GE(at, 0) << "the selector was not entered";
    PressKey(window, "Down", "0.05");
    at = WaitForSpoken(log, "items", at + 1, 10000);
    ASSERT_GE(at, 0);
    PressKey(window, "Up", "0.05");
    at = WaitForSpoken(log, "the basics", at + 1, 10000);
    ASSERT_GE(at, 0);

    PressKey(window, "Return");
    EXPECT_GE(WaitForSpoken(log, "You are Tobbin the Quarterback", at + 1, 20000), 0) << ReadStderr(game);
    StopGame(game);
    RemoveSandbox(box);
}

TEST(TutorialProgramTest, TheAwardsMenuLeadsToTheStarsThatReadTheirFirstLine) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;
        s.runStartedOnce = 1;
    });
    WriteUnlockFileWithAwards(box);
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    int at = WaitForSpoken(log, "Play is selected. Press space to start a new game.", 0, 30000);
    ASSERT_GE(at, 0) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());

    int awards = -1;
    for (int i = 0; i < 6 && awards < 0; i++) {
        PressKey(window, "Right", "0.05");
        awards = WaitForSpoken(log, "awards menu", at + 1, 2000);
    }
    ASSERT_GE(awards, 0) << "the awards menu is not open";
    at = awards;
    PressKey(window, "Return");
    at = WaitForSpoken(log, "Entering the awards menu.", at + 1, 10000);
    ASSERT_GE(at, 0);
    PressKey(window, "Return");
    EXPECT_GE(WaitForSpoken(log, "You have no new stars.", at + 1, 10000), 0) << ReadStderr(game);
    StopGame(game);
    RemoveSandbox(box);
}

}  // namespace
