// The whole program through its front end, driven by synthetic key presses:
// the title is reached and announced with its music playing, a key starts a
// run, escape pauses it, gives up with the result lines spoken last, leaves
// the run and then the game, which says "Goodbye." last; the menus are
// walked and a setting changed by keys, and scanned for one-switch use.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "first_stage_run.h"
#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"
#include "save_file_reader.h"

namespace {

TEST(FrontEndProgramTest, TitleIsAnnouncedAKeyStartsARunAndQuittingSaysGoodbyeLast) {
    GameSandbox box = MakeSandbox(true);
    // A player who has seen the welcome ticket: the title opens none. The
    // stage chosen is the first episode (the prologue would open with the
    // intro, which is no run yet).
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;
        for (int32_t& stage : s.stageSetting) stage = 1;
    });
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});

    int greeting = WaitForSpoken(log, "This is Dropvale.", 0, 30000);
    ASSERT_GE(greeting, 0) << ReadStderr(game);
    int hint = WaitForSpoken(log, "Play is selected. Press space to start a new game.", greeting + 1, 10000);
    EXPECT_GT(hint, greeting);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());

    // Enter opens the stage selection and Enter again starts a run; escape
    // pauses it and escape again gives up: the fall ends with its result
    // lines, the last words of the log.
    int entered = PressActingKeyUntilSpoken(window, "Return", log, "Entering the stage selection menu.", hint + 1);
    ASSERT_GE(entered, 0) << SpokenLog(log);
    // Keys act once the menu change has played out and the row is spoken.
    ASSERT_GE(WaitForSpoken(log, " is selected", entered + 1, 10000, true), 0);
    ASSERT_TRUE(PressKeyUntilTheBelfryShows(game.pid, window, "Return", log)) << SpokenLog(log);
    // Each escape in a step of its own, as a player's presses come: the
    // pause says nothing; the escape that gives up is answered by the end of
    // the fall.
    PressKey(window, "Escape");
    ASSERT_GE(PressActingKeyUntilSpoken(window, "Escape", log, "Game over.", entered + 1), 0) << SpokenLog(log);
    const std::string prompt = "Press space to try again. Press escape to give up.";
    int promptLine = WaitForSpoken(log, prompt, hint + 1, 10000);
    ASSERT_GE(promptLine, 0) << "the fall did not end";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    std::vector<std::string> result = Lines(log);
    ASSERT_EQ(result.size(), size_t(promptLine + 1)) << "speech followed the result lines";
    ASSERT_GE(promptLine, 2);
    EXPECT_EQ(result[promptLine - 2], "Game over.");
    EXPECT_NE(result[promptLine - 1].find("score"), std::string::npos) << result[promptLine - 1];

    // Escape after the fall leaves the run, and the main menu is announced
    // again.
    ASSERT_GE(PressActingKeyUntilSpoken(window, "Escape", log, "Entering the main menu.", promptLine + 1), 0)
        << "the run did not return to the title";

    // Escape on the main menu quits after saying goodbye.
    EXPECT_GE(PressActingKeyUntilSpoken(window, "Escape", log, "Goodbye.", promptLine + 1), 0);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    std::vector<std::string> lines = Lines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Goodbye.");
    EXPECT_EQ(ReadSavedSettings(box).runStartedOnce, 1) << "no run was started";
    RemoveSandbox(box);
}

TEST(FrontEndProgramTest, KeysWalkTheMainMenuAndChangeASettingAllSpoken) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;  // the welcome ticket has been seen
        s.ticketHiddenMasks[0] |= 1u << 1;   // and the settings menu's note
        s.runStartedOnce = 1;
        s.musicLevel = 1;
    });
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    int at = WaitForSpoken(log, "Play is selected. Press space to start a new game.", 0, 30000);
    ASSERT_GE(at, 0) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());

    // Right walks the main menu's rows in order and comes round again.
    for (const char* row : {"settings menu", "scores screen", "tutorial screen", "exit game", "stage selection"}) {
        at = PressKeyUntilSpoken(window, "Right", log, row, at + 1);
        ASSERT_GE(at, 0) << row << "\n" << SpokenLog(log);
    }

    // Into the volumes menu; the music row is edited, stepped up and
    // confirmed, each step spoken.
    const char* steps[][2] = {{"Down", "settings menu"},
                              {"Return", "Entering the settings menu."},
                              {"Right", "volumes menu"},
                              {"Return", "Entering the volumes menu."},
                              {"Down", "music volume"},
                              {"Return", "change music: "},
                              {"Up", " medium"},
                              {"Return", "music:  changed to  medium"}};
    for (const auto& step : steps) {
        at = std::string(step[0]) == "Return" ? PressActingKeyUntilSpoken(window, step[0], log, step[1], at + 1)
                                              : PressKeyUntilSpoken(window, step[0], log, step[1], at + 1);
        ASSERT_GE(at, 0) << step[1] << "\n" << SpokenLog(log);
        // A new menu takes keys once its change has played out and its row is spoken.
        if (std::string(step[1]).rfind("Entering", 0) == 0) {
            at = WaitForSpoken(log, " is selected", at + 1, 10000, true);
            ASSERT_GE(at, 0) << "no row spoken after " << step[1];
        }
    }

    // Escape climbs back to the main menu and then quits, saving the level.
    for (const char* answer : {"Entering the settings menu.", "Entering the main menu.", "Goodbye."}) {
        at = PressActingKeyUntilSpoken(window, "Escape", log, answer, at + 1);
        ASSERT_GE(at, 0) << answer << "\n" << SpokenLog(log);
    }
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    EXPECT_EQ(ReadSavedSettings(box).musicLevel, 2);
    RemoveSandbox(box);
}

TEST(FrontEndProgramTest, ScanningWalksTheMainMenuForOneSwitch) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;
        s.controlSetting = 7;  // one switch
        s.menuScanSpeed = s.menuScanSetting = 5;
    });
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    int at = WaitForSpoken(log, "Entering the main menu.", 0, 30000);
    ASSERT_GE(at, 0) << ReadStderr(game);

    // Down the column order, each row heard whole before the next; the scan
    // starts once the greeting and the menu's description have been heard.
    for (const char* row : {"settings menu", "tutorial screen", "exit game", "stage selection", "settings menu"}) {
        at = WaitForSpoken(log, row, at + 1, 30000);
        ASSERT_GE(at, 0) << row;
    }
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 10000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}

TEST(FrontEndProgramTest, TheTitleMusicIsHeard) {
    GameSandbox box = MakeSandbox(true);
    std::string audio = box.root + "/audio.raw";
    GameProcess game = StartGame(box, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", audio}});
    ASSERT_TRUE(WaitForStartCount(box, 1, 30000)) << ReadStderr(game);
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));

    // The last half second of 16-bit stereo output at 44100 Hz.
    Bytes bytes = ReadAll(audio);
    size_t tail = 44100 * 2 * 2 / 2;
    ASSERT_GT(bytes.size(), tail) << "no audio output was written";
    int peak = 0;
    for (size_t i = bytes.size() - tail; i + 1 < bytes.size(); i += 2) {
        int sample = static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8);
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(peak, 300) << "the title is silent";
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 10000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}

}  // namespace
