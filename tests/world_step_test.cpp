// The world step: the hero's box, the stage-bottom box, the platform walk
// with its statistics, the roller award, and the step inside a headless run.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/progress.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/items/items.h"
#include "game/run/stage_bottom.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "tests/run_harness.h"
#include "tests/sample_fixture.h"

namespace {

// Reset puts the globals these tests touch back to one fixed start, both before and after each
// test, so that platforms, items, progress and hero settings from one test or case never carry
// into the next.
class WorldStepTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        // The table is zeroed first and then every record's depth is set, so fields a test does
        // not place stay zero.
        std::memset(PlatformTable, 0, sizeof PlatformTable);
        for (PlatformRecord& p : PlatformTable) p.depth = -600.0;  // parked out of play
        std::memset(&ProgressBlock, 0, sizeof ProgressBlock);
        PlatformCount = 0;
        HitBoxCount = 0;
        ParkAllItems(-600.0);
        StageScroll = StageScrollRecord{};
        StageIndex = 0;
        DifficultyIndex = 1;
        ChaosMode = 0;
        AlpsMode = DemoRunActive = CinematicActive = ChaosSurpriseHero = 0;
        ScriptedSceneActive = 0;
        StageGoalReached = 0;
        StageBottom = 0;
        StageBottomDepth = 0.0;
        FrontEndScreen = 0;
        HeroState = HeroStateRecord{};
        HeroScale = 1.0;
        HeroFacing = 1;
        HeroAnimFrame = 0;
        HeroMoveState = 0;
        HeroStanding = 0;
        WasStanding = 0;
        LastRollerPlatform = nullptr;
        SuckTimer = 0.0;
    }
};

// Every case puts the hero at x 100.7, y 200.2 and expects whole-number edges. Flipping the facing
// moves the upright hero's box 3 to the right (111..134 to 114..137). Halving the scale keeps the
// bottom at 281 while the top drops from 215 to 248. The two hidden cases expect -1000 on all four
// edges.
TEST_F(WorldStepTest, HeroBoxByFigureFacingAndScale) {
    struct Case {
        const char* what;
        int stage, difficulty, moveState, facing, chaos;
        uint32_t frame;
        double scale;
        double left, right, top, bottom;
    } cases[] = {
        {"hero facing right", 0, 1, 0, 1, 0, 0, 1.0, 111, 134, 215, 281},
        {"hero facing left", 0, 2, 0, -1, 0, 0, 1.0, 114, 137, 215, 281},
        {"heroine facing right", 0, 0, 0, 1, 0, 0, 1.0, 112, 135, 215, 281},
        {"small heroine keeps her feet", 0, 3, 0, -1, 0, 0, 0.5, 105, 117, 248, 281},
        {"hero crouching facing left", 0, 1, 0, -1, 0, 104, 1.0, 71, 130, 265, 288},
        {"heroine crouching facing right", 0, 0, 0, 1, 0, 104, 1.0, 119, 185, 268, 288},
        {"Chaos in the other form", 0, 1, 0, 1, 1, 0, 1.0, 109, 136, 200, 286},
        {"the Game", 7, 1, 0, 1, 0, 0, 1.0, 60, 140, 250, 280},
        {"Heaven", 7, 3, 0, 1, 0, 0, 1.0, 105, 140, 210, 285},
        {"hidden, even in the Game", 7, 1, 1, 1, 0, 0, 1.0, -1000, -1000, -1000, -1000},
        {"hidden", 0, 1, 3, 1, 0, 104, 1.0, -1000, -1000, -1000, -1000},
    };
    for (const Case& c : cases) {
        Reset();
        StageIndex = c.stage;
        DifficultyIndex = c.difficulty;
        HeroMoveState = c.moveState;
        HeroFacing = c.facing;
        // Both Chaos flags take the same value, so a case is either fully in the other form or not
        // at all.
        ChaosMode = ChaosSurpriseHero = static_cast<uint8_t>(c.chaos);
        HeroAnimFrame = c.frame;
        HeroScale = c.scale;
        HeroState.x = 100.7;
        HeroState.y = 200.2;
        ComputeHeroHitBox();
        EXPECT_EQ(HeroHitBox.x0, c.left) << c.what;
        EXPECT_EQ(HeroHitBox.x1, c.right) << c.what;
        EXPECT_EQ(HeroHitBox.y0, c.top) << c.what;
        EXPECT_EQ(HeroHitBox.y1, c.bottom) << c.what;
    }
}

