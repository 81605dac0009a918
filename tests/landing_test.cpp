// The platform update: the hero dropped on a platform lands, heals, counts
// towards the bonus and scores by width; the latch and cooldown, the far
// landing, the bonus stages' landings, trap warnings and the hit box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_state.h"
#include "game/bonus/balloons.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/landing.h"
#include "game/hero/score.h"
#include "game/hero/score_multiplier.h"
#include "game/items/items.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "platform/test/test_speech.h"
#include "tests/run_harness.h"

namespace {

// Put stores a platform's depth as kView plus its screen y, and Start sets both the view and the
// wall depth to kView, so depth minus kView is the platform's screen y.
constexpr double kView = 1000.0;
constexpr double kSurface = 400.0;  // screen y of the test platforms

// Fixture: each test starts a harness run with every platform and item moved far out of view at
// depth -600 and the hero in the air at health 20, falling at 2, so a drop onto a placed platform
// can land. Speech is switched off afterwards because the trap test turns it on.
class LandingTest : public ::testing::Test {
protected:
    void SetUp() override { Start(1, 1); }
    void TearDown() override {
        GameSettings.speechOn = 0;
        TestSpeech_Reset();
    }
    // A running stage with an empty table and the hero in the air.
    static void Start(int difficulty, int stage) {
        HarnessRunSetup setup;
        setup.difficulty = difficulty;
        setup.stage = stage;
        HarnessStartRun(setup);
        // The second pass moves every cleared slot to depth -600 (screen y -1600), so
        // UpdatePlatforms only meets the platforms a test places with Put.
        for (PlatformRecord& p : PlatformTable) p = PlatformRecord{};
        for (PlatformRecord& p : PlatformTable) p.depth = -600.0;
        ParkAllItems(-600.0);
        StageScroll.viewDepth = kView;
        StageScroll.wallDepth = kView;
        HeroState.health = 20.0;
        HeroState.fallSpeed = 2.0;
        HeroStanding = 0;
        GameScore = 0.0;
        ResetLanding();
    }
    // cells is width / 40, so an 80 px platform has 2 cells, the count the landed-cells statistic
    // records.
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
        return &p;
    }
    // The hero's feet 3 px into the platform's surface, over its middle.
    static void DropOn(const PlatformRecord* p) {
        // With kSurface 400 the hero's y is 318; a landing snaps it to 315, since the feet lie 85
        // px below y.
        HeroState.x = p->x + p->width / 2 - 22;
        HeroState.y = p->depth - kView - 85.0 + 3.0;
        HeroState.fallSpeed = 2.0;
    }
    // One platform walk of the world step.
    static bool Walk(bool wasStanding) {
        // WasStanding tells UpdatePlatforms whether the hero stood on the previous step; passing
        // true continues a stand, passing false makes the step a new drop.
        WasStanding = wasStanding;
        UpdatePlatforms(1.0);
        return HeroStanding;
    }
    // The statistics row of the current difficulty for a given stage.
    static const StageStatisticsRecord& Stats(int stage) { return ProgressBlock.stageStatistics[DifficultyIndex][stage]; }
};

