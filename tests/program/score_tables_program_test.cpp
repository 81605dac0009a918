// The running game's score tables and lamp ring: keys open the tables from
// the main menu and they are read aloud while their rows rise through the
// theatre's opening; a click on an upper lamp of the menus breaks it, and the
// settings file keeps it broken after quitting.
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
#include "render/text.h"
#include "window_watch.h"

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
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // The upper edge's lamp at x 400 is row 1 lamp 0. The click comes long
    // before the low-frame-rate check, seven seconds after the title, could
    // open its note over the menus.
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

    // Down twice to the scores row, then Return. The settings' difficulty,
    // easy, is the one shown first and read first.
    const int row = OpenTheTablesByKeys(window, log, greeting, "Easy ");
    ASSERT_GE(row, 0) << "the tables were not reached\n" << SpokenLog(log);
    int title = WaitForSpoken(log, "Easy ", row + 1, 15000);
    ASSERT_GE(title, 0) << "the overall table's title was not read:\n" << std::ifstream(log).rdbuf();
    // The defaults' first place of the easy overall table.
    EXPECT_GE(WaitForSpoken(log, "First. Tobbin with 50000 points.", title + 1, 10000), title + 1)
        << std::ifstream(log).rdbuf();
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}

// Near-white lettering of the board in a box of the window (y from the top).
int LetteringIn(const WindowPicture& picture, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            const unsigned p = picture.At(x, y);
            n += ((p >> 16) & 255) > 225 && ((p >> 8) & 255) > 225 && (p & 255) > 225;
        }
    return n;
}

// A player who has seen the welcome and started a run before, in an
// 800 x 600 window, where the canvas and window pixels are the same.
void SeenBeforeInAnExactWindow(GameSettingsRecord& s) {
    s.ticketHiddenMasks[0] |= 1u << 29;
    s.runStartedOnce = 1;
    s.fullScreenOn = 0;
    s.windowWidth = 800;
    s.windowHeight = 600;
}

// Looks at the window until the board's rows show in the theatre's opening
// (between the place and the value columns) or the time is up; the last
// look's lettering there.
int RowsInTheOpening(const GameProcess& game, const char* pictureName, WindowPicture* picture) {
    int rows = 0;
    for (int look = 0; look < 40 && rows < 300; look++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        *picture = GrabWindow(game.pid);
        if (picture->width != 800 || picture->height != 600) continue;
        KeepPicture(*picture, pictureName);
        rows = LetteringIn(*picture, 150, 150, 650, 448);
    }
    return rows;
}

// The width of the footer tab's near-white lettering, centred on x 400 in
// the footer strip; 0 when the strip shows no tab.
int TabWidth(const WindowPicture& picture) {
    int left = 800, right = -1;
    for (int y = 468; y < 498; y++)
        for (int x = 100; x < 700; x++) {
            const unsigned p = picture.At(x, y);
            if (((p >> 16) & 255) > 225 && ((p >> 8) & 255) > 225 && (p & 255) > 225) {
                left = x < left ? x : left;
                right = x > right ? x : right;
            }
        }
    if (right < 0 || left + right < 780 || left + right > 820) return 0;  // not centred: no tab
    return right - left + 1;
}

// Looks at the window until the footer's tab letters `name` (its width as
// the tab draws it) or the time is up; the last tab width seen.
int WaitForTab(const GameProcess& game, const char* name, const char* pictureName) {
    const int wanted = static_cast<int>(DrawGlyphText(name, 0, 1, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, 1.0, 1.0));
    int width = 0;
    for (int look = 0; look < 40; look++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        WindowPicture picture = GrabWindow(game.pid);
        if (picture.width != 800 || picture.height != 600) continue;
        KeepPicture(picture, pictureName);
        width = TabWidth(picture);
        if (width > 0 && std::abs(width - wanted) <= 6) break;
    }
    return width;
}

