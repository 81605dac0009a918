// The default score tables and the scores file.
#include "platform/rand15.h"
#include "save_test_support.h"
#include "scores/score_blocks.h"
#include "scores/scores_file.h"

namespace {

constexpr size_t kSlotsAt = 1180;
constexpr size_t kLocalBlocksAt = 17292;
constexpr size_t kBlockSize = 15628;
constexpr size_t kGlobalBlocksAt = kLocalBlocksAt + 5 * kBlockSize;
constexpr size_t kScoreCountAt = 189402;

Bytes CurrentPayload() {
    SerialiseScoresFile();
    return SerialisedPayload();
}

bool Parse(uint8_t version, const Bytes& payload) {
    PutPayload(payload);
    return ParseScoresPayload(version, static_cast<uint32_t>(payload.size()));
}

int CandidateCount() {
    int n = 0;
    for (RunCandidate* c = RunRecord.candidates; c; c = c->next) n++;
    return n;
}

class ScoresFileTest : public SaveFilesTest {
protected:
    void SetUp() override {
        SaveFilesTest::SetUp();
        SetDefaultScoreTables(true, true);
    }
    void TearDown() override {
        ClearRunCandidates();
        SaveFilesTest::TearDown();
    }
};

TEST_F(ScoresFileTest, DefaultTablesHoldTheirValuesAndNames) {
    const ScoreTableBlock& veryEasy = LocalScoreBlocks[0];
    for (int e = 0; e < 10; e++) {
        EXPECT_EQ(veryEasy.entries[e].value, static_cast<uint32_t>(50000 - 5000 * e));
        EXPECT_STREQ(veryEasy.entries[e].name, "Quessa");
    }
    const uint32_t belfry[10] = {3000, 2500, 2000, 1500, 1000, 0, 0, 0, 0, 0};
    for (int e = 0; e < 10; e++) EXPECT_EQ(veryEasy.entries[10 + e].value, belfry[e]);
    EXPECT_EQ(LocalScoreBlocks[2].entries[70].value, 20000u);  // hard, Hell, first place
    EXPECT_STREQ(LocalScoreBlocks[2].entries[70].name, "Tobbin");
    EXPECT_EQ(LocalScoreBlocks[1].entries[81].value, 3250u);   // easy, the Game, second place
    EXPECT_STREQ(LocalScoreBlocks[3].entries[90].name, "Baal");
    EXPECT_EQ(LocalScoreBlocks[3].entries[90].value, 25000u);
    EXPECT_STREQ(LocalScoreBlocks[4].entries[1].name, "Tobbin");
    EXPECT_EQ(LocalScoreBlocks[4].entries[0].value, 150000u);
    EXPECT_EQ(LocalScoreBlocks[4].entries[5].value, 0u);
    EXPECT_EQ(LocalScoreBlocks[1].records[1].value, 330245u);
    EXPECT_STREQ(LocalScoreBlocks[3].records[3].name, "Quessa");
    EXPECT_EQ(LocalScoreBlocks[4].records[3].value, 100000u);
    EXPECT_EQ(GlobalScoreBlocks[0].entries[0].value, 0u);
}

TEST_F(ScoresFileTest, ResetsKeepOrRenewTheInstallation) {
    InstallationBlock.head[0] = 1;
    InstallationBlock.installationRecord[0] = 2;
    InstallationBlock.installationNumber = 777;
    LocalScoreBlocks[0].entries[0].value = 1;
    SetDefaultScoreTables(false, false);
    EXPECT_EQ(LocalScoreBlocks[0].entries[0].value, 50000u);
    EXPECT_EQ(InstallationBlock.installationRecord[0], 2);
    EXPECT_EQ(InstallationBlock.installationNumber, 777u);

    SetDefaultScoreTables(true, false);
    EXPECT_EQ(InstallationBlock.head[0], 1);
    EXPECT_EQ(InstallationBlock.installationRecord[0], 0);
    EXPECT_EQ(InstallationBlock.installationNumber, 777u);

    TestSys_SetCryptoRandom(true, 0x01020304);
    SetDefaultScoreTables(true, true);
    EXPECT_EQ(InstallationBlock.head[0], 0);
    EXPECT_EQ(InstallationBlock.installationNumber, 0x01020304u);

    // Without the system's source the number comes from the game's generator.
    TestSys_SetCryptoRandom(false, 0);
    SeedRand15(99);
    uint32_t expected = static_cast<uint32_t>(Rand15() % 30000);
    SeedRand15(99);
    SetDefaultScoreTables(true, true);
    EXPECT_EQ(InstallationBlock.installationNumber, expected);
}

TEST_F(ScoresFileTest, EverythingSurvivesSaveAndLoadUpTo14000FinishedScores) {
    InstallationBlock.installationNumber = 4242;
    InstallationBlock.head[1099] = 5;
    std::snprintf(ScoreRequestSlots[3].queryText, kScoreQueryTextSize, "a=7E3b&b=2&c=a7E3b9&f=0C1d6F");
    ScoreRequestSlots[3].inUse = 1;
    ScoreRequestSlots[3].slotIndex = 3;
    ScoreRequestSlots[3].startTime = 1234.0;
    FirstToHeaven.year = 2010;
    std::snprintf(FirstToHeaven.name, sizeof FirstToHeaven.name, "Dee");
    GlobalFetchTimes[13] = 99;
    LocalScoreBlocks[2].thresholds[1][989] = 12;
    GlobalScoreBlocks[5].records[2].value = 3000000000u;
    RunSubmitSummary.pending = 1;
    RunSubmitSummary.places[9] = 1000;
    RunRecord.startStage = 7;
    RunRecord.globalBest[7].companion = 5;
    RunRecord.alps = 1;
    for (int i = 0; i < kMaxSavedRunCandidates + 1; i++) {
        RunCandidate* c = AppendRunCandidate(static_cast<uint32_t>(i), static_cast<uint8_t>(i % 8));
        c->inWorkingCopy = i % 2;
        c->entered = 1;
    }
    Bytes saved = CurrentPayload();
    EXPECT_EQ(saved.size(), 189406u + 6u * kMaxSavedRunCandidates);

    SaveScoresFile(false);
    EXPECT_FALSE(ReadFileBytes(PathOf(1, "QRV103", ".dat")).empty());
    SetDefaultScoreTables(true, true);
    EXPECT_TRUE(LoadScoresFile());
    EXPECT_EQ(TicketQueue.count, 0);
    EXPECT_EQ(CandidateCount(), kMaxSavedRunCandidates);
    EXPECT_EQ(RunRecord.candidates->next->inWorkingCopy, 1);
    EXPECT_EQ(RunRecord.candidates->entered, 0);
    EXPECT_EQ(ScoreRequestSlots[3].startTime, 0.0);
    EXPECT_EQ(InstallationBlock.installationNumber, 4242u);
    EXPECT_EQ(CurrentPayload(), saved);
}

TEST_F(ScoresFileTest, OutOfRangeValuesCountAsFaults) {
    Bytes base = CurrentPayload();
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        int faults;
    } cases[] = {
        {"local score above the limit", kLocalBlocksAt + 36 * 5, 2000000001u, 1},
        {"local threshold above the limit", kLocalBlocksAt + kBlockSize + 3600, 2000000001u, 1},
        {"global score above the limit", kGlobalBlocksAt, 2000000001u, 0},
        {"teeth record above 21", kLocalBlocksAt + kBlockSize - 36, 22u, 1},
        {"puzzle record of the special block", kLocalBlocksAt + 5 * kBlockSize - 36, 22u, 0},
        {"slot index 50", kSlotsAt + 315, 50u, 1},
        {"20000 finished scores", kScoreCountAt, 20000u, 1},
    };
    for (const Case& c : cases) {
        Bytes payload = base;
        SetU32At(payload, c.at, c.value);
        Parse(2, payload);
        EXPECT_EQ(SaveRangeFaults, c.faults) << c.what;
        EXPECT_EQ(TicketQueue.count, 0) << c.what;
    }
    EXPECT_EQ(LocalScoreBlocks[0].records[3].value, 5u);
    EXPECT_EQ(CandidateCount(), 0);