// A first landing snaps the feet to the surface, heals 1 (20 to 21), pays 40 for 80 px on stage 1,
// marks the platform landed, and counts in the awards and stage statistics.
TEST_F(LandingTest, ADroppedHeroLandsHealsAndScoresOnce) {
    PlatformRecord* p = Put(0, 300, 80, 1, 1, PlatformPlain);
    DropOn(p);
    ASSERT_TRUE(Walk(false));
    EXPECT_EQ(HeroState.y, kSurface - 85.0) << "feet on the surface";
    EXPECT_EQ(HeroPlatform, p);
    EXPECT_EQ(HeroState.health, 21.0);
    EXPECT_EQ(GameScore, 40.0) << "80 px on stage 1: 20 x 2";
    EXPECT_EQ(p->landed, 1);
    // The Mall and Game tests set work2 back to 0 and clear landed before landing on the same slot
    // again.
    EXPECT_EQ(p->work2, 10.0);
    EXPECT_EQ(HeroLandingCounter, 5);
    EXPECT_EQ(ProgressBlock.awardCounters[15].count, 1u);
    EXPECT_EQ(Stats(1).closing[kStatLandings], 1u);
    EXPECT_EQ(Stats(1).closing[kStatLandedCells], 2u);
    EXPECT_EQ(Stats(1).pairs[kStatPlainSeenPair][1], 1u);
    EXPECT_EQ(Stats(1).groupA[kStatLandingPoints], 40u);

    // Standing for many steps pays, heals and counts only once.
    for (int i = 0; i < 5; i++) ASSERT_TRUE(Walk(true));
    EXPECT_EQ(HeroState.health, 21.0);
    EXPECT_EQ(GameScore, 40.0);
    EXPECT_EQ(Stats(1).closing[kStatLandings], 1u);

    // Off and back within the cooldown: no landing.
    HeroState.y -= 30.0;
    EXPECT_FALSE(Walk(true));
    DropOn(p);
    // Dropped straight back: the cooldown still holds, so there is no landing.
    EXPECT_FALSE(Walk(false));
    HeroState.y -= 30.0;
    // Five steps in the air let the cooldown run out before the next drop.
    for (int i = 0; i < 5; i++) Walk(false);
    DropOn(p);
    EXPECT_TRUE(Walk(false)) << "once the cooldown has run out";
    EXPECT_EQ(HeroState.health, 21.0) << "a second landing on the same platform does not heal";
    EXPECT_EQ(GameScore, 40.0);

    // Rising, or beside the contact band: no contact.
    Put(1, 500, 80, 1, 1, PlatformPlain);
    DropOn(&PlatformTable[1]);
    // Negative fallSpeed means rising; DropOn's fall speed of 2 is what lets the other drops make
    // contact.
    HeroState.fallSpeed = -1.0;
    EXPECT_FALSE(Walk(false));
    DropOn(&PlatformTable[1]);
    // At x 565 there is no contact and at 564 there is, so the band's right end is exclusive.
    HeroState.x = 500 + 81 - 4 - 12;  // the right end of the band itself
    EXPECT_FALSE(Walk(false));
    HeroState.x -= 1.0;
    EXPECT_TRUE(Walk(false));
}

// A landing counts towards the bonus only when the heal leaves health at 30, the meter is not
// blinking, the level is not 20 and no demo run is active; 29 heals to 30 and counts, 28 heals
// only to 29.
TEST_F(LandingTest, SafeLandingsAtFullHealthCountTowardsTheBonus) {
    struct Case {
        const char* what;
        double health;
        int bonus;
        double blink;
        bool demo;
        double healthAfter;
        int counted;
    } cases[] = {
        {"29 heals to full and counts", 29.0, 0, 0, false, 30.0, 1},
        {"28 heals to 29, no count", 28.0, 0, 0, false, 29.0, 0},
        {"full health counts", 30.0, 0, 0, false, 30.0, 1},
        {"not while the meter blinks", 30.0, 0, 3.0, false, 30.0, 0},
        {"not at level 20", 30.0, 20, 0, false, 30.0, 0},
        {"not in a demo run", 30.0, 0, 0, true, 30.0, 0},
    };
    for (const Case& c : cases) {
        Start(1, 1);
        DemoRunActive = c.demo;
        HeroState.health = c.health;
        BonusLevel = c.bonus;
        BonusBlink = c.blink;
        BonusLandings = 0;
        DropOn(Put(0, 300, 80, 1, 1, PlatformPlain));
        ASSERT_TRUE(Walk(false)) << c.what;
        EXPECT_EQ(HeroState.health, c.healthAfter) << c.what;
        EXPECT_EQ(BonusLandings, c.counted) << c.what;
        DemoRunActive = 0;
    }

    // Level 3 needs six: the sixth starts the rise.
    Start(1, 1);
    HeroState.health = 30.0;
    BonusLevel = 3;
    BonusLandings = 0;
    BonusBlink = 0.0;
    // Six 40 px platforms 60 px apart; each is moved away and HeroStanding cleared after its
    // landing, so the next drop is a fresh landing. The blink stays 0 through five landings and is
    // 6 after the sixth.
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(BonusBlink, 0.0) << i;
        DropOn(Put(i, 200 + 60 * i, 40, 10, 1, PlatformPlain));
        ASSERT_TRUE(Walk(false)) << i;
        PlatformTable[i].depth = -600.0;
        HeroStanding = 0;
    }
    EXPECT_EQ(BonusLandings, 6);
    EXPECT_EQ(BonusBlink, 6.0);
}