// The bottom box is expected only in state 2 outside stage 7, for offsets from -129.5 up to below
// 610. At -130 the state drops to 0. From 300.7 to -129.5 both edges move by 430, keeping the box
// 158 rows tall. A reached goal stretches the bottom from 443 to 565.
TEST_F(WorldStepTest, StageBottomBoxWhileInView) {
    struct Case {
        const char* what;
        int stage, state, goal;
        double below;  // bottom depth minus the wall depth
        bool box;
        double top, bottom;
        int stateAfter;
    } cases[] = {
        {"in view", 0, 2, 0, 300.7, true, 285, 443, 2},
        {"with the goal reached", 0, 2, 1, 300.7, true, 290, 565, 2},
        {"almost scrolled away", 0, 2, 0, -129.5, true, -145, 13, 2},
        {"scrolled away", 0, 2, 0, -130.0, false, 0, 0, 0},
        {"not yet in view", 0, 2, 0, 610.0, false, 0, 0, 2},
        {"only placed", 0, 1, 0, 300.0, false, 0, 0, 1},
        {"never in the bonus stage", 7, 2, 0, 300.0, false, 0, 0, 2},
    };
    for (const Case& c : cases) {
        Reset();
        StageIndex = c.stage;
        StageBottom = c.state;
        StageGoalReached = c.goal;
        // With the wall at depth 1000, each case's offset sets the bottom's depth, and the
        // expected edges depend only on that offset.
        StageScroll.wallDepth = 1000.0;
        StageBottomDepth = 1000.0 + c.below;
        // An item is always in view, so HitBoxKinds[0] tells whether a bottom box was placed ahead
        // of it.
        ItemTable[0].depth = 200.0;  // an item in view
        UpdatePlatforms(1.0);
        EXPECT_EQ(StageBottom, c.stateAfter) << c.what;
        if (!c.box) {
            EXPECT_EQ(HitBoxKinds[0], HITBOX_ITEM) << c.what;
            continue;
        }
        ASSERT_EQ(HitBoxCount, 2) << c.what;
        EXPECT_EQ(HitBoxKinds[0], HITBOX_STAGE_BOTTOM) << "the bottom comes first: " << c.what;
        EXPECT_EQ(HitBoxKinds[1], HITBOX_ITEM) << c.what;
        EXPECT_EQ(HitBoxes[0].x0, 0) << c.what;
        EXPECT_EQ(HitBoxes[0].x1, 800) << c.what;
        EXPECT_EQ(HitBoxes[0].y0, c.top) << c.what;
        EXPECT_EQ(HitBoxes[0].y1, c.bottom) << c.what;
    }
}

// A platform at the depth whose box lies on screen at the view depth v.
void Place(int index, double depth, uint32_t flags, int width = 40) {
    // Every placed platform gets the same hit rows, 100 to 120, and its other fields stay as Reset
    // left them.
    PlatformRecord& p = PlatformTable[index];
    p.depth = depth;
    p.flags = flags;
    p.width = width;
    p.hitTop = 100;
    p.hitBottom = 120;
}

// With the view at depth 1000, the walk is expected to stop at the platform at 3000, so index 5 is
// never reached outside stage 7. While a front-end screen is up, the count is 3 and nothing is
// marked counted.
TEST_F(WorldStepTest, PlatformWalkEndsBelowTheViewAndCountsEachPlatformOnce) {
    StageScroll.viewDepth = 1000.0;
    Place(0, 200.0, PlatformPlain);       // far above: untouched
    Place(1, 500.0, PlatformPlain);       // above the view
    Place(2, 1200.0, PlatformMonster | PlatformBelt | 0x4, 120);
    Place(3, 2500.0, PlatformPlain);      // below, within reach
    Place(4, 3000.0, PlatformPlain);      // the first far below ends the walk
    Place(5, 1300.0, PlatformPlain);      // past the end
    for (int i = 6; i < kPlatformTableSize; i++) PlatformTable[i].depth = -600.0;
    PlatformTable[6].removed = 1;

    FrontEndScreen = 5;  // a front-end screen over the stage: nothing counted
    UpdatePlatforms(1.0);
    EXPECT_EQ(PlatformCount, 3);
    EXPECT_EQ(PlatformTable[2].counted, 0);

    FrontEndScreen = 0;
    UpdatePlatforms(1.0);
    UpdatePlatforms(1.0);
    // Statistics are indexed by difficulty and then stage, here difficulty 1 and stage 0.
    const StageStatisticsRecord& stats = ProgressBlock.stageStatistics[1][0];
    // Two updates count platform 2 only once. Its flags set feature counters 0 and 11, and its
    // width of 120 adds 3 to the width statistic.
    EXPECT_EQ(PlatformTable[2].counted, 1);
    EXPECT_EQ(PlatformTable[5].counted, 0);
    EXPECT_EQ(stats.closing[kStatPlatformsSeen], 1u);
    EXPECT_EQ(stats.closing[kStatPlatformWidthSeen], 3u);
    EXPECT_EQ(stats.pairs[kStatPlainSeenPair][0], 0u);
    uint32_t features[20] = {};
    for (int i = 0; i < 20; i++) features[i] = stats.pairs[kStatFirstFeatureSeenPair + i][0];
    const uint32_t expected[20] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 20; i++) EXPECT_EQ(features[i], expected[i]) << "feature counter " << i;

    // The Game walks the whole table: the removed one past the end counts,
    // and the plain platform in view is counted.
    StageIndex = 7;
    UpdatePlatforms(1.0);
    EXPECT_EQ(PlatformCount, 6);
    EXPECT_EQ(PlatformTable[5].counted, 1);
    EXPECT_EQ(ProgressBlock.stageStatistics[1][7].pairs[kStatPlainSeenPair][0], 1u);

    // A platform updated below the screen, its box off screen, waits.
    Reset();
    StageScroll.viewDepth = 1000.0;
    Place(0, 1890.0, PlatformPlain);
    PlatformTable[0].kind = 1;
    UpdatePlatforms(1.0);
    // The update moves the hit top to 890, the platform depth 1890 less the view depth 1000, and
    // the box below the screen leaves it uncounted.
    EXPECT_EQ(PlatformTable[0].hitTop, 890);
    EXPECT_EQ(PlatformTable[0].counted, 0);
}

