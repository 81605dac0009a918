// The hero's steering by every control scheme, driven by scripted input in
// a headless run, and the hero's own physics: the frozen slide, the fall by
// stage kind and the side limits.
#include <gtest/gtest.h>

#include <vector>

#include "framework/input.h"
#include "framework/options.h"
#include "frontend/front_end_state.h"
#include "game/bonus/balloons.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "game/run/run_controls.h"
#include "game/world/platform_record.h"
#include "platform/test/test_input.h"
#include "game/run/pointer_panel.h"
#include "tests/run_harness.h"

namespace {

constexpr double kStepMs = 17.0;  // one whole step a frame at 100 percent

// One frame of the script: the keys held (virtual-key codes), a switch press
// arriving as a pointer button event, and the pointer's position.
struct Beat {
    std::vector<int32_t> keys;
    bool buttonPress = false;
    int pointerX = -1;  // client x; -1 leaves the pointer where it is
};

class SteeringTest : public ::testing::Test {
protected:
    void Start(int scheme) {
        TestInput_Reset();
        HarnessRunSetup setup;
        setup.controlScheme = scheme;
        HarnessStartRun(setup);
        // The pointer scheme's run starts paused until the player clicks.
        PausedFlag = 0;
        held.clear();
    }
    // Runs one step with the beat's input and returns the hero's x speed.
    double Play(const Beat& beat) {
        for (int32_t key : held) TestInput_SetKeyDown(key, false);
        for (int32_t key : beat.keys) TestInput_SetKeyDown(key, true);
        held = beat.keys;
        if (beat.pointerX >= 0) {
            SysEvent move{};
            move.type = SYS_EVENT_POINTER_MOVE;
            move.x = beat.pointerX;
            move.y = 300;
            TestInput_QueueEvent(move);
        }
        if (beat.buttonPress) {
            SysEvent down{};
            down.type = SYS_EVENT_BUTTON_DOWN;
            down.button = SYS_BUTTON_LEFT;
            TestInput_QueueEvent(down);
        }
        EXPECT_TRUE(HarnessFrame(kStepMs));
        return HeroState.speedX;
    }
    void TearDown() override {
        for (int32_t key : held) TestInput_SetKeyDown(key, false);
        TestInput_Reset();
    }
    std::vector<int32_t> held;
};

const Beat kNothing{};
const Beat kLeft{{VK_LEFT}};
const Beat kRight{{VK_RIGHT}};
const Beat kSwitch{{VK_SPACE}};

// The frame clock splits 17 ms into whole and partial steps, so the run's
// speeds are checked by direction; the exact increments are checked on the
// physics below.
int Sign(double v) { return (v > 0.0) - (v < 0.0); }

TEST_F(SteeringTest, KeysAccelerateToTheTopSpeedAndDecayWhenLetGo) {
    Start(1);
    double x0 = HeroState.x;
    uint32_t keyInputs = InputUseCounters.keyInputs;
    EXPECT_EQ(Sign(Play(kLeft)), -1);
    EXPECT_EQ(HeroFacing, -1);
    EXPECT_EQ(HeroStartPose, 4) << "moving off from rest";
    for (int i = 0; i < 20; i++) Play(kLeft);
    // The test comes before the change: the speed ends at most one step past 4.8.
    EXPECT_LE(HeroState.speedX, -4.8);
    EXPECT_GT(HeroState.speedX, -5.2 - 1e-9);
    EXPECT_LT(HeroState.x, x0 - 40.0);
    EXPECT_GE(InputUseCounters.keyInputs - keyInputs, 21u) << "each step's key counts";

    // Let go: the speed decays to rest and the pose with it.
    double before = HeroState.speedX;
    for (int i = 0; i < 20 && HeroState.speedX != 0.0; i++) {
        Play(kNothing);
        EXPECT_GT(HeroState.speedX, before);
        before = HeroState.speedX;
    }
    EXPECT_EQ(HeroState.speedX, 0.0);
    EXPECT_EQ(HeroStartPose, 0);

    Start(1);
    EXPECT_EQ(Sign(Play(Beat{{VK_LEFT, VK_RIGHT}})), -1) << "both held: left wins";
    Start(1);
    EXPECT_EQ(Sign(Play(Beat{{'D'}})), 1) << "the letter keys steer too";
}

TEST_F(SteeringTest, TheJoystickSteersLikeTheKeys) {
    Start(1);
    SetFrameworkOptionValue(OPT_JOYSTICK, 2);
    TestInput_PlugJoystick(0, {0, 65535, 0, 65535});
    InitJoysticks();
    TestInput_SetJoystickPosition(0, 0, 32767, 0);
    EXPECT_EQ(Sign(Play(kNothing)), -1) << "pushed left";
    TestInput_SetJoystickPosition(0, 65535, 32767, 0);
    Play(kNothing);
    EXPECT_EQ(Sign(Play(kNothing)), 1) << "pushed right";
    TestInput_SetJoystickPosition(0, 32767, 32767, 0);
    for (int i = 0; i < 10; i++) Play(kNothing);
    EXPECT_EQ(HeroState.speedX, 0.0) << "centred: no direction";
    TestInput_UnplugJoystick(0);
    SetFrameworkOptionValue(OPT_JOYSTICK, 0);
}

TEST_F(SteeringTest, ReducedKeyModesHonourTheirLatches) {
    struct Case {
        int scheme;
        bool leftLatched, rightLatched;
        Beat beat;
        int direction;
    } cases[] = {
        {1, false, true, kRight, 1},   // the keys scheme has no latch
        {4, false, true, kRight, 0},   // a latched right key does not steer
        {4, false, false, kRight, 1},
        {4, true, false, kLeft, -1},   // the left key is free in the full mode
        {5, false, true, kRight, 0},
        {5, true, false, kLeft, -1},
        {6, true, false, kLeft, 0},    // two keys: the left key is latched too
        {6, false, false, kLeft, -1},
    };
    for (const Case& c : cases) {
        Start(c.scheme);
        RunKeyLatches.left = c.leftLatched;
        RunKeyLatches.right = c.rightLatched;
        EXPECT_EQ(Sign(Play(c.beat)), c.direction) << "scheme " << c.scheme;
    }
}

TEST_F(SteeringTest, PointerSteersTowardsThePointerOutsideTheHeroBand) {
    Start(2);
    Play(Beat{{}, false, 0});
    // The pointer's canvas x, whatever the window's scale.
    ASSERT_LT(InputEvent.x, HeroState.x);
    EXPECT_EQ(Sign(HeroState.speedX), -1);

    struct Case {
        double offset;  // pointer x minus hero x
        int direction;
    } cases[] = {{-1, -1}, {0, 0}, {20, 0}, {40, 0}, {41, 1}, {300, 1}};
    for (const Case& c : cases) {
        Start(2);
        InputEvent.x = static_cast<int32_t>(HeroState.x + c.offset);
        EXPECT_EQ(Sign(Play(kNothing)), c.direction) << "offset " << c.offset;
    }
}

TEST_F(SteeringTest, ThePointerLightGlowsAndTrailsThePointer) {
    Start(2);
    const int32_t frameBefore = PointerSchemeState.frame;
    auto same = [](const PointerTrailPoint& a, const PointerTrailPoint& b) { return a.x == b.x && a.y == b.y; };
    // Held still, the pointer fills the trail with its place.
    Play(Beat{{}, false, 100});
    for (int i = 0; i < 6; i++) Play(kNothing);
    const PointerTrailPoint rest{InputEvent.x, InputEvent.y};
    for (const PointerTrailPoint& p : PointerLightTrail) EXPECT_TRUE(same(p, rest)) << p.x << ", " << p.y;
    // Moved on, the newest place follows it while the oldest lags behind.
    Play(Beat{{}, false, 300});
    Play(kNothing);
    const PointerTrailPoint moved{InputEvent.x, InputEvent.y};
    ASSERT_FALSE(same(moved, rest));
    EXPECT_TRUE(same(PointerLightTrail[PointerSchemeState.trail], moved));
    EXPECT_TRUE(same(PointerLightTrail[(PointerSchemeState.trail + 1) % kPointerTrailLength], rest));
    EXPECT_NE(PointerSchemeState.frame, frameBefore) << "a glow frame every 6 units";
}

TEST_F(SteeringTest, SwitchCycleTurnsRightStopLeftStop) {
    Start(7);
    EXPECT_EQ(Play(kNothing), 0.0);
    EXPECT_EQ(Sign(Play(kSwitch)), 1) << "first press: right";
    EXPECT_EQ(HeroFacing, 1);
    double speed = HeroState.speedX;
    EXPECT_GT(Play(kSwitch), speed) << "held: the latch keeps the state";
    Play(kNothing);
    EXPECT_EQ(SwitchDirectionState, 1);
    Play(kSwitch);
    EXPECT_EQ(SwitchDirectionState, 2) << "second press: no direction";
    for (int i = 0; i < 8; i++) Play(kNothing);
    EXPECT_EQ(HeroState.speedX, 0.0);
    Play(kSwitch);
    EXPECT_EQ(SwitchDirectionState, 3);
    EXPECT_EQ(Sign(Play(kNothing)), -1) << "third press: left";
    Play(kSwitch);
    EXPECT_EQ(SwitchDirectionState, 0);

    // A press that arrives as a pointer button counts like the switch.
    Start(7);
    Play(Beat{{}, true});
    EXPECT_EQ(SwitchDirectionState, 1);
}

TEST_F(SteeringTest, SwitchToggleRunsOneWayUntilTheNextPress) {
    Start(8);
    EXPECT_EQ(Play(kNothing), 0.0);
    Play(kSwitch);
    EXPECT_EQ(SwitchDirectionState, 1);
    for (int i = 0; i < 4; i++) Play(kNothing);
    EXPECT_GT(HeroState.speedX, 1.5) << "keeps running right while the switch is up";
    Play(kSwitch);
    EXPECT_EQ(SwitchDirectionState, -1);
    EXPECT_EQ(HeroFacing, -1);
    Play(kNothing);
    Play(Beat{{}, true});
    EXPECT_EQ(SwitchDirectionState, 1) << "a button press toggles too";
}

TEST_F(SteeringTest, SwitchHoldRunsWhileUpAndStopsWhileHeld) {
    Start(9);
    EXPECT_EQ(Play(kNothing), 0.0) << "no direction before the first press";
    double pressed = Play(kSwitch);
    EXPECT_EQ(Sign(pressed), 1) << "the press gives the new direction at once";
    EXPECT_LT(Play(kSwitch), pressed) << "held after that: no direction, the speed decays";
    double held = HeroState.speedX;
    EXPECT_GT(Play(kNothing), held) << "let go: runs on";
    Play(kNothing);
    Play(kSwitch);
    EXPECT_EQ(SwitchDirectionState, -1);
    EXPECT_EQ(HeroFacing, -1);
}

// The hero's physics, called as the game step calls them.
class HeroPhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        HarnessStartRun(HarnessRunSetup{});
        HeroState.x = 378.0;
        HeroState.y = 300.0;
        HeroStanding = 0;
        HeroPlatform = nullptr;
        BalloonCount = 0;
    }
    void TearDown() override {
        ChaosMode = 0;
        FrozenState = 0;
        BalloonCount = 0;
        HeroScale = 1.0;
        StageIndex = 0;
    }
};

