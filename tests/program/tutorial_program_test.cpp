// The whole program driven by keys to the tutorial selector and the award
// stars: the selector is announced, choosing the basics starts its run
// whose script speaks its first line, and the awards menu (unlocked by a
// prepared unlock file) leads to the stars, which read their first line.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "framework/progress.h"
#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"
#include "window_watch.h"

namespace {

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

class TutorialProgramTest : public ::testing::Test {
protected:
    GameSandbox box;
    GameProcess game;
    std::string log, window;
    int at = -1;  // the speech-log line reached

    // A player past the welcome ticket who has played before, at the main
    // menu; withAwards opens the awards menu by the unlock file; windowed
    // keeps the canvas at its own size, so window and canvas agree.
    void StartAtMainMenu(bool withAwards, bool windowed = false) {
        box = MakeSandbox(true);
        auto played = [](GameSettingsRecord& s) {
            s.ticketHiddenMasks[0] |= 1u << 29;
            s.runStartedOnce = 1;
        };
        auto playedWindowed = [](GameSettingsRecord& s) {
            s.ticketHiddenMasks[0] |= 1u << 29;
            s.runStartedOnce = 1;
            s.fullScreenOn = 0;
        };
        if (windowed)
            WriteSettingsWithSpeechOn(box, playedWindowed);
        else
            WriteSettingsWithSpeechOn(box, played);
        if (withAwards) WriteUnlockFileWithAwards(box);
        log = box.root + "/speech.log";
        game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
        at = WaitForSpoken(log, "Play is selected. Press space to start a new game.", 0, 30000);
        ASSERT_GE(at, 0) << ReadStderr(game);
        window = GameWindow(game.pid);
        ASSERT_FALSE(window.empty());
        // Keys act once the title's menu change has played out, which the
        // menu's description follows.
        at = WaitForSpoken(log, "This menu has", at + 1, 10000, true);
        ASSERT_GE(at, 0);
    }
    // From the main menu, right along the rows to the tutorial screen and
    // into the selector.
    void OpenTheSelector() {
        for (const char* row : {"settings menu", "scores screen", "tutorial screen"}) {
            at = PressKeyUntilSpoken(window, "Right", log, row, at + 1);
            ASSERT_GE(at, 0) << row;
        }
        at = PressActingKeyUntilSpoken(window, "Return", log, "Select tutorial: the basics is selected", at + 1);
        ASSERT_GE(at, 0) << "the selector was not entered";
    }
    // Ends the game as a shutdown signal does; it saves and exits by itself.
    void TearDown() override {
        if (HasFailure() && !log.empty()) std::fprintf(stderr, "What the game said:\n%s", SpokenLog(log).c_str());
        if (game.pid > 0) {
            kill(game.pid, SIGTERM);
            EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
        }
        if (!box.root.empty()) RemoveSandbox(box);
    }
};

TEST_F(TutorialProgramTest, TheBasicsChosenOnTheSelectorStartsItsScript) {
    StartAtMainMenu(false);
    ASSERT_FALSE(HasFatalFailure());

    OpenTheSelector();
    ASSERT_FALSE(HasFatalFailure());
    at = PressKeyUntilSpoken(window, "Down", log, "items", at + 1);
    ASSERT_GE(at, 0);
    at = PressKeyUntilSpoken(window, "Up", log, "the basics", at + 1);
    ASSERT_GE(at, 0);

    EXPECT_GE(PressKeyUntilSpoken(window, "Return", log, "You are Tobbin the Quarterback", at + 1, "0.05", 2, 20000), 0)
        << ReadStderr(game);
}

// The basics chosen, the run shows inside the tutorial's frame: once the
// opening fade has fallen the hero and the platforms stand in its field.
TEST_F(TutorialProgramTest, TheTutorialRunIsDrawnInsideItsFrame) {
    StartAtMainMenu(false, true);
    ASSERT_FALSE(HasFatalFailure());
    OpenTheSelector();
    ASSERT_FALSE(HasFatalFailure());
    at = PressKeyUntilSpoken(window, "Return", log, "You are Tobbin the Quarterback", at + 1, "0.05", 2, 20000);
    ASSERT_GE(at, 0) << ReadStderr(game);

    // The frame's field: canvas x 90..710, y 150..500 on the window, which
    // shows the canvas at its own size.
    int tunic = 0, lit = 0, field = 0;
    for (int look = 0; look < 10 && (tunic < 60 || lit * 3 < field); ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const WindowPicture picture = GrabWindow(game.pid);
        ASSERT_EQ(picture.width, 800);
        ASSERT_EQ(picture.height, 600);
        KeepPicture(picture, "tutorial_run");
        tunic = lit = field = 0;
        for (int y = 150; y < 500; y++)
            for (int x = 90; x < 710; x++) {
                const unsigned p = picture.At(x, y);
                tunic += TunicLike(p);
                lit += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) > 90;
                field++;
            }
    }
    EXPECT_GE(tunic, 60) << "no hero in the tutorial's field";
    EXPECT_GE(lit * 3, field) << "the tutorial's field stays dark";
}

// After the keys, a pointer that glides onto a row of the selector takes
// over: the row under it is spoken, and a click starts that tutorial.
TEST_F(TutorialProgramTest, ThePointerChoosesARowOnTheSelectorAndAClickStartsIt) {
    StartAtMainMenu(false, true);
    ASSERT_FALSE(HasFatalFailure());
    OpenTheSelector();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window).c_str()), 0);

    // From beside the rows onto "items", in small steps as a hand moves.
    for (int x = 560; x >= 400; x -= 5) {
        std::string move = "xdotool mousemove --window " + window + " " + std::to_string(x) + " 250";
        ASSERT_EQ(std::system(move.c_str()), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    at = WaitForSpoken(log, "items", at + 1, 10000);
    ASSERT_GE(at, 0) << "the row under the pointer was not chosen";
    ASSERT_EQ(std::system(("xdotool click --window " + window + " 1").c_str()), 0);
    EXPECT_GE(WaitForSpoken(log, "There are many items", at + 1, 20000), 0) << ReadStderr(game);
}

TEST_F(TutorialProgramTest, TheAwardsMenuLeadsToTheStarsThatReadTheirFirstLine) {
    StartAtMainMenu(true);
    ASSERT_FALSE(HasFatalFailure());

    int awards = -1;
    for (int i = 0; i < 6 && awards < 0; i++) {
        PressKey(window, "Right", "0.05");
        awards = WaitForSpoken(log, "awards menu", at + 1, 2000);
    }
    ASSERT_GE(awards, 0) << "the awards menu is not open";
    at = PressActingKeyUntilSpoken(window, "Return", log, "Entering the awards menu.", awards + 1);
    ASSERT_GE(at, 0);
    // The menu takes keys once its change has played out.
    EXPECT_GE(PressKeyUntilSpoken(window, "Return", log, "You have no new stars.", at + 1, "0.2", 3, 4000), 0)
        << ReadStderr(game);
}

}  // namespace