// The belt spans x 300 to 380 with its centre at 340. Leaving a variant-0 belt at x 341 awards
// counter 5, but leaving it at 339 does not, and variant 1 awards at 339. Demo runs and plain
// platforms award nothing. In every case the step clears LastRollerPlatform.
TEST_F(WorldStepTest, LeavingARollerAndASuckingPlatform) {
    SampleFixture samples;
    samples.Start({78});
    struct Case {
        const char* what;
        uint32_t flags;
        int variant;
        double heroX;
        uint8_t demo;
        uint32_t conquered;
    } cases[] = {
        {"left-running belt left to the right", PlatformBelt, 0, 341, 0, 1},
        {"left-running belt left to the left", PlatformBelt, 0, 339, 0, 0},
        {"right-running belt left to the left", PlatformBelt, 1, 339, 0, 1},
        {"in a demo run", PlatformBelt, 0, 341, 1, 0},
        {"no longer a belt", PlatformPlain, 0, 341, 0, 0},
    };
    for (const Case& c : cases) {
        Reset();
        PlatformRecord& belt = PlatformTable[0];
        // The belt is parked out of play, so only the leaving logic acts on it.
        belt.depth = -600.0;
        belt.x = 300;
        belt.width = 80;  // centre 340
        belt.flags = c.flags;
        belt.variant = c.variant;
        HeroState.x = c.heroX;
        DemoRunActive = c.demo;
        LastRollerPlatform = &belt;
        GameWorldUpdate(1.0);
        EXPECT_EQ(ProgressBlock.awardCounters[5].count, c.conquered) << c.what;
        EXPECT_EQ(LastRollerPlatform, nullptr) << c.what;
    }
    Reset();
    // Sample 78 plays with a suck timer of 5, and one step is expected to end both.
    PlaySample(78, 0, 1.0);
    SuckTimer = 5.0;
    GameWorldUpdate(1.0);
    EXPECT_EQ(SuckTimer, 0.0);
    EXPECT_TRUE(samples.Playing().empty()) << "the draining sound stops";
    samples.Stop();
}

TEST(WorldStepRunTest, RunsInEveryStepOfAHeadlessRun) {
    HarnessRunSetup setup;
    setup.difficulty = 2;
    HarnessStartRun(setup);
    // A laser jet in view whose countdown tells the world time that passed.
    PlatformRecord& jet = PlatformTable[0];
    // The jet sits 300 below the view depth set up by the harness, with hit rows 300 to 330.
    jet.depth = StageScroll.viewDepth + 300.0;
    jet.stage = 4;
    jet.flags = PlatformLaser;
    jet.direction = 0;
    jet.monsterOffset = 1000.0;
    jet.hitTop = 300;
    jet.hitBottom = 330;
    // Each of the ten 34 ms frames must count down the offset by between 2 and 2.1. At the end the
    // jet is expected to have been counted exactly once.
    for (int frame = 0; frame < 10; frame++) {
        double before = jet.monsterOffset;
        ASSERT_TRUE(HarnessFrame(34.0));
        // Two whole steps of a 34 ms frame, and a partial one for the clock's
        // rounding: all of the world time passes through the world step.
        EXPECT_GE(before - jet.monsterOffset, 2.0 - 1e-9) << frame;
        EXPECT_LE(before - jet.monsterOffset, 2.1) << frame;
    }
    EXPECT_EQ(jet.counted, 1);
}

}  // namespace
