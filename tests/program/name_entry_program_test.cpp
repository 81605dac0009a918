// The whole program from the title to a high score with a name: the last
// run placed in the easy table and its name is still owed (the scores file
// says so, as the end of a fall leaves it), the title offers the name
// entry, the player types a name, and the scores file holds it afterwards.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/save_files.h"
#include "framework/settings.h"
#include "platform/test/test_backend.h"
#include "first_stage_run.h"
#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"
#include "save_file_reader.h"
#include "scores/score_blocks.h"
#include "scores/scores_file.h"

namespace {

constexpr uint32_t kOwedScore = 777777;

// Everything spoken so far, for a failure message.
std::string SpokenLines(const std::string& log) {
    std::string all = "spoken:\n";
    for (const std::string& line : Lines(log)) all += "  " + line + "\n";
    return all;
}

void Xdotool(const std::string& window, const std::string& action) {
    std::string command = "xdotool windowfocus --sync " + window + " " + action;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The scores file of a game whose last run, on easy with the keys (or the
// control scheme given), placed first in its table without a name yet.
void WriteOwedName(const GameSandbox& box, int32_t controlScheme = 1) {
    TestSys_Reset();
    TestSys_SetFolders(UserSaveFolder(box), box.shared, box.program);
    SetDefaultScoreTables(true, true);
    RunRecord.difficulty = 1;
    RunRecord.controlScheme = controlScheme;
    AppendRunCandidate(kOwedScore, 0);
    RunSubmitSummary.pending = 1;
    RunSubmitSummary.localCount = 1;
    SaveScoresFile(true);
    ClearRunCandidates();
    RunSubmitSummary = RunSubmitSummaryRecord{};
    TestSys_Reset();
}

// A scores file whose local tables hold no scores at all, so that any run
// places first.
void WriteEmptyLocalTables(const GameSandbox& box) {
    TestSys_Reset();
    TestSys_SetFolders(UserSaveFolder(box), box.shared, box.program);
    SetDefaultScoreTables(true, true);
    for (ScoreTableBlock& block : LocalScoreBlocks) block = ScoreTableBlock{};
    SaveScoresFile(true);
    TestSys_Reset();
}

// The named entry of any local table, or nullptr.
const ScoreEntry* LocalEntryNamed(const char* name) {
    for (const ScoreTableBlock& block : LocalScoreBlocks)
        for (const ScoreEntry& entry : block.entries)
            if (std::strcmp(entry.name, name) == 0) return &entry;
    return nullptr;
}

// On name entry: Backspace clears the proposed name, "Kira" is typed and
// confirmed, the game is ended and its saved files are loaded back through
// the game's own loader.
void TypeKiraAndReadBack(const GameSandbox& box, GameProcess& game, const std::string& window,
                         const std::string& log, int prompt) {
    Xdotool(window, "key --delay 100 BackSpace");
    Xdotool(window, "type --delay 100 Kira");
    const int thanks = PressActingKeyUntilSpoken(window, "Return", log, "Thank you Kira.", prompt);
    EXPECT_GE(thanks, 0) << SpokenLines(log);
    // The score tables that follow read the name in its place.
    EXPECT_GE(WaitForSpoken(log, "First. Kira with", thanks + 1, 15000, true), 0) << SpokenLines(log);
    kill(game.pid, SIGTERM);
    ASSERT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);

    TestSys_Reset();
    TestSys_SetFolders(UserSaveFolder(box), box.shared, box.program);
    LoadAllFiles();
}

TEST(NameEntryProgramTest, ARunThatPlacesAndIsGivenUpAsksForTheNameAtTheTitle) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;  // the welcome ticket has been seen
        s.runStartedOnce = 1;
        for (int32_t& stage : s.stageSetting) stage = 1;  // the first stage, not the intro
        std::strcpy(s.playerName, "Zoe");
    });
    WriteEmptyLocalTables(box);
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    int at = WaitForSpoken(log, "Play is selected. Press space to start a new game.", 0, 30000);
    ASSERT_GE(at, 0) << SpokenLines(log) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());

    // Space enters the stage selection and again starts the run; after a few
    // seconds of falling, escape pauses (saying nothing) and escape again
    // gives up, and the fall ends on the new top score.
    at = PressActingKeyUntilSpoken(window, "space", log, "Entering the stage selection menu.", at + 1);
    ASSERT_GE(at, 0) << SpokenLines(log);
    // The menu takes keys once its change has played out and its row is spoken.
    at = WaitForSpoken(log, " is selected", at + 1, 10000, true);
    ASSERT_GE(at, 0) << SpokenLines(log);
    ASSERT_TRUE(PressKeyUntilTheBelfryShows(game.pid, window, "space", log)) << SpokenLines(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    if (WaitForSpoken(log, "Game over.", at + 1, 0) < 0) {  // unless the fall has ended by itself
        PressKey(window, "Escape");
        ASSERT_GE(PressActingKeyUntilSpoken(window, "Escape", log, "Game over.", at + 1), 0) << SpokenLines(log);
    }
    const char* choice = "Press space to try again. Press escape to give up.";
    at = WaitForSpoken(log, choice, at + 1, 15000);
    ASSERT_GE(at, 0) << SpokenLines(log) << ReadStderr(game);
    EXPECT_GE(WaitForSpoken(log, "This is the new top score", 0, 1000, true), 0) << SpokenLines(log);

    // Escape leaves the run; the title asks for the owed name.
    int prompt = PressActingKeyUntilSpoken(window, "Escape", log, "Great score", at + 1, true);
    ASSERT_GE(prompt, 0) << SpokenLines(log) << ReadStderr(game);
    ASSERT_NO_FATAL_FAILURE(TypeKiraAndReadBack(box, game, window, log, prompt));
    const ScoreEntry* kept = LocalEntryNamed("Kira");
    ASSERT_NE(kept, nullptr) << "the typed name is in a local table";
    EXPECT_GT(kept->value, 0u);
    EXPECT_EQ(RunSubmitSummary.pending, 0) << "the name is no longer owed";
    GameSettings = GameSettingsRecord{};
    TestSys_Reset();
    RemoveSandbox(box);
}

