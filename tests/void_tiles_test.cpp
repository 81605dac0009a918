// The Void's drifting tile field.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "game/bonus/void_tiles.h"
#include "game/run/game_frame.h"
#include "platform/rand15.h"

namespace {

// Each test starts from the same tile field, because the seed fixes what FillVoidTileField draws.
// SpeedIndex 4 is the pace that the step counts below assume.
class VoidTilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SeedRand15(5);
        SpeedIndex = 4;
        FillVoidTileField();
    }
    // The front-plane test sets SpeedIndex to 7, so putting 4 back keeps later tests at the
    // assumed pace.
    void TearDown() override { SpeedIndex = 4; }
};

TEST_F(VoidTilesTest, TileCodesSkipFortyOne) {
    std::set<int> seen;
    // 20000 draws are enough for each of the 46 codes from 0 to 46 other than 41 to turn up.
    for (int i = 0; i < 20000; i++) seen.insert(PickVoidTile());
    EXPECT_EQ(seen.count(41), 0u);
    EXPECT_EQ(seen.size(), 46u) << "every other code 0..46 occurs";
    EXPECT_EQ(*seen.rbegin(), 46);
}

TEST_F(VoidTilesTest, OffsetsWrapWithTheTilesSoTheFieldJoinsUp) {
    uint8_t before[kVoidPlanes][kVoidColumns][kVoidColumnTiles];
    // Front plane: a whole column shifts across as its x offset passes 33.
    VoidFieldOffsets[0] = {32.95, 50.0};
    VoidFieldOffsets[1] = {-10.0, 50.0};
    std::memcpy(before, VoidTileField, sizeof before);
    // From 32.95 the front plane gains 0.1 to 33.05, which passes 33 and drops back to 0.05, so
    // column c's tiles move into column c+1.
    ScrollVoidTileField(1.0);
    EXPECT_NEAR(VoidFieldOffsets[0].x, 0.05, 1e-9);
    for (int c = 0; c + 1 < kVoidColumns; c++)
        EXPECT_EQ(0, std::memcmp(VoidTileField[0][c + 1], before[0][c], kVoidColumnTiles)) << c;
    EXPECT_EQ(0, std::memcmp(VoidTileField[1], before[1], sizeof before[1])) << "the back plane did not wrap";

    // Back plane: the x offset wraps at -33 the other way.
    VoidFieldOffsets[1] = {-32.99, 50.0};
    std::memcpy(before, VoidTileField, sizeof before);
    // The back plane moves 0.05 the other way: -32.99 becomes -33.04, which wraps by 33 to -0.04,
    // and column c takes column c+1's tiles.
    ScrollVoidTileField(1.0);
    EXPECT_NEAR(VoidFieldOffsets[1].x, 33.0 - 33.04, 1e-9);
    for (int c = 0; c + 1 < kVoidColumns; c++)
        EXPECT_EQ(0, std::memcmp(VoidTileField[1][c], before[1][c + 1], kVoidColumnTiles)) << c;

    // The y offset rises by a tile at 31 or below and every column moves a tile.
    VoidFieldOffsets[0] = {10.0, 31.5};
    std::memcpy(before, VoidTileField, sizeof before);
    // y falls by 1 to 30.5, at or below 31, so 31 is added to give 61.5 and row r takes row r+1.
    ScrollVoidTileField(1.0);
    EXPECT_DOUBLE_EQ(VoidFieldOffsets[0].y, 61.5);
    for (int c = 0; c < kVoidColumns; c++)
        for (int r = 0; r + 1 < kVoidColumnTiles; r++) ASSERT_EQ(VoidTileField[0][c][r], before[0][c][r + 1]);
}

TEST_F(VoidTilesTest, FrontPlaneShiftsAColumnEvery330UnitsAndATileEvery31) {
    VoidFieldOffsets[0] = {0.0, 62.0};
    int columnShifts = 0, tileShifts = 0;
    // At 0.1 a step, x passes 33 at step 330, so 3295 steps hold 9 column shifts and 3305 hold 10.
    // y falls 1 a step and wraps every 31 steps, 10 times by step 310.
    for (int step = 1; step <= 3305; step++) {
        VoidFieldOffset was = VoidFieldOffsets[0];
        ScrollVoidTileField(1.0);
        if (VoidFieldOffsets[0].x < was.x) columnShifts++;
        if (VoidFieldOffsets[0].y > was.y) tileShifts++;
        if (step == 3295) {
            EXPECT_EQ(columnShifts, 9);
        }
        if (step == 310) {
            EXPECT_EQ(tileShifts, 10);
        }
        // Between wraps y stays above 31 and at most 62, since each wrap adds 31.
        ASSERT_GT(VoidFieldOffsets[0].y, 31.0);
        ASSERT_LE(VoidFieldOffsets[0].y, 62.0);
    }
    EXPECT_EQ(columnShifts, 10);

    SpeedIndex = 7;  // half the real time per step at 200 percent
    VoidFieldOffsets[0] = {0.0, 62.0};
    int halfSpeedShifts = 0;
    // At SpeedIndex 7, y falls 0.5 a step, so a tile shift comes every 62 steps and 620 steps give
    // 10.
    for (int step = 1; step <= 620; step++) {
        double was = VoidFieldOffsets[0].y;
        ScrollVoidTileField(1.0);
        if (VoidFieldOffsets[0].y > was) halfSpeedShifts++;
    }
    EXPECT_EQ(halfSpeedShifts, 10);
}

}  // namespace
