// The scenery rows of each stage style and the sentries of Chaos runs.
#include <gtest/gtest.h>

#include <map>

#include "game/bonus/sentries.h"
#include "game/game_state.h"
#include "game/world/stage_opening.h"
#include "tests/run_harness.h"

namespace {

void Start(int difficulty, int stage, HarnessMode mode = HarnessMode::Regular, int monsters = 0) {
    HarnessRunSetup s;
    s.difficulty = difficulty;
    s.stage = stage;
    s.mode = mode;
    s.seed = 17;
    s.gameModes[2] = monsters;
    HarnessStartRun(s);
}

// Only the low five bits of the tile are compared, so Tile gives 0 to 31; the wall test reads the
// bits above them (tile >> 5) as the style.
int Tile(int column, int row) { return BackdropAt(column, row).tile & 31; }

TEST(StageOpeningTest, WallSegmentsOfEachStyle) {
    // Stage 7 is started on difficulty 0 and every other stage on difficulty 1; the style is read
    // from StageIndex after the start, not from the loop's stage.
    for (int stage = 0; stage < 8; stage++) {
        SCOPED_TRACE(stage);
        Start(stage == 7 ? 0 : 1, stage);
        int style = StageIndex;
        for (int i = 0; i < kWallSegmentCount; i++) {
            const WallSegment& w = WallSegments[i];
            // Segments stand 400 apart from depth 0, so segment 3 sits at 1200.
            EXPECT_EQ(w.depth, 400.0 * i);
            EXPECT_EQ(w.state, 255);
            EXPECT_EQ(w.tile >> 5, style);
            int variant = w.tile & 31;
            if (stage == 7) {
                EXPECT_LT(variant, 16);  // the Mall
            }
            if (stage == 6) {
                // A group of three segments shares variant / 3 and steps through variant % 3, for
                // example variants 6, 7 and 8 on segments 3, 4 and 5.
                EXPECT_EQ(variant % 3, i % 3);  // a picture in three parts
                if (i % 3) {
                    EXPECT_EQ(variant / 3, (WallSegments[i - 1].tile & 31) / 3);
                }
            }
            // Segment 0 is compared with 2, which keeps the stage-0 rule below from applying to
            // it; after a variant of 0, 1, 30 or 31 the next must lie in 2 to 29.
            int before = i > 0 ? WallSegments[i - 1].tile & 31 : 2;
            if (stage == 0 && (before <= 1 || before >= 30)) {
                EXPECT_GE(variant, 2);
                EXPECT_LE(variant, 29);
            }
        }
    }
}

TEST(StageOpeningTest, BackdropRowsOfEachStyle) {
    Start(1, 0);
    // Tile 30 is counted over all four columns of every row, and the first stage may hold it at
    // most once.
    int thirties = 0;
    for (int row = 0; row < kBackdropRowCount; row++) {
        EXPECT_EQ(BackdropAt(3, row).depth, 124.0 * row);
        for (int c = 0; c < 4; c++) {
            thirties += Tile(c, row) == 30;
            if (row > 0 && row % 8 == 0) {
                EXPECT_EQ(Tile(c, row), 31);
            }
            int t = Tile(c, row);
            // Columns 0 and 3 never take 28 or 29, and take 31 only on rows that are multiples of
            // 8, row 0 included.
            if (c == 0 || c == 3) {
                EXPECT_TRUE(t < 28 || t == 30 || (row % 8 == 0 && t == 31)) << t;
            }
            // A 29 is always followed by a 28 directly below it in the same column.
            if (row > 0 && Tile(c, row - 1) == 29) {
                EXPECT_EQ(Tile(c, row), 28);
            }
        }
    }
    EXPECT_LE(thirties, 1);

    Start(1, 1);  // the Crypt: a special tile keeps 609 away from its last row
    std::map<int, double> last;
    for (int row = 0; row < kBackdropRowCount; row++) {
        for (int c = 0; c < 4; c++) {
            int t = Tile(c, row);
            if (t < 28) continue;
            // A tile from 28 upward may come back only 609 or more deeper; with rows 124 apart, a
            // tile at row 1 can recur from row 6 (744 - 124 = 620).
            if (last.count(t)) {
                EXPECT_GE(BackdropAt(c, row).depth - last[t], 609.0);
            }
            last[t] = BackdropAt(c, row).depth;
        }
    }

    Start(2, 4);  // the Core: one of four sets per row
    for (int row = 0; row < kBackdropRowCount; row++) {
        // Column 0 picks the set and the other columns follow it, so set 12 gives 12, 13, 14 and
        // 15.
        int set = Tile(0, row);
        EXPECT_TRUE(set == 0 || set == 4 || set == 12 || set == 16);
        for (int c = 1; c < 4; c++) EXPECT_EQ(Tile(c, row), set + c);
    }

    Start(0, 7);  // the Mall
    EXPECT_EQ(Tile(0, 5), 0);
    EXPECT_EQ(Tile(1, 5), 2);
    EXPECT_EQ(Tile(2, 5), 2);
    EXPECT_EQ(Tile(3, 5), 1);

    Start(1, 7);  // the Game: the fourth column follows the first
    for (int row = 0; row < kBackdropRowCount; row++) {
        // Integer halving: a column-0 tile of 5 gives k = 2, so column 3 must be 26 or 27.
        int k = Tile(0, row) / 2;
        EXPECT_GE(Tile(3, row), 22 + 2 * k);
        EXPECT_LE(Tile(3, row), 23 + 2 * k);
    }
}

TEST(StageOpeningTest, ChaosSentriesUnlessMonstersAreOff) {
    Start(1, 0, HarnessMode::Chaos, 2);
    EXPECT_EQ(SentryCount, 0);
    Start(1, 0, HarnessMode::Chaos, 0);
    ASSERT_EQ(SentryCount, kSentryTableSize);
    // The first sentry sits at least 600 deep and each later one at least 100 below the one
    // before.
    EXPECT_GE(SentryTable[0].depth, 600.0);
    for (int i = 0; i < SentryCount; i++) {
        const SentryRecord& s = SentryTable[i];
        if (i > 0) {
            EXPECT_GE(s.depth - SentryTable[i - 1].depth, 100.0);
        }
        EXPECT_GE(s.x, 180.0);
        EXPECT_LT(s.x, 600.0);
        double speed = s.speedX < 0 ? -s.speedX : s.speedX;
        EXPECT_GE(speed, s.hover ? 0.75 : 0.5);
        EXPECT_LE(speed, s.hover ? 1.5 : 1.0);
        // The loop must point at the record's own depth field in the table, so it reads that depth
        // in place.
        EXPECT_EQ(s.loop.depth, &s.depth);
    }
}

}  // namespace
