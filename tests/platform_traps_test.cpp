// Platform contents and traps acting on the hero: launchers, crumbling
// platforms and the rule that spares them, belts, doors, coffins, arrow
// triggers, spikes and hidden objects.
#include <gtest/gtest.h>

#include "framework/progress.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/landing.h"
#include "game/items/items.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_contents.h"
#include "game/world/platform_record.h"
#include "game/world/platform_update.h"
#include "game/world/world_step.h"
#include "tests/run_harness.h"

namespace {

// Put sets a platform's depth to kView plus its screen y. With the view depth set to kView, a
// platform put at kSurface shows at screen y 400.
constexpr double kView = 1000.0;
constexpr double kSurface = 400.0;

class PlatformTrapsTest : public ::testing::Test {
protected:
    void SetUp() override { Start(1, 1); }
    // Resets the run, empties the platform table, and parks every platform slot and item at depth
    // -600, 1600 above the view depth. The hero starts with health 20 and fall speed 2, and the
    // landing and trap state is reset.
    static void Start(int difficulty, int stage, int traps = 0) {
        HarnessRunSetup setup;
        setup.difficulty = difficulty;
        setup.stage = stage;
        setup.gameModes[0] = traps;
        HarnessStartRun(setup);
        for (PlatformRecord& p : PlatformTable) p = PlatformRecord{};
        for (PlatformRecord& p : PlatformTable) p.depth = -600.0;
        ParkAllItems(-600.0);
        StageScroll.viewDepth = kView;
        StageScroll.wallDepth = kView;
        HeroState.health = 20.0;
        HeroState.fallSpeed = 2.0;
        HeroState.y = 100.0;
        HeroStanding = 0;
        ResetLanding();
        ResetPlatformTraps();
    }
    // cells is derived as width / 40, so a width of 80 gives 2 cells. depthLink points at the
    // record's own depth, as InitPlatform leaves it.
    static PlatformRecord* Put(int index, double x, int width, int kind, int stage, uint32_t flags,
                               double screenY = kSurface) {
        PlatformRecord& p = PlatformTable[index];
        p.x = x;
        p.depth = kView + screenY;
        p.width = width;
        p.cells = width / 40;
        p.kind = kind;
        p.stage = stage;
        p.flags = flags;
        p.soundClass = 2;
        p.depthLink = &p.depth;
        return &p;
    }
    // Centres the hero 22 left of the platform's middle and places him 3 units lower than standing
    // height. Standing height is 85 above the surface, so a surface at 400 gives y 318 before
    // landing and 315 after.
    static void DropOn(const PlatformRecord* p, double fallSpeed = 2.0) {
        HeroState.x = p->x + p->width / 2 - 22;
        HeroState.y = p->depth - kView - 85.0 + 3.0;
        HeroState.fallSpeed = fallSpeed;
    }
    // Sets whether the hero stood last step, runs one platform update of dt, and reports whether
    // he stands now.
    static bool Walk(bool wasStanding, double dt = 1.0) {
        WasStanding = wasStanding;
        UpdatePlatforms(dt);
        return HeroStanding;
    }
    // Reads the progress counter of one award category. Category 6 is counted per launcher bounce,
    // and 11 per spike or object coming out.
    static uint32_t Award(int category) { return ProgressBlock.awardCounters[category].count; }
};

TEST_F(PlatformTrapsTest, ALauncherThrowsTheHeroByItsFallSpeed) {
    struct Case {
        double fallSpeed, thrown;
    } cases[] = {{5.0, -10.0}, {2.0, -9.0}, {10.0, -16.0}};
    for (const Case& c : cases) {
        Start(1, 1);
        PlatformRecord* p = Put(0, 300, 80, 29, 1, PlatformLauncher);
        DropOn(p, c.fallSpeed);
        uint32_t bounces = Award(6);
        EXPECT_FALSE(Walk(false)) << "a launcher does not hold the hero";
        EXPECT_DOUBLE_EQ(HeroState.fallSpeed, c.thrown) << c.fallSpeed;
        EXPECT_DOUBLE_EQ(HeroState.y, kSurface - 85.0);
        EXPECT_EQ(p->landed, 2);
        EXPECT_EQ(p->spikeState, 4) << "the spring is pressed";
        EXPECT_EQ(Award(6), bounces + 1);
    }
}

// Four platforms step down the screen from y 400 to 100 and are landed on in that order. On
// difficulty 1, a second crumbling platform right after a first is spared and loses its crumbling
// flag. Standing on a solid platform restarts the count, so the third crumbling platform breaks
// again.
TEST_F(PlatformTrapsTest, OnEasyTheSecondCrumbleInARowIsSparedAndASolidStandRestartsTheCount) {
    PlatformRecord* first = Put(0, 200, 80, 17, 0, PlatformPlain | PlatformCrumbles);
    PlatformRecord* second = Put(1, 400, 80, 17, 0, PlatformPlain | PlatformCrumbles, 300);
    PlatformRecord* solid = Put(2, 200, 80, 17, 0, PlatformPlain, 200);
    PlatformRecord* third = Put(3, 400, 80, 17, 0, PlatformPlain | PlatformCrumbles, 100);

    DropOn(first);
    ASSERT_TRUE(Walk(false));
    EXPECT_DOUBLE_EQ(first->breakTimer, CrumbleDelay[1]) << "the first one crumbles";

    DropOn(second);
    ASSERT_TRUE(Walk(false));
    EXPECT_EQ(second->breakTimer, 0.0);
    EXPECT_FALSE(second->flags & PlatformCrumbles) << "the second one is spared for good";

    DropOn(solid);
    ASSERT_TRUE(Walk(false));
    DropOn(third);
    ASSERT_TRUE(Walk(false));
    EXPECT_DOUBLE_EQ(third->breakTimer, CrumbleDelay[1]) << "a solid stand started the count again";
}

// On difficulty 3, a crumbling platform is spared only when no platform lies below it. With a
// platform 250 deeper beside it, it breaks after CrumbleDelay[3] and keeps its flag.
TEST_F(PlatformTrapsTest, OnVeryHardACrumbleIsSparedOnlyWithNothingBelowToCatchTheHero) {
    Start(3, 1);
    PlatformRecord* lonely = Put(0, 300, 80, 17, 1, PlatformPlain | PlatformCrumbles);
    DropOn(lonely);
    ASSERT_TRUE(Walk(false));
    EXPECT_FALSE(lonely->flags & PlatformCrumbles);

    Start(3, 1);
    PlatformRecord* p = Put(0, 300, 80, 17, 1, PlatformPlain | PlatformCrumbles, 200);
    Put(1, 450, 80, 17, 1, PlatformPlain, 450);  // within 100 sideways, 250 deeper
    DropOn(p);
    ASSERT_TRUE(Walk(false));
    EXPECT_DOUBLE_EQ(p->breakTimer, CrumbleDelay[3]);
    EXPECT_TRUE(p->flags & PlatformCrumbles);
}

// The first Walk lands the hero on the belt. The second, taken standing, measures the carry: 4
// units on very hard, 1 on very easy, negative for variant 0 and positive for variant 1.
TEST_F(PlatformTrapsTest, ABeltCarriesTheHeroByDifficultyInItsDirection) {
    struct Case {
        int difficulty, variant;
        double shift;
    } cases[] = {{3, 0, -4.0}, {3, 1, 4.0}, {0, 0, -1.0}};
    for (const Case& c : cases) {
        Start(c.difficulty, 1);
        PlatformRecord* p = Put(0, 300, 120, 25, 1, PlatformBelt);
        p->variant = c.variant;
        p->frameCount = 6;
        DropOn(p);
        ASSERT_TRUE(Walk(false));
        double x = HeroState.x;
        ASSERT_TRUE(Walk(true));
        EXPECT_DOUBLE_EQ(HeroState.x - x, c.shift) << c.difficulty << " " << c.variant;
        EXPECT_EQ(LastRollerPlatform, p);
        EXPECT_EQ(p->direction, 0) << "held while the hero rides it";
    }
}

// Over 200 steps the door moves off to the left (x below 0). A variant 1 door returns to exactly x
// 300, while a variant 3 door becomes variant 4 and stays at -700.
TEST_F(PlatformTrapsTest, ADoorOpensAndClosesAgainButAVariantThreeDoorOpensOnce) {
    for (int variant : {1, 3}) {
        Start(1, 1);
        PlatformRecord* p = Put(0, 300, 80, 104, 1, PlatformDoor);
        p->variant = variant;
        p->moveSpeed = 60.0;
        bool opened = false, closedAgain = false;
        for (int step = 0; step < 200; step++) {
            Walk(false);
            if (p->x < 0.0) opened = true;
            if (opened && p->x == 300.0) closedAgain = true;
        }
        EXPECT_TRUE(opened) << variant;
        EXPECT_EQ(closedAgain, variant == 1) << variant;
        if (variant == 3) {
            EXPECT_EQ(p->variant, 4);
            EXPECT_EQ(p->x, -700.0) << "out of the way for good";
        }
    }
}

// The coffin is taken as open here through direction 5 and feature timer 1.5. Landing in it on
// difficulty 1 sets game over, move state 2 and CoffinPlatform.
TEST_F(PlatformTrapsTest, ALandingOnAnOpenCoffinEndsTheFallInsideIt) {
    Start(1, 3);
    PlatformRecord* p = Put(0, 300, 120, 89, 3, PlatformCoffin);
    p->direction = 5;
    p->featureTimer = 1.5;
    DropOn(p);
    Walk(false);
    EXPECT_EQ(GameOverFlag, 1);
    EXPECT_EQ(HeroMoveState, 2);
    EXPECT_EQ(CoffinPlatform, p);
    // The hero walks into the coffin and sinks into it.
    for (int step = 0; step < 60; step++) Walk(true);
    // After the walk-in the hero's x is fixed at 10 right of the coffin's left edge, and his y
    // offset grows as he sinks.
    EXPECT_DOUBLE_EQ(HeroState.x, p->x + 10.0);
    EXPECT_GT(HeroState.offsetY, 0.0);
}

// The same open coffin on difficulty 0 neither ends the run nor records itself.
TEST_F(PlatformTrapsTest, OnVeryEasyAnOpenCoffinDoesNotCatch) {
    Start(0, 3);
    PlatformRecord* p = Put(0, 300, 120, 89, 3, PlatformCoffin);
    p->direction = 5;
    p->featureTimer = 1.5;
    DropOn(p);
    Walk(false);
    EXPECT_EQ(GameOverFlag, 0);
    EXPECT_EQ(CoffinPlatform, nullptr);
}

// Thirty fresh trigger platforms are each fed one trap update with the hero marked on. Each one
// loses its trigger flag. With traps at 1 every one fires; with traps at 0 each one either fires
// or starts to break, and both outcomes occur.
TEST_F(PlatformTrapsTest, WithTrapsOptionOneEveryArrowTriggerFires) {
    for (int traps : {1, 0}) {
        Start(1, 5, traps);
        int fired = 0, broke = 0;
        for (int i = 0; i < 30; i++) {
            PlatformRecord* p = Put(i, 300, 40, 72, 5, PlatformPlain | PlatformArrowTrigger);
            p->heroOn = 1;
            // UpdateContentTraps is called directly, so only heroOn, not a landing, arms the
            // trigger.
            UpdateContentTraps(p, 1.0);
            EXPECT_FALSE(p->flags & PlatformArrowTrigger) << "a trigger acts once";
            if (p->flags & PlatformArrowFired) {
                fired++;
                // It dips 6 and starts rising back in the same step.
                EXPECT_DOUBLE_EQ(p->depth, kView + kSurface + 5.5);
            }
            if (p->breakTimer > 0.0) broke++;
        }
        if (traps == 1) {
            EXPECT_EQ(fired, 30);
        } else {
            EXPECT_GT(broke, 0) << "without the option some break instead";
            EXPECT_GT(fired, 0);
            EXPECT_EQ(fired + broke, 30);
        }
    }
}

// After the first step the platform is 5.5 down. At 0.5 a step, ten more steps leave it 0.5 down,
// and the twelfth step brings it back to 0 and clears the fired mark.
TEST_F(PlatformTrapsTest, ADippedPlatformRisesBackAndLetsGoOfTheMark) {
    Start(1, 5, 1);
    PlatformRecord* p = Put(0, 300, 40, 72, 5, PlatformPlain | PlatformArrowTrigger);
    p->heroOn = 1;
    UpdateContentTraps(p, 1.0);
    p->heroOn = 0;
    for (int step = 0; step < 10; step++) UpdateContentTraps(p, 1.0);
    EXPECT_TRUE(p->flags & PlatformArrowFired) << "0.5 a unit: still rising";
    UpdateContentTraps(p, 1.0);
    EXPECT_DOUBLE_EQ(p->depth, kView + kSurface);
    EXPECT_FALSE(p->flags & PlatformArrowFired);
}

TEST_F(PlatformTrapsTest, SpikesHurtTheStandingHeroAndTimedSpikesComeOutInTurn) {
    PlatformRecord* p = Put(0, 300, 80, 6, 1, PlatformSpikes);
    // The spikes' solid width is set to the full 80 here.
    p->solidWidth = 80;
    DropOn(p);
    Walk(false);
    EXPECT_LT(HeroState.health, 20.0);
    bool box = false;
    for (int i = 0; i < HitBoxCount; i++) box = box || HitBoxKinds[i] == HITBOX_HAZARD;
    EXPECT_TRUE(box) << "the spikes' hazard box is in the list";

    // Timed spikes on difficulty 2: state 4 is retracted, so the landing heals from 20 to 21. Over
    // the next four standing steps the state counts down, from 3 after the first to 0 after the
    // fourth. They are counted once as they come out, and then they hurt.
    Start(2, 0);
    p = Put(0, 300, 80, 6, 0, PlatformSpikes);
    p->spikeTimer = 1.0;
    p->spikeState = 4;
    p->featureTimer = 2.0;
    DropOn(p);
    uint32_t revealed = Award(11);
    ASSERT_TRUE(Walk(false));
    EXPECT_EQ(HeroState.health, 21.0) << "retracted: the landing heals";
    int frames[4];
    for (int step = 0; step < 4; step++) {
        Walk(true);
        frames[step] = p->spikeState;
    }
    EXPECT_EQ(frames[0], 3);
    EXPECT_EQ(frames[3], 0);
    EXPECT_EQ(Award(11), revealed + 1) << "counted as they come out";
    EXPECT_LT(HeroState.health, 21.0) << "out: they hurt";
}

// The platform is 160 wide from x 200.5, with the hero at 230 near its left end. The object comes
// out on the right, at 230 + 85 + 0.5 = 315.5.
TEST_F(PlatformTrapsTest, AHiddenObjectComesOutBesideTheHeroAndCounts) {
    Start(1, 2);
    PlatformRecord* p = Put(0, 200.5, 160, 40, 2, PlatformObject);
    DropOn(p);
    HeroState.x = 230.0;  // near the left end: only the right side has room
    uint32_t revealed = Award(11);
    ASSERT_TRUE(Walk(false));
    EXPECT_DOUBLE_EQ(p->work3, 315.5) << "85 right of the hero, with the platform's fraction";
    EXPECT_EQ(Award(11), revealed + 1);
    EXPECT_DOUBLE_EQ(p->work1, 80.0) << "a Bedrock object's time out";
}

// On difficulty 3, tar sets the hero's speed factor to TarSlowdown[3].
TEST_F(PlatformTrapsTest, TarSlowsTheHeroByDifficulty) {
    Start(3, 2);
    PlatformRecord* p = Put(0, 300, 80, 34, 2, PlatformTar);
    DropOn(p);
    ASSERT_TRUE(Walk(false));
    EXPECT_DOUBLE_EQ(HeroState.speedFactor, TarSlowdown[3]);
}

}  // namespace
