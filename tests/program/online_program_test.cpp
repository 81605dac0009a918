// Whole-program test of the online score client: online scores switched on
// by keys reach a loopback score server with a fetch of every table.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"
#include "save_file_reader.h"
#include "tests/score_server.h"

namespace {

// The first line from `from` on that starts with text; -1 when none comes.
int WaitForLineStarting(const std::string& log, const std::string& text, size_t from, int timeoutMs) {
    return WaitForSpoken(log, text, from, timeoutMs, true);
}

}  // namespace

TEST(OnlineProgramTest, OnlineScoresTurnedOnByKeysFetchEveryTable) {
    ScoreServer server;
    server.Script(SERVE_REPLY, FullReply(13));
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;  // the welcome ticket has been seen
        s.ticketHiddenMasks[0] |= 1u << 1;   // and the settings menu's note
        s.runStartedOnce = 1;
        s.highScoreListMode = 1;
    });
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}, {"DROPVALE_SCORE_URL", server.Url()}});
    int at = WaitForSpoken(log, "Play is selected. Press space to start a new game.", 0, 30000);
    ASSERT_GE(at, 0) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());

    // To the online scores row of the accessibility menu; the row is edited,
    // switched on and confirmed, each step spoken.
    const char* steps[][2] = {{"Down", "settings menu"},
                              {"Return", "Entering the settings menu."},
                              {"Right", "volumes menu"},
                              {"Right", "accessibility menu"},
                              {"Right", "online scores"},
                              {"Return", "change online scores: "},
                              {"Up", " on"},
                              {"Return", "online scores:  changed to  on"}};
    for (const auto& step : steps) {
        at = std::string(step[0]) == "Return" ? PressActingKeyUntilSpoken(window, step[0], log, step[1], at + 1)
                                              : PressKeyUntilSpoken(window, step[0], log, step[1], at + 1);
        ASSERT_GE(at, 0) << step[1] << "\n" << SpokenLog(log);
        // A new menu takes keys once its change has played out and its row is spoken.
        if (std::string(step[1]).rfind("Entering", 0) == 0) {
            at = WaitForLineStarting(log, " is selected", at + 1, 10000);
            ASSERT_GE(at, 0) << "no row spoken after " << step[1];
        }
    }

    bool fetched = false;
    for (int waited = 0; waited < 20000 && !fetched; waited += 20) {
        server.Poll(20);
        for (const LoggedRequest& r : server.Log()) {
            DecodedQuery d = DecodeScoreQuery(r.query, false);
            fetched = fetched || (d.valid && d.b == "13" && r.agent == "KZDV");
        }
    }
    EXPECT_TRUE(fetched) << server.Log().size() << " requests\n" << testing::PrintToString(Lines(log));

    at = PressActingKeyUntilSpoken(window, "Escape", log, "Entering the main menu.", at + 1);
    ASSERT_GE(at, 0) << SpokenLog(log);
    EXPECT_GE(PressActingKeyUntilSpoken(window, "Escape", log, "Goodbye.", at + 1), 0) << SpokenLog(log);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game) << SpokenLog(log);
    EXPECT_EQ(ReadSavedSettings(box).onlineScoresOn, 1);
    RemoveSandbox(box);
}

// The global tables fetched from the score server are read aloud on the
// scores screen: a name that only the server knows is heard.
TEST(OnlineProgramTest, AGlobalNameFromTheServerIsReadOnTheScoresScreen) {
    ScoreServer server;
    server.Script(SERVE_REPLY, FullReply(13));
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;
        s.runStartedOnce = 1;
        s.onlineScoresOn = 1;
        s.highScoreListMode = 1;
        s.scoreTableView = 1;  // the tables are read from the global side
    });
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}, {"DROPVALE_SCORE_URL", server.Url()}});
    int greeting = WaitForSpoken(log, "This is Dropvale.", 0, 30000);
    ASSERT_GE(greeting, 0) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());

    // The tables come from the server before the scores are opened.
    bool fetched = false;
    for (int waited = 0; waited < 20000 && !fetched; waited += 20) {
        server.Poll(20);
        fetched = !server.Log().empty();
    }
    ASSERT_TRUE(fetched) << testing::PrintToString(Lines(log));
    server.Poll(200);

    const int row = OpenTheTablesByKeys(window, log, greeting, "Easy ");
    ASSERT_GE(row, 0) << SpokenLog(log);

    // The reading starts on the settings' difficulty, easy: its overall
    // table's first place on the server is P101000.
    bool heard = false;
    for (int waited = 0; waited < 20000 && !heard; waited += 50) {
        server.Poll(50);
        for (const std::string& line : Lines(log))
            heard = heard || line.find("P101000 with 101000 points") != std::string::npos;
    }
    EXPECT_TRUE(heard) << testing::PrintToString(Lines(log));
    PressKey(window, "Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}