TEST_F(HeroPhysicsTest, FrozenGroundSlidesWithoutTheSnap) {
    FrozenState = 1;
    HeroStanding = 1;
    HeroState.speedX = 0.3;  // below 0.4: snapped to 0 on solid ground
    UpdateHeroMovement(1.0);
    EXPECT_NEAR(HeroState.speedX, 0.3 - (0.4 - 0.39), 1e-12) << "easy: the decay loses 0.39";
    // The slide ends where the speed would cross zero.
    HeroState.speedX = 0.005;
    UpdateHeroMovement(1.0);
    EXPECT_EQ(HeroState.speedX, 0.0);
    // Steering on ice picks up speed slowly.
    TestInput_SetKeyDown(VK_RIGHT, true);
    UpdateHeroMovement(1.0);
    TestInput_SetKeyDown(VK_RIGHT, false);
    EXPECT_NEAR(HeroState.speedX, 0.4 - 0.24, 1e-12);

    FrozenState = 0;
    HeroState.speedX = 0.3;
    UpdateHeroMovement(1.0);
    EXPECT_EQ(HeroState.speedX, 0.0) << "solid ground snaps small speeds to rest";
}

TEST_F(HeroPhysicsTest, FallSpeedLimitsByStageKind) {
    struct Case {
        const char* what;
        int stage, difficulty, chaos, balloons;
        double bubble, scale, limit;
    } cases[] = {
        {"regular", 0, 1, 0, 0, 0, 1.0, 6.4},
        {"in the bubble", 0, 1, 0, 0, 500, 1.0, 1.6},
        {"Void", 7, 2, 0, 0, 0, 1.0, 6.4},
        {"Heaven, three balloons", 7, 3, 0, 3, 0, 1.0, 7.0 - 1.8},
        {"the Game", 7, 1, 0, 0, 0, 1.0, 3.2},
        {"Chaos, two balloons", 0, 1, 1, 2, 0, 1.0, 6.4 - 2.4},
        {"Chaos, small hero", 0, 1, 1, 2, 0, 0.5, 6.4 - 4.0},
        {"Chaos, many balloons", 0, 1, 1, 9, 0, 1.0, 0.3},
    };
    for (const Case& c : cases) {
        StageIndex = c.stage;
        DifficultyIndex = c.difficulty;
        ChaosMode = c.chaos;
        BalloonCount = c.balloons;
        HeroScale = c.scale;
        HeroState.bubbleTimer = c.bubble;
        HeroState.fallSpeed = 0.0;
        double fastest = 0.0;
        for (int i = 0; i < 100; i++) {
            HeroState.y = 300.0;
            UpdateHeroFall(1.0);
            if (HeroState.fallSpeed > fastest) fastest = HeroState.fallSpeed;
        }
        // Gravity is added while below the limit: at most one step beyond it,
        // except where the speed is clamped.
        EXPECT_GE(fastest, c.limit - 1e-9) << c.what;
        EXPECT_LT(fastest, c.limit + 0.4) << c.what;
        bool clamped = c.stage == 7 && (c.difficulty == 1 || c.difficulty == 3);
        if (clamped) {
            EXPECT_NEAR(fastest, c.limit, 1e-9) << c.what;
        }
    }
    // Standing stops the fall; the y moves by the speed.
    StageIndex = 0;
    ChaosMode = 0;
    BalloonCount = 0;
    HeroState.bubbleTimer = 0.0;
    HeroState.fallSpeed = 2.0;
    HeroState.y = 100.0;
    UpdateHeroFall(0.5);
    EXPECT_DOUBLE_EQ(HeroState.fallSpeed, 2.2);
    EXPECT_DOUBLE_EQ(HeroState.y, 101.1);
    HeroStanding = 1;
    UpdateHeroFall(1.0);
    EXPECT_EQ(HeroState.fallSpeed, 0.0);
}

