// The lamp ring of the front end: light patterns, levels, breaking and
// repairing lamps, and the ring's places and pointer boxes.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/input.h"
#include "framework/settings.h"
#include "frontend/lamp_board.h"
#include "platform/rand15.h"
#include "tests/sample_fixture.h"

namespace {

class LampBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(GameSettings.lampStateSets, 0, sizeof GameSettings.lampStateSets);
        std::memset(GameSettings.brokenLamps, 0, sizeof GameSettings.brokenLamps);
        GameSettings.lampClocks[0] = GameSettings.lampClocks[1] = 0.0;
        LampUnderPointer = {0, 0};
        SeedRand15(11);
    }
    // A pattern that stands still: no automatic change, no step due.
    static LampPatternRecord Still(uint32_t row0) {
        LampPatternRecord r{};
        r.kind = 1;
        r.rows[0] = row0;
        r.stepClock = r.stepPeriod = 1e9;
        return r;
    }
    static bool Lit(const LampPatternRecord& r, int row, int lamp) { return r.rows[row] >> lamp & 1u; }
    static int CountLit(const LampPatternRecord& r) {
        int n = 0;
        for (uint32_t row : r.rows) n += __builtin_popcount(row);
        return n;
    }
};

TEST_F(LampBoardTest, ShimmerCyclesLitLampsAndFadeTakesPutOutLampsDown) {
    LampPatternRecord r = Still(1u << 5);
    std::vector<int> lit, dark;
    // Lamp 5 is lit, lamp 6 dark: one unit at a time for 60 units.
    for (int unit = 0; unit < 60; unit++) {
        if (unit == 30) r.rows[0] = 1u << 6;  // lamp 5 goes out, lamp 6 comes on
        UpdateLampBoard(&r, 1.0);
        lit.push_back(LampLevel(0, 5));
        dark.push_back(LampLevel(0, 6));
    }
    auto runs = [](const std::vector<int>& trace) {
        std::vector<int> out;
        for (int level : trace)
            if (out.empty() || out.back() != level) out.push_back(level);
        return out;
    };
    // Up one level a fade tick to 4, then the shimmer steps it every 10
    // units; put out at 7 it drops to 3, then a level a tick to 0.
    EXPECT_EQ(runs(lit), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 3, 2, 1, 0}));
    EXPECT_EQ(runs(dark), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(lit[18], 5);
    EXPECT_EQ(lit[19], 6);
    EXPECT_EQ(lit[31], 7);
    EXPECT_EQ(lit[32], 3);
    EXPECT_EQ(lit[35], 2);
}

TEST_F(LampBoardTest, ShimmerWrapsFromSevenToFour) {
    LampPatternRecord r = Still(1u);
    for (int plane = 0; plane < 3; plane++) GameSettings.lampStateSets[plane * 4] = 1;  // level 7
    GameSettings.lampClocks[1] = 1e9;
    UpdateLampBoard(&r, 1.0);
    EXPECT_EQ(LampLevel(0, 0), 4);
}

TEST_F(LampBoardTest, RotationMovesTheRingBothWays) {
    struct Case {
        int direction, row, lamp, steps, wantRow, wantLamp;
    };
    const Case cases[] = {
        {3, 0, 5, 1, 0, 4},   {3, 1, 0, 1, 0, 23}, {3, 0, 0, 1, 3, 23},
        {4, 0, 5, 1, 0, 6},   {4, 0, 23, 1, 1, 0},
        // Forward, the lamp that leaves row 3 enters row 0 a step later.
        {4, 3, 23, 2, 0, 0},
    };
    for (const Case& c : cases) {
        // A forward step of an empty ring clears what the last one carried.
        LampPatternRecord flush{};
        flush.kind = 1;
        flush.direction = 4;
        StepLightPattern(&flush);
        LampPatternRecord r{};
        r.kind = 1;
        r.direction = c.direction;
        r.rows[c.row] = 1u << c.lamp;
        for (int i = 0; i < c.steps; i++) StepLightPattern(&r);
        EXPECT_EQ(CountLit(r), 1) << c.direction << " " << c.row << " " << c.lamp;
        EXPECT_TRUE(Lit(r, c.wantRow, c.wantLamp)) << c.direction << " " << c.row << " " << c.lamp;
    }
}

TEST_F(LampBoardTest, RunnersLightHeadAndMirrorAndLoadedColumnsLightNothingOutside) {
    LampPatternRecord r{};
    r.kind = 5;
    SeedRand15(3);
    ASSERT_TRUE(PickLightPattern(&r));
    // Set up at row 0 lamp 23 the mirror would be lamp -1: nothing else lit.
    if (r.headRow == 0) {
        EXPECT_EQ(r.rows[1], 0u);
    } else {
        EXPECT_TRUE(Lit(r, 2, 22));
    }
    // Loaded head columns: 23 runs on along its path, 40 lights nothing
    // outside the 24 lamps until it is back on the ring.
    for (int column : {23, 40}) {
        LampPatternRecord s{};
        s.kind = 5;
        s.headRow = s.tailRow = 0;
        s.headColumn = s.tailColumn = column;
        s.direction = 3;
        s.tailDelay = s.runLength = 50;
        s.runsLeft = 3;
        StepLightPattern(&s);
        for (uint32_t row : s.rows) EXPECT_EQ(row >> 24, 0u) << column;
        EXPECT_EQ(s.headColumn, column - 1);
        if (column == 23) {
            EXPECT_TRUE(Lit(s, 0, 22));
            EXPECT_TRUE(Lit(s, 1, 1));  // 23 - 22
        } else {
            EXPECT_EQ(CountLit(s), 0);
        }
        // A snake loaded with such a head moves and lights only real lamps.
        LampPatternRecord snake{};
        snake.kind = 3;
        snake.headColumn = snake.tailColumn = column;
        snake.headStart = 0;
        snake.headRowStart = 1;
        snake.direction = 4;
        snake.hasTail = 1;
        snake.tailDelay = 5;
        StepLightPattern(&snake);
        for (uint32_t row : snake.rows) EXPECT_EQ(row >> 24, 0u) << column;
    }
}

