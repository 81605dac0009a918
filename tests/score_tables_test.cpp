// The score-tables screen: the board's layout and its section steps, and
// the speech cursor that reads the tables aloud.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/clock.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/screen_entries.h"
#include "frontend/scoretables/score_board.h"
#include "frontend/scoretables/score_list_cursor.h"
#include "frontend/tickets/ticket_queue.h"
#include "game/game_state.h"
#include "game/hero/score_multiplier.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "scores/score_blocks.h"
#include "tests/score_tables_reset.h"

namespace {

constexpr int kChaosMarker = 15;
constexpr int kAlpsMarker = 16;

void SetEntry(ScoreEntry& e, uint32_t value, const char* name, uint8_t flags = 0) {
    e.value = value;
    std::snprintf(e.name, sizeof e.name, "%s", name);
    e.flags = flags;
}

class ScoreTablesTest : public ::testing::Test {
protected:
    static void ResetShared() { ResetScoreTablesShared(); }
    void SetUp() override {
        ResetShared();
        InitGameTimer(true);
        for (int d = 0; d < 4; d++) ProgressBlock.stageMaxByDifficulty[d] = 10;
    }
    void TearDown() override {
        ShutdownGameTimer();
        ResetShared();
    }

    static void Build(int shown, bool global, int contrast = 0) {
        ScoreTablesScreen.shownDifficulty = shown;
        ScoreTablesScreen.globalScores = global;
        GameSettings.contrastMode = contrast;
        BuildScoreBoard(true);
    }
    static std::vector<int32_t> Values(uint8_t kind) {
        std::vector<int32_t> out;
        for (int i = 0; i < ScoreBoardCellCount; i++)
            if (ScoreBoardCells[i].kind == kind) out.push_back(ScoreBoardCells[i].value);
        return out;
    }
    static std::vector<int32_t> TitlesOfColumn(int column) {
        std::vector<int32_t> out;
        int seen = -1;
        for (int i = 0; i < ScoreBoardCellCount; i++) {
            if (ScoreBoardCells[i].kind == CELL_HEADING) seen++;
            if (seen == column && ScoreBoardCells[i].kind == CELL_TITLE) out.push_back(ScoreBoardCells[i].value);
        }
        return out;
    }
    static int HeadingIndex(int n) {
        for (int i = 0; i < ScoreBoardCellCount; i++)
            if (ScoreBoardCells[i].kind == CELL_HEADING && n-- == 0) return i;
        return -1;
    }

