// The score tables as the player meets them by keys: the arrows walk the
// tables and columns aloud, without speech up past the top wraps the board
// to its end, and the global rows show the client's state until data
// arrives; a first-to-Heaven record opens the board with its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/clock.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/lamp_board.h"
#include "frontend/screen_entries.h"
#include "frontend/screens.h"
#include "frontend/scoretables/score_board.h"
#include "frontend/scoretables/score_list_cursor.h"
#include "frontend/tickets/ticket_queue.h"
#include "game/game_state.h"
#include "game/hero/score_multiplier.h"
#include "platform/qgl.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "render/text.h"
#include "scores/online/online_state.h"
#include "scores/score_blocks.h"
#include "tests/drawn_glyphs.h"
#include "tests/drawn_quads.h"
#include "tests/score_tables_drawing.h"
#include "tests/score_tables_reset.h"

namespace {

class ScoreTablesKeysTest : public ::testing::Test {
protected:
    static void ResetShared() {
        ResetScoreTablesShared();
        DifficultyIndex = 0;
        GameSettings.speedIndex = 4;
        FreestyleFlags = 0;
        InFrontEnd = 1;
    }
    void SetUp() override {
        ResetShared();
        InitGameTimer(true);
        for (int d = 0; d < 4; d++) ProgressBlock.stageMaxByDifficulty[d] = 10;
        NameTextureSlotsForQuads();
        QGL_InitRecording();
    }
    void TearDown() override {
        ShutdownGameTimer();
        ResetShared();
        InFrontEnd = 0;
        FrontEndScreen = 0;
        for (GLuint& name : TextureNames) name = 0;
    }

