// The menus in the running game: what the window shows, and the spoken
// interface switched on from the title.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"
#include "window_watch.h"

namespace {

// Pixels of the menu letters (near white) in a canvas box.
int LetterPixels(const WindowPicture& picture, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1 && y < picture.height; y++)
        for (int x = x0; x < x1 && x < picture.width; x++) {
            unsigned p = picture.At(x, y);
            if ((p >> 16 & 0xFF) > 180 && (p >> 8 & 0xFF) > 180 && (p & 0xFF) > 180) count++;
        }
    return count;
}

// A player who has seen the welcome ticket and the settings menu's note and
// has started a run before, in a window of the canvas's own size, where
// window and canvas agree.
void SeenBeforeInAWindow(GameSettingsRecord& s) {
    s.ticketHiddenMasks[0] |= 1u << 29;
    s.ticketHiddenMasks[0] |= 1u << 1;
    s.runStartedOnce = 1;
    s.fullScreenOn = 0;
}

void StopGame(GameProcess& game, const GameSandbox& box) {
    kill(game.pid, SIGTERM);
    WaitForExit(game, 15000);
    RemoveSandbox(box);
}

TEST(MenusProgramTest, TheMainMenuShowsItsRows) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;  // the welcome ticket has been seen
        s.ticketHiddenMasks[0] |= 1u << 1;   // and the settings menu's note
        s.runStartedOnce = 1;
        s.fullScreenOn = 0;  // a window of the canvas's own size
    });
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    const int at = WaitForSpoken(log, "Play is selected. Press space to start a new game.", 0, 30000);
    ASSERT_GE(at, 0) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());

    // The rows' labels stand in the menu band; the band between them is bare.
    // (An inactive window is not drawn: the window takes the focus first.)
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window).c_str()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    WindowPicture picture = GrabWindow(game.pid);
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 600);
    if (const char* dir = std::getenv("DROPVALE_SCREENSHOT_DIR")) {
        // For a look by eye: the window as a plain PPM picture.
        if (FILE* f = std::fopen((std::string(dir) + "/main_menu.ppm").c_str(), "wb")) {
            std::fprintf(f, "P6 %d %d 255\n", picture.width, picture.height);
            for (unsigned p : picture.pixels) {
                unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                        static_cast<unsigned char>(p)};
                std::fwrite(rgb, 1, 3, f);
            }
            std::fclose(f);
        }
    }
    const int settings = LetterPixels(picture, 60, 545, 160, 577);
    const int scores = LetterPixels(picture, 276, 545, 360, 577);
    const int exitRow = LetterPixels(picture, 675, 545, 740, 577);
    const int bare = LetterPixels(picture, 600, 545, 665, 577);
    EXPECT_GT(settings, 60);
    EXPECT_GT(scores, 60);
    EXPECT_GT(exitRow, 40);
    EXPECT_LT(bare, 5);

    StopGame(game, box);
}

TEST(MenusProgramTest, F3AtTheTitleSwitchesTheSpokenInterfaceOn) {
    // First start: no settings file, so speech is off, as a blind player
    // meets the game.
    GameSandbox box = MakeSandbox(true);
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    WindowWatch watch = WatchLoadingScreen(game.pid, 30000);
    ASSERT_TRUE(watch.loaded) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(Lines(log).empty()) << "nothing is said with speech off";
    EXPECT_GE(PressActingKeyUntilSpoken(window, "F3", log, "Spoken interface enabled", 0), 0);
    StopGame(game, box);
}

// The pointer in the running game: moving over a row selects it, spoken, and
// a click on the exit row quits with the farewell.
TEST(MenusProgramTest, ThePointerSelectsARowAndAClickActsOnIt) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, SeenBeforeInAWindow);
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    int at = WaitForSpoken(log, "Play is selected. Press space to start a new game.", 0, 30000);
    ASSERT_GE(at, 0) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window).c_str()), 0);

    // Glide onto the exit row's label in small steps, as a hand moves; once
    // more if the low-frame-rate note opened and took the glide.
    int row = -1;
    for (int glide = 0; glide < 3 && row < 0; glide++) {
        for (int x = 600; x <= 705; x += 5) {
            std::string move = "xdotool mousemove --window " + window + " " + std::to_string(x) + " 561";
            ASSERT_EQ(std::system(move.c_str()), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        row = WaitForSpoken(log, "exit game", at + 1, 5000);
    }
    ASSERT_GE(row, 0) << "the row under the pointer was not spoken\n" << SpokenLog(log);

    // A click on it quits; clicked again if the note took the click.
    int farewell = -1;
    for (int click = 0; click < 3 && farewell < 0; click++) {
        ASSERT_EQ(std::system(("xdotool click --window " + window + " 1").c_str()), 0);
        farewell = WaitForSpoken(log, "Goodbye.", row + 1, 5000);
    }
    EXPECT_GE(farewell, 0) << SpokenLog(log);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    std::vector<std::string> lines = Lines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Goodbye.");
    RemoveSandbox(box);
}


// The main menu's rows as they are spoken, top to bottom.
const std::vector<std::string> kMainMenuRows = {"stage selection", "settings menu", "scores screen",
                                                "tutorial screen", "exit game"};

// A machine too busy to draw in time stalls a frame. A tap of Down that goes
// down during the stall and is let go soon after it ends (well within the 11
// units of the repeat) moves the main menu one row: the steps that catch up
// on the stall read the key, but it was not held through the time they stand
// for.
TEST(MenusProgramTest, ATapReadAfterAStalledFrameMovesTheMenuOneRow) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, SeenBeforeInAWindow);
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    ASSERT_GE(WaitForSpoken(log, "Play is selected. Press space to start a new game.", 0, 30000), 0)
        << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window).c_str()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    const std::vector<std::string>& order = kMainMenuRows;
    std::string row = order[0];
    int taps = 0;
    for (int attempt = 0; attempt < 15 && taps < 3; attempt++) {
        const StalledTap tap = TapDuringAStall(game.pid, "Down", log, kMainMenuRows);
        if (tap.noteTookIt) {
            if (!tap.reached.empty()) row = tap.reached;
            continue;
        }
        ASSERT_FALSE(tap.reached.empty()) << "no row was spoken\n" << SpokenLog(log);
        // A key held 11 units may fairly repeat: a tap that a busy machine
        // let go later than that tells nothing.
        if (tap.heldMs < 170) {
            const size_t next = (std::find(order.begin(), order.end(), row) - order.begin() + 1) % order.size();
            EXPECT_EQ(tap.reached, order[next]) << "a tap let go " << tap.heldMs << " ms after the stall";
            taps++;
        }
        row = tap.reached;
    }
    StopGame(game, box);
    if (taps == 0) GTEST_SKIP() << "the machine is too busy to let a key go within 170 ms";
}

}  // namespace