    // A third fault resets to the default tables.
    Bytes payload = base;
    for (int e = 0; e < 3; e++) SetU32At(payload, kLocalBlocksAt + 36 * e, 2100000000u);
    SetU32At(payload, kLocalBlocksAt + 36 * 9, 1);
    EXPECT_FALSE(Parse(2, payload));
    EXPECT_EQ(LocalScoreBlocks[0].entries[9].value, 5000u);
}

TEST_F(ScoresFileTest, VersionOneStoresFiveBytesPerFinishedScore) {
    AppendRunCandidate(1500, 3)->inWorkingCopy = 1;
    AppendRunCandidate(2500, 0);
    Bytes v2 = CurrentPayload();
    Bytes v1(v2.begin(), v2.begin() + static_cast<long>(kScoreCountAt + 4));
    for (size_t at = kScoreCountAt + 4; at < v2.size(); at += 6) v1.insert(v1.end(), &v2[at], &v2[at] + 5);
    Parse(1, v1);
    EXPECT_EQ(TicketQueue.count, 0);
    ASSERT_EQ(CandidateCount(), 2);
    EXPECT_EQ(RunRecord.candidates->value, 1500u);
    EXPECT_EQ(RunRecord.candidates->kind, 3);
    EXPECT_EQ(RunRecord.candidates->inWorkingCopy, 0);
    EXPECT_EQ(RunRecord.candidates->next->value, 2500u);
}

TEST_F(ScoresFileTest, LoadedTextsAreTerminatedAndForeignQueriesDropped) {
    std::snprintf(ScoreRequestSlots[0].queryText, kScoreQueryTextSize, "a=9&b=13&c=Ee&f=42");
    ScoreRequestSlots[0].inUse = 1;
    std::snprintf(ScoreRequestSlots[1].queryText, kScoreQueryTextSize, "a=9&b=13&url=http://elsewhere/");
    ScoreRequestSlots[1].inUse = 1;
    ScoreRequestSlots[1].slotIndex = 1;
    Bytes payload = CurrentPayload();
    std::fill(payload.begin() + kSlotsAt + 319 * 2, payload.begin() + kSlotsAt + 319 * 2 + 300, '8');
    std::fill(payload.begin() + kLocalBlocksAt + 4, payload.begin() + kLocalBlocksAt + 35, 'x');
    Parse(2, payload);
    EXPECT_EQ(ScoreRequestSlots[0].inUse, 1);
    EXPECT_EQ(ScoreRequestSlots[1].inUse, 0);
    EXPECT_EQ(ScoreRequestSlots[1].queryText[0], 0);
    EXPECT_EQ(ScoreRequestSlots[1].slotIndex, 1);
    EXPECT_EQ(std::strlen(ScoreRequestSlots[2].queryText), 299u);
    EXPECT_EQ(std::strlen(LocalScoreBlocks[0].entries[0].name), 30u);
}

}  // namespace