    static void SpeechOn() {
        GameSettings.speechVolume = 2;
        ASSERT_TRUE(InitSpeech());
        ApplySpeechSettings();
        TestSpeech_ClearRecord();
    }
    // One step with the key held; what was said in it; the voice finishes
    // and the key is let go.
    static std::vector<std::string> Press(int32_t vk) {
        TestInput_SetKeyDown(vk, true);
        ScoreTablesScreenStep(1.0);
        std::vector<std::string> said;
        for (const TestSpokenText& t : TestSpeech_Spoken()) said.push_back(t.text);
        TestSpeech_ClearRecord();
        TestSpeech_FinishSpeaking();
        TestInput_SetKeyDown(vk, false);
        return said;
    }
    static void DrawBoard() {
        QGL_ClearRecording();
        DrawHighScoreTable();
    }
    // Steps of dt for `units` with the board drawn in each, as the frames
    // draw it, and what was said; with `reading` the voice finishes what it
    // says at once, else it goes on speaking.
    static std::vector<std::string> Run(double dt, double units, bool reading) {
        const size_t before = TestSpeech_Spoken().size();
        for (double t = 0.0; t < units; t += dt) {
            ScoreTablesScreenStep(dt);
            DrawBoard();
            if (reading) TestSpeech_FinishSpeaking();
        }
        std::vector<std::string> said;
        for (size_t i = before; i < TestSpeech_Spoken().size(); i++) said.push_back(TestSpeech_Spoken()[i].text);
        return said;
    }
    // Steps until the board has glided to where the reading is and the tab
    // has faded over, the voice still speaking.
    static void Settle(double dt) {
        Run(dt, 25.0, false);
        for (int i = 0; i < 1000 && ScoreTablesScreen.targetActive; i++) Run(dt, dt, false);
    }
    // The first cell of a kind and value from `from` on, -1 none.
    static int CellOf(uint8_t kind, int32_t value, int from = 0) {
        for (int i = from; i < ScoreBoardCellCount; i++)
            if (ScoreBoardCells[i].kind == kind && ScoreBoardCells[i].value == value) return i;
        return -1;
    }
    static bool InView(int cell) {
        const double y = ScoreBoardCells[cell].y - ScoreTablesScreen.scroll;
        return y > 50.0 && y < 500.0;
    }
    // The board shows `difficulty` first and under its heading, its tab in
    // the footer and the cell of the table read in view.
    static void ExpectShows(int difficulty, int cell, const char* what) {
        SCOPED_TRACE(what);
        const ScoreTablesScreenRecord& s = ScoreTablesScreen;
        EXPECT_EQ(ScoreListCursor.column, difficulty);
        EXPECT_EQ(s.shownDifficulty, difficulty);
        int firstHeading = 0;
        while (firstHeading < ScoreBoardCellCount && ScoreBoardCells[firstHeading].kind != CELL_HEADING) firstHeading++;
        ASSERT_LT(firstHeading, ScoreBoardCellCount);
        EXPECT_EQ(ScoreBoardCells[firstHeading].value, difficulty) << "the board's first column";
        EXPECT_EQ(s.headingDifficulty, difficulty);
        EXPECT_EQ(DrawnScoreTableTab(), difficulty) << "the footer's tab";
        ASSERT_GE(cell, 0);
        EXPECT_TRUE(InView(cell)) << "the table read is off screen: " << ScoreBoardCells[cell].y - s.scroll;
    }
    // The lamp strips of the decorations drawn.
    static int Strips() {
        int n = 0;
        for (const Quad& q : DrawnQuads()) n += q.slot == kLampSheetSlot && q.x1 - q.x0 == 256;
        return n;
    }
};

TEST_F(ScoreTablesKeysTest, ArrowsWalkTablesAndColumnsAloud) {
    SpeechOn();
    EnterScoreTablesScreen(1);
    for (int i = 0; i < 3; i++) {
        ScoreTablesScreenStep(1.0);
        TestSpeech_FinishSpeaking();
    }
    TestSpeech_ClearRecord();
    const struct {
        int32_t key;
        const char* title;
    } presses[] = {
        {VK_RIGHT, "Very easy belfry"}, {VK_RIGHT, "Very easy crypt"}, {VK_LEFT, "Very easy belfry"},
        {VK_UP, "Easy "},               {VK_UP, "Hard "},             {VK_DOWN, "Easy "},
    };
    // Each press while an entry is being read says the title it lands on,
    // and the reading goes on from that table's first place.
    for (const auto& p : presses) {
        const std::vector<std::string> said = Press(p.key);
        ASSERT_FALSE(said.empty()) << p.title;
        EXPECT_EQ(said[0], p.title);
        ScoreTablesScreenStep(1.0);  // let go: the next press acts at once
        std::vector<std::string> next;
        for (const TestSpokenText& t : TestSpeech_Spoken()) next.push_back(t.text);
        ASSERT_FALSE(next.empty()) << p.title;
        EXPECT_EQ(next[0].rfind("First.", 0), 0u) << p.title << ": " << next[0];
        TestSpeech_ClearRecord();
        TestSpeech_FinishSpeaking();
    }
}

// With speech the reading starts on the difficulty the board shows first,
// and an arrow that takes the reading to another difficulty takes the board
// there too: that difficulty becomes its first column, its tab shows in the
// footer and the table read glides into view, at any step length.
TEST_F(ScoreTablesKeysTest, WithSpeechTheArrowsShowTheDifficultyRead) {
    const struct {
        int32_t key;
        const char* title;
        int difficulty;
        int32_t titleId;  // the table read: its title, or 0 for the heading
    } presses[] = {
        {VK_UP, "Very hard ", 3, 0},
        {VK_UP, "Very easy ", 0, 0},  // round from the last column to the first
        {VK_DOWN, "Very hard ", 3, 0},
        {VK_LEFT, "Hard tooth record.", 2, 20},  // back to the previous column's last table
        {VK_RIGHT, "Very hard ", 3, 0},
    };
    for (double dt : {0.5, 1.0, 2.5}) {
        SCOPED_TRACE(dt);
        ResetShared();
        for (int d = 0; d < 4; d++) ProgressBlock.stageMaxByDifficulty[d] = 10;
        SpeechOn();
        DifficultyIndex = 2;
        EnterScoreTablesScreen(1);
        ScreenFade = FadeRecord{};
        const std::vector<std::string> first = Run(dt, dt, false);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first[0], "Hard ") << "the reading starts where the board does";
        EXPECT_EQ(ScoreListCursor.column, 2);
        EXPECT_EQ(DifficultyIndex, 2);
        for (const auto& p : presses) {
            SCOPED_TRACE(p.title);
            TestSpeech_FinishSpeaking();
            TestInput_SetKeyDown(p.key, true);
            std::vector<std::string> said = Run(dt, dt, false);
            TestInput_SetKeyDown(p.key, false);
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(said[0], p.title);
            Settle(dt);
            const int heading = CellOf(CELL_HEADING, p.difficulty);
            ExpectShows(p.difficulty, p.titleId ? CellOf(CELL_TITLE, p.titleId, heading) : heading, p.title);
        }
        // The next backdrop stage puts the game's difficulty back as it was
        // on entry, not the one read.
        Run(dt, 1000.0, false);
        EXPECT_EQ(ScoreTablesScreen.shownDifficulty, 3);
        EXPECT_EQ(DifficultyIndex, 2) << "reading the tables changed the game's difficulty";
    }
}