TEST_F(LampBoardTest, SparkleLeavesLampTwelveDark) {
    LampPatternRecord r{};
    r.kind = 4;
    for (int i = 0; i < 50; i++) {
        StepLightPattern(&r);
        for (uint32_t row : r.rows) EXPECT_EQ(row & (1u << 12 | 0xFE000000u), 0u);
    }
}

TEST_F(LampBoardTest, BlinkingIsTakenAtOnceAndOtherKindsThroughAThreeLampTransition) {
    int blinks = 0, transitions = 0;
    for (uint32_t seed = 1; seed <= 60; seed++) {
        SeedRand15(seed);
        LampPatternRecord r{};
        r.kind = 1;
        r.canChange = 1;
        r.rows[0] = 0xFFF;  // twelve lamps lit: blinking may start
        ChangeLightPattern(&r, false);
        if (r.kind == 2) {
            blinks++;
            EXPECT_EQ(r.rows[0], 0xFFFu);  // the board as it stood, inverted by its steps
            EXPECT_EQ(r.stepPeriod, 15.0);
            continue;
        }
        ASSERT_EQ(r.kind, 7) << seed;
        transitions++;
        const LampPatternRecord next = LampTransition.next;
        EXPECT_NE(next.kind, 1);
        int steps = 0;
        while (r.kind == 7 && steps < 100) {
            LampPatternRecord before = r;
            StepLightPattern(&r);
            int changed = 0;
            for (int row = 0; row < 4; row++) changed += __builtin_popcount(before.rows[row] ^ r.rows[row]);
            if (r.kind == 7) {
                EXPECT_LE(changed, 3);
            }
            steps++;
        }
        EXPECT_EQ(r.kind, next.kind) << seed;
    }
    EXPECT_GT(blinks, 0);
    EXPECT_GT(transitions, 0);
}

TEST_F(LampBoardTest, BlinkingInvertsAndEndsAfterItsRuns) {
    LampPatternRecord r{};
    r.kind = 2;
    r.rows[0] = 0xF;
    r.runsLeft = 2;
    StepLightPattern(&r);
    EXPECT_EQ(r.rows[0], ~0xFu);
    EXPECT_EQ(r.runsLeft, 1);
    StepLightPattern(&r);
    EXPECT_NE(r.kind, 2);
}

TEST_F(LampBoardTest, RingPlacesAndPointerBoxes) {
    struct Place {
        int position, row, lamp;
        double x, y;
        int bulb;
    };
    const Place places[] = {
        {0, 0, 4, 0, 447, 0},    {19, 0, 23, 380, 447, 2}, {20, 1, 0, 400, 447, 3},
        {40, 1, 20, 800, 447, 0}, {41, 1, 21, 800, 467, 1}, {47, 2, 3, 800, 587, 3},
        {48, 2, 4, 800, 607, -1}, {88, 3, 20, 0, 607, -1},  {89, 3, 21, 0, 587, 3},
        {95, 0, 3, 0, 467, 1},
    };
    for (const Place& p : places) {
        LampPlace got = RingLampPlace(p.position);
        EXPECT_EQ(got.row, p.row) << p.position;
        EXPECT_EQ(got.lamp, p.lamp) << p.position;
        EXPECT_EQ(got.x, p.x) << p.position;
        EXPECT_EQ(got.y, p.y) << p.position;
        EXPECT_EQ(got.brokenPicture, p.bulb) << p.position;
    }
    struct Box {
        double x, y;
        int row, lamp;
    };
    const Box boxes[] = {
        {0, 467, 1, 3},     // left side, top: row 0 lamp 3
        {-9, 595, 4, 21},   // left side, bottom
        {805, 470, 2, 21},  // right side, top
        {400, 447, 2, 0},   {81, 440, 1, 8},
        {400, 600, 0, 0},   // the lower edge cannot be clicked
        {400, 458, 0, 0},
    };
    for (const Box& b : boxes) {
        LampUnderPointerRecord hit = FindLampAt(b.x, b.y);
        EXPECT_EQ(hit.row, b.row) << b.x << "," << b.y;
        if (b.row) {
            EXPECT_EQ(hit.lamp, b.lamp) << b.x << "," << b.y;
        }
    }
}

TEST_F(LampBoardTest, BreakingSoundsOnceAndRepairTakesOneBrokenLamp) {
    SampleFixture sounds;
    sounds.Start({kLampBreakSound});
    LastPointerX = 650;
    LampUnderPointer = {2, 7};
    BreakLamp();
    EXPECT_TRUE(LampBroken(1, 7));
    EXPECT_TRUE(AnyLampBroken());
    auto playing = sounds.Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_NEAR(SampleFixture::Pan(playing[0].second), 100.0, 0.5);
    BreakLamp();  // already broken: silent
    EXPECT_EQ(sounds.Playing().size(), 1u);
    LampUnderPointer = {0, 0};
    BreakLamp();
    EXPECT_EQ(sounds.Playing().size(), 1u);
    sounds.Stop();

    GameSettings.brokenLamps[3] = 1 << 4;
    RepairRandomLamp();
    RepairRandomLamp();
    EXPECT_FALSE(AnyLampBroken());
    RepairRandomLamp();  // none broken: nothing changes
    EXPECT_FALSE(AnyLampBroken());
}

}  // namespace
