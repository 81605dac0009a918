// The Mall's sentries, porters and robots, and the sentries of Chaos runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/bonus/balloons.h"
#include "game/bonus/mall_floors.h"
#include "game/bonus/sentries.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/items/items.h"
#include "game/run/game_frame.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "game/world/platform_update.h"
#include "game/world/world_step.h"
#include "platform/rand15.h"
#include "platform/test/test_speech.h"
#include "tests/spoken_texts.h"

namespace {

// Tests the Mall's sentries, porters and robots, and the sentries of Chaos runs, by setting the
// shared game globals directly and calling each actor's per-step update. Every test starts and
// ends with Reset, so tables, counts and the hero are in a known state and nothing carries over to
// later tests. Actors are placed at depth kView plus a screen y, so their screen y is simply that
// offset. Spoken announcements go to the test speech backend and are read back with
// TakeSpokenTexts. The robot tests use a subclass that builds one robot on floor 95 and can stand
// the hero on any floor.
constexpr double kView = 10000.0;
// Index of the award counter the Chaos balloon test reads to check that a popped balloon is
// counted once.
constexpr int kBalloonsPopped = 27;

class MallActorsTest : public ::testing::Test {
protected:
    // Reset runs before and after each test because every table it clears is global and shared by
    // all tests in the program.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Also called in the middle of tests to start a new scenario from scratch; tests keep no state
    // of their own outside the globals it resets.
    static void Reset() {
        TestSpeech_Reset();
        GameSettings = GameSettingsRecord{};
        SpeechVoice = SpeechVoiceRecord{};
        std::memset(&ProgressBlock, 0, sizeof ProgressBlock);
        std::memset(PlatformTable, 0, sizeof PlatformTable);
        std::memset(ItemTable, 0, sizeof ItemTable);
        std::memset(MallRobots, 0, sizeof MallRobots);
        std::memset(Porters, 0, sizeof Porters);
        ClearSentries();
        ClearPorterCounts();
        StageIndex = kBonusStage;
        DifficultyIndex = BONUS_MALL;
        ChaosMode = 0;
        SelectedStageRun = 0;
        DemoRunActive = GameOverFlag = 0;
        CinematicActive = ScriptedSceneActive = 0;
        GameOverSweep = 0.0;
        SpeedIndex = 4;
        StageScroll = StageScrollRecord{};
        StageScroll.viewDepth = kView;
        // With the level line at 20, the sentry test expects a burst above screen y 50 (line plus
        // 30): y 49 bursts, y 51 does not.
        RisingLevel[0] = RisingLevel[1] = 20.0;
        HeroState = HeroStateRecord{};
        HeroState.health = 30.0;
        HeroScale = 1.0;
        HeroMoveState = 0;
        HeroStanding = 0;
        HeroPlatform = nullptr;
        // Far off the play area, so no actor touches the hero unless a test moves this box.
        HeroHitBox = HitBox{-1000, -1000, -1000, -1000};
        HitBoxCount = 0;
        SolidBoxCount = 0;
        MallFloorCount = 0;
        BalloonCount = 0;
        // A fixed seed, so any random value an update or the layout draws from Rand15 repeats from
        // run to run.
        SeedRand15(9);
    }
    // Announcement tests need the speech backend on and both detail settings set; the last case
    // turns monsters off to see the silence.
    static void StartSpeech() {
        TurnTestSpeechOn();
        GameSettings.speechDetailMonsters = 1;
        GameSettings.speechDetailTraps = 1;
    }
    // A sentry at screen y, standing still unless given a speed.
    static SentryRecord& Sentry(int index, double x, double y, double speed = 0.0) {
        SentryRecord& s = SentryTable[index];
        s = SentryRecord{};
        s.x = x;
        s.depth = kView + y;
        s.speedX = speed;
        s.frameTimer = 2.0;
        s.loop.depth = &s.depth;
        if (SentryCount <= index) SentryCount = index + 1;
        return s;
    }
    // An update takes a sentry out of play by moving its depth to -1000.
    static bool Burst(const SentryRecord& s) { return s.depth == -1000.0; }
};

TEST_F(MallActorsTest, SentriesTurnAtTheMallWalls) {
    struct Case {
        double x, speed, dt, x2, speed2;
    } cases[] = {
        {599.0, 1.0, 1.0, 599.0, -1.0},
        {590.0, 1.0, 1.0, 592.0, 1.0},
        {181.0, -1.0, 1.0, 181.0, 1.0},
        {300.0, -0.75, 2.0, 297.0, -0.75},
    };
    for (const Case& c : cases) {
        // Each case reuses sentry 0, so the table is cleared first.
        Reset();
        SentryRecord& s = Sentry(0, c.x, 300.0, c.speed);
        UpdateSentries(1, 0, c.dt);
        EXPECT_EQ(s.x, c.x2) << c.x;
        EXPECT_EQ(s.speedX, c.speed2) << c.x;
    }
}

// Each kind is updated twice and must be spoken exactly once, so repeated steps do not re-announce
// an actor already heard.
TEST_F(MallActorsTest, SentriesPortersAndRobotsAreAnnouncedOnceInTheBand) {
    StartSpeech();
    Sentry(0, 300.0, 650.0);
    Sentry(1, 300.0, 700.0);
    Sentry(2, 300.0, 600.0);
    UpdateSentries(1, 1, 0.0);
    UpdateSentries(1, 1, 0.0);
    EXPECT_EQ(TakeSpokenTexts(), std::vector<std::string>{"Sentry."});

    // Porters and robots are used from index 1 here: PorterCount 1 covers Porters[1].
    PorterCount = 1;
    Porters[1].x = 300;
    Porters[1].span = 120;
    Porters[1].depth = kView + 650.0;
    UpdatePorters(1.0);
    UpdatePorters(1.0);
    EXPECT_EQ(TakeSpokenTexts(), std::vector<std::string>{"Porter."});

    MallRobots[1].active = 1;
    MallRobots[1].homed = 1;
    MallRobots[1].depth = kView + 650.0;
    UpdateMallRobots(1.0);
    UpdateMallRobots(1.0);
    EXPECT_EQ(TakeSpokenTexts(), std::vector<std::string>{"Robot."});

    // A new sentry placed where the first was announced now stays silent, showing the detail
    // setting is checked on every announcement.
    GameSettings.speechDetailMonsters = 0;
    Sentry(3, 300.0, 650.0);
    UpdateSentries(1, 1, 0.0);
    EXPECT_TRUE(TakeSpokenTexts().empty()) << "monsters are not announced";
}

TEST_F(MallActorsTest, ASentryOnTheHeroIsAHeavyHitAndBursts) {
    HeroState.x = 300.0;
    HeroState.y = 250.0;
    HeroHitBox = HitBox{290.0, 320.0, 290.0, 330.0};
    SentryRecord& s = Sentry(0, 300.0, 300.0);
    // The hero's box overlaps the sentry at screen y 300, so this single step must both hit the
    // hero and burst the sentry.
    UpdateSentries(1, 1, 1.0);
    EXPECT_EQ(HeroState.health, 0.0) << "40 damage against 30 health";
    EXPECT_TRUE(Burst(s));
    EXPECT_EQ(HitBoxKinds[0], HITBOX_SENTRY);
    // HitBoxCount is not cleared between steps, so staying at 1 means the second step listed no
    // box for the burst sentry.
    UpdateSentries(1, 1, 1.0);
    EXPECT_EQ(HitBoxCount, 1) << "a burst sentry is out of play";

    Reset();  // from the stage selection the touch ends the fall outright
    SelectedStageRun = 1;
    HeroHitBox = HitBox{290.0, 320.0, 290.0, 330.0};
    Sentry(0, 300.0, 300.0);
    UpdateSentries(1, 1, 1.0);
    EXPECT_EQ(HeroMoveState, 1);
    EXPECT_TRUE(GameOverFlag);
    EXPECT_EQ(HeroState.health, 30.0);

    Reset();  // Chaos, in the bubble: the hero is spared, the sentry still bursts
    StageIndex = 2;
    ChaosMode = 1;
    HeroState.bubbleTimer = 100.0;
    HeroHitBox = HitBox{290.0, 320.0, 290.0, 330.0};
    SentryRecord& chaos = Sentry(0, 300.0, 300.0);
    UpdateSentries(1, 0, 1.0);
    EXPECT_TRUE(Burst(chaos));
    EXPECT_EQ(HeroState.health, 30.0);
    EXPECT_FALSE(GameOverFlag);
}

// Two sentries one pixel either side of the burst height, checked in the same step.
TEST_F(MallActorsTest, SentriesBurstAtTheLevelLineOrTheCeiling) {
    SentryRecord& high = Sentry(0, 300.0, 49.0);  // above the level line + 30
    SentryRecord& low = Sentry(1, 300.0, 51.0);
    UpdateSentries(1, 1, 1.0);
    EXPECT_TRUE(Burst(high));
    EXPECT_FALSE(Burst(low));

    // In Chaos stage 3 the limit is the ceiling at screen y 0 instead of the level line.
    Reset();
    StageIndex = 3;
    ChaosMode = 1;
    SentryRecord& above = Sentry(0, 300.0, -1.0);
    SentryRecord& below = Sentry(1, 300.0, 1.0);
    UpdateSentries(1, 0, 1.0);
    EXPECT_TRUE(Burst(above));
    EXPECT_FALSE(Burst(below));
}

// Both sentries overlap the same balloon box in one step; the balloon pops and counts once, yet
// both sentries burst.
TEST_F(MallActorsTest, ChaosSentriesSmashWhatTheyFlyInto) {
    StageIndex = 4;
    ChaosMode = 1;
    InitBalloonHand(0, 300.0, 300.0, 90.0, 0);
    AddBalloon(0, 4, 0, 300.0, 300.0);
    BalloonCount = 1;
    AddHitBox(290.0, 310.0, 290.0, 310.0, HITBOX_BALLOON, nullptr, 0);
    SentryRecord& first = Sentry(0, 300.0, 300.0);
    SentryRecord& second = Sentry(1, 300.0, 300.0);
    UpdateSentries(1, 0, 1.0);
    EXPECT_TRUE(BalloonHands[0].slots[0].popping);
    EXPECT_EQ(ProgressBlock.awardCounters[kBalloonsPopped].count, 1u) << "the balloon counts once";
    EXPECT_TRUE(Burst(first));
    EXPECT_TRUE(Burst(second));

    // Three strikes in one step: an item is sent to depth -600 and marked done, the kind-101 block
    // leaves its sentry whole, and the monster loses its flags.
    Reset();
    StageIndex = 4;
    ChaosMode = 1;
    ItemTable[3].depth = kView + 500.0;
    AddHitBox(390.0, 410.0, 490.0, 510.0, HITBOX_ITEM, nullptr, 3);
    PlatformRecord* block = &PlatformTable[0];
    block->kind = 101;
    AddHitBox(480.0, 560.0, 490.0, 510.0, HITBOX_PLATFORM, block, 0);
    PlatformRecord* monster = &PlatformTable[1];
    monster->flags = PlatformMonster;
    AddHitBox(180.0, 200.0, 490.0, 510.0, HITBOX_HAZARD, monster, 0);
    SentryRecord& atItem = Sentry(0, 400.0, 500.0);
    SentryRecord& atBlock = Sentry(1, 520.0, 500.0);
    SentryRecord& atMonster = Sentry(2, 190.0, 500.0);
    UpdateSentries(1, 0, 1.0);
    EXPECT_EQ(ItemTable[3].depth, -600.0);
    EXPECT_TRUE(ItemTable[3].done);
    EXPECT_TRUE(Burst(atItem));
    EXPECT_FALSE(Burst(atBlock)) << "pushable blocks are no strike";
    EXPECT_EQ(monster->flags, 0u);
    EXPECT_TRUE(Burst(atMonster));
}

// Porter at x 300 with span 160, screen y 400; the hero is set low enough to be carried.
TEST_F(MallActorsTest, PortersListBothDoorsAndCentreTheHero) {
    PorterCount = 1;
    PorterRecord& p = Porters[1];
    p.x = 300;
    p.span = 160;
    p.depth = kView + 400.0;
    p.frameTimer = 3.0;
    HeroState.y = 350.0;  // lower than the porter's y - 80
    UpdatePorters(1.0);
    // One porter lists two boxes, its doors, both tagged with the porter's index.
    ASSERT_EQ(HitBoxCount, 2);
    EXPECT_EQ(HitBoxKinds[1], HITBOX_PORTER);
    EXPECT_EQ(HitBoxItemIndex[1], 1);
    EXPECT_EQ(HitBoxes[0].x0, 288.0);
    EXPECT_EQ(HitBoxes[1].x1, 534.0);
    EXPECT_EQ(HitBoxes[1].y0, 413.0);

    struct Case {
        const char* what;
        int active;
        uint8_t busy;
        double heroX, heroY, dt, expected;
    } cases[] = {
        {"left door, 3 px short", 1, 0, 303.0, 350.0, 0.75, 306.0},
        {"left door, a small step", 1, 0, 303.0, 350.0, 0.5, 305.0},
        {"within a pixel: left alone", 1, 0, 306.9, 350.0, 1.0, 306.9},
        {"right door, from the right", 1, 0, 499.0, 350.0, 10.0, 466.0},
        {"between the doors", 1, 0, 400.0, 350.0, 1.0, 400.0},
        {"not taken", 0, 0, 303.0, 350.0, 1.0, 303.0},
        {"busy", 1, 1, 303.0, 350.0, 1.0, 303.0},
        {"hero too high", 1, 0, 303.0, 320.0, 1.0, 303.0},
        {"an index past the porters", 2, 0, 303.0, 350.0, 1.0, 303.0},
    };
    // The porter record is shared by all cases; each case sets ActivePorter, busy and the hero's
    // place before one update.
    for (const Case& c : cases) {
        ActivePorter = c.active;
        p.busy = c.busy;
        HeroState.x = c.heroX;
        HeroState.y = c.heroY;
        HeroState.speedX = 3.0;
        // The left door's centre is 306: dt 0.5 moves 2 px to 305 and dt 0.75 moves 3 px onto 306,
        // so the pull fits 4 px per unit of dt, stopping at the centre.
        UpdatePorters(c.dt);
        EXPECT_DOUBLE_EQ(HeroState.x, c.expected) << c.what;
    }
}

// Fixture for the robot tests, sharing the Mall reset above.
class MallRobotsTest : public MallActorsTest {
protected:
    // A robot of floor 95 at home (x 180), posted at x 300, feet at screen y 400.
    static MallRobotRecord& Robot() {
        MallRobotRecord& r = MallRobots[1];
        r = MallRobotRecord{};
        r.active = 1;
        r.homed = 1;
        r.floor = 95;
        r.x = r.homeX = r.targetX = 180.0;
        r.postX = 300.0;
        r.facing = 4;
        r.depth = kView + 400.0;
        r.frameTimer = 1.0;
        r.eyeTimer = 4.0;
        return r;
    }
    // Kind 125 is the floor-piece kind (the drawing tests build floors from it); its variant
    // carries the floor number the robots compare against.
    static void StandOnFloor(int floor) {
        PlatformTable[0].kind = 125;
        PlatformTable[0].variant = floor;
        HeroPlatform = &PlatformTable[0];
        HeroStanding = 1;
    }
};

TEST_F(MallRobotsTest, ARobotWakesOnlyForAHeroOnItsFloorAndRaisesTheAlarmAtItsPost) {
    MallRobotRecord& r = Robot();
    StandOnFloor(94);
    for (int i = 0; i < 400; i++) UpdateMallRobots(1.0);
    EXPECT_EQ(r.x, 180.0) << "an unvisited floor keeps its robot still";
    EXPECT_FALSE(r.alarm);
    // SolidBoxCount is not cleared in this loop, so 400 steps give 400 boxes; the first, at x0 165
    // and y0 345, is the body of the robot at x 180 with feet at 400.
    EXPECT_EQ(SolidBoxCount, 400) << "its body is listed every step";
    EXPECT_EQ(SolidBoxes[0].x0, 165.0);
    EXPECT_EQ(SolidBoxes[0].y0, 345.0);

    StandOnFloor(95);
    int steps = 0;
    while (!r.alarm && steps < 1000) {
        // Cleared each step here so the box list does not keep growing while waiting for the
        // alarm.
        SolidBoxCount = 0;
        UpdateMallRobots(1.0);
        steps++;
    }
    EXPECT_EQ(r.x, 300.0);
    EXPECT_TRUE(r.lightOn);
    EXPECT_FALSE(r.homed);
    // Under 200 steps to walk 120 px from home to post and raise the alarm.
    EXPECT_LT(steps, 200);

    // The hero falls on past the floor with the alarm up: the robot stays.
    StandOnFloor(96);
    MallFloorCount = 96;
    UpdateMallRobots(1.0);
    EXPECT_EQ(r.targetX, 300.0);
    r.alarm = 0;
    r.lightOn = 0;
    UpdateMallRobots(1.0);
    EXPECT_TRUE(r.homed) << "with the alarm off it goes home";
    EXPECT_EQ(r.targetX, 180.0);
}

// Once the fall has ended and its light is off, a robot at its post goes
// home: it turns round on the spot (frames up to 6 and back down to 3, five
// steps a frame at the homeward pace), faces home, walks there and settles.
TEST_F(MallRobotsTest, ARobotGoingHomeTurnsRoundFirst) {
    MallRobotRecord& r = Robot();
    StandOnFloor(95);
    for (int i = 0; i < 1000 && !r.alarm; i++) UpdateMallRobots(1.0);
    ASSERT_EQ(r.x, 300.0);
    ASSERT_EQ(r.facing, 4) << "it walked right to its post";
    // The game-over flag ends the fall, which is what lets the robot switch its light off and head
    // home.
    GameOverFlag = 1;
    MallFloorCount = 95;
    for (int i = 0; i < 200 && !r.homed; i++) UpdateMallRobots(1.0);
    ASSERT_TRUE(r.homed);
    ASSERT_FALSE(r.lightOn);
    std::vector<int> frames;
    std::vector<int> held;  // steps each frame of the turn was shown
    int steps = 0;
    for (; steps < 200 && r.facing == 4; steps++) {
        UpdateMallRobots(1.0);
        EXPECT_EQ(r.x, 300.0) << "it turns on the spot";
        if (frames.empty() && r.frame < 4) continue;  // the current timer runs out first
        if (frames.empty() || frames.back() != r.frame) {
            frames.push_back(r.frame);
            held.push_back(0);
        }
        held.back()++;
    }
    EXPECT_EQ(r.facing, 3);
    EXPECT_EQ(frames, (std::vector<int>{4, 5, 6, 5, 4, 3}));
    // The first and last frames are left out: the first is entered partway through its count and
    // the loop stops as the last one flips the facing.
    for (size_t i = 1; i + 1 < held.size(); i++) EXPECT_EQ(held[i], 5) << "frame " << frames[i];
    double x = r.x;
    // Walking home to x 180 must only move left and use the walking frames below 4.
    for (int i = 0; i < 400 && r.x != 180.0; i++) {
        UpdateMallRobots(1.0);
        EXPECT_LE(r.x, x);
        EXPECT_LT(r.frame, 4) << "walking";
        x = r.x;
    }
    EXPECT_EQ(r.x, 180.0);
    UpdateMallRobots(1.0);
    EXPECT_EQ(r.turnState, 3) << "settled facing home";
}

TEST_F(MallRobotsTest, TheBeamCatchesOnlyWhileLit) {
    MallRobotRecord& r = Robot();
    r.x = r.targetX = 300.0;
    r.homed = 0;
    r.alarm = 1;
    r.blinkTimer = 50.0;
    StandOnFloor(95);
    // The hero in the beam (x 320..390, y 345..354), clear of the body.
    HeroHitBox = HitBox{350.0, 370.0, 330.0, 350.0};
    r.lightOn = 0;
    UpdateMallRobots(1.0);
    EXPECT_FALSE(GameOverFlag);
    EXPECT_EQ(HeroMoveState, 0);
    r.lightOn = 1;
    UpdateMallRobots(1.0);
    EXPECT_TRUE(GameOverFlag);
    EXPECT_EQ(HeroMoveState, 5);

    // The light toggles every 50 units.
    Reset();
    MallRobotRecord& blinking = Robot();
    blinking.alarm = 1;
    blinking.homed = 0;
    blinking.x = blinking.targetX = 300.0;
    blinking.blinkTimer = 50.0;
    StandOnFloor(95);
    // With the timer at 50 and steps of 1.0, the 49th step leaves the light off and the 50th turns
    // it on.
    for (int i = 0; i < 49; i++) UpdateMallRobots(1.0);
    EXPECT_FALSE(blinking.lightOn);
    UpdateMallRobots(1.0);
    EXPECT_TRUE(blinking.lightOn);
}

TEST_F(MallRobotsTest, TheRisingLevelDestroysARobot) {
    MallRobotRecord& r = Robot();
    // Screen y 101 survives the step; at 99 the robot is removed to depth -1000.
    r.depth = kView + 101.0;
    UpdateMallRobots(1.0);
    EXPECT_EQ(r.depth, kView + 101.0);
    r.depth = kView + 99.0;
    UpdateMallRobots(1.0);
    EXPECT_EQ(r.depth, -1000.0);
}

// The Mall's layout stands each robot at its home with the attached
// objects' starting values: blink timer 50, the -85 counter and a random
// eye, guarding the longer side of its floor's hole.
TEST_F(MallRobotsTest, TheLayoutPlacesRobotsAsAttachedObjects) {
    std::memset(MallFloors, 0, sizeof MallFloors);
    // The test reads every floor the layout gave a robot, so it does not depend on which floors
    // those are.
    LayMallFloors(0);
    int robots = 0;
    bool eyes[6] = {};
    for (int floor = 0; floor < kMallFloorCount; floor++) {
        const MallFloorRecord& f = MallFloors[floor];
        if (f.robot == 0) continue;
        SCOPED_TRACE(floor);
        robots++;
        const MallRobotRecord& r = MallRobots[f.robot];
        EXPECT_TRUE(r.active);
        EXPECT_TRUE(r.homed);
        EXPECT_EQ(r.floor, floor);
        EXPECT_EQ(r.depth, f.depth);
        EXPECT_EQ(r.blinkTimer, 50.0);
        EXPECT_EQ(r.turnGoal, -85);
        ASSERT_GE(r.eyeFrame, 0);
        ASSERT_LE(r.eyeFrame, 5);
        eyes[r.eyeFrame] = true;
        // A first hole starting at slot 6 or later means the longer side is on the left: the robot
        // stands at 180 facing 4 with its post to the right, otherwise at 620 facing 3 with its
        // post to the left.
        const bool left = f.holes[0] >= 6;
        EXPECT_EQ(r.x, left ? 180.0 : 620.0);
        EXPECT_EQ(r.homeX, r.x);
        EXPECT_EQ(r.targetX, r.x);
        EXPECT_EQ(r.facing, left ? 4 : 3) << "it faces the hole";
        EXPECT_EQ(r.postX < r.x, !left);
    }
    EXPECT_GE(robots, 10);
    EXPECT_GE(std::count(std::begin(eyes), std::end(eyes), true), 3) << "the eyes start apart";
}

}  // namespace