// Read on past the end of a column, the next difficulty is shown; round
// from the last column the board shows the first column, and in the global
// view after a freestyle run the freestyle table at its top, which the
// reading takes first.
TEST_F(ScoreTablesKeysTest, ReadingOnPastAColumnShowsTheNextDifficulty) {
    SpeechOn();
    ProgressBlock.unlockMarkers[15] = UnlockMarkerOpenValues[15];  // Chaos
    DifficultyIndex = 1;
    EnterScoreTablesScreen(1);
    ScreenFade = FadeRecord{};
    Run(1.0, 1.0, false);
    TestSpeech_FinishSpeaking();
    TestInput_SetKeyDown(VK_LEFT, true);
    EXPECT_EQ(Run(1.0, 1.0, false).at(0), "Very easy tooth record.");
    TestInput_SetKeyDown(VK_LEFT, false);
    Settle(1.0);
    ExpectShows(0, CellOf(CELL_TITLE, 20, CellOf(CELL_HEADING, 0)), "back to the tooth record");
    // The record read, on to the next column's overall table.
    auto heard = [](const std::vector<std::string>& said, const char* text) {
        return std::find(said.begin(), said.end(), text) != said.end();
    };
    EXPECT_TRUE(heard(Run(1.0, 3.0, true), "Easy "));
    Settle(1.0);
    ExpectShows(1, CellOf(CELL_HEADING, 1), "read on to easy");

    // Back from the first column to Chaos's distance record, the last
    // table of the last column, and read on round to the first column.
    TestSpeech_FinishSpeaking();
    for (int32_t key : {VK_DOWN, VK_LEFT}) {
        TestInput_SetKeyDown(key, true);
        Run(1.0, 1.0, false);
        TestInput_SetKeyDown(key, false);
        Run(1.0, 1.0, false);
        TestSpeech_FinishSpeaking();
    }
    EXPECT_EQ(ScoreListCursor.table, 17);
    Settle(1.0);
    // The board lists no Chaos table here: it shows the column's last table
    // listed before it.
    ExpectShows(3, CellOf(CELL_TITLE, 20, CellOf(CELL_HEADING, 3)), "the distance record");
    EXPECT_TRUE(heard(Run(1.0, 3.0, true), "Very easy "));
    Settle(1.0);
    ExpectShows(0, CellOf(CELL_HEADING, 0), "round to very easy");

    // The global view after a freestyle run: the reading starts on the
    // freestyle table, then the overall table of the difficulty shown.
    ResetShared();
    for (int d = 0; d < 4; d++) ProgressBlock.stageMaxByDifficulty[d] = 10;
    SpeechOn();
    GameSettings.onlineScoresOn = 1;
    FreestyleFlags = 1;
    DifficultyIndex = 3;
    EnterScoreTablesScreen(1);
    ScreenFade = FadeRecord{};
    EXPECT_EQ(Run(1.0, 1.0, false).at(0), "Freestyle.");
    EXPECT_EQ(ScoreListCursor.column, 3);
    // Up: the first press is held back for the column, the second goes on
    // to its overall table, the third round to the first column, which
    // reads the freestyle table again.
    TestSpeech_FinishSpeaking();
    const char* const titles[3] = {"Freestyle.", "Very hard ", "Freestyle."};
    for (const char* title : titles) {
        TestInput_SetKeyDown(VK_UP, true);
        EXPECT_EQ(Run(1.0, 1.0, false).at(0), title);
        TestInput_SetKeyDown(VK_UP, false);
        Run(1.0, 1.0, false);
        TestSpeech_FinishSpeaking();
    }
    Settle(1.0);
    ExpectShows(0, CellOf(CELL_TITLE, 22), "the freestyle table after the round");
    FreestyleFlags = 0;
}

