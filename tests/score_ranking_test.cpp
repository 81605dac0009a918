// Ranking a finished run against the score tables: the rank results, the
// candidate entries, the summary that decides whether a name is owed, and
// the tables once the name (or no name) has gone in.
#include <cstring>
#include <vector>

#include "framework/progress.h"
#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hero/score_multiplier.h"
#include "game/scenes/awards.h"
#include "save_test_support.h"
#include "scores/end_of_run.h"
#include "scores/online/score_query.h"
#include "scores/run_records.h"
#include "scores/score_blocks.h"
#include "scores/scores_file.h"

namespace {

struct TryScores {
    double scores[8];  // overall, then the seven stages
    uint32_t bonus;
    uint32_t teeth;
};

int CandidateCount() {
    int n = 0;
    for (RunCandidate* c = RunRecord.candidates; c; c = c->next) n++;
    return n;
}

const ScoreEntry& EntryOf(const ScoreTableBlock& block, int table, int e) { return block.entries[table * 10 + e]; }

class ScoreRankingTest : public SaveFilesTest {
protected:
    char text[kResultTextSize];

    static void ResetRunState() {
        GameSettings = GameSettingsRecord{};
        GameSettings.highScoreListMode = 1;
        ProgressBlock = ProgressBlockRecord{};
        std::memset(LocalScoreAwardFlags, 0, sizeof LocalScoreAwardFlags);
        ChaosMode = 0;
        AlpsMode = 0;
        DemoRunActive = 0;
        CinematicActive = 0;
        ScriptedSceneActive = 0;
        FreestyleFlags = 0;
        SelectedStageRun = 0;
        OnlineRunValid = 1;
        StageIndex = 0;
        DifficultyIndex = 0;
        RunScores = RunScoresRecord{};
    }
    void SetUp() override {
        SaveFilesTest::SetUp();
        ResetRunState();
        SetDefaultScoreTables(true, true);
    }
    void TearDown() override {
        ClearRunCandidates();
        ResetRunState();
        SaveFilesTest::TearDown();
    }

