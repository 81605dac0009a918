// The endless Void played with one switch in the whole program: the long
// press its note tells of leaves the run for the title, a shorter hold
// does not. The keys go through the X server, so the switch comes down in
// the middle of a step as it does for a player.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "framework/progress.h"
#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"
#include "window_watch.h"

namespace {

// Share of the window's pixels in the menus' dark red (the Void is near
// black with blue and violet stars).
double RedShare(const WindowPicture& picture) {
    if (picture.pixels.empty()) return 1.0;
    size_t red = 0;
    for (unsigned p : picture.pixels) {
        const unsigned r = (p >> 16) & 255, b = p & 255;
        red += r > 60 && r > 2 * b;
    }
    return static_cast<double>(red) / picture.pixels.size();
}

class EndlessVoidProgramTest : public ::testing::Test {
protected:
    GameSandbox box;
    GameProcess game;
    std::string log, window;

    void TearDown() override {
        if (HasFailure() && !log.empty()) std::fprintf(stderr, "What the game said:\n%s", SpokenLog(log).c_str());
        if (game.pid > 0) {
            kill(game.pid, SIGTERM);
            EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
        }
        if (!box.root.empty()) RemoveSandbox(box);
    }
};

TEST_F(EndlessVoidProgramTest, HoldingTheSwitchThreeSecondsLeavesForTheTitle) {
    box = MakeSandbox(true);
    // A one-switch player who has opened the endless Void (hard's tenth
    // stage entry) and chosen it; its note was read before.
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;
        s.ticketHiddenMasks[1] |= 1u << 0;  // ticket 200
        s.runStartedOnce = 1;
        s.fullScreenOn = 0;
        s.controlSetting = 7;
        s.difficultyIndex = s.stageSelectDifficulty = 2;
        s.stageSetting[2] = 10;
    });
    TestSys_Reset();
    TestSys_SetFolders(UserSaveFolder(box), box.shared, box.program);
    ResetProgressRecord();
    for (int m = 0; m < 4; m++) ProgressBlock.unlockMarkers[m] = UnlockMarkerOpenValues[m];
    ProgressBlock.stageMaxByDifficulty[2] = 10;
    SaveUnlockFile(true);
    ResetProgressRecord();
    GameSettings = GameSettingsRecord{};
    TestSys_Reset();

    log = box.root + "/speech.log";
    game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    int at = WaitForSpoken(log, "Play is selected. Press space to start a new game.", 0, 30000);
    ASSERT_GE(at, 0) << ReadStderr(game);
    window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());
    at = WaitForSpoken(log, "This menu has", at + 1, 10000, true);
    ASSERT_GE(at, 0);

    at = PressActingKeyUntilSpoken(window, "space", log, "Entering the stage selection menu.", at + 1);
    ASSERT_GE(at, 0);
    at = WaitForSpoken(log, "This menu has", at + 1, 10000, true);
    ASSERT_GE(at, 0);
    // The switch on the play row starts the run: the menus' red gives way
    // to the Void. A switch the low-frame-rate note took, dimming the menus
    // under it, is pressed again once the note is closed.
    double red = 1.0;
    for (int tries = 0; tries < 4 && red > 0.05; tries++) {
        PressKey(window, "space");
        for (int look = 0; look < 20 && red > 0.05; look++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            red = CloseLowFrameRateNote(log) ? 1.0 : RedShare(GrabWindow(game.pid));
        }
    }
    ASSERT_LE(red, 0.05) << "the endless Void did not start";
    at = static_cast<int>(Lines(log).size()) - 1;

    PressKey(window, "space", "2.0");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_LT(WaitForSpoken(log, "Entering the main menu.", at + 1, 100), 0) << "a two-second hold left";
    EXPECT_LE(RedShare(GrabWindow(game.pid)), 0.05) << "a two-second hold left the Void";

    PressKey(window, "space", "4.0");
    EXPECT_GE(WaitForSpoken(log, "Entering the main menu.", at + 1, 10000), 0) << "the hold did not leave";
    // The title comes out of its fade.
    WindowPicture title;
    red = 0.0;
    for (int look = 0; look < 20 && red <= 0.2; look++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        title = GrabWindow(game.pid);
        red = RedShare(title);
    }
    KeepPicture(title, "endless_void_left");
    EXPECT_GT(red, 0.2) << "the title's menus are not shown";
}

}  // namespace