// Without speech: up past the top of the board jumps to its end, the tab
// fades over to the last column's difficulty, the scroll speed is the one
// of the cells there, and the decorations passed on the way are drawn as
// lamp strips (none at very high contrast).
TEST_F(ScoreTablesKeysTest, UpPastTheTopWrapsToTheEndOfTheBoard) {
    DifficultyIndex = 1;
    EnterScoreTablesScreen(1);
    ASSERT_EQ(ScoreTablesScreen.scroll, 0.0);
    DrawBoard();
    TestInput_SetKeyDown(VK_UP, true);
    ScoreTablesScreenStep(1.0);
    const ScoreTablesScreenRecord& s = ScoreTablesScreen;
    EXPECT_EQ(s.scroll, s.lastCellY - 700.0);
    EXPECT_GT(s.switchTime, 0.0) << "the tab fades";
    DrawBoard();
    TestInput_SetKeyDown(VK_UP, false);
    ScoreTablesScreenStep(1.0);
    EXPECT_EQ(s.wrap, 0);
    // The speed of the nearest scroll-speed cell before the cursor; no cell
    // from the cursor on counts as passed.
    int speedCell = -1;
    for (int i = 0; i <= s.cursor; i++)
        if (ScoreBoardCells[i].kind == CELL_SCROLL_SPEED) speedCell = i;
    ASSERT_GE(speedCell, 0);
    EXPECT_EQ(s.scrollSpeed, ScoreBoardCells[speedCell].param);
    for (int i = s.cursor; i < ScoreBoardCellCount; i++) EXPECT_EQ(ScoreBoardCells[i].passed, 0) << i;
    for (int i = 0; i < 30; i++) ScoreTablesScreenStep(1.0);
    EXPECT_EQ(s.currentTable, 3) << "the board's last column is very hard";

    // Decorations show as lamp strips while in view.
    int decoration = -1;
    for (int i = 0; i < ScoreBoardCellCount && decoration < 0; i++)
        if (ScoreBoardCells[i].kind == CELL_DECORATION) decoration = i;
    ASSERT_GE(decoration, 0);
    ScoreTablesScreen.scroll = ScoreBoardCells[decoration].y - 300.0;
    auto strips = [] {
        DrawBoard();
        return Strips();
    };
    EXPECT_GE(strips(), 1);
    GameSettings.contrastMode = 2;
    BuildScoreBoard(false);
    ScoreTablesScreen.scroll = 0.0;
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(strips(), 0);
        ScoreTablesScreen.scroll += 400.0;
    }
}

// Without speech: right and left jump once per press to the next or the
// previous difficulty's heading, which glides into view while the tab fades
// over to it; down scrolls on by hand.
TEST_F(ScoreTablesKeysTest, WithoutSpeechTheSideArrowsJumpFromHeadingToHeading) {
    DifficultyIndex = 1;  // the board's columns: easy, very easy, hard, very hard
    EnterScoreTablesScreen(1);
    ScreenFade = FadeRecord{};
    const ScoreTablesScreenRecord& s = ScoreTablesScreen;
    auto hold = [](int32_t vk, int steps) {
        TestInput_SetKeyDown(vk, true);
        for (int i = 0; i < steps; i++) {
            FrontEndStep(1.0);
            DrawBoard();
        }
        TestInput_SetKeyDown(vk, false);
        FrontEndStep(1.0);
        DrawBoard();
    };
    auto headingOf = [](int difficulty) {
        for (int i = 0; i < ScoreBoardCellCount; i++)
            if (ScoreBoardCells[i].kind == CELL_HEADING && ScoreBoardCells[i].value == difficulty) return i;
        return -1;
    };
    DrawBoard();
    hold(VK_RIGHT, 25);  // held past the tab's fade: still one jump
    EXPECT_EQ(s.headingDifficulty, 0);
    EXPECT_EQ(s.scrollTarget, ScoreBoardCells[headingOf(0)].y - 500.0 + 40.0);
    for (int i = 0; i < 200 && s.targetActive; i++) FrontEndStep(1.0);
    EXPECT_EQ(s.scroll, s.scrollTarget) << "the heading glided into view";
    EXPECT_EQ(s.currentTable, 0) << "the tab shows very easy";
    hold(VK_RIGHT, 1);
    EXPECT_EQ(s.headingDifficulty, 2);
    for (int i = 0; i < 200 && (s.targetActive || s.switchTime > 0.0); i++) {
        FrontEndStep(1.0);
        DrawBoard();
    }
    EXPECT_EQ(s.currentTable, 2);
    hold(VK_LEFT, 1);
    EXPECT_EQ(s.headingDifficulty, 0);
    EXPECT_EQ(s.scrollTarget, ScoreBoardCells[headingOf(0)].y - 460.0);
    // Gliding back up, drawn frame by frame, the board passes no heading
    // below the one it goes to: the tab ends on very easy.
    for (int i = 0; i < 200 && s.targetActive; i++) {
        FrontEndStep(1.0);
        DrawBoard();
    }
    for (int i = 0; i < 30; i++) {
        FrontEndStep(1.0);
        DrawBoard();
    }
    EXPECT_EQ(s.headingDifficulty, 0);
    EXPECT_EQ(s.currentTable, 0) << "the tab shows very easy";
    const double before = s.scroll;
    hold(VK_DOWN, 3);
    EXPECT_GE(s.scroll, before + 60.0) << "20 a unit while down is held";
}