// The rows give the width points and their changes: 40 px on stage 5 pays 45 and 1.5 times that
// (67.5) when it moves sideways; frozen Hell cuts 210 to 140; Hell's floor pays 0; the first-flag
// platform pays 666 only once FirstLandingScored is set.
TEST_F(LandingTest, LandingPointsByWidthStageAndFeature) {
    struct Case {
        const char* what;
        int width, kind, stage;
        uint32_t flags;
        bool frozen, firstScored;
        double points;
    } cases[] = {
        {"40 px on stage 5", 40, 10, 5, PlatformPlain, false, true, 45},
        {"40 px mover on stage 5", 40, 10, 5, PlatformMovesSideways, false, true, 67.5},
        {"40 px on stage 2", 40, 10, 2, PlatformPlain, false, true, 120},
        {"80 px on stage 0", 80, 1, 0, PlatformPlain, false, true, 20},
        {"120 px on stage 3", 120, 15, 3, PlatformPlain, false, true, 60},
        {"160 px on stage 4", 160, 7, 4, PlatformPlain, false, true, 50},
        {"a gate start on stage 5", 80, 72, 5, PlatformGateStart, false, true, 180},
        {"an up-down mover in Hell", 80, 81, 6, PlatformMovesUpDown, false, true, 210},
        {"the same frozen", 80, 81, 6, PlatformMovesUpDown, true, true, 140},
        {"Hell's floor pays nothing", 80, 81, 6, PlatformFloor, false, true, 0},
        {"the 666 platform after a scored landing", 80, 1, 1, PlatformFirst, false, true, 666},
        {"the 666 platform before any", 80, 1, 1, PlatformFirst, false, false, 0},
    };
    for (const Case& c : cases) {
        Start(1, c.stage);
        FrozenState = c.frozen;
        FirstLandingScored = c.firstScored;
        DropOn(Put(0, 300, c.width, c.kind, c.stage, c.flags));
        ASSERT_TRUE(Walk(false)) << c.what;
        EXPECT_DOUBLE_EQ(GameScore, c.points) << c.what;
        FrozenState = 0;
    }
    // A landing that pays by width opens the 666 platform.
    Start(1, 1);
    DropOn(Put(0, 300, 80, 1, 1, PlatformPlain));
    Walk(false);
    EXPECT_EQ(FirstLandingScored, 1);
}

// Slot 0 comes first in the walk and takes the landing; slot 1 overlaps the hero too and is only
// marked touched, so the 40 points are paid once.
TEST_F(LandingTest, OnlyTheFirstPlatformOfAStepTakesTheLanding) {
    PlatformRecord* a = Put(0, 300, 80, 1, 1, PlatformPlain);
    Put(1, 310, 80, 1, 1, PlatformPlain);
    DropOn(a);
    ASSERT_TRUE(Walk(false));
    EXPECT_EQ(HeroPlatform, a);
    EXPECT_EQ(PlatformTable[1].landed, 0);
    EXPECT_EQ(PlatformTable[1].heroOn, 1) << "the other is touched all the same";
    EXPECT_EQ(GameScore, 40.0);
}

// A surface at screen y 650 lies below the view: the hero does not stand, the platform goes to
// depth -100 and is removed, and nothing is paid. A floor platform at the same place keeps the
// hero.
TEST_F(LandingTest, ALandingFarBelowTheViewDropsThePlatform) {
    PlatformRecord* p = Put(0, 300, 80, 1, 1, PlatformPlain, 650.0);
    DropOn(p);
    EXPECT_FALSE(Walk(false));
    EXPECT_EQ(p->depth, -100.0);
    EXPECT_EQ(p->removed, 1);
    EXPECT_EQ(GameScore, 0.0);
    // A floor platform stays.
    p = Put(1, 300, 80, 1, 1, PlatformFloor, 650.0);
    DropOn(p);
    EXPECT_TRUE(Walk(false));
}

// In the Mall (difficulty 0, stage 7) a kind 32 door platform carries its floor number in
// soundClass. Each case leaves MallFloorCount at the door's floor, lower or not, but only a floor
// above the one reached pays: 151 to 152 pays 251.
TEST_F(LandingTest, MallDoorsPayForNewFloorsOnly) {
    Start(0, 7);
    struct Case {
        int reached, door;
        double points;
        int reachedAfter;
    } cases[] = {{151, 150, 0, 150}, {151, 152, 251, 152}, {10, 10, 0, 10}};
    for (const Case& c : cases) {
        GameScore = 0.0;
        MallFloorCount = c.reached;
        PlatformRecord* p = Put(0, 300, 80, 32, 7, PlatformDoor);
        p->baseLevel = 24.0;
        p->soundClass = c.door;
        DropOn(p);
        ASSERT_TRUE(Walk(false));
        EXPECT_EQ(GameScore, c.points) << c.door;
        EXPECT_EQ(MallFloorCount, c.reachedAfter) << c.door;
        // Clearing the stand, work2 and landed lets the same slot take a fresh landing in the next
        // case.
        HeroStanding = 0;
        p->work2 = 0.0;
        p->landed = 0;
    }
    // A plain Mall floor pays nothing.
    GameScore = 0.0;
    DropOn(Put(0, 300, 80, 32, 7, PlatformPlain));
    PlatformTable[0].baseLevel = 24.0;
    ASSERT_TRUE(Walk(false));
    EXPECT_EQ(GameScore, 0.0);
}