    // A new game, as the game start opens it.
    void StartGame(RunKind kind, int difficulty, int stage = 0, bool freestyle = false) {
        ChaosMode = kind == RUN_CHAOS;
        AlpsMode = kind == RUN_ALPS;
        DifficultyIndex = difficulty;
        StageIndex = kind == RUN_BONUS || kind == RUN_HARD_BONUS ? kBonusStage : stage;
        SelectedStageRun = kind == RUN_HARD_BONUS;
        FreestyleFlags = freestyle ? 1 : 0;
        BeginRunRecords();
    }
    // One try of the game, from its stage start to the end of its fall.
    void Try(const TryScores& run) {
        ClearRankViews();
        for (int k = 0; k < 8; k++) RunScores.scores[k] = run.scores[k];
        RunScores.bonusValue = run.bonus;
        RunScores.teeth = run.teeth;
        FinishRun(text);
    }
    void ReceiveGlobalData() {
        GameSettings.onlineScoresOn = 1;
        GlobalServerTimes[0] = 1;
    }
};

struct RankCase {
    const char* what;
    RunKind kind;
    int difficulty;
    bool freestyle;
    TryScores run;
    // The latest try's local results.
    uint32_t mainRank, rank0;
    uint8_t mainTopTen, mainRanked, stageTopFive, newRecord, newTeethRecord;
    // The summary.
    uint8_t pending;
    uint32_t localCount, unrankedCount;
    // After the name (when one is owed) or the anonymous entry: the main
    // table's entry made, -1 none, and the first threshold of its array.
    int entry;
    uint32_t firstThreshold;
};

TEST_F(ScoreRankingTest, RunsRankAgainstTheirTablesAndEnterThemOnceNamed) {
    // Very easy: overall 50000 down to 5000, thresholds empty; the Mall's
    // table 30000 .. 10000 with the record 50; the hard Mall 15000 .. 7000
    // with 25; Chaos 150000 .. 50000 with 5 platforms; the Alps 60000 ..
    // 20000 with 100 kph.
    const RankCase cases[] = {
        {"first place", RUN_REGULAR, 0, false, {{60000, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
         1, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 5000},
        {"tie ranks below", RUN_REGULAR, 0, false, {{45000, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
         3, 3, 1, 0, 0, 0, 0, 1, 1, 0, 2, 5000},
        {"last place", RUN_REGULAR, 0, false, {{5001, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
         10, 10, 1, 0, 0, 0, 0, 1, 1, 0, 9, 5000},
        {"equal to the tenth", RUN_REGULAR, 0, false, {{5000, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
         11, 11, 0, 1, 0, 0, 0, 0, 0, 1, -1, 5000},
        {"no score", RUN_REGULAR, 0, false, {{0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0},
        {"freestyle", RUN_REGULAR, 0, true, {{8500, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
         10, 10, 1, 0, 0, 0, 0, 1, 1, 0, 9, 5000},
        {"the Mall", RUN_BONUS, 0, false, {{22000, 0, 0, 0, 0, 0, 0, 0}, 60, 0},
         3, 3, 1, 0, 0, 1, 0, 1, 2, 0, 2, 0},
        {"the hard Mall", RUN_HARD_BONUS, 0, false, {{12000, 0, 0, 0, 0, 0, 0, 0}, 30, 0},
         3, 3, 1, 0, 0, 1, 0, 1, 2, 0, 2, 0},
        {"Chaos", RUN_CHAOS, 2, false, {{80000, 0, 0, 0, 0, 0, 0, 0}, 6, 9},
         4, 4, 1, 0, 0, 1, 0, 1, 2, 0, 3, 0},
        {"the Alps", RUN_ALPS, 1, false, {{70000, 0, 0, 0, 0, 0, 0, 0}, 120, 0},
         1, 0, 1, 0, 0, 1, 0, 1, 2, 0, 0, 0},
        {"stages and teeth", RUN_REGULAR, 0, false, {{1000, 3500, 2500, 0, 0, 0, 0, 0}, 0, 7},
         11, 11, 0, 1, 1, 0, 1, 1, 3, 1, -1, 1000},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetDefaultScoreTables(false, false);
        std::memset(LocalScoreAwardFlags, 0, sizeof LocalScoreAwardFlags);
        StartGame(c.kind, c.difficulty, 0, c.freestyle);
        Try(c.run);

        const RunRankResult& r = RunRankResults[LocalRunRanks];
        EXPECT_EQ(r.mainRank, c.mainRank);
        EXPECT_EQ(r.ranks[0], c.rank0);
        EXPECT_EQ(r.mainTopTen, c.mainTopTen);
        EXPECT_EQ(r.mainRanked, c.mainRanked);
        EXPECT_EQ(r.stageTopFive, c.stageTopFive);
        EXPECT_EQ(r.newRecord, c.newRecord);
        EXPECT_EQ(r.newTeethRecord, c.newTeethRecord);
        EXPECT_EQ(std::memcmp(&r, &RunRankResults[LocalBestRanks], sizeof r), 0) << "a first try is the best so far";
        EXPECT_EQ(RunSubmitSummary.pending, c.pending);
        EXPECT_EQ(RunSubmitSummary.localCount, c.localCount);
        EXPECT_EQ(RunSubmitSummary.unrankedCount, c.unrankedCount);

        // Nothing enters the real tables before the name.
        ScoreTableBlock& block = RunLocalBlock();
        const ScoreTableBlock before = block;
        EXPECT_EQ(std::memcmp(&before, &LocalScoreBlocks[c.kind == RUN_CHAOS || c.kind == RUN_ALPS ? 4 : c.difficulty],
                              sizeof before), 0);
        if (RunSubmitSummary.pending) InsertLocalScore("Ann", block, false, false, c.difficulty);
        else if (RunSubmitSummary.unrankedCount) InsertLocalScore(nullptr, block, false, false, 0);

        RunKindTables tables = TablesOfRunKind(c.kind);
        if (c.entry >= 0) {
            const ScoreEntry& made = EntryOf(block, tables.mainTable, c.entry);
            EXPECT_EQ(made.value, static_cast<uint32_t>(c.run.scores[0]));
            EXPECT_STREQ(made.name, "Ann");
            EXPECT_EQ(made.flags, 1);
            if (c.entry < 9) {
                EXPECT_EQ(EntryOf(block, tables.mainTable, c.entry + 1).value, EntryOf(before, tables.mainTable, c.entry).value);
            }
        } else {
            for (int e = 0; e < 10; e++)
                EXPECT_EQ(EntryOf(block, tables.mainTable, e).value, EntryOf(before, tables.mainTable, e).value);
        }
        EXPECT_EQ(block.thresholds[tables.thresholdArray][0], c.firstThreshold);
        if (c.newRecord) {
            EXPECT_EQ(block.records[tables.recordSlot].value, c.run.bonus);
            EXPECT_STREQ(block.records[tables.recordSlot].name, "Ann");
        }
        // A tooth record counts only in regular runs.
        EXPECT_EQ(block.records[3].value, c.newTeethRecord ? c.run.teeth : before.records[3].value);
        ClearRunCandidates();
    }
}

TEST_F(ScoreRankingTest, StageScoresEnterTheirTablesAndAwardFirstPlacesOnce) {
    StartGame(RUN_REGULAR, 0);
    // The Belfry 3000 .. 1000, the Crypt 6000 .. 2000 (fifth place 2000).
    Try({{1000, 3500, 3500, 0, 0, 0, 0, 0}, 0, 7});
    const RunRankResult& r = RunRankResults[LocalRunRanks];
    EXPECT_EQ(r.stagePlaced[1], 1);
    EXPECT_EQ(r.ranks[1], 0u);
    EXPECT_EQ(r.stagePlaced[2], 1);
    EXPECT_EQ(r.ranks[2], 4u);
    EXPECT_EQ(RunSubmitSummary.places[1], 0u);
    EXPECT_EQ(RunSubmitSummary.places[2], 3u);

    ScoreTableBlock& block = LocalScoreBlocks[0];
    InsertLocalScore("Ann", block, false, false, 0);
    InsertLocalScore("Ann", block, false, false, 0);  // a second pass enters nothing again
    EXPECT_EQ(EntryOf(block, 1, 0).value, 3500u);
    EXPECT_EQ(EntryOf(block, 1, 1).value, 3000u);
    EXPECT_EQ(EntryOf(block, 2, 3).value, 3500u);
    EXPECT_EQ(EntryOf(block, 2, 4).value, 3000u);
    EXPECT_EQ(EntryOf(block, 2, 5).value, 2000u) << "pushed below the fifth place, kept";
    EXPECT_STREQ(block.records[3].name, "Ann");
    EXPECT_EQ(block.records[3].value, 7u);
    // First place in the Belfry on very easy and the tooth record.
    EXPECT_EQ(LocalScoreAwardFlags[0], 1);
    EXPECT_EQ(LocalScoreAwardFlags[1], 0);
    EXPECT_EQ(LocalScoreAwardFlags[48], 1);
    EXPECT_EQ(ProgressBlock.awardCounters[0].count, 2u);
}

TEST_F(ScoreRankingTest, AFifthPlaceStageScoreIsStillEnteredAfterTheSummary) {
    StartGame(RUN_REGULAR, 0);
    Try({{1000, 1200, 0, 0, 0, 0, 0, 0}, 0, 0});  // the Belfry's fifth place is 1000
    EXPECT_EQ(RunRankResults[LocalRunRanks].ranks[1], 5u);
    EXPECT_EQ(RunSubmitSummary.pending, 1);
    InsertLocalScore("Ann", LocalScoreBlocks[0], false, false, 0);
    EXPECT_EQ(EntryOf(LocalScoreBlocks[0], 1, 4).value, 1200u);
    EXPECT_STREQ(EntryOf(LocalScoreBlocks[0], 1, 4).name, "Ann");
}

TEST_F(ScoreRankingTest, ASecondTryBelowTheFirstKeepsTheBestsAndRanksNothingNew) {
    StartGame(RUN_REGULAR, 0);
    Try({{47000, 2600, 0, 0, 0, 0, 0, 0}, 0, 0});
    const RunRankResult best = RunRankResults[LocalBestRanks];
    Try({{20000, 1200, 0, 0, 0, 0, 0, 0}, 0, 0});
    const RunRankResult& latest = RunRankResults[LocalRunRanks];
    EXPECT_EQ(std::memcmp(&best.values, &RunRankResults[LocalBestRanks].values, sizeof best.values), 0);
    EXPECT_EQ(RunRankResults[LocalBestRanks].ranks[0], 2u);
    EXPECT_EQ(latest.mainTopTen + latest.mainRanked + latest.stageTopFive, 0);
    EXPECT_EQ(latest.values[0], 0u);
    // The try's own place is still found, among the tables as this game's
    // entries left them.
    EXPECT_EQ(latest.mainRank, 9u);
    // Both overall scores stay candidates; the second Belfry score no longer
    // reaches the first five.
    EXPECT_EQ(CandidateCount(), 3);
    InsertLocalScore("Ann", LocalScoreBlocks[0], false, false, 0);
    EXPECT_EQ(EntryOf(LocalScoreBlocks[0], 0, 1).value, 47000u);
    EXPECT_EQ(EntryOf(LocalScoreBlocks[0], 0, 7).value, 20000u);
}

TEST_F(ScoreRankingTest, AnonymousLowPlacesOnlyForRunsFromTheFirstStage) {
    for (int stage : {0, 3}) {
        SCOPED_TRACE(stage);
        SetDefaultScoreTables(false, false);
        StartGame(RUN_REGULAR, 0, stage);
        Try({{17000, 0, 0, 0, 0, 0, 0, 0}, 0, 0});  // seventh place
        InsertLocalScore(nullptr, LocalScoreBlocks[0], false, false, 0);
        EXPECT_EQ(EntryOf(LocalScoreBlocks[0], 0, 7).value, stage == 0 ? 17000u : 15000u);
        ClearRunCandidates();
    }
}

TEST_F(ScoreRankingTest, GlobalTablesTakePartOnlyWithReceivedData) {
    GameSettings.onlineScoresOn = 1;
    for (int e = 0; e < 10; e++) GlobalScoreBlocks[0].entries[e].value = 1000 - 100 * e;
    StartGame(RUN_REGULAR, 0);
    Try({{950, 0, 0, 0, 0, 0, 0, 0}, 0, 0});
    RunRankResult none{};
    EXPECT_EQ(std::memcmp(&RunRankResults[GlobalRunRanks], &none, sizeof none), 0);
    EXPECT_EQ(RunSubmitSummary.globalCount, 0u);
    EXPECT_EQ(RunRecord.globalBest[0].value, 0u);

    GlobalServerTimes[0] = 1;
    Try({{950, 0, 0, 0, 0, 0, 0, 0}, 0, 0});
    EXPECT_EQ(RunRankResults[GlobalRunRanks].ranks[0], 2u);
    EXPECT_EQ(RunSubmitSummary.globalCount, 1u);
    EXPECT_EQ(RunSubmitSummary.pending, 1);
    EXPECT_EQ(RunRecord.globalBest[0].value, 950u);
    // A later try is ranked against the global tables with the game's best
    // already in them; the real global block is left as the server sent it.
    Try({{900, 0, 0, 0, 0, 0, 0, 0}, 0, 0});
    EXPECT_EQ(RunRankResults[GlobalRunRanks].mainRank, 4u);
    EXPECT_EQ(GlobalScoreBlocks[0].entries[1].value, 900u);
    EXPECT_EQ(RunRecord.globalBest[0].value, 950u);
}

// The game's global bests gather over its tries and go out with its
// submission: per stage the best of any try, the best tooth count, and in a
// bonus game the record with the overall score of the try that set it.
TEST_F(ScoreRankingTest, TheGamesGlobalBestsGatherOverItsTriesForTheSubmission) {
    auto described = [] {
        uint8_t out[64];
        const int n = DescribeRunForQuery(out);
        return std::vector<uint8_t>(out, out + n - 1);  // without the check byte
    };
    auto be = [](std::vector<uint8_t>& v, uint32_t value, int bytes) {
        for (int i = bytes - 1; i >= 0; i--) v.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    ReceiveGlobalData();
    std::memset(GlobalScoreBlocks, 0, sizeof GlobalScoreBlocks);
    StartGame(RUN_REGULAR, 0);
    Try({{30000, 5000, 0, 0, 0, 0, 0, 0}, 0, 9});
    Try({{20000, 4000, 6000, 0, 0, 0, 0, 0}, 0, 7});
    std::vector<uint8_t> regular{0x07};  // overall, the Belfry, the Crypt
    be(regular, 30000, 3);
    be(regular, 5000, 3);
    be(regular, 6000, 3);
    const std::vector<uint8_t> got = described();
    ASSERT_EQ(got.size(), regular.size() + 2);
    EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.begin() + regular.size()), regular);
    EXPECT_EQ(got.back(), 9) << "the best tooth count of the game";

    // Void: the second try scores more, the first holds the record.
    ClearRunCandidates();
    std::memset(GlobalScoreBlocks, 0, sizeof GlobalScoreBlocks);
    StartGame(RUN_BONUS, 2);
    Try({{8000, 0, 0, 0, 0, 0, 0, 0}, 500, 0});
    Try({{9000, 0, 0, 0, 0, 0, 0, 0}, 400, 0});
    std::vector<uint8_t> bonus{0x01};
    be(bonus, 9000, 3);
    const std::vector<uint8_t> head = described();
    ASSERT_EQ(head.size(), bonus.size() + 1 + 4 + 4 + 3);
    EXPECT_EQ(std::vector<uint8_t>(head.begin(), head.begin() + bonus.size()), bonus);
    std::vector<uint8_t> tail;
    be(tail, 400, 4);   // the companion of the best overall: its try's survival
    be(tail, 500, 4);   // the record
    be(tail, 8000, 3);  // and the overall score of the try that set it
    EXPECT_EQ(std::vector<uint8_t>(head.end() - 11, head.end()), tail);
}

TEST_F(ScoreRankingTest, FreestyleRunsRankGloballyInTheFreestyleTableOnly) {
    ReceiveGlobalData();
    for (int e = 0; e < 10; e++) {
        GlobalScoreBlocks[4].entries[e].value = 9000 - 500 * e;
        GlobalScoreBlocks[0].entries[e].value = 90000 - 5000 * e;
    }
    StartGame(RUN_REGULAR, 0, 0, true);
    Try({{8700, 5000, 0, 0, 0, 0, 0, 0}, 0, 9});
    const RunRankResult& g = RunRankResults[GlobalRunRanks];
    EXPECT_EQ(g.ranks[0], 2u);
    EXPECT_EQ(g.stageTopFive, 0) << "empty global stage tables are not ranked in freestyle";
    EXPECT_EQ(g.newTeethRecord, 0);
    EXPECT_EQ(RunRankResults[LocalRunRanks].stageTopFive, 1);
    EXPECT_EQ(RunSubmitSummary.globalCount, 1u);
    // The bonus stage keeps to the tables of its difficulty.
    ClearRunCandidates();
    StartGame(RUN_BONUS, 0, 0, true);
    SelectScoreTables(false);
    EXPECT_EQ(ScoreWorkingGlobal.entries[0].value, 90000u);
}

TEST_F(ScoreRankingTest, ChaosAndAlpsGamesRecordNoDifficultyStageOrFreestyle) {
    for (RunKind kind : {RUN_CHAOS, RUN_ALPS}) {
        StartGame(kind, 3, 5, true);
        SelectedStageRun = 1;
        EXPECT_EQ(RunRecord.difficulty, 0);
        EXPECT_EQ(RunRecord.startStage, 0);
        EXPECT_EQ(RunRecord.bonusVariant, 0);
        EXPECT_EQ(RunRecord.freestyle, 0);
        EXPECT_EQ(RecordedRunKind(), kind);
        EXPECT_EQ(std::memcmp(&ScoreWorkingLocal, &LocalScoreBlocks[4], sizeof ScoreWorkingLocal), 0);
    }
}

TEST_F(ScoreRankingTest, DemoRunsAndLoadedCandidatesOfUnknownKindChangeNothing) {
    StartGame(RUN_REGULAR, 0);
    DemoRunActive = 1;
    Try({{60000, 0, 0, 0, 0, 0, 0, 0}, 0, 0});
    EXPECT_EQ(CandidateCount(), 0);
    EXPECT_EQ(RunRankResults[LocalBestRanks].mainRank, 0u);
    DemoRunActive = 0;

    // A damaged scores file can carry any kind byte.
    AppendRunCandidate(60000, 200);
    const ScoreTableBlock before = LocalScoreBlocks[0];
    UpdateLocalTables();
    InsertLocalScore("Ann", LocalScoreBlocks[0], false, false, 0);
    EXPECT_EQ(std::memcmp(&before, &LocalScoreBlocks[0], sizeof before), 0);
    EXPECT_EQ(RunSubmitSummary.localCount, 0u);
}

TEST_F(ScoreRankingTest, TheFinishedRunIsInTheSavedScoresFile) {
    StartGame(RUN_REGULAR, 0);
    Try({{61000, 0, 0, 0, 0, 0, 0, 0}, 0, 0});
    ClearRunCandidates();
    RunSubmitSummary = RunSubmitSummaryRecord{};
    ASSERT_TRUE(LoadScoresFile());
    ASSERT_NE(RunRecord.candidates, nullptr);
    EXPECT_EQ(RunRecord.candidates->value, 61000u);
    EXPECT_EQ(RunSubmitSummary.pending, 1);
    EXPECT_EQ(RunSubmitSummary.places[0], 0u);
}

}  // namespace
