// The hero's animation frame chosen from how he moves, step by step.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_frame.h"
#include "game/run/game_step.h"
#include "game/world/platform_record.h"
#include "render/effects/crumbs.h"

namespace {

// Stands the hero at full health on the fixture's own plain platform at x 300, with SpeedIndex 4
// and every crumb and small effect cleared. TearDown restores SpeedIndex and drops HeroPlatform,
// which points into this fixture.
class HeroAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        keptSpeed = SpeedIndex;
        SpeedIndex = 4;  // one unit of time per step
        HeroState = HeroStateRecord{};
        HeroState.health = kFullHealth;
        HeroStanding = 1;
        HeroPlatform = &platform;
        platform = PlatformRecord{};
        platform.x = 300.0;
        platform.flags = PlatformPlain;
        HeroLandingCounter = 0;
        HurtPoseTimer = 0.0;
        GameOverFlag = 0;
        FallCompleted = 0;
        GameStepState = GameStepStateRecord{};
        // The tired test sets this to 1 and then sees the breathing frame 20.
        GameStepState.pantingFrame = 4;
        ClearCrumbs();
        ClearSmallEffects();
        Steps(1);  // settle into the standing pose
    }
    void TearDown() override {
        SpeedIndex = keptSpeed;
        HeroPlatform = nullptr;
        HeroStanding = 0;
        ClearCrumbs();
        ClearSmallEffects();
        StageScroll = StageScrollRecord{};
    }
    // Each call passes 1.0; with SpeedIndex 4 that is one unit of time per step.
    static void Steps(int n) {
        for (int i = 0; i < n; i++) UpdateHeroAnimationFrame(1.0);
    }
    PlatformRecord platform{};
    int32_t keptSpeed = 4;
};

TEST_F(HeroAnimationTest, EachPoseShowsItsFramesInTime) {
    EXPECT_EQ(HeroAnimFrame, 0u) << "standing";

    HeroState.speedX = 3.5;  // half a stride frame a step
    Steps(2);
    EXPECT_EQ(HeroAnimFrame, 2u) << "walking";
    Steps(16);
    EXPECT_EQ(HeroAnimFrame, 1u) << "the stride comes round after nine frames";

    HeroStanding = 0;
    Steps(1);
    EXPECT_EQ(HeroAnimFrame, 11u) << "falling";
    Steps(3);
    EXPECT_EQ(HeroAnimFrame, 12u);
    Steps(18);
    // Four steps, then eighteen more: 22 falling steps in all bring the frame back to 11.
    EXPECT_EQ(HeroAnimFrame, 11u) << "seven falling frames, then again";

    HeroStanding = 1;
    HeroLandingCounter = 5;
    Steps(1);
    EXPECT_EQ(HeroAnimFrame, 21u) << "landing";
    Steps(2);
    EXPECT_EQ(HeroAnimFrame, 22u);
    Steps(10);
    EXPECT_EQ(HeroLandingCounter, 0);
    // Speed is zeroed, so the frame after the landing is the standing frame 0, not a stride frame.
    HeroState.speedX = 0.0;
    Steps(1);
    EXPECT_EQ(HeroAnimFrame, 0u) << "the landing is over";
}

TEST_F(HeroAnimationTest, HurtPassesDeathStaysAndATiredHeroCatchesHisBreath) {
    HurtPoseTimer = 8.0;
    Steps(1);
    EXPECT_EQ(HeroAnimFrame, 100u);
    EXPECT_TRUE(HeroShowsSpecialFrame());
    Steps(3);
    EXPECT_EQ(HeroAnimFrame, 101u);
    Steps(5);
    // After 1 + 3 + 5 = 9 one-unit steps, the 8-unit timer reads exactly 0, not below it.
    EXPECT_EQ(HurtPoseTimer, 0.0);
    EXPECT_EQ(HeroAnimFrame, 0u) << "the hurt pose ends with its timer";
    EXPECT_FALSE(HeroShowsSpecialFrame());

    HeroState.health = 5.0;
    GameStepState.pantingFrame = 1;
    Steps(1);
    EXPECT_EQ(HeroAnimFrame, 20u) << "tired: breathing with the panting cycle";
    // With health 5 and the panting frame unchanged, only FallCompleted differs between this frame
    // and the breathing one.
    FallCompleted = 1;
    Steps(1);
    EXPECT_EQ(HeroAnimFrame, 0u) << "not once the whole fall is done";

    HeroState.health = 0.0;
    GameOverFlag = 1;
    Steps(1);
    EXPECT_EQ(HeroAnimFrame, 103u);
    Steps(3);
    EXPECT_EQ(HeroAnimFrame, 104u);
    Steps(30);
    EXPECT_EQ(HeroAnimFrame, 105u) << "the last death frame stays";
}

TEST_F(HeroAnimationTest, WalkingOnACrumblingPlatformBreaksCrumbsOffEveryThirdFrame) {
    HeroState.x = 320.0;
    HeroState.speedX = 7.0;  // one stride frame a step
    Steps(9);
    int plain = 0;
    // Nine stride frames on a plain platform leave no crumbs; the same nine on a crumbling one
    // must leave exactly three active, one for each third frame.
    for (const Crumb& c : Crumbs) plain += c.active;
    EXPECT_EQ(plain, 0);
    platform.flags = PlatformCrumbles;
    Steps(9);
    int crumbs = 0;
    for (const Crumb& c : Crumbs) crumbs += c.active;
    EXPECT_EQ(crumbs, 3);
    // The platform here crumbles and is not tar, so no puff may appear.
    EXPECT_EQ(DustPuff.active, 0) << "no dust off tar";
}

TEST_F(HeroAnimationTest, WalkingInTarRaisesADustPuffAtTheFeet) {
    platform.flags = PlatformTar;
    HeroFacing = 1;
    HeroState.x = 320.0;
    HeroState.y = 200.0;
    HeroState.speedX = 7.0;  // one stride frame a step
    StageScroll.viewDepth = 1000.0;
    int steps = 0;
    while (!DustPuff.active && steps < 3) {
        Steps(1);
        steps++;
    }
    ASSERT_EQ(DustPuff.active, 1) << "within three stride frames";
    // x 326 is the hero's 320 plus 6, with HeroFacing 1.
    EXPECT_EQ(DustPuff.x, 326);
    // The depth is viewDepth 1000 plus the hero's y 200 plus 74, which is 1274.
    EXPECT_EQ(DustPuff.depth, 1000.0 + 200.0 + 74.0);
}

}  // namespace