// The Game pays 250 for a runner or a grabber and 100 for a player, at every
// tackle: a landing on a piece throws the hero up instead of standing him on
// it, the piece changes its role, and no platform landing is counted there.
// Heaven's clouds pay 1000 for the first landing.
TEST_F(LandingTest, TheGameAndHeavenPayTheirOwnLandingPoints) {
    struct Case {
        const char* what;
        int difficulty, kind, variant;
        uint32_t flags;
        int home;
        double points[2];  // the first landing and the next
        bool stands;
        double fallSpeed;  // after the first landing (tackles)
        int kindAfter;
        int homeAfter;     // after the first landing
    } const cases[] = {
        {"the Game: a runner, then a player", 1, 94, 1, PlatformActor, 0, {250, 100}, false, -6, 95, 1},
        {"the Game: a grabber with the ball, then a runner", 1, 96, 2, PlatformActor, 2, {250, 250}, false, -7, 94, 1},
        {"the Game: a player", 1, 95, 0, PlatformActor, 1, {100, 100}, false, -8, 95, 1},
        {"Heaven: a cloud", 3, 101, 0, PlatformCloud, 0, {1000, 0}, true, 0, 101, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.difficulty, 7);
        BalloonCount = c.home;
        // The expected points are scaled by the multiplier the run started with, read after Start.
        const double factor = ScoreMultiplier;
        PlatformRecord* p = Put(0, 300, 80, c.kind, 7, c.flags);
        p->variant = c.variant;
        // Two landings on the same piece: the first pays, changes the piece's kind and sets the
        // home score; the second pays by the new kind, so a runner turned player pays 100 and a
        // grabber turned runner pays 250.
        for (int landing = 0; landing < 2; landing++) {
            GameScore = 0.0;
            HeroStanding = 0;
            p->work2 = 0.0;
            DropOn(p);
            EXPECT_EQ(Walk(false), c.stands) << landing;
            EXPECT_DOUBLE_EQ(GameScore, c.points[landing] * factor) << landing;
            if (landing > 0) continue;
            if (!c.stands) {
                EXPECT_EQ(HeroState.fallSpeed, c.fallSpeed);
            }
            EXPECT_EQ(p->kind, c.kindAfter);
            EXPECT_EQ(BalloonCount, c.homeAfter) << "the home score";
        }
        // The same award counter as in the first test: the Game's tackles add no landing to it,
        // while Heaven's two landings on one cloud add one.
        EXPECT_EQ(ProgressBlock.awardCounters[15].count, c.difficulty == 1 ? 0u : 1u) << "platform landings";
    }
}

// In Void the landings climb a table of points; the first landing that pays
// 5000 or more, with Void open and its last stage reached, opens the endless
// Void and says so in two tickets.
TEST_F(LandingTest, AVoidLandingWorthFiveThousandOpensTheEndlessVoid) {
    // VoidLandingCount is set to the landings before this one, capped at 24, the end of the table,
    // where a landing pays 50000. Very high contrast with the scene at half brightness halves 5000
    // to 2500, which then opens nothing.
    struct Case {
        const char* what;
        int landings;   // landings before this one
        bool veryHigh;  // very high contrast, the scene at half brightness
        double points;
        bool opens;
    } const cases[] = {
        {"the 17th landing pays 2500", 16, false, 2500, false},
        {"the 18th pays 5000", 17, false, 5000, true},
        {"the 18th at half brightness pays half", 17, true, 2500, false},
        {"past the end of the table", 30, false, 50000, true},
    };
    const int kEndless = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(2, 7);
        ScoreMultiplier = 1.0;
        // The conditions for opening: the Void's marker holds its open value and the last stage
        // reached is 8. Opening sets marker kEndless, raises that stage count to 9 and queues
        // tickets 106 and 112.
        ProgressBlock.unlockMarkers[1] = UnlockMarkerOpenValues[1];
        ProgressBlock.stageMaxByDifficulty[2] = 8;
        TicketQueue.count = 0;
        TicketSessionMasks = {};
        GameSettings.contrastMode = c.veryHigh ? 2 : 0;
        SceneBrightness = 0.5;
        VoidLandingCount = c.landings > 24 ? 24 : c.landings;
        GameScore = 0.0;
        DropOn(Put(0, 300, 80, 30, 7, PlatformPlain));
        ASSERT_TRUE(Walk(false));
        EXPECT_DOUBLE_EQ(GameScore, c.points);
        EXPECT_EQ(ProgressBlock.unlockMarkers[kEndless] == UnlockMarkerOpenValues[kEndless], c.opens);
        EXPECT_EQ(ProgressBlock.stageMaxByDifficulty[2], c.opens ? 9 : 8);
        ASSERT_EQ(TicketQueue.count, c.opens ? 2 : 0);
        if (c.opens) {
            EXPECT_EQ(TicketQueue.entries[0].id, 106);
            EXPECT_EQ(TicketQueue.entries[1].id, 112);
        }
        GameSettings.contrastMode = 0;
    }
    // Once open, it opens nothing again.
    TicketQueue.count = 0;
    TicketSessionMasks = {};
    HeroStanding = 0;
    DropOn(Put(1, 500, 80, 30, 7, PlatformPlain));
    ASSERT_TRUE(Walk(false));
    EXPECT_EQ(TicketQueue.count, 0);
    // Cleared so the opened markers do not reach later tests.
    ProgressBlock = ProgressBlockRecord{};
}