// Read aloud, the board shows the table being read: its rows stand in the
// opening, the footer shows the difficulty's tab, and after the arrows have
// moved the reading the rows of the table gone to are there.
TEST(ScoreTablesProgramTest, TheTablesReadAloudShowTheirRowsAndTheFooterTab) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, SeenBeforeInAnExactWindow);
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    int at = WaitForSpoken(log, "This is Dropvale.", 0, 30000);
    ASSERT_GE(at, 0) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());
    at = OpenTheTablesByKeys(window, log, at, "Easy ");
    ASSERT_GE(at, 0) << "the tables were not reached\n" << SpokenLog(log);
    at = WaitForSpoken(log, "First. Tobbin with 50000 points.", at + 1, 15000);
    ASSERT_GE(at, 0) << SpokenLog(log);

    WindowPicture picture;
    EXPECT_GE(RowsInTheOpening(game, "tables_read_aloud", &picture), 300) << "no rows in the opening";
    // The tab of the difficulty read, centred in the footer strip, once the
    // screen has come out of its fade.
    const int easy = static_cast<int>(DrawGlyphText("EASY", 0, 1, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, 1.0, 1.0));
    EXPECT_NEAR(WaitForTab(game, "EASY", "tab_read_aloud"), easy, 6) << "the footer does not name the difficulty read";

    // Right goes on to the first stage's table, Down back to the column's
    // first table.
    at = PressKeyUntilSpoken(window, "Right", log, "Easy belfry", at + 1, "0.1");
    ASSERT_GE(at, 0) << SpokenLog(log);
    at = PressKeyUntilSpoken(window, "Down", log, "Easy ", at + 1, "0.1");
    ASSERT_GE(at, 0) << SpokenLog(log);
    EXPECT_GE(RowsInTheOpening(game, "tables_after_keys", &picture), 300) << "no rows after the arrows";

    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}

// Read aloud from the settings' difficulty: the voice starts on the
// difficulty whose tab the footer shows, and an arrow that takes the voice
// to another difficulty takes the footer's tab with it.
TEST(ScoreTablesProgramTest, AnArrowReadAloudTakesTheFooterTabToTheDifficultyRead) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        SeenBeforeInAnExactWindow(s);
        s.difficultyIndex = 2;
        s.stageSelectDifficulty = 2;
    });
    const int hard = static_cast<int>(DrawGlyphText("HARD", 0, 1, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, 1.0, 1.0));
    const int veryHard = static_cast<int>(DrawGlyphText("VERY HARD", 0, 1, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, 1.0, 1.0));
    ASSERT_GT(veryHard - hard, 30) << "the tabs must be told apart by their widths";
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    int at = WaitForSpoken(log, "This is Dropvale.", 0, 30000);
    ASSERT_GE(at, 0) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());
    at = OpenTheTablesByKeys(window, log, at, "Hard ");
    ASSERT_GE(at, 0) << "the tables were not reached\n" << SpokenLog(log);
    const int title = WaitForSpoken(log, "Hard ", at + 1, 15000);
    ASSERT_GE(title, 0) << SpokenLog(log);
    const int veryEasy = WaitForSpoken(log, "Very easy ", at + 1, 0);
    EXPECT_TRUE(veryEasy < 0 || veryEasy > title) << "the first title read is not the difficulty shown\n"
                                                  << SpokenLog(log);
    EXPECT_NEAR(WaitForTab(game, "HARD", "tab_on_entry"), hard, 6);

    at = PressKeyUntilSpoken(window, "Up", log, "Very hard ", title + 1, "0.1");
    ASSERT_GE(at, 0) << SpokenLog(log);
    EXPECT_NEAR(WaitForTab(game, "VERY HARD", "tab_after_up"), veryHard, 6) << "the tab does not name very hard";
    // Down goes back a column from the overall table's first place; once
    // the voice has read on, the first press goes back to that place.
    at = PressKeyUntilSpoken(window, "Down", log, "Hard ", at + 1, "0.1", 3);
    ASSERT_GE(at, 0) << SpokenLog(log);
    EXPECT_NEAR(WaitForTab(game, "HARD", "tab_after_down"), hard, 6) << "the tab does not name hard";
    WindowPicture picture;
    EXPECT_GE(RowsInTheOpening(game, "tables_after_down", &picture), 300) << "no rows after the arrows";

    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}

}  // namespace