    static void SpeechOn() {
        GameSettings.speechVolume = 2;
        ASSERT_TRUE(InitSpeech());
        ApplySpeechSettings();
        TestSpeech_ClearRecord();
    }
    // Runs the speaker until `count` texts were spoken, the voice finishing
    // each one before the next step.
    static std::vector<std::string> Hear(int count) {
        std::vector<std::string> heard;
        for (int guard = 0; guard < 200 && static_cast<int>(heard.size()) < count; guard++) {
            SpeakScoreTableEntry();
            for (const TestSpokenText& t : TestSpeech_Spoken()) heard.push_back(t.text);
            TestSpeech_ClearRecord();
            TestSpeech_FinishSpeaking();
        }
        return heard;
    }
    static void FillTables() {
        for (int d = 0; d < 4; d++)
            for (int e = 0; e < 10; e++) {
                char name[8];
                std::snprintf(name, sizeof name, "L%d%d", d, e);
                SetEntry(LocalScoreBlocks[d].entries[e], 1000 * (10 - e), name);
                std::snprintf(name, sizeof name, "G%d%d", d, e);
                SetEntry(GlobalScoreBlocks[d].entries[e], 2000 * (10 - e), name);
            }
    }
};

TEST_F(ScoreTablesTest, BoardLayoutByListModeViewAndContrast) {
    struct Case {
        int listMode;
        bool global;
        int contrast;
        double firstY;
        std::vector<int32_t> titles;  // of the first difficulty column (easy)
    };
    const Case cases[] = {
        {2, false, 0, 450.0, {1, 2, 3, 4, 5, 6, 7, 9, 17, 13, 17, 20}},
        {0, true, 0, 540.0, {1, 2, 3, 4, 5, 6, 7, 9, 17, 13, 17, 20}},
        // Smart with three stages unlocked: the Belfry, the Crypt, Bedrock.
        {1, false, 0, 450.0, {1, 2, 3, 20}},
        {1, true, 2, 610.0, {1, 2, 3, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listMode * 10 + c.contrast);
        GameSettings.highScoreListMode = c.listMode;
        for (int d = 0; d < 4; d++) ProgressBlock.stageMaxByDifficulty[d] = c.listMode == 1 ? 3 : 10;
        Build(1, c.global, c.contrast);
        EXPECT_EQ(ScoreBoardCells[0].y, c.firstY);
        EXPECT_EQ(Values(CELL_HEADING), (std::vector<int32_t>{1, 0, 2, 3}));
        EXPECT_EQ(ScoreBoardCells[HeadingIndex(0)].param, 3.0f);  // the column before the first is the last
        EXPECT_EQ(ScoreBoardCells[HeadingIndex(1)].param, 1.0f);
        EXPECT_EQ(TitlesOfColumn(0), c.titles);
        EXPECT_EQ(ScoreBoardCells[ScoreBoardCellCount - 1].kind, CELL_END);
        // Ten overall rows 20 apart under the heading.
        int h = HeadingIndex(0);
        EXPECT_EQ(ScoreBoardCells[h + 1].kind, CELL_ENTRY);
        EXPECT_EQ(ScoreBoardCells[h + 10].value, 10);
        EXPECT_EQ(ScoreBoardCells[h + 10].y - ScoreBoardCells[h + 1].y, 180.0);
        EXPECT_EQ(ScoreBoardCells[h + 1].local, &LocalScoreBlocks[1].entries[0]);
        EXPECT_EQ(ScoreBoardCells[h + 1].global, &GlobalScoreBlocks[1].entries[0]);
        bool anySpeedOtherThanSlow = false;
        for (int i = 0; i < ScoreBoardCellCount; i++)
            if (ScoreBoardCells[i].kind == CELL_SCROLL_SPEED && ScoreBoardCells[i].param != 0.5f)
                anySpeedOtherThanSlow = true;
        EXPECT_EQ(Values(CELL_DECORATION).empty(), c.contrast == 2);
        EXPECT_EQ(anySpeedOtherThanSlow, c.contrast != 2 && c.listMode != 1);
    }
}

TEST_F(ScoreTablesTest, SpecialSectionsComeFirst) {
    ScoreTablesScreen.viewFlags[0] = 1;  // Chaos
    ScoreTablesScreen.hiddenColumns = 1;  // freestyle
    ScoreTablesScreen.firstToHeavenSection = 1;
    Build(2, true);
    std::vector<int32_t> titles = Values(CELL_TITLE);
    ASSERT_GE(titles.size(), 5u);
    EXPECT_EQ(std::vector<int32_t>(titles.begin(), titles.begin() + 5), (std::vector<int32_t>{21, 22, 23, 24, 1}));
    EXPECT_EQ(Values(CELL_CURRENT_TABLE), (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(Values(CELL_GLOBAL_ENTRY).size(), 10u);
    EXPECT_EQ(ScoreTablesScreen.sectionTable, 1);
    EXPECT_EQ(ScoreTablesScreen.columnAlpha[0], 0.3);
    // Without the global view only Chaos is left.
    Build(2, false);
    titles = Values(CELL_TITLE);
    EXPECT_EQ(titles[0], 23);
    // The hard bonus table of the chosen stage entry opens the board and
    // its column leaves it out.
    ScoreTablesScreen = ScoreTablesScreenRecord{};
    ScoreTablesScreen.viewFlags[2] = 2;
    Build(3, false);
    titles = Values(CELL_TITLE);
    EXPECT_EQ(std::vector<int32_t>(titles.begin(), titles.begin() + 3), (std::vector<int32_t>{15, 19, 1}));
    EXPECT_EQ(TitlesOfColumn(1), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 11, 19, 20}));
}

TEST_F(ScoreTablesTest, FullBoardDropsCellsAndStepsStopAtTheLastHeading) {
    ScoreBoardCellCount = 0;
    for (int i = 0; i < 600; i++) AddScoreBoardCell(CELL_ENTRY, 1, 0.0f, nullptr, nullptr);
    EXPECT_EQ(ScoreBoardCellCount, kScoreBoardMaxCells);

    // A board cut before its end cell: forward steps end at the last heading.
    Build(0, false);
    ScoreBoardCellCount -= 1;
    ScoreTablesScreen.cursor = -1;
    std::vector<int32_t> visited;
    for (int i = 0; i < 6; i++) {
        StepScoreBoardSection(false);
        visited.push_back(ScoreTablesScreen.headingDifficulty);
    }
    EXPECT_EQ(visited, (std::vector<int32_t>{1, 2, 3, 3, 3, 3}));
    EXPECT_EQ(ScoreTablesScreen.cursor, HeadingIndex(3));
}

TEST_F(ScoreTablesTest, SectionStepsWrapPastBothEnds) {
    Build(0, false);
    ScoreTablesScreen.cursor = -1;
    // Back before the first heading: on to the last one.
    StepScoreBoardSection(true);
    EXPECT_EQ(ScoreTablesScreen.headingDifficulty, 3);
    EXPECT_EQ(ScoreTablesScreen.cursor, HeadingIndex(3));
    EXPECT_EQ(ScoreTablesScreen.scrollTarget, ScoreBoardCells[HeadingIndex(3)].y - 460.0);
    // Every decoration up to the heading is passed, none after it.
    for (int i = 0; i < ScoreBoardCellCount; i++)
        if (ScoreBoardCells[i].kind == CELL_DECORATION) {
            EXPECT_EQ(ScoreBoardCells[i].passed, i <= ScoreTablesScreen.cursor) << i;
        }
    // Forward past the end: the board starts over and glides to its start.
    ScoreTablesScreen.scroll = 5000.0;
    StepScoreBoardSection(false);
    EXPECT_EQ(ScoreTablesScreen.scroll, 0.0);
    EXPECT_EQ(ScoreTablesScreen.scrollSpeed, 0.5);
    EXPECT_EQ(ScoreTablesScreen.cursor, -1);
    EXPECT_EQ(ScoreTablesScreen.scrollTarget, 450.0 - 460.0);
    EXPECT_EQ(ScoreTablesScreen.targetActive, 1);
    // The position comes back from the cells behind the cursor.
    ScoreTablesScreen.cursor = ScoreBoardCellCount - 2;
    RestoreScoreBoardPosition();
    EXPECT_EQ(ScoreTablesScreen.scrollSpeed, 6.0);
}

TEST_F(ScoreTablesTest, ScrollingTakesTheSpeedOfThePassedCells) {
    Build(0, false);
    ScoreTablesScreen.cursor = -1;
    ScoreTablesScreen.scrollSpeed = 0.5;
    // Scrolling passes cells: the speed of the bonus section's end is taken.
    double lastSpeed = 0.5;
    bool sawFast = false;
    for (int i = 0; i < 20000 && ScoreTablesScreen.scroll < 3000.0; i++) {
        StepScoreBoardScroll(1.0);
        if (ScoreTablesScreen.scrollSpeed != lastSpeed) {
            lastSpeed = ScoreTablesScreen.scrollSpeed;
            sawFast = sawFast || lastSpeed == 6.0;
        }
    }
    EXPECT_TRUE(sawFast);
}

TEST_F(ScoreTablesTest, ReadingModesSpeakTheirSentences) {
    SpeechOn();
    FillTables();
    // Global view off: the title (with its trailing space), then the entries.
    InitScoreListCursor(0, 0);
    EXPECT_EQ(Hear(3), (std::vector<std::string>{"Very easy ", "First. L00 with 10000 points.",
                                                 "Second. L01 with 9000 points."}));

    // Mode 2: each entry local, then global, each after its side.
    ScoreTablesScreen.globalScores = 1;
    GameSettings.scoreTableView = 2;
    InitScoreListCursor(0, 0);
    EXPECT_EQ(Hear(7), (std::vector<std::string>{"Very easy ", "local", "First. L00 with 10000 points.", "global",
                                                 "First. G00 with 20000 points.", "local",
                                                 "Second. L01 with 9000 points."}));

    // Mode 3: the table whole on the local side, then whole on the global side.
    GameSettings.scoreTableView = 3;
    InitScoreListCursor(1, 0);
    std::vector<std::string> heard = Hear(26);
    ASSERT_EQ(heard.size(), 26u);
    EXPECT_EQ(heard[0], "Easy ");
    EXPECT_EQ(heard[1], "local");
    EXPECT_EQ(heard[9], "Eighth. L17 with 3000 points.");
    EXPECT_EQ(heard[11], "Tenth. L19 with 1000 points.");
    EXPECT_EQ(heard[12], "Easy ");
    EXPECT_EQ(heard[13], "global");
    EXPECT_EQ(heard[14], "First. G10 with 20000 points.");
    EXPECT_EQ(heard[24], "Easy belfry");
    EXPECT_EQ(heard[25], "local");

    // Mode 1 reads the global side only.
    GameSettings.scoreTableView = 1;
    InitScoreListCursor(3, 0);
    EXPECT_EQ(Hear(3), (std::vector<std::string>{"Very hard ", "global", "First. G30 with 20000 points."}));
}

TEST_F(ScoreTablesTest, RecordSentencesAndSuffixes) {
    struct Case {
        int column, table;
        uint32_t value;
        uint8_t flags;
        bool global;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {0, 9, 150, 0, false, "Floor record.", "Ann with 50 floors."},
        {0, 11, (1u << 24) | 300, 1, true, "Shopping record.", "Ann with a value of $300. This is one of the last scores."},
        {1, 9, 330245, 2, true, "Record goal difference.", "Ann with 5 goals. 10 versus 5. This is one of your scores."},
        {2, 11, 77, 2, false, "Survival record.", "Ann with 77 meter."},
        {3, 9, 12, 0, false, "Balloon record.", "Ann with 12 balloons."},
        {2, 12, 9, 2, false, "Hard tooth record.", "Ann with 9 teeth. This is one of your scores."},
        {3, 15, 140, 0, false, "Speed record.", "Ann with 140 kilometers per hour."},
        {3, 17, 210, 0, true, "Distance record.", "Ann with 210 platforms."},
        {3, 8, 4000, 1, false, "heaven.", "First. Ann with 4000 points. This is one of the last scores."},
        {2, 10, 4000, 0, false, "void, hard.", "First. Ann with 4000 points."},
        {0, 14, 99, 0, false, "The Alps.", "First. Ann with 99 points."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScoreListCursor = ScoreListCursorRecord{};
        ScoreListCursor.column = c.column;
        ScoreListCursor.table = c.table;
        ScoreListCursor.globalSide = c.global;
        ScoreTableBlock& block = c.table >= 14 ? (c.global ? GlobalScoreBlocks[5] : LocalScoreBlocks[4])
                                               : (c.global ? GlobalScoreBlocks[c.column] : LocalScoreBlocks[c.column]);
        ScoreEntry* e = nullptr;
        switch (c.table) {
            case 9: e = &block.records[1]; break;
            case 11: e = &block.records[2]; break;
            case 12: e = &block.records[3]; break;
            case 15: e = &block.records[2]; break;
            case 17: e = &block.records[1]; break;
            case 8: e = &block.entries[80]; break;
            case 10: e = &block.entries[90]; break;
            default: e = &block.entries[10]; break;
        }
        SetEntry(*e, c.value, "Ann", c.flags);
        EXPECT_EQ(ScoreTableEntryText(), c.text);
        EXPECT_EQ(ScoreTableTitleText(), c.title);
        *e = ScoreEntry{};
    }
    // The Mall's record title follows the global record's kind.
    GlobalScoreBlocks[0].records[1].value = 1u << 24;
    ScoreListCursor.column = 0;
    ScoreListCursor.table = 9;
    EXPECT_EQ(ScoreTableTitleText(), "Shopping record.");
}

TEST_F(ScoreTablesTest, StepsBackFromTheFirstTableToTheLastOfVeryHard) {
    struct Case {
        bool chaos, alps;
        int table;
    };
    for (const Case& c : {Case{true, true, 17}, Case{false, true, 15}, Case{false, false, 12}, Case{true, false, 17}}) {
        ProgressBlock.unlockMarkers[kChaosMarker] = c.chaos ? UnlockMarkerOpenValues[kChaosMarker] : 0;
        ProgressBlock.unlockMarkers[kAlpsMarker] = c.alps ? UnlockMarkerOpenValues[kAlpsMarker] : 0;
        InitScoreListCursor(0, 0);
        EXPECT_TRUE(ScoreListPrevTable());
        EXPECT_EQ(ScoreListCursor.column, 3);
        EXPECT_EQ(ScoreListCursor.table, c.table) << c.chaos << c.alps;
    }
    // Forward through the last column: past table 12 to the Alps, past 15
    // to Chaos only when it is open, then round to the first column.
    ProgressBlock.unlockMarkers[kChaosMarker] = 0;
    ProgressBlock.unlockMarkers[kAlpsMarker] = UnlockMarkerOpenValues[kAlpsMarker];
    InitScoreListCursor(3, 0);
    ScoreListCursor.table = 12;
    EXPECT_FALSE(ScoreListNextTable(true));
    EXPECT_EQ(ScoreListCursor.table, 14);
    EXPECT_FALSE(ScoreListNextTable(true));
    EXPECT_TRUE(ScoreListNextTable(true));
    EXPECT_EQ(ScoreListCursor.table, 0);
    EXPECT_TRUE(ScoreListNextColumn(false, false));
    EXPECT_EQ(ScoreListCursor.column, 0);
    // Other columns end at their tooth record.
    InitScoreListCursor(1, 0);
    ScoreListCursor.table = 12;
    EXPECT_TRUE(ScoreListNextTable(true));
}

TEST_F(ScoreTablesTest, FirstToHeavenSentence) {
    SpeechOn();
    FirstToHeavenRecord& f = FirstToHeaven;
    std::snprintf(f.name, sizeof f.name, "%s", "Vicky");
    f.year = 2009;
    f.month = 6;
    f.day = 12;
    EXPECT_EQ(FirstToHeavenText(), "Vicky was first to enter heaven on june the twelfth 2009.");
    // A long name and its suffix are spoken whole.
    std::snprintf(f.name, sizeof f.name, "%s", "Abcdefghijklmnopqrstuvwxyzabcdefgh");
    f.nameFlags = 2;
    f.month = 9;
    f.day = 28;
    const std::string whole =
        "Abcdefghijklmnopqrstuvwxyzabcdefgh was first to enter heaven on september the twentyeighth 2009. This is "
        "one of your scores.";
    EXPECT_EQ(FirstToHeavenText(), whole);
    ScoreTablesScreen.globalScores = 1;
    ScoreTablesScreen.firstToHeavenSection = 1;
    InitScoreListCursor(0, 0);
    EXPECT_EQ(Hear(2), (std::vector<std::string>{whole, "Very easy "}));
    // A date that is not a real one is neither spoken nor shown.
    for (uint32_t month : {0u, 13u}) {
        f.month = month;
        EXPECT_EQ(FirstToHeavenText(), "");
    }
    f.month = 3;
    f.day = 32;
    InitScoreListCursor(0, 0);
    EXPECT_EQ(Hear(1), (std::vector<std::string>{"Very easy "}));
    // The record is offered again when the column wraps round.
    f.day = 1;
    ScoreTablesScreen.firstToHeavenSection = 0;
    InitScoreListCursor(3, 0);
    ScoreListNextColumn(true, false);
    EXPECT_EQ(ScoreListCursor.speakFirstToHeaven, 1);
}

// The screen entered through the front end's screen switch reads the
// overall table of the difficulty it shows first from its first entry.
TEST_F(ScoreTablesTest, EnteredScreenReadsTheOverallTableFirst) {
    SpeechOn();
    FillTables();
    AppState = APP_FRONT_END;
    InFrontEnd = 1;
    FreestyleFlags = 0;
    DifficultyIndex = 2;
    PendingFrontEndAction = ACTION_SCORE_TABLES;
    ExitFade = FadeRecord{0.1, 0.95, 1, 1};
    std::vector<std::string> heard;
    for (int i = 0; i < 40 && heard.size() < 2; i++) {
        FrontEndStep(1.0);
        for (const TestSpokenText& t : TestSpeech_Spoken()) heard.push_back(t.text);
        TestSpeech_ClearRecord();
        TestSpeech_FinishSpeaking();
    }
    EXPECT_EQ(FrontEndScreen, SCREEN_SCORE_TABLES);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0], "Hard ");
    EXPECT_EQ(heard[1], "First. L20 with 10000 points.");
    EXPECT_GT(ScoreBoardCellCount, 100);
}

// Read aloud at any step length, the row being read stands in the frame's
// opening, also once the reading has gone on past the overall table.
TEST_F(ScoreTablesTest, ReadAloudTheRowReadStandsInTheOpening) {
    for (double dt : {0.5, 1.0, 2.5}) {
        SCOPED_TRACE(dt);
        ResetShared();
        SpeechOn();
        FillTables();
        AppState = APP_FRONT_END;
        InFrontEnd = 1;
        FreestyleFlags = 0;
        DifficultyIndex = 1;
        PendingFrontEndAction = ACTION_SCORE_TABLES;
        ExitFade = FadeRecord{0.1, 0.95, 1, 1};
        for (int i = 0; i < 200 && FrontEndScreen != SCREEN_SCORE_TABLES; i++) FrontEndStep(dt);
        ASSERT_EQ(FrontEndScreen, SCREEN_SCORE_TABLES);
        // Each sentence takes the voice 20 units: the reading gets past the
        // overall table to the belfry's.
        TestSpeech_ClearRecord();
        double silentAt = 20.0;
        for (double t = 0.0; t < 300.0; t += dt) {
            FrontEndStep(dt);
            if (t >= silentAt) {
                TestSpeech_FinishSpeaking();
                silentAt += 20.0;
            }
        }
        EXPECT_GE(TestSpeech_Spoken().size(), 3u) << "the tables were not read";
        EXPECT_EQ(ScoreTablesScreen.shownDifficulty, 1);
        ASSERT_EQ(ScoreListCursor.table, 1);
        const ScoreEntry* read = &LocalScoreBlocks[1].entries[kScoreTableEntries + ScoreListCursor.entry];
        int row = 0;
        while (row < ScoreBoardCellCount && ScoreBoardCells[row].local != read) row++;
        ASSERT_LT(row, ScoreBoardCellCount);
        const double y = ScoreBoardCells[row].y - ScoreTablesScreen.scroll;
        EXPECT_GT(y, 150.0);
        EXPECT_LT(y, 448.0) << "the row read is out of the opening";
    }
}

// Every table holds points, the bonus tables 8 and 9 too; only the bonus
// record rows use their stage's encoding.
TEST_F(ScoreTablesTest, RowsShowPointsAndBonusRecordsTheirEncoding) {
    const struct {
        ScoreEntry* entry;
        uint32_t value;
        const char* shown;
    } cases[] = {
        {&LocalScoreBlocks[0].entries[8 * 10], 29800, "29800"},     // the Mall's table
        {&LocalScoreBlocks[1].entries[9 * 10 + 2], 4000, "4000"},   // the Game's hard table
        {&GlobalScoreBlocks[2].entries[8 * 10], 5100, "5100"},      // Void's table, global
        {&LocalScoreBlocks[1].records[1], 3u << 16 | 5u << 8 | 2u, " 3 (5-2)"},
        {&LocalScoreBlocks[0].records[1], 1u << 24 | 120u, "$120"},  // a shopping result
        {&LocalScoreBlocks[3].records[1], 7, "7"},
        {&LocalScoreBlocks[0].records[2], 60, "140"},
        {&LocalScoreBlocks[2].records[2], 0, "     0"},
        {&LocalScoreBlocks[2].records[1], 812, "   812m"},
        {&LocalScoreBlocks[kSpecialScoreBlock].entries[1 * 10], 130, "130 kph"},
        {&LocalScoreBlocks[kSpecialScoreBlock].entries[0], 130, "130"},
    };
    for (const auto& c : cases) {
        c.entry->value = c.value;
        EXPECT_EQ(ScoreEntryValueText(c.entry), c.shown) << c.shown;
    }
}

}  // namespace