// With trap detail on, a platform whose surface lies at screen y 600 or 700 says nothing; one at
// 650 names its sideways motion, belt, spikes and laser in that order, is marked announced, and
// stays silent afterwards.
TEST_F(LandingTest, TrapsAreAnnouncedOnceBetween600And700) {
    GameSettings.speechOn = 1;
    GameSettings.speechVolume = 3;
    GameSettings.speechPitchLevel = 2;
    GameSettings.speechRateLevel = 2;
    GameSettings.speechDetailTraps = 1;
    InitSpeech();
    ApplySpeechSettings();
    TestSpeech_ClearRecord();
    // Returns the spoken texts and clears the record, so each check sees only the last walk.
    auto spoken = [] {
        std::vector<std::string> texts;
        for (const TestSpokenText& t : TestSpeech_Spoken()) texts.push_back(t.text);
        TestSpeech_ClearRecord();
        return texts;
    };
    // Hero at y 100, well above every platform here, so no walk lands and only the announcement
    // runs.
    HeroState.y = 100.0;
    uint32_t traps = PlatformBelt | PlatformSpikes | PlatformLaser | PlatformMovesSideways;
    for (double y : {600.0, 700.0}) {
        Put(0, 300, 80, 1, 1, traps, y);
        Walk(false);
        EXPECT_TRUE(spoken().empty()) << y;
        EXPECT_EQ(PlatformTable[0].announced, 0) << y;
    }
    PlatformRecord* p = Put(0, 300, 80, 1, 1, traps, 650.0);
    p->direction = 2;
    p->variant = 1;
    Walk(false);
    EXPECT_EQ(spoken(), (std::vector<std::string>{"horizontal", "belt right", "spikes", "laser right"}));
    EXPECT_EQ(p->announced, 1);
    Walk(false);
    EXPECT_TRUE(spoken().empty()) << "never again";
}

TEST_F(LandingTest, HitBoxOfTheKindEachStep) {
    PlatformRecord* p = Put(0, 300.7, 80, 1, 1, PlatformPlain, 400.4);
    HeroState.y = 0.0;
    Walk(false);
    EXPECT_EQ(HitBoxCount, 1);
    EXPECT_EQ(HitBoxKinds[0], HITBOX_PLATFORM);
    EXPECT_EQ(HitBoxOwnerPlatform[0], p);
    // Kind 1 is 81 wide, 27 high, standing 7 px into its picture.
    EXPECT_EQ(HitBoxes[0].x0, 300);
    EXPECT_EQ(HitBoxes[0].x1, 381);
    EXPECT_EQ(HitBoxes[0].y0, 400);
    EXPECT_EQ(HitBoxes[0].y1, 420);
    EXPECT_EQ(p->hitBottom, 420);
    EXPECT_EQ(p->solidWidth, 81);
    EXPECT_DOUBLE_EQ(p->work0, kView + 400.4 - 7.0);

    // A breaking platform leaves play when its time runs out.
    p->breakTimer = 1.5;
    Walk(false);
    EXPECT_EQ(p->removed, 0);
    Walk(false);
    EXPECT_EQ(p->removed, 1);
    EXPECT_EQ(p->depth, -500.0);
}

}  // namespace
