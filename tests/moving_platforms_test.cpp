// Movers in their band, the distance the hero rides on them, and the pieces
// that move themselves: the Gates' sliders, shifters, Heaven's clouds and
// Chaos blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "framework/progress.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/landing.h"
#include "game/items/items.h"
#include "game/world/collision_boxes.h"
#include "game/world/lane_grid.h"
#include "game/world/moving_pieces.h"
#include "game/world/moving_platforms.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "game/hazards/cherubs.h"
#include "game/world/background_objects.h"
#include "platform/test/test_input.h"
#include "tests/run_harness.h"

namespace {

// The view depth every fixture run uses. Put stores a platform at depth kView + 300, so its screen
// y (depth minus StageScroll.viewDepth) is 300, matching the hit box Put registers.
constexpr double kView = 1000.0;

class MovingPlatformsTest : public ::testing::Test {
protected:
    void SetUp() override { Start(1, 1); }
    // Starts a run through the harness and then empties the world it built. Clearing the tables
    // must come after HarnessStartRun, so whatever the run placed is overwritten. Each test
    // therefore sees only the platforms it adds with Put, an empty hit box list, no ridden
    // platform, and fresh landing and moving-piece state.
    static void Start(int difficulty, int stage, HarnessMode mode = HarnessMode::Regular) {
        HarnessRunSetup setup;
        setup.difficulty = difficulty;
        setup.stage = stage;
        setup.mode = mode;
        HarnessStartRun(setup);
        for (PlatformRecord& p : PlatformTable) p = PlatformRecord{};
        // Depth -600 is the resting depth these tests treat as out of play: removed items and a
        // broken Chaos block are both expected back at -600.
        for (PlatformRecord& p : PlatformTable) p.depth = -600.0;
        ParkAllItems(-600.0);
        StageScroll.viewDepth = kView;
        HitBoxCount = 0;
        HeroPlatform = nullptr;
        ResetLanding();
        ResetMovingPieces();
    }
    // A platform with its hit box where the platform walk would put it
    // (screen y 300), entered into the box list.
    static PlatformRecord* Put(int index, double x, int width, uint32_t flags, int direction, double speed) {
        // Fills the record by hand. The cells count is the width in 40-unit columns (80 gives 2,
        // 40 gives 1). The kind is set to 17, which the cloud tests' IsCloud (kinds 100 to 103)
        // never matches. depthLink points at the record's own depth.
        PlatformRecord& p = PlatformTable[index];
        p.x = x;
        p.depth = kView + 300.0;
        p.width = width;
        p.solidWidth = width;
        p.cells = width / 40;
        p.kind = 17;
        p.stage = 1;
        p.flags = flags;
        p.direction = direction;
        p.moveSpeed = speed;
        p.depthLink = &p.depth;
        p.hitLeft = x;
        p.hitRight = x + width;
        p.hitTop = 300.0;
        p.hitBottom = 320.0;
        AddHitBox(p.hitLeft, p.hitRight, p.hitTop, p.hitBottom, HITBOX_PLATFORM, &p, 0);
        return &p;
    }
    // Reads one award counter from the progress block. These tests use category 20, which rises as
    // the hero rides, and category 9, which rises when a block or cloud breaks.
    static uint32_t Award(int category) { return ProgressBlock.awardCounters[category].count; }
};

// Each case is an 80-wide mover at speed 2 with one update. From 568 a step right would put its
// right side at 650, and from 152 a step left would reach 150. In both cases it only flips
// direction. From 560 (right side 642) and 200 (to 198) it moves the full 2.
TEST_F(MovingPlatformsTest, AHorizontalMoverTurnsAtTheEdgesOfItsBandInsteadOfMoving) {
    struct Case {
        double x;
        int direction;
        double movedTo;
        int turnedTo;
    } cases[] = {
        {650.0 - 80.0 - 2.0, 1, 568.0, -1},  // the right edge: turns where it stands
        {560.0, 1, 562.0, 1},                // room to the right: moves
        {152.0, -1, 152.0, 1},               // the left edge
        {200.0, -1, 198.0, -1},
    };
    for (const Case& c : cases) {
        // Restarting per case clears the previous case's hit box, which would otherwise sit in the
        // band beside the new mover.
        Start(1, 1);
        PlatformRecord* p = Put(0, c.x, 80, PlatformPlain | PlatformMovesSideways, c.direction, 2.0);
        UpdateMovingPlatform(p, 1.0);
        EXPECT_DOUBLE_EQ(p->x, c.movedTo) << c.x;
        EXPECT_EQ(p->direction, c.turnedTo) << c.x;
    }
}

// A spans 300 to 380 and b spans 385 to 465, a gap of 5, while the two would cover 3 + 3 heading
// at each other. The expectation is that neither moves and each reverses.
TEST_F(MovingPlatformsTest, TwoMoversApproachingEachOtherBothTurnWithoutMoving) {
    PlatformRecord* a = Put(0, 300, 80, PlatformPlain | PlatformMovesSideways, 1, 3.0);
    PlatformRecord* b = Put(1, 385, 80, PlatformPlain | PlatformMovesSideways, -1, 3.0);
    UpdateMovingPlatform(a, 1.0);
    UpdateMovingPlatform(b, 1.0);
    EXPECT_EQ(a->x, 300.0);
    EXPECT_EQ(b->x, 385.0);
    EXPECT_EQ(a->direction, -1);
    EXPECT_EQ(b->direction, 1);
}

TEST_F(MovingPlatformsTest, AVerticalMoverTurnsAtTheEndOfItsPeriod) {
    // A vertical mover counts its timer down from movePeriod. Direction 1 raises depth, which
    // means moving down the screen.
    PlatformRecord* p = Put(0, 300, 80, PlatformPlain | PlatformMovesUpDown, 1, 1.0);
    p->moveTimer = p->movePeriod = 3.0;
    for (int step = 0; step < 3; step++) UpdateMovingPlatform(p, 1.0);
    // Three steps at speed 1 take it from kView + 300 to kView + 303. The timer then runs out and
    // the direction flips to -1, so the fourth step brings it back to 302.
    EXPECT_DOUBLE_EQ(p->depth, kView + 303.0);
    EXPECT_EQ(p->direction, -1);
    UpdateMovingPlatform(p, 1.0);
    EXPECT_DOUBLE_EQ(p->depth, kView + 302.0);
}

// At speed 1 the mover covers one unit a step. After 43 steps no award is counted yet. The 44th
// step reaches 44 units, which counts one in stage 1 but none in stage 7. The hero, standing at
// 220, is moved the same 44 units, to 264.
TEST_F(MovingPlatformsTest, RidingAMoverCarriesTheHeroAndCountsOneStepPer44Units) {
    for (int stage : {1, 7}) {
        Start(1, stage);
        PlatformRecord* p = Put(0, 200, 80, PlatformPlain | PlatformMovesSideways, 1, 1.0);
        p->heroOn = 1;
        HeroState.x = 220.0;
        uint32_t before = Award(20);
        for (int step = 0; step < 43; step++) UpdateMovingPlatform(p, 1.0);
        EXPECT_EQ(Award(20), before) << stage;
        UpdateMovingPlatform(p, 1.0);
        EXPECT_DOUBLE_EQ(HeroState.x, 264.0) << "carried along";
        EXPECT_EQ(Award(20), before + (stage == 1 ? 1u : 0u)) << "none in the bonus stage";
    }
}

TEST_F(MovingPlatformsTest, AGatesSlideArrivesInFourUnitsOrEightOnVeryEasySnappedToItsColumn) {
    for (int difficulty : {1, 0}) {
        Start(difficulty, 5);
        // Clearing both grids leaves only the lane entry set next, so the slide's outcome depends
        // on that entry alone.
        std::memset(PlatformLanes, 0, sizeof PlatformLanes);
        std::memset(PlatformGridCells, 0, sizeof PlatformGridCells);
        // Lanes are laid out column by column, kGridRows entries each, so this is column 4, row 5.
        PlatformLanes[4 * kGridRows + 5] = 1;  // the next column's lane holds it there
        // Columns are 40 wide from x 158: column 3 starts at 278 and column 4 at 318, the 40 units
        // the slide covers.
        PlatformRecord* p = Put(0, 3 * 40 + 158, 40, PlatformPlain | PlatformGateStart, 0, 0.0);
        PlaceOnGrid(p, 3, 5);
        p->shiftState = 4;
        int units = difficulty == 0 ? 8 : 4;
        // Difficulty 0 takes 8 updates and the others take 4. Every update but the last leaves
        // shiftState at 4. The last one sets x to 318 exactly, resets the state to 0 and moves the
        // grid entry from (3, 5) to (4, 5).
        for (int step = 1; step < units; step++) UpdateGridSlider(p, 1.0);
        EXPECT_EQ(p->shiftState, 4) << "still sliding";
        UpdateGridSlider(p, 1.0);
        EXPECT_EQ(p->shiftState, 0);
        EXPECT_DOUBLE_EQ(p->x, 4 * 40 + 158);
        EXPECT_EQ(GridPlatform(4, 5), p);
        EXPECT_EQ(GridPlatform(3, 5), nullptr);
    }
}

TEST_F(MovingPlatformsTest, ABlockedShifterStopsForGood) {
    // The shifter spans 200 to 280 with a target of 450 in work1. A plain platform at 292 leaves a
    // gap of 12 across its path.
    PlatformRecord* p = Put(0, 200, 80, PlatformShifter, 0, 0.0);
    p->shiftState = 1;
    p->work1 = 450.0;
    Put(1, 292, 80, PlatformPlain, 0, 0.0);
    UpdateShifter(p, 1.0);
    // State 3 marks the stop. The second update shows that it holds even with no hit boxes left to
    // block it.
    EXPECT_EQ(p->shiftState, 3);
    EXPECT_EQ(p->x, 200.0);
    HitBoxCount = 0;  // the way is clear now
    UpdateShifter(p, 1.0);
    EXPECT_EQ(p->shiftState, 3);
    EXPECT_EQ(p->x, 200.0);
}

TEST_F(MovingPlatformsTest, ACloudCarryingTheHeroRisesAtMostFourUnitsAStepAndSinksNearTheTop) {
    // Stage 7 on difficulty 3, with the hero standing on the cloud (heroOn and WasStanding) at
    // screen y 700. The loop records the largest drop in depth over one step.
    Start(3, 7);
    PlatformRecord* p = Put(0, 300, 80, PlatformCloud, 0, 0.0);
    p->depth = kView + 700.0;
    p->placed = 1;
    p->heroOn = 1;
    WasStanding = 1;
    double fastest = 0.0;
    for (int step = 0; step < 30; step++) {
        double before = p->depth;
        UpdateDriftingPlatform(p, 1.0);
        fastest = std::fmax(fastest, before - p->depth);
    }
    EXPECT_DOUBLE_EQ(fastest, 4.0);
    // Moved up to screen y 100 with no speed of its own, one update is expected to send it back
    // down (depth rises).
    p->depth = kView + 100.0;
    p->moveSpeed = 0.0;
    UpdateDriftingPlatform(p, 1.0);
    EXPECT_GT(p->depth, kView + 100.0) << "close to the top it sinks";
}

TEST_F(MovingPlatformsTest, AChaosBlockPushedPast580Breaks) {
    // A Chaos run. Kind 100 makes the block one of the cloud kinds, and x 585 puts it past the 580
    // limit the test name gives.
    Start(1, 0, HarnessMode::Chaos);
    PlatformRecord* p = Put(0, 585, 80, PlatformCloud, 0, 0.0);
    p->kind = 100;
    uint32_t broken = Award(9);
    UpdateChaosPushBlock(p, 1.0);
    // Breaking it sends it to depth -600 but leaves placed at 1. It also counts one in award
    // category 9.
    EXPECT_EQ(p->depth, -600.0);
    EXPECT_EQ(p->placed, 1);
    EXPECT_EQ(Award(9), broken + 1);
}

TEST_F(MovingPlatformsTest, AnItemOverlappedByAPlatformLeavesPlay) {
    ItemTable[3].depth = kView + 300.0;
    ItemTable[3].kind = ITEM_FOOD;
    Put(0, 300, 80, PlatformPlain, 0, 0.0);
    // Item 3's box (x 310 to 340, y 290 to 320) overlaps the platform's box (300 to 380, 300 to
    // 320). Item 4's box at y 90 to 120 touches nothing, so it must stay.
    AddHitBox(310, 340, 290, 320, HITBOX_ITEM, nullptr, 3);
    ItemTable[4].depth = kView + 100.0;
    AddHitBox(310, 340, 90, 120, HITBOX_ITEM, nullptr, 4);
    RemoveOverlappedItems();
    EXPECT_EQ(ItemTable[3].depth, -600.0);
    EXPECT_EQ(ItemTable[3].done, 1);
    EXPECT_EQ(ItemTable[4].depth, kView + 100.0) << "a free item stays";
}

// These are the Windows virtual-key codes for the left and right arrows, fed through TestInput.
constexpr int kVkLeft = 0x25;
constexpr int kVkRight = 0x27;

bool IsCloud(const PlatformRecord* p) { return p && p->kind >= 100 && p->kind <= 103; }

// A Heaven run whose heroine stands on her first cloud.
PlatformRecord* RideFirstCloud(uint32_t seed, bool selected, double ms) {
    TestInput_Reset();
    HarnessRunSetup setup;
    setup.difficulty = 3;
    setup.stage = 7;
    setup.seed = seed;
    setup.selectedStageRun = selected;
    HarnessStartRun(setup);
    for (int n = 0; n < 100 && !(IsCloud(HeroPlatform) && HeroStanding); n++) HarnessFrame(ms);
    return IsCloud(HeroPlatform) ? HeroPlatform : nullptr;
}

// The heroine steers her cloud by the arrow keys: it speeds up to 8 a step,
// she leans into the ride (at most 15 degrees) and stays in its middle, and
// it stops short of the right edge at 575, where her lean comes back.
TEST(CloudRideTest, TheHeroineSteersHerCloudUpToItsEdge) {
    // Each run is repeated with 10, 17 and 33 ms frames. The per-frame bounds scale by ms / 17, so
    // a 17 ms frame counts as one step, and a 33 ms frame may move about 15.5.
    for (double ms : {10.0, 17.0, 33.0}) {
        SCOPED_TRACE(::testing::Message() << ms << " ms frames");
        PlatformRecord* cloud = RideFirstCloud(4, false, ms);
        ASSERT_NE(cloud, nullptr);
        for (int n = 0; n < 20; n++) HarnessFrame(ms);
        const double start = cloud->x;
        TestInput_SetKeyDown(kVkRight, true);
        double leanMost = 0.0;
        // 2000 / ms frames hold the right arrow for about two seconds whatever the frame length.
        // That is long enough to reach the edge at 575.
        for (int n = 0; n < 2000 / ms; n++) {
            const double before = cloud->x;
            ASSERT_TRUE(HarnessFrame(ms));
            ASSERT_EQ(HeroPlatform, cloud) << "frame " << n;
            EXPECT_GE(cloud->x, before);
            EXPECT_LE(cloud->x - before, 8.0 * ms / 17.0 + 1e-9) << "at most 8 a step";
            EXPECT_LT(cloud->x, 575.0);
            // She is centred on the cloud: 23 less than its midpoint, so an 80-wide cloud at 400
            // keeps her at 417.
            EXPECT_NEAR(HeroState.x, cloud->x + cloud->width / 2 - 23.0, 0.5) << "in the middle, to the pixel";
            EXPECT_LE(HeroLean, 15.0);
            leanMost = std::fmax(leanMost, HeroLean);
        }
        EXPECT_GT(cloud->x, 575.0 - 8.0) << "from " << start;
        // monsterOffset is the cloud's current sideways speed. Zero here shows it has stopped, and
        // the cherub test expects it to take the cherub's -6.
        EXPECT_EQ(cloud->monsterOffset, 0.0) << "stopped at the edge";
        EXPECT_EQ(leanMost, 15.0);
        EXPECT_EQ(HeroLean, 0.0) << "her lean comes back once it stops";
        // Let go, the cloud stays where it is.
        TestInput_SetKeyDown(kVkRight, false);
        const double stopped = cloud->x;
        for (int n = 0; n < 20; n++) HarnessFrame(ms);
        EXPECT_EQ(cloud->x, stopped);
        TestInput_Reset();
    }
}

// A cherub flying into the heroine pushes her cloud out of its way and
// turns her away from it. The cherub is sent at her (arranged: held level,
// its box clear of the cloud's, which a cherub breaks).
TEST(CloudRideTest, ACherubFlyingIntoTheHeroinePushesHerCloudAway) {
    for (double ms : {10.0, 17.0, 33.0}) {
        SCOPED_TRACE(::testing::Message() << ms << " ms frames");
        PlatformRecord* cloud = RideFirstCloud(4, false, ms);
        ASSERT_NE(cloud, nullptr);
        for (int n = 0; n < 20; n++) HarnessFrame(ms);
        ASSERT_EQ(HeroFacing, 1);
        ClearCherubs();
        SpawnCherub();
        Cherub& c = Cherubs[0];
        ASSERT_TRUE(c.active);
        c.direction = -1;
        c.speedX = 6.0;
        c.speedY = 0.0;
        c.lift = 0.0;
        // The cherub starts 3 units inside the heroine's right side, moving left at 6 with no
        // vertical speed. This means it overlaps her on the very next frame.
        c.x = HeroHitBox.x1 + 3.0;
        c.y = HeroHitBox.y0 + 10.0;
        // s scales the cherub's 17-unit height with its x. The assertion keeps its lower edge
        // above the cloud's screen y, so it hits her and not the cloud.
        const double s = c.x / 350.0 + 0.3;
        ASSERT_LT(c.y + 17.0 * s, cloud->depth - StageScroll.viewDepth) << "clear of the cloud";
        const double before = cloud->x;
        ASSERT_TRUE(HarnessFrame(ms));
        ASSERT_EQ(HeroPlatform, cloud);
        EXPECT_LT(cloud->x, before) << "pushed to the left";
        // The push is bounded by 15 for each 17 ms step the frame spans, rounded up, so 15 at 10
        // or 17 ms and 30 at 33 ms.
        EXPECT_GE(cloud->x, before - 15.0 * std::ceil(ms / 17.0)) << "by the overlap, at most 15 a step";
        EXPECT_EQ(HeroFacing, -1) << "turned away from the cherub";
        EXPECT_EQ(cloud->monsterOffset, -6.0) << "the cloud takes the cherub's speed";
        EXPECT_NEAR(HeroState.x, cloud->x + cloud->width / 2 - 23.0, 0.5);
        ClearCherubs();
    }
}

// In Heaven's harder variant the clouds drift with the wind, half its speed a
// step; a cloud of the chasing kind also closes on the one she rides; a
// cloud blown past 140 or 580 bursts. In the ordinary variant none drifts.
TEST(CloudRideTest, TheHarderVariantsCloudsDriftWithTheWindAndBurstAtTheSides) {
    for (bool selected : {false, true}) {
        for (double ms : {10.0, 17.0, 33.0}) {
            SCOPED_TRACE(::testing::Message() << ms << " ms frames" << (selected ? ", harder variant" : ""));
            ASSERT_NE(RideFirstCloud(4, selected, ms), nullptr);
            const uint32_t broken = ProgressBlock.awardCounters[9].count;
            int drifted = 0, closed = 0, burst = 0;
            // About 20 seconds of frames, cut short by game over. Positions are copied before each
            // frame so every cloud's movement in that frame can be measured.
            for (int n = 0; n < 20000 / ms && !GameOverFlag; n++) {
                double x[kPlatformTableSize], depth[kPlatformTableSize];
                for (int i = 0; i < PlatformCount; i++) {
                    x[i] = PlatformTable[i].x;
                    depth[i] = PlatformTable[i].depth;
                }
                const PlatformRecord* ridden = HeroPlatform;
                const double steps = ms / 17.0;
                HarnessFrame(ms);
                for (int i = 0; i < PlatformCount; i++) {
                    const PlatformRecord& p = PlatformTable[i];
                    // The ridden cloud and any cloud carrying the hero are skipped, since riding
                    // and steering move those.
                    if (!IsCloud(&p) || &p == ridden || p.heroOn) continue;
                    // A cloud whose depth has just become -100 has burst. Its previous x must lie
                    // within one frame's movement (1.2 a step) of the 140 or 580 line it crossed.
                    if (p.depth == -100.0 && depth[i] != -100.0) {
                        // Once past the side, within the frame's drift and chase of it.
                        const double reach = 1.2 * ms / 17.0;
                        EXPECT_TRUE((p.x < 140.0 && x[i] > 140.0 - reach) || (p.x > 580.0 && x[i] < 580.0 + reach))
                            << "burst at x " << p.x << ", from " << x[i];
                        burst++;
                        continue;
                    }
                    const double sy = depth[i] - StageScroll.viewDepth;
                    // Only clouds that were placed and on screen (screen y 0 to 600 before the
                    // frame) are checked for drift.
                    if (p.depth < 0.0 || p.placed == 0 || sy < 0.0 || sy > 600.0) continue;
                    const double dx = p.x - x[i];
                    // The expected wind drift is half of BackgroundDrift for each 17 ms step.
                    const double wind = BackgroundDrift * 0.5 * steps;
                    if (!selected) {
                        EXPECT_EQ(dx, 0.0) << "cloud " << i;
                    } else if (p.variant == 1) {
                        // The wind and at most 0.7 a step towards the ridden cloud.
                        const double chase = dx - wind;
                        // Clouds of variant 1 move with the wind plus at most 0.7 a step of their
                        // own. Counting only frames where that extra part is non-zero shows they
                        // really do close in.
                        EXPECT_LE(std::fabs(chase), 0.7 * steps + 1e-9) << "cloud " << i;
                        closed += chase != 0.0;
                    } else {
                        EXPECT_NEAR(dx, wind, 1e-9) << "cloud " << i;
                        drifted += dx != 0.0;
                    }
                }
            }
            if (selected) {
                EXPECT_GT(drifted, 0);
                EXPECT_GT(closed, 0);
                EXPECT_GT(burst, 0);
                // Each burst must add at least one to award category 9. The comparison is at-least
                // because other breaks in the same run may count too.
                EXPECT_GE(ProgressBlock.awardCounters[9].count, broken + burst) << "each burst counts as broken";
            } else {
                EXPECT_EQ(burst, 0);
            }
        }
    }
}

}  // namespace
