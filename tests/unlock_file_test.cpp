// The unlock file: the progress block and the credits puzzle on disk.
#include "framework/progress.h"
#include "framework/settings.h"
#include "frontend/credits/credits_puzzle.h"
#include "save_test_support.h"

namespace {

// Byte offset of the credits cell map. It comes after 512 blocks of 8 bytes each, so byte 0 of the
// payload is block 0's first byte. The refusal test writes byte 1 as that block's column.
constexpr size_t kCellMapAt = 512 * 8;
// Byte offset of the award counters, 4 bytes per category, so category 27 starts at 28512 + 108.
constexpr size_t kAwardCountsAt = 28512;
// Full payload length for version 3. OlderVersionsEndEarlier cuts 16 bytes off it for version 2,
// and 10 more for version 1.
constexpr size_t kVersion3Length = 28884;

// Serialises the live progress and puzzle state and returns the bytes. Tests use it for a baseline
// to corrupt, and to compare against after a load.
Bytes CurrentPayload() {
    SerialiseUnlockFile();
    return SerialisedPayload();
}

// Installs the bytes where the parser reads them and passes the payload's own length. That lets a
// test pair any version number with any length, including a version-3 header on a cut payload.
bool Parse(uint8_t version, const Bytes& payload) {
    PutPayload(payload);
    return ParseUnlockPayload(version, static_cast<uint32_t>(payload.size()));
}

// Each test starts from default settings and a reset record. The reset runs after the defaults
// because ResetProgressRecord rewrites settings as well (see
// ResetTakesBackWhatOnlyProgressUnlocks).
class UnlockFileTest : public SaveFilesTest {
protected:
    void SetUp() override {
        SaveFilesTest::SetUp();
        InitDefaultSettings();
        ResetProgressRecord();
    }
};

TEST_F(UnlockFileTest, ProgressAndPuzzleSurviveSaveAndLoad) {
    ProgressBlockRecord& pb = ProgressBlock;
    pb.playTimeSeconds = 123456789;
    pb.startCount = 42;
    pb.unlockMarkers[16] = 1;
    pb.unlockMarkers[19] = 2;
    pb.stageStatistics[3][8].doubles[2] = 12.7;
    pb.stageStatistics[2][4].groupB[14] = 77;
    pb.stageStatisticsTail[1][3] = 5;
    pb.awardCounters[27].count = 2727;
    pb.awardCounters[28].count = 2828;
    pb.awardCounters[29].newStars = 3;
    pb.stageSeenFlags[80] = 1;
    pb.stageSeenFlags[195] = 1;
    pb.progressTotals[6] = 9;
    pb.progressBytes[18] = 1;
    pb.stageClearedFlags[1][6] = 1;
    pb.progressValues[1] = 4;
    pb.stageMaxByDifficulty[2] = 9;
    // Block 511 is the last slot. The cell map entry at column 29, row 15 names it, so the block
    // and the map agree and the load's range checks pass.
    CreditsPuzzleState.blocks[511] = PuzzleBlock{0, 29, 15, 0, 0, 0, 0, 1, 'Z', 2, 5};
    CreditsPuzzleState.cellMap[29][15] = 511;
    CreditsPuzzleState.state.puzzleScore = 4000000000u;
    CreditsPuzzleState.state.bonusTime = 250.5;
    Bytes saved = CurrentPayload();
    ASSERT_EQ(saved.size(), kVersion3Length);
    // Award counts are stored with categories 27 and 28 swapped.
    EXPECT_EQ(GetU32At(saved, kAwardCountsAt + 27 * 4), 2828u);
    EXPECT_EQ(GetU32At(saved, kAwardCountsAt + 28 * 4), 2727u);

    // Writes to disk and then clears the record, so every value checked below must have come back
    // from the file.
    SaveUnlockFile(false);
    ResetProgressRecord();
    EXPECT_TRUE(LoadUnlockFile());
    EXPECT_EQ(TicketQueue.count, 0);
    EXPECT_EQ(pb.playTimeSeconds, 123456789u);
    // 12.7 loads as 12.0 and the bonus time 250.5 as 250.0, so these doubles come back as whole
    // numbers.
    EXPECT_EQ(pb.stageStatistics[3][8].doubles[2], 12.0);
    EXPECT_EQ(CreditsPuzzleState.state.bonusTime, 250.0);
    EXPECT_EQ(CreditsPuzzleState.blocks[511].letter, 'Z');
    // Puts the fractions dropped by the load back, so the re-serialised payload can match the
    // saved bytes exactly.
    pb.stageStatistics[3][8].doubles[2] = 12.7;
    CreditsPuzzleState.state.bonusTime = 250.5;
    EXPECT_EQ(CurrentPayload(), saved);
}

TEST_F(UnlockFileTest, OlderVersionsEndEarlier) {
    ProgressBlock.progressBytes[17] = 1;
    ProgressBlock.stageMaxByDifficulty[0] = 6;
    Bytes v3 = CurrentPayload();
    // progressBytes[17] lies in the 10 bytes that version 1 lacks. stageMaxByDifficulty[0] lies in
    // the last 16, which only version 3 has.
    Bytes v2(v3.begin(), v3.end() - 16);
    Bytes v1(v2.begin(), v2.end() - 10);

    for (int32_t& m : ProgressBlock.stageMaxByDifficulty) m = 4;  // as the settings file left them
    ProgressBlock.progressBytes[17] = 0;
    // Parsing version 2 restores progressBytes[17] but leaves stageMaxByDifficulty[0] at the 4 set
    // above, since version 2 ends before it.
    Parse(2, v2);
    EXPECT_EQ(TicketQueue.count, 0);
    EXPECT_EQ(ProgressBlock.progressBytes[17], 1);
    EXPECT_EQ(ProgressBlock.stageMaxByDifficulty[0], 4);

    ProgressBlock.progressBytes[17] = 0;
    Parse(1, v1);
    EXPECT_EQ(TicketQueue.count, 0);
    EXPECT_EQ(ProgressBlock.progressBytes[17], 0);

    // The version and the length must agree, so this parse reports failure.
    EXPECT_FALSE(Parse(3, v2));  // a version-3 header on a shorter payload
}

TEST_F(UnlockFileTest, PuzzleDataOutsideTheBoardIsRefused) {
    ProgressBlock.playTimeSeconds = 99;
    Bytes payload = CurrentPayload();
    // Cell entry 513 is outside the block range 0..511. It is counted as one fault and loads as 0,
    // while the -1 beside it is kept.
    SetU32At(payload, kCellMapAt, 513);
    SetU32At(payload, kCellMapAt + 4, 0xffffffffu);  // -1: an empty cell
    Parse(3, payload);
    EXPECT_EQ(SaveRangeFaults, 1);
    EXPECT_EQ(CreditsPuzzleState.cellMap[0][0], 0);
    EXPECT_EQ(CreditsPuzzleState.cellMap[0][1], -1);

    SetU32At(payload, kCellMapAt + 8, 512);  // one past the last block
    payload[0] = 0;
    payload[1] = 40;  // block 0 in column 40
    // Three faults here: cell entry 513, cell entry 512 and column 40. This parse fails, and the
    // record stays at its reset values: play time 0, block 0 in column 0.
    EXPECT_FALSE(Parse(3, payload));
    EXPECT_EQ(SaveRangeFaults, 3);
    EXPECT_EQ(ProgressBlock.playTimeSeconds, 0u);
    EXPECT_EQ(CreditsPuzzleState.blocks[0].column, 0);
}

// The combo counters of a resumed game and its round count are counted on
// by the rules: a value no game can reach would overflow them.
TEST_F(UnlockFileTest, PuzzleCountersNoGameReachesAreRefused) {
    // lineCombo, lineRemovals, colourCombo, lastColour, four flags, the bonus time, repeatCount
    constexpr size_t kCountersAt = kCellMapAt + 512 * 4 + 20;
    PuzzleStateRecord& s = CreditsPuzzleState.state;
    s.lineCombo = 4;
    s.lineRemovals = 9;
    s.colourCombo = 3;
    s.lastColour = 5;
    s.repeatCount = 3;
    // A baseline with every counter in range. Parsing it unchanged gives no fault and the same
    // values back.
    const Bytes base = CurrentPayload();
    Parse(3, base);
    EXPECT_EQ(SaveRangeFaults, 0);
    EXPECT_EQ(s.lineCombo, 4);
    EXPECT_EQ(s.lineRemovals, 9);
    EXPECT_EQ(s.colourCombo, 3);
    EXPECT_EQ(s.lastColour, 5);
    EXPECT_EQ(s.repeatCount, 3);
    struct Case {
        size_t at;
        uint32_t stored;
        int32_t PuzzleStateRecord::*field;
        int32_t loaded;
    };
    // Each case overwrites one 4-byte counter at its offset from kCountersAt. The last column is
    // what a refused value loads as: 1 for the two combos, 0 for lineRemovals and repeatCount, -1
    // for lastColour. Both very large values and negative ones (0xfffffffb reads as -5) are
    // refused, and lastColour 6 is refused while 5 loaded.
    const Case cases[] = {
        {0, 0x7fffffffu, &PuzzleStateRecord::lineCombo, 1},
        {4, 0x7fffffffu, &PuzzleStateRecord::lineRemovals, 0},
        {4, 0xfffffffbu, &PuzzleStateRecord::lineRemovals, 0},
        {8, 0x7fffffffu, &PuzzleStateRecord::colourCombo, 1},
        {12, 6, &PuzzleStateRecord::lastColour, -1},
        {12, 0xfffffffeu, &PuzzleStateRecord::lastColour, -1},
        {24, 0x7fffffffu, &PuzzleStateRecord::repeatCount, 0},
        {24, 0xffffffffu, &PuzzleStateRecord::repeatCount, 0},
    };
    for (const Case& c : cases) {
        // Each case starts again from the clean baseline, so exactly one fault is expected per
        // parse.
        Bytes payload = base;
        SetU32At(payload, kCountersAt + c.at, c.stored);
        Parse(3, payload);
        EXPECT_EQ(SaveRangeFaults, 1) << c.at << " " << c.stored;
        EXPECT_EQ(s.*c.field, c.loaded) << c.at << " " << c.stored;
    }
}

TEST_F(UnlockFileTest, BlocksBeingRemovedResumeTheirAnimation) {
    CreditsPuzzleState.blocks[3].state = 2;
    CreditsPuzzleState.blocks[4].state = 1;
    Bytes payload = CurrentPayload();
    // Set after serialising and never saved. The load resets block 4's clock to 0.0, while block
    // 3, saved in state 2, comes back with stage 5 and clock 5.0.
    CreditsPuzzleState.blocks[4].removeClock = 3.0;
    Parse(3, payload);
    EXPECT_EQ(CreditsPuzzleState.blocks[3].removeStage, 5);
    EXPECT_EQ(CreditsPuzzleState.blocks[3].removeClock, 5.0);
    EXPECT_EQ(CreditsPuzzleState.blocks[4].removeClock, 0.0);
}

// Only some values are pulled back: difficulty 3 to 1, speed 7 to 4, stageSetting[0] 8 to 1,
// gameModeOptions[4] 3 to 0. stageSetting[1] and gameModeOptions[2] are kept.
TEST_F(UnlockFileTest, ResetTakesBackWhatOnlyProgressUnlocks) {
    GameSettingsRecord& s = GameSettings;
    s.difficultyIndex = 3;
    s.speedIndex = 7;
    s.stageSetting[0] = 8;
    s.stageSetting[1] = 7;
    s.gameModeOptions[4] = 3;  // debris
    s.gameModeOptions[2] = 3;  // monsters
    ProgressBlock.unlockMarkers[0] = 'P';
    ResetProgressRecord();
    EXPECT_EQ(s.difficultyIndex, 1);
    EXPECT_EQ(s.speedIndex, 4);
    EXPECT_EQ(s.stageSetting[0], 1);
    EXPECT_EQ(s.stageSetting[1], 7);
    EXPECT_EQ(s.gameModeOptions[4], 0);
    EXPECT_EQ(s.gameModeOptions[2], 3);
    EXPECT_EQ(ProgressBlock.unlockMarkers[0], 7);
    EXPECT_EQ(ProgressBlock.unlockMarkers[kFrameworkLockMarker], 17);
    EXPECT_EQ(ProgressBlock.stageMaxByDifficulty[3], 1);
}

}  // namespace
