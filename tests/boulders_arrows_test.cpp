// Boulders rolling over the lane rows, hidden arrows, and the falling goats
// and jumpers: launches and their warnings, speeds, turns, smashes, the
// hero's crush and the shattering; boulders that fall free of the rows onto
// platforms, items and the stage bottom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/bonus/balloons.h"
#include "game/bonus/sentries.h"
#include "game/game_state.h"
#include "game/hazards/boulders_arrows.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/items/items.h"
#include "game/world/collision_boxes.h"
#include "game/world/lane_grid.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "platform/test/test_speech.h"
#include "tests/run_harness.h"
#include "tests/spoken_texts.h"

namespace {

// Every test sets the view to this depth, so an object's screen y is its depth less this, as at
// 526: a boulder at depth kView + 265 sits 265 px down the screen.
constexpr double kView = 1000.0;

// Each test begins from Start(1) on stage 5 with an empty platform table and grid, no hit boxes
// and the hero's box far off screen, so only what a test places can be hit.
class BouldersArrowsTest : public ::testing::Test {
protected:
    void SetUp() override { Start(1); }
    // Speech is switched off and the test speech queue emptied so lines from one test never reach
    // the next one's Spoken().
    void TearDown() override {
        GameSettings.speechOn = 0;
        TestSpeech_Reset();
    }
    // Clearing the platforms, grid cells and hit boxes after HarnessStartRun leaves only what the
    // test itself places; the hero's box at -1000 keeps boulders and arrows from touching him
    // unless a test sets the box.
    static void Start(int difficulty) {
        HarnessRunSetup setup;
        setup.difficulty = difficulty;
        setup.stage = 5;
        HarnessStartRun(setup);
        for (PlatformRecord& p : PlatformTable) p = PlatformRecord{};
        for (PlatformRecord*& cell : PlatformGridCells) cell = nullptr;
        StageScroll.viewDepth = kView;
        HitBoxCount = 0;
        HeroState.x = 100.0;
        HeroState.y = 100.0;
        HeroState.health = 30.0;
        SetRect(&HeroHitBox, -1000, -1000, -1000, -1000);
    }
    // Trap detail must be on for the launch warnings to be spoken; tests then read them with
    // Spoken().
    static void EnableSpeech() {
        GameSettings.speechDetailTraps = 1;
        TurnTestSpeechOn();
    }
    // Each call takes the texts spoken so far, so a call whose result is dropped (as at 456)
    // clears the lines before the next check.
    static std::vector<std::string> Spoken() { return TakeSpokenTexts(); }
    // A platform standing in every cell of a row.
    static void FillRow(int row, int firstIndex) {
        // Uses kGridColumns consecutive table entries from firstIndex, at depth kView + 300 + 120
        // × row (row 3 gives kView + 660); callers filling two rows need entry ranges that do not
        // overlap.
        for (int c = 0; c < kGridColumns; c++) {
            PlatformRecord& p = PlatformTable[firstIndex + c];
            p.flags = PlatformPlain;
            p.depth = kView + 300.0 + 120.0 * row;
            p.width = 40;
            PlaceOnGrid(&p, c, row);
        }
    }
};

TEST_F(BouldersArrowsTest, BoulderSpeedAndWarningsByDifficultyAndSide) {
    struct Case {
        int difficulty, side;
        double x, speed;
        const char* warning;
    } cases[] = {
        {0, 1, 685.0, -2.0, "boulder right"},
        {1, -1, 115.0, 2.0, "boulder left"},
        {2, 0, 115.0, 3.0, "boulder left"},
        {3, 1, 685.0, -4.0, "boulder right"},
    };
    for (const Case& c : cases) {
        Start(c.difficulty);
        EnableSpeech();
        // From a launch at depth kView + 400 on row 4, every difficulty gives depth kView + 320,
        // target kView + 365 and fall speed -1; only the start wall and speed depend on the side
        // and difficulty.
        LaunchBoulder(c.side, 4, kView + 400.0);
        EXPECT_EQ(Boulders[0].x, c.x) << c.difficulty;
        EXPECT_EQ(Boulders[0].speedX, c.speed) << c.difficulty;
        EXPECT_EQ(Boulders[0].depth, kView + 320.0);
        EXPECT_EQ(Boulders[0].rowTarget, kView + 365.0);
        EXPECT_EQ(Boulders[0].fallSpeed, -1.0);
        EXPECT_EQ(Spoken(), std::vector<std::string>{c.warning});
    }
    // A fourth launch while three roll: nothing, and nothing said.
    LaunchBoulder(1, 4, kView + 400.0);
    // With the loop's last boulder these make three rolling; Spoken() then drops their warnings,
    // so the fourth launch on row 5 must add no boulder and say nothing, which every entry still
    // reading row 4 confirms.
    LaunchBoulder(1, 4, kView + 400.0);
    Spoken();
    LaunchBoulder(-1, 5, kView + 500.0);
    EXPECT_TRUE(Spoken().empty());
    for (const Boulder& b : Boulders) EXPECT_EQ(b.row, 4);
}

TEST_F(BouldersArrowsTest, BoulderTurnsAtTheWallByRowParity) {
    // Rolling left past x 180 on a full row: boulder 0 turns on odd rows and
    // leaves the field below x 70 on even ones.
    for (int row : {3, 4}) {
        // A fresh run per row, since the even row's boulder ends inactive.
        Start(1);
        FillRow(row, 0);
        LaunchBoulder(1, row, kView + 300.0 + 120.0 * row);
        // Just right of x 180 and resting on its row with no fall, so the wall is reached within a
        // few steps at speed -2.
        Boulders[0].x = 185.0;
        Boulders[0].depth = Boulders[0].rowTarget;
        Boulders[0].fallSpeed = 0.0;
        bool turned = false;
        for (int step = 0; step < 100 && Boulders[0].active; step++) {
            UpdateBoulders(1.0);
            if (Boulders[0].speedX > 0.0) turned = true;
        }
        if (row == 3) {
            EXPECT_TRUE(turned);
            EXPECT_TRUE(Boulders[0].active);
        } else {
            EXPECT_FALSE(turned);
            EXPECT_FALSE(Boulders[0].active) << "gone below x 70";
        }
    }
}

TEST_F(BouldersArrowsTest, BoulderGainsFivePerEmptyRowAndSmashesAtFullSpeed) {
    // Row 0 takes entries from 0 and row 6 entries from 20, so row 6 column c is entry 20 + c.
    FillRow(0, 0);
    FillRow(6, 20);
    LaunchBoulder(1, 0, kView + 300.0);
    Boulders[0].x = 400.0;
    Boulders[0].speedX = 0.0;
    Boulders[0].depth = Boulders[0].rowTarget;
    Boulders[0].fallSpeed = 0.0;
    // Take the platforms under it away: it drops on row by row.
    PlatformGridCells[5 * kGridRows + 0] = nullptr;
    // Only the grid pointers are cleared; the platform records stay in the table.
    PlatformGridCells[6 * kGridRows + 0] = nullptr;
    std::vector<double> speeds;
    int row = 0;
    for (int step = 0; step < 400 && Boulders[0].row < 7; step++) {
        // Keeping the view 300 above the boulder holds it on screen as it falls row by row.
        StageScroll.viewDepth = Boulders[0].depth - 300.0;  // the view follows it down
        UpdateBoulders(1.0);
        // One fall speed is recorded at each row change: 5 after the first empty row, at least 10
        // after the second, and 20 by the fifth.
        if (Boulders[0].row != row) {
            row = Boulders[0].row;
            speeds.push_back(Boulders[0].fallSpeed);
        }
    }
    // Guarantees speeds[4] exists before it is read.
    ASSERT_GE(speeds.size(), 5u);
    EXPECT_EQ(speeds[0], 5.0);
    EXPECT_GE(speeds[1], 10.0);
    EXPECT_EQ(speeds[4], 20.0) << "held at 20";
    EXPECT_EQ(Boulders[0].row, 7) << "smashed through row 6";
    // Entry 25 is row 6 column 5, the platform it smashed.
    EXPECT_EQ(PlatformTable[20 + 5].removed, 1);
    EXPECT_EQ(GridPlatform(5, 6), nullptr);
    EXPECT_EQ(GridPlatform(6, 6), nullptr);
    EXPECT_EQ(GridPlatform(4, 6), nullptr);
    // Column 8 of row 6 still stands, so the smash reaches only the cells under the boulder.
    EXPECT_NE(GridPlatform(8, 6), nullptr) << "only the cells it lands on";
}

TEST_F(BouldersArrowsTest, BoulderCrushesTheHeroOrShattersOnTheBubble) {
    FillRow(0, 0);
    LaunchBoulder(1, 0, kView + 300.0);
    Boulder& b = Boulders[0];
    b.depth = b.rowTarget;
    b.fallSpeed = 0.0;
    double sy = b.depth - kView;
    HeroState.bubbleTimer = 100.0;
    // The boulder rolls left (speedX negative for side 1), and this box lies 20 to 70 px to its
    // left at its screen height.
    SetRect(&HeroHitBox, b.x - 70, sy - 10, b.x - 20, sy + 10);
    UpdateBoulders(1.0);
    EXPECT_FALSE(b.active) << "shattered on the bubble";
    EXPECT_EQ(GameOverFlag, 0);

    // The first boulder shattered, so this launch fills slot 0 again and the reference b still
    // names it.
    LaunchBoulder(1, 0, kView + 300.0);
    b.depth = b.rowTarget;
    b.fallSpeed = 0.0;
    // Same box with the bubble gone: the hit ends the game and sets HeroMoveState to 1.
    HeroState.bubbleTimer = 0.0;
    UpdateBoulders(1.0);
    EXPECT_EQ(GameOverFlag, 1) << "crushed";
    EXPECT_EQ(HeroMoveState, 1);
}

TEST_F(BouldersArrowsTest, TwoBouldersAtOneDepthShatterTheFirst) {
    LaunchBoulder(1, 0, kView + 300.0);
    LaunchBoulder(1, 0, kView + 300.0);
    for (Boulder& b : Boulders) {
        // Both are held still on the same row and depth, so only the overlap decides which
        // shatters.
        b.freeFalling = 0;
        b.speedX = 0.0;
        b.fallSpeed = 0.0;
        b.depth = b.rowTarget;
    }
    FillRow(0, 0);
    UpdateBoulders(1.0);
    EXPECT_FALSE(Boulders[0].active);
    EXPECT_TRUE(Boulders[1].active);
}

// After the fall the sweep line runs down the screen on easy and hard: a
// boulder at or above it shatters, one below it rolls on.
TEST_F(BouldersArrowsTest, AfterTheFallBouldersAboveTheSweepLineShatter) {
    // The boulder sits 265 px down; a sweep of 300 on difficulty 1 or 265 on difficulty 2 is at or
    // below it and shatters it, 200 is above it, and difficulty 0 leaves it rolling even at 300.
    struct Case {
        int difficulty;
        double sweep;
        bool rollsOn;
    } cases[] = {{1, 0.0, true}, {1, 300.0, false}, {2, 265.0, false}, {2, 200.0, true}, {0, 300.0, true}};
    for (const Case& c : cases) {
        Start(c.difficulty);
        FillRow(0, 0);
        LaunchBoulder(1, 0, kView + 300.0);
        Boulder& b = Boulders[0];
        b.depth = b.rowTarget;  // 265 px down the screen
        b.fallSpeed = 0.0;
        b.speedX = 0.0;
        // Setting the flag puts the run after the fall, where the sweep line applies.
        GameOverFlag = 1;
        GameOverSweep = c.sweep;
        UpdateBoulders(1.0);
        EXPECT_EQ(b.active != 0, c.rollsOn) << c.difficulty << " " << c.sweep;
    }
    // Reset so later tests start with no sweep.
    GameOverSweep = 0.0;
}

TEST_F(BouldersArrowsTest, ArrowComesFromTheWallAwayFromTheHero) {
    EnableSpeech();
    // A hero at or left of x 400 gets the arrow from the right wall (685, speed -10); at 401 it
    // comes from the left (115, speed 10).
    for (double heroX : {400.0, 401.0}) {
        Start(1);
        EnableSpeech();
        HeroState.x = heroX;
        LaunchHiddenArrow(kView + 300.0);
        const Arrow& a = Arrows[0];
        EXPECT_EQ(a.x, heroX <= 400.0 ? 685.0 : 115.0) << heroX;
        EXPECT_EQ(a.speedX, heroX <= 400.0 ? -10.0 : 10.0) << heroX;
        // The arrow comes at one of two heights, and the test accepts either: kView + 370 is
        // spoken as "down arrow", kView + 250 as "arrow".
        bool low = a.depth == kView + 370.0;
        EXPECT_TRUE(low || a.depth == kView + 250.0);
        EXPECT_EQ(Spoken(), std::vector<std::string>{low ? "down arrow" : "arrow"});
    }
    EXPECT_EQ(ProgressBlock.awardCounters[11].count, 1u);
}

TEST_F(BouldersArrowsTest, ArrowPushesOnlyAgainstTheHerosMotion) {
    struct Case {
        int difficulty;
        double heroSpeed;
        double speedAfter;
        double damage;
    } cases[] = {
        {2, 0.0, -6.5, 2.0},  // against a still hero: 0.65 x -10
        {2, -3.0, -3.0, 2.0}, // with his motion: no push
        {0, 1.0, -2.5, 0.0},  // very easy: 1 + 0.35 x -10, damage 0
    };
    for (const Case& c : cases) {
        Start(c.difficulty);
        HeroState.x = 300.0;
        HeroState.speedX = c.heroSpeed;
        // Invulnerability is cleared so the hit's damage counts.
        HeroState.invulnerable = 0.0;
        LaunchHiddenArrow(kView + 300.0);
        Arrow& a = Arrows[0];
        a.depth = kView + 250.0;
        a.x = 330.0;
        // The arrow at x 330 and screen y 250 lies inside this box, so the first move hits.
        SetRect(&HeroHitBox, 300, 230, 340, 270);
        MoveArrows(1.0);
        EXPECT_FALSE(a.active);
        // Near equality because 0.65 × -10 is not exact in binary.
        EXPECT_DOUBLE_EQ(HeroState.speedX, c.speedAfter) << c.difficulty << " " << c.heroSpeed;
        EXPECT_DOUBLE_EQ(30.0 - HeroState.health, c.damage) << c.difficulty << " " << c.heroSpeed;
    }
}

TEST_F(BouldersArrowsTest, FallingGoatsSmashPlatformsAndKnockGoatsOff) {
    AlpsMode = 1;
    PlatformRecord& goat = PlatformTable[0];
    goat.flags = PlatformMonster;
    goat.x = 300.0;
    goat.width = 120;
    goat.monsterOffset = 50.0;
    goat.direction = 4;
    goat.depth = kView + 300.0;
    // Box x 300 to 420 (x plus width 120) and screen y 300 to 320; the object falls at x 360 from
    // 295, just above its top.
    AddHitBox(300, 420, 300, 320, HITBOX_PLATFORM, &goat, 0);
    SpawnFallingObject(1, 360.0, kView + 295.0, 2.0, 2);
    HitTestFallingObjects();
    // A class 2 object turns the goat's platform into a crumbling one with its break timer at 1
    // and spawns the standing goat in slot 1 as a falling class 2 object facing 1.
    EXPECT_EQ(goat.flags, PlatformCrumbles);
    EXPECT_EQ(goat.breakTimer, 1.0);
    EXPECT_EQ(FallingObjects[1].cls, 2) << "the standing goat falls too";
    EXPECT_EQ(FallingObjects[1].facing, 1);
    AlpsMode = 0;

    // A class 1 object falls through without breaking anything.
    ClearFallingObjects();
    PlatformRecord& plain = PlatformTable[1];
    plain.flags = PlatformPlain;
    // Emptying the boxes removes the goat's box, so only the plain platform can be met.
    HitBoxCount = 0;
    AddHitBox(300, 420, 300, 320, HITBOX_PLATFORM, &plain, 0);
    SpawnFallingObject(1, 360.0, kView + 295.0, 2.0, 1);
    HitTestFallingObjects();
    EXPECT_EQ(plain.flags, PlatformPlain);

    // Very high contrast with "mixed" blending starts no falling monster.
    ClearFallingObjects();
    GameSettings.contrastMode = 2;
    GameSettings.blendMode = 1;
    SpawnFallingObject(1, 360.0, kView + 295.0, 2.0, 2);
    // Class 0 in slot 0 means no falling monster was started.
    EXPECT_EQ(FallingObjects[0].cls, 0);
    AlpsMode = 1;
    SpawnFallingObject(1, 360.0, kView + 295.0, 2.0, 2);
    EXPECT_EQ(FallingObjects[0].cls, 2) << "except in the Alps";
    AlpsMode = 0;
    // Restored so later tests draw and spawn with the default settings.
    GameSettings.contrastMode = 0;
    GameSettings.blendMode = 0;
}

TEST_F(BouldersArrowsTest, InChaosABoulderPopsBalloonsAndBurstsSentries) {
    ChaosMode = 1;
    LaunchBoulder(1, 0, kView + 300.0);
    Boulder& b = Boulders[0];
    b.speedX = 0.0;
    b.fallSpeed = 0.0;
    double sy = b.depth - kView;
    BalloonHands[0].slots[2].active = 1;
    BalloonHands[0].slots[2].popping = 0;
    // The last argument is the index hit: slot 2 of hand 0 for the balloon, entry 5 of SentryTable
    // for the sentry, both boxes centred on the boulder.
    AddHitBox(b.x - 10, b.x + 10, sy - 10, sy + 10, HITBOX_BALLOON, nullptr, 2);
    SentryTable[5].x = b.x;
    SentryTable[5].depth = b.depth;
    AddHitBox(b.x - 10, b.x + 10, sy - 10, sy + 10, HITBOX_SENTRY, nullptr, 5);
    UpdateBoulders(1.0);
    EXPECT_EQ(BalloonHands[0].slots[2].popping, 1);
    EXPECT_EQ(SentryTable[5].depth, -1000.0);
    int bursts = 0;
    for (const EffectBurst& e : EffectBursts) bursts += e.active;
    EXPECT_EQ(bursts, 11);
    ChaosMode = 0;
}

// Launched a row below the last row of lanes, a boulder falls free and meets
// the hit boxes: a platform it comes down on breaks under a heavy blow or
// sends it back up, a Chaos push block is destroyed under it, items in its
// way are swept off, and the stage bottom holds it for the drawing. (In
// Chaos every boulder falls by the hit boxes.)
TEST_F(BouldersArrowsTest, AFreeFallingBoulderBreaksOrBouncesOnPlatformsAndSweepsItems) {
    struct Case {
        const char* what;
        bool chaos;
        int kind, soundClass;
        uint32_t flags;
        double breakTimer;
        double fallSpeed;
        double top;           // of the platform's box, below the boulder's centre
        bool breaks;          // flags broken, break timer 1
        bool destroyed;       // the push block goes
        double speedAfter;    // after the step's own gravity
    } const cases[] = {
        {"full speed breaks a plain platform", false, 17, 1, PlatformPlain, 0.0, 20.0, 20.0, true, false, -5.0 + 0.9},
        {"a blow above 2 breaks a platform of sound class 3", false, 17, 3, PlatformPlain, 0.0, 3.0, 20.0, true, false,
         0.0},
        {"a slower blow bounces back at 38 percent", false, 17, 1, PlatformPlain, 0.0, 10.0, 20.0, false, false,
         -3.8 + 0.9},
        {"a bounce below 1 comes to rest", false, 17, 1, PlatformPlain, 0.0, 2.0, 20.0, false, false, 0.0},
        {"a broken platform whose timer ran out gives way", false, 17, 1, PlatformCrumbles, 0.0, 10.0, 20.0, true,
         false, -2.5 + 0.9},
        {"a platform still crumbling holds", false, 17, 1, PlatformCrumbles, 0.5, 10.0, 20.0, false, false,
         -3.8 + 0.9},
        {"a box 40 px below is not landed on", false, 17, 1, PlatformPlain, 0.0, 10.0, 40.0, false, false, 10.9},
        {"in Chaos a push block is destroyed", true, 100, 1, PlatformCloud, 0.0, 10.0, 20.0, false, true, 10.9},
        {"a cloud outside Chaos is a platform", false, 100, 1, PlatformCloud, 0.0, 10.0, 20.0, false, false,
         -3.8 + 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(1);
        ChaosMode = c.chaos;
        LaunchBoulder(1, 1, kView + 300.0);
        Boulder& b = Boulders[0];
        // One step after launching on row 1 takes the boulder below the last row of lanes, where
        // it falls free; Chaos is not asserted because every boulder there falls by the hit boxes.
        UpdateBoulders(1.0);
        ASSERT_TRUE(c.chaos || b.freeFalling) << "below the last row of lanes";
        b.x = 400.0;
        b.speedX = 0.0;
        // The boulder's centre is at screen y 200 and the box top c.top below it: 20 px is landed
        // on, 40 px is not.
        b.depth = kView + 200.0;
        b.fallSpeed = c.fallSpeed;
        PlatformRecord& p = PlatformTable[0];
        p.kind = c.kind;
        p.soundClass = c.soundClass;
        p.flags = c.flags;
        p.breakTimer = c.breakTimer;
        p.x = 360.0;
        p.width = 80;
        p.solidWidth = 80;
        p.cells = 2;
        p.depth = kView + 200.0 + c.top;
        HitBoxCount = 0;
        AddHitBox(360.0, 440.0, 200.0 + c.top, 200.0 + c.top + 20.0, HITBOX_PLATFORM, &p, 0);
        // Award counter 9 is read before the step; a break or a destroyed push block adds exactly
        // one.
        const uint32_t broken = ProgressBlock.awardCounters[9].count;
        UpdateBoulders(1.0);
        // Worked: a bounce at 38 percent from 10 gives -3.8, plus the step's gravity 0.9 gives
        // -2.9; a miss keeps falling, 10 + 0.9 = 10.9.
        EXPECT_NEAR(b.fallSpeed, c.speedAfter, 1e-9);
        EXPECT_EQ(p.flags == PlatformCrumbles && p.breakTimer == 1.0, c.breaks);
        EXPECT_EQ(p.depth == -600.0 && p.removed == 1, c.destroyed);
        EXPECT_EQ(ProgressBlock.awardCounters[9].count, broken + (c.breaks || c.destroyed ? 1 : 0));
        // Reset so the next case and later tests run outside Chaos.
        ChaosMode = 0;
    }

    // Items in its way are swept off; the stage bottom holds it while it touches.
    Start(1);
    LaunchBoulder(1, 1, kView + 300.0);
    Boulder& b = Boulders[0];
    UpdateBoulders(1.0);
    b.x = 400.0;
    b.speedX = 0.0;
    b.depth = kView + 200.0;
    ItemTable[7].kind = ITEM_FOOD;
    // The food item sits at screen y 210, inside the box added for it below, in the boulder's way.
    ItemTable[7].depth = kView + 210.0;
    HitBoxCount = 0;
    AddHitBox(390.0, 420.0, 195.0, 225.0, HITBOX_ITEM, nullptr, 7);
    // The stage bottom's box starts at screen y 225, touching the boulder where it falls.
    AddHitBox(124.0, 676.0, 225.0, 400.0, HITBOX_STAGE_BOTTOM, nullptr, 0);
    UpdateBoulders(1.0);
    // A swept item is moved to depth -600 and marked done.
    EXPECT_EQ(ItemTable[7].depth, -600.0);
    EXPECT_EQ(ItemTable[7].done, 1);
    EXPECT_EQ(b.onBottom, 1);
    // Removing every box takes the bottom away, so the flag must clear on the next step.
    HitBoxCount = 0;
    UpdateBoulders(1.0);
    EXPECT_EQ(b.onBottom, 0) << "only while it touches";
}

}  // namespace