// The global rows before any global table has arrived show what the client
// is doing; once a table is there they show its entries.
TEST_F(ScoreTablesKeysTest, GlobalRowsShowTheClientsStateUntilDataArrives) {
    GameSettings.onlineScoresOn = 1;
    EnterScoreTablesScreen(1);
    ASSERT_EQ(ScoreTablesScreen.globalScores, 1);
    ScoreTablesScreen.scroll = 200.0;
    const struct {
        uint8_t active, error, notRecognised;
        uint32_t countdown;
        const char* status;
    } cases[] = {
        {0, ONLINE_OK + 2, 0, 42, "RETRYING IN 42"},  {1, ONLINE_REFUSED, 0, 42, "NOT YET RECOGNIZED"},
        {1, 2, 1, 0, "NOT YET RECOGNIZED"},           {1, ONLINE_OK, 0, 0, "UPDATING"},
        {1, 2, 0, 0, "NETWORK ERROR"},                {0, 2, 0, 61, "NETWORK ERROR"},
    };
    for (const auto& c : cases) {
        OnlineRequest.requestActive = c.active;
        OnlineRequest.errorKind = c.error;
        OnlineNotRecognised = c.notRecognised;
        RetryCountdown = c.countdown;
        const auto status = GlyphsOfText(c.status, 0);
        DrawBoard();
        EXPECT_TRUE(ShowsGlyphs(DrawnGlyphs(), status)) << c.status;
    }
    // The data is here: the rows show the entries.
    std::snprintf(GlobalScoreBlocks[0].entries[0].name, sizeof GlobalScoreBlocks[0].entries[0].name, "Skye");
    GlobalScoreBlocks[0].entries[0].value = 5000;
    GlobalServerTimes[0] = 1;
    DrawBoard();
    const auto drawn = DrawnGlyphs();
    EXPECT_TRUE(ShowsGlyphs(drawn, GlyphsOfText("Skye", 0)));
    EXPECT_FALSE(ShowsGlyphs(drawn, GlyphsOfText("NETWORK ERROR", 0)));
}

// A first-to-Heaven record from a reply opens the next visit of the tables
// with its title, the name and the date; it opens them only once.
TEST_F(ScoreTablesKeysTest, AFirstToHeavenRecordOpensTheTablesOnce) {
    GiveFirstToHeavenRecord();
    EnterScoreTablesScreen(1);
    ASSERT_EQ(ScoreTablesScreen.firstToHeavenSection, 1);
    ScoreTablesScreen.scroll = ScoreBoardCells[0].y - 200.0;
    DrawBoard();
    const auto drawn = DrawnGlyphs();
    EXPECT_TRUE(ShowsGlyphs(drawn, GlyphsOfText("FIRST TO HEAVEN", 0)));
    EXPECT_TRUE(ShowsGlyphs(drawn, GlyphsOfText("Quill", 1)));
    EXPECT_TRUE(ShowsGlyphs(drawn, GlyphsOfText("2009-06-12", 0)));
    EnterScoreTablesScreen(1);
    EXPECT_EQ(ScoreTablesScreen.firstToHeavenSection, 0) << "seen once";
}

}  // namespace
