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
    GameSettings.onlineScoresOn = 1;
    GlobalServerTimes[0] = 1;
    FirstToHeaven.set = 1;
    FirstToHeaven.year = 2009;
    FirstToHeaven.month = 6;
    FirstToHeaven.day = 12;
    std::snprintf(FirstToHeaven.name, sizeof FirstToHeaven.name, "Quill");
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