TEST_F(HeroPhysicsTest, WallsStopTheHeroAndMoveInInTheBubble) {
    struct Case {
        const char* what;
        int stage, difficulty, highest;
        double bubble, x, speed, expectedX;
    } cases[] = {
        {"easy Belfry left wall", 0, 1, 0, 0, 136.0, -4.0, -21 + 155.0},
        {"very easy Belfry right wall", 0, 0, 0, 0, 615.0, 4.0, 17 + 600.0},
        {"bubble moves the wall in", 0, 1, 0, 100, 168.0, -4.0, -21 + 155.0 + 32.0},
        {"the Game's insets", 7, 1, 7, 0, 100.0, -4.0, 38 + 155.0},
        {"Void has no walls", 7, 2, 7, 0, 140.0, -4.0, 136.0},
        {"within the walls", 4, 2, 4, 0, 300.0, 2.0, 302.0},
    };
    for (const Case& c : cases) {
        StageIndex = c.stage;
        DifficultyIndex = c.difficulty;
        HighestStage = c.highest;
        WallSetRow = c.difficulty == 0 || c.difficulty == 3 ? 1 : 0;
        TutorialRun = 0;
        HeroState.bubbleTimer = c.bubble;
        HeroState.x = c.x;
        HeroState.speedX = c.speed;
        HeroState.speedFactor = 1.0;
        ApplyHeroSideLimits(1.0);
        EXPECT_DOUBLE_EQ(HeroState.x, c.expectedX) << c.what;
    }
}

TEST_F(HeroPhysicsTest, HeavenWalkCycleSlowsBelowTwoPixelsAStep) {
    HeroWalkFrame = 11;
    HeroWalkTimer = 0.0;
    HeroState.speedX = 3.0;
    for (int i = 0; i < 3; i++) AdvanceHeroWalkFrame(1.0);
    EXPECT_EQ(HeroWalkFrame, 11);
    AdvanceHeroWalkFrame(1.0);
    EXPECT_EQ(HeroWalkFrame, 0) << "wraps after 12 frames";
    HeroState.speedX = 1.0;
    AdvanceHeroWalkFrame(1.0), AdvanceHeroWalkFrame(1.0);
    EXPECT_EQ(HeroWalkFrame, 1);
}

}  // namespace