// Starts the game of a player "Zoe" whose last run, with the control scheme
// given (also the settings' own), owes its name: the title offers to enter
// the name and yes takes the player to the name entry, which says `prompted`.
// The game's window goes to `window`, the prompt's log line to `prompt`.
void EnterTheOwedName(const GameSandbox& box, int32_t controlScheme, const std::string& prompted,
                      GameProcess& game, std::string& window, int& prompt) {
    static int32_t scheme;
    scheme = controlScheme;
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;  // the welcome ticket has been seen
        s.controlSetting = scheme;
        std::strcpy(s.playerName, "Zoe");
    });
    WriteOwedName(box, controlScheme);
    const std::string log = box.root + "/speech.log";
    game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    const int offer = WaitForSpoken(log, "Note. You have an unsubmitted", 0, 30000, true);
    ASSERT_GE(offer, 0) << SpokenLines(log) << ReadStderr(game);
    window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());
    ASSERT_GE(WaitForSpoken(log, "Two buttons. Yes is selected.", offer, 10000, true), 0) << SpokenLines(log);
    ASSERT_GE(PressActingKeyUntilSpoken(window, "Return", log, kTicketClosing, offer), 0) << SpokenLines(log);
    prompt = WaitForSpoken(log, prompted, offer, 15000);
    ASSERT_GE(prompt, 0) << SpokenLines(log) << ReadStderr(game);
}

TEST(NameEntryProgramTest, AnOwedNameIsTypedAtTheTitleAndKeptInTheScoresFile) {
    GameSandbox box = MakeSandbox(true);
    const std::string log = box.root + "/speech.log";
    GameProcess game;
    std::string window;
    int prompt = -1;
    ASSERT_NO_FATAL_FAILURE(EnterTheOwedName(
        box, 1, "Great score. Please type your name or press enter if you are Zoe.", game, window, prompt));

    ASSERT_NO_FATAL_FAILURE(TypeKiraAndReadBack(box, game, window, log, prompt));
    EXPECT_STREQ(LocalScoreBlocks[1].entries[0].name, "Kira");
    EXPECT_EQ(LocalScoreBlocks[1].entries[0].value, kOwedScore);
    EXPECT_EQ(RunSubmitSummary.pending, 0) << "the name is no longer owed";
    EXPECT_STREQ(GameSettings.playerName, "Kira");
    GameSettings = GameSettingsRecord{};
    TestSys_Reset();
    RemoveSandbox(box);
}

// The letter board's keys as reduced keys move down it from the delete key,
// as they are spoken.
const std::vector<std::string> kBoardColumnDown = {"clear", "b", "k", "t"};

// A tap of Down on the letter board (reduced keys) that goes down while the
// game is stalled and is let go soon after (well within the board's 10-unit
// repeat) moves the highlight one key, as at any frame time.
TEST(NameEntryProgramTest, ATapReadAfterAStalledFrameMovesTheLetterBoardOneKey) {
#if defined(__SANITIZE_THREAD__)
    // The tap's timing (90 ms, a second after the board's last move) is made
    // for the game at its own speed: built with the thread sanitizer, its
    // frames run several times slower and most taps go unanswered.
    GTEST_SKIP() << "the tap's timing does not hold for a game built with the thread sanitizer";
#endif
    GameSandbox box = MakeSandbox(true);
    const std::string log = box.root + "/speech.log";
    GameProcess game;
    std::string window;
    int prompt = -1;
    ASSERT_NO_FATAL_FAILURE(EnterTheOwedName(
        box, 4, "Great score. Please enter your name, or click end if you are Zoe.", game, window, prompt));
    // The highlight starts on the delete key, which clears the proposed name.
    ASSERT_GE(PressKeyUntilSpoken(window, "Down", log, "b", prompt), 0) << SpokenLines(log);

    std::string key = "b";
    int taps = 0;
    for (int attempt = 0; attempt < 15 && taps < 3; attempt++) {
        const StalledTap tap = TapDuringAStall(game.pid, "Down", log, kBoardColumnDown);
        if (tap.noteTookIt) {
            if (!tap.reached.empty()) key = tap.reached;
            continue;
        }
        ASSERT_FALSE(tap.reached.empty()) << "no key was spoken\n" << SpokenLines(log);
        // A key held 10 units may fairly repeat: a tap that a busy machine
        // let go later than that tells nothing.
        if (tap.heldMs < 150) {
            const auto& column = kBoardColumnDown;
            const size_t at = std::find(column.begin(), column.end(), key) - column.begin();
            EXPECT_EQ(tap.reached, column[(at + 1) % column.size()])
                << "a tap let go " << tap.heldMs << " ms after the stall";
            taps++;
        }
        key = tap.reached;
    }
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    RemoveSandbox(box);
    if (taps == 0) GTEST_SKIP() << "the machine is too busy to let a key go within 150 ms";
}

}  // namespace
