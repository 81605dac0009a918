/*
 * Steers the hero's horizontal speed from the active control scheme, keeps the hero between the
 * side walls and drives the vertical fall. UpdateHeroMovement picks a direction from the tutorial
 * demo, the ending walk or the scheme's reader. It then accelerates or decays speedX, and frozen
 * ground cuts both rates by difficulty. ApplyHeroSideLimits turns speedX into a position change
 * clamped by the wall insets, and UpdateHeroFall adds fallSpeed to y. The globals defined here are
 * shared with the landing, animation and drawing code, and ResetHeroMovement clears the steering
 * state.
 */
#include "game/hero/hero.h"

#include <algorithm>
#include <cmath>

#include "framework/audio.h"
#include "framework/input.h"
#include "framework/options.h"
#include "frontend/front_end_services.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_state.h"
#include "game/bonus/balloons.h"
#include "game/game_state.h"
#include "game/hero/landing_sounds.h"
#include "game/run/game_frame.h"
#include "game/run/run_controls.h"
#include "game/hero/landing.h"
#include "game/scenes/scenes.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"

HeroStateRecord HeroState;
double HeroScale = 1.0;
int32_t HeroFacing = 1;
int32_t HeroStartPose;
uint32_t HeroAnimFrame;
int32_t HeroMoveState;
uint8_t HeroStanding;
PlatformRecord* HeroPlatform;
int32_t FrozenState;
int32_t HeroWalkFrame;
double HeroLean;
double HeroWalkTimer;
double HurtPoseTimer;
double DistanceFallen;
double HeroPushTimer;
uint8_t HeroPushed;
int32_t HeroSteering;
int32_t HeroLastDirection;
uint8_t HeroSeized;
int32_t SwitchDirectionState;
uint8_t StepSoundArmed;
uint32_t HeroStepChannels[3];
int32_t HeroLandingCounter;
uint8_t ChaosSlowdown;
int32_t IdleCycle;
double IdleCycleTimer;
int32_t FacingOverride;

// Indexed [row][column]; ApplyHeroSideLimits adds the left entry to 155 and the right entry to
// 600, so row 0, column 0 puts the walls at 134 and 618.
const int32_t WallInsetLeft[2][11] = {
    {-21, -15, -17, -17, -11, -11, -13, 0, 38, 0, 0},
    {-18, -12, -14, -14, -8, -8, -10, -5, 38, 0, -3},
};
const int32_t WallInsetRight[2][11] = {
    {18, 12, 14, 14, 9, 9, 11, 0, 8, 0, 0},
    {17, 11, 13, 13, 7, 7, 9, 5, 8, 0, 5},
};
// Row 0 is subtracted from the 0.4 acceleration and row 1 from the decay; at DifficultyIndex 1 on
// frozen ground the hero gains 0.16 per unit time but loses only 0.01, so he slides.
const double FrozenAccelTable[2][4] = {
    {0.2, 0.24, 0.28, 0.3},
    {0.38, 0.39, 0.392, 0.393},
};

namespace {

// Speed is only added while its magnitude is below this cap, so one step can overshoot it by up to
// the acceleration times dt.
constexpr double kTopSpeed = 4.8;
constexpr double kAcceleration = 0.4;
constexpr int kIceStyle = 6;
constexpr int kLastStage = 6;
constexpr int kMallStepLeft = 38;
constexpr int kMallStepRight = 39;
constexpr int kMallStepStop = 40;
enum StepChannel { STEP_LEFT = 0, STEP_RIGHT = 1, STEP_STOP = 2 };

// The run's one-switch and reduced-key schemes.
constexpr int kKeysScheme = 1;
constexpr int kPointerScheme = 2;
constexpr int kTwoKeysScheme = 6;
constexpr int kSwitchCycleScheme = 7;
constexpr int kSwitchToggleScheme = 8;
constexpr int kSwitchHoldScheme = 9;


// Frozen ground: a freeze item is in force and, in Chaos, the hero stands on ice.
bool FrozenGround() {
    // In a normal run any freeze item makes the ground slippery; in Chaos only a platform of stage
    // style 6 counts, and a hero with no platform never slides.
    return FrozenState != 0 && (!ChaosMode || (HeroPlatform != nullptr && HeroPlatform->stage == kIceStyle));
}

int KeysDirection() {
    int scheme = ControlScheme;
    // Left is ignored while its latch is set only in the two-keys scheme, and right is ignored
    // while latched in every scheme but plain keys; left wins when both are held, and each
    // accepted press bumps the key-input counter.
    bool left = IsActionDown(ACTION_LEFT) && !(scheme == kTwoKeysScheme && RunKeyLatches.left);
    bool right = IsActionDown(ACTION_RIGHT) && !(scheme != kKeysScheme && RunKeyLatches.right);
    if (left) {
        InputUseCounters.keyInputs++;
        return DIRECTION_LEFT;
    }
    if (right) {
        InputUseCounters.keyInputs++;
        return DIRECTION_RIGHT;
    }
    return DIRECTION_NONE;
}

int PointerDirection() {
    double x = InputEvent.x;
    // The hero is taken as 40 px wide: a pointer left of x steers left, right of x + 40 steers
    // right, and inside that span the hero coasts.
    if (x < HeroState.x) return DIRECTION_LEFT;
    if (x > HeroState.x + 40.0) return DIRECTION_RIGHT;
    return DIRECTION_NONE;
}

// A switch press that has not acted yet: the switch held with the run's
// select latch clear, or a press that an input event brought.
bool TakeSwitchPress() {
    bool held = IsActionDown(ACTION_CONFIRM);
    // Setting the confirm latch keeps a switch that stays held from counting again on later steps,
    // and clearing SwitchPressed consumes an event's press.
    if (!((held || SwitchPressed) && !RunKeyLatches.confirm)) return false;
    RunKeyLatches.confirm = 1;
    SwitchPressed = 0;
    return true;
}

// From rest (0) the first press goes right (1); after that each press flips between 1 and -1, so
// the hero never returns to rest.
void ToggleSwitchState() { SwitchDirectionState = SwitchDirectionState == 0 ? 1 : -SwitchDirectionState; }

int SwitchStateDirection() {
    if (SwitchDirectionState == 1) return DIRECTION_RIGHT;
    if (SwitchDirectionState == -1) return DIRECTION_LEFT;
    return DIRECTION_NONE;
}

int SwitchDirection() {
    switch (ControlScheme) {
    case kSwitchCycleScheme:
        if (TakeSwitchPress()) {
            // Cycles 0 stop, 1 right, 2 stop, 3 left; every press also flips the facing, so the
            // figure turns even on the stop states.
            SwitchDirectionState = (SwitchDirectionState + 1) % 4;
            HeroFacing = -HeroFacing;
        }
        if (SwitchDirectionState == 1) return DIRECTION_RIGHT;
        if (SwitchDirectionState == 3) return DIRECTION_LEFT;
        return DIRECTION_NONE;
    case kSwitchToggleScheme:
        if (TakeSwitchPress()) ToggleSwitchState();
        return SwitchStateDirection();
    default: {  // hold: the hero runs while the switch is up, a press turns it
        bool held = IsActionDown(ACTION_CONFIRM);
        // With the switch up and no press pending the hero keeps the direction the last press
        // chose; while the switch stays held after its press was taken, the hero gets no
        // direction.
        if (!held && !SwitchPressed) return SwitchStateDirection();
        if (TakeSwitchPress()) {
            ToggleSwitchState();
            return SwitchStateDirection();
        }
        return DIRECTION_NONE;
    }
    }
}

int SchemeDirection() {
    switch (ControlScheme) {
    case kPointerScheme: return PointerDirection();
    case kSwitchCycleScheme:
    case kSwitchToggleScheme:
    case kSwitchHoldScheme: return SwitchDirection();
    default: return KeysDirection();
    }
}

// The walk to the final scene; true when the step ends here.
bool EndingWalk(double dt, int& direction) {
    double& x = HeroState.x;
    // Outside 190..210 the hero is steered toward the middle with normal acceleration and the step
    // carries on.
    if (x < 190.0) {
        direction = DIRECTION_RIGHT;
        return false;
    }
    if (x > 210.0) {
        direction = DIRECTION_LEFT;
        return false;
    }
    // Between 190 and 196, or 204 and 210, the hero creeps 2 px per unit time toward 200 with zero
    // speed; e.g. x 192 with dt 1 gives 194.
    if (x < 196.0 || x > 204.0) {
        x += (x < 196.0 ? 2.0 : -2.0) * dt;
        HeroState.speedX = 0.0;
        return true;
    }
    // Until the ending scene reports arrival this returns false, so the step decays speed as
    // usual; once snapped to 200, EndingWalkState 2 makes UpdateHeroMovement return at its start.
    if (!EndingSceneArrived()) return false;
    x = 200.0;
    HeroState.speedX = 0.0;
    EndingWalkState = 2;
    HeroFacing = 1;
    SpeedIndex = 4;
    HandHeroToEndingActor();
    // The hero has reached the end of the last stage's fall.
    if (!FallCompleted) ReachGoal();
    return true;
}

void StartEndlessVoidExit() {
    if (!InEndlessVoid() || DemoRunActive || ExitUnderWay) return;
    // The Void exit starts only on a joystick button, and the confirm latch it sets also blocks
    // TakeSwitchPress for that press.
    if (!FrameworkOption(OPT_JOYSTICK) || !JoystickDirection(JOY_BUTTON)) return;
    ExitFade.level = 0.0;
    ExitFade.rate = 0.1;
    ExitFade.state = 1;
    ExitUnderWay = 1;
    RunKeyLatches.confirm = 1;
}

void Accelerate(int direction, double reduction, double dt) {
    HeroSteering = 1;
    double& v = HeroState.speedX;
    if (direction == DIRECTION_LEFT) {
        if (v > -kTopSpeed) {
            // Starting from rest selects start pose 4; facing and speed change only while below
            // the cap.
            if (v == 0.0) HeroStartPose = 4;
            HeroFacing = -1;
            // With no reduction and dt 1, speed grows 0.4 per step and reaches the 4.8 cap after
            // 12 steps.
            v -= (kAcceleration - reduction) * dt;
        }
    } else if (v < kTopSpeed) {
        if (v == 0.0) HeroStartPose = 4;
        HeroFacing = 1;
        v += (kAcceleration - reduction) * dt;
    }
}

void Decay(double reduction, double dt) {
    double& v = HeroState.speedX;
    double before = v;
    if (v > 0.0)
        v -= (kAcceleration - reduction) * dt;
    else if (v < 0.0)
        v += (kAcceleration - reduction) * dt;
    // Decay can step past zero: 0.3 with dt 1 ends at -0.1. On frozen ground that crossing stops
    // the hero; elsewhere the small-speed snap in UpdateHeroMovement zeroes it.
    bool signChanged = (before > 0.0 && v < 0.0) || (before < 0.0 && v > 0.0);
    if (FrozenGround() && signChanged) {
        v = 0.0;
        HeroStartPose = 0;
    } else if (v == 0.0) {
        HeroStartPose = 0;
    }
}

// Stereo pan: x 400 is the centre and each pixel shifts 0.4, clamped to ±100; e.g. x 150 gives
// -100 and x 500 gives 40.
int32_t StepPan() { return static_cast<int32_t>(std::clamp((HeroState.x - 400.0) * 0.4, -100.0, 100.0)); }

void PlayStepSounds(int direction) {
    // Frames 0 and 10 are standing frames, so a step sound can only start as a stride begins or
    // ends.
    bool moveStart = direction != DIRECTION_NONE && (HeroAnimFrame == 0 || HeroAnimFrame == 10);
    bool stopping = direction == DIRECTION_NONE && HeroLastDirection != DIRECTION_NONE;
    if (InBonusStage(BONUS_MALL)) {
        if (!HeroStanding) return;
        // In the Mall a step sound plays only when the direction differs from the previous step's
        // and its channel is idle; the stop sound plays once when input ends.
        if (moveStart && direction != HeroLastDirection && !IsChannelPlaying(HeroStepChannels[STEP_LEFT])) {
            int sample = direction == DIRECTION_LEFT ? kMallStepLeft : kMallStepRight;
            HeroStepChannels[STEP_LEFT] = PlaySample(sample, StepPan(), 0.6);
        } else if (stopping && !IsChannelPlaying(HeroStepChannels[STEP_STOP])) {
            HeroStepChannels[STEP_STOP] = PlaySample(kMallStepStop, StepPan(), 0.6);
        }
        return;
    }
    if (InBonusStage(BONUS_HEAVEN)) return;
    // The sound arms once the animation leaves the standing frames and disarms after playing, so a
    // hero standing on frame 0 repeats no sound.
    if (HeroAnimFrame != 0 && HeroAnimFrame != 10) StepSoundArmed = 1;
    if (!HeroStanding || !HeroPlatform || !StepSoundArmed || !(moveStart || stopping)) return;
    if (IsChannelPlaying(HeroStepChannels[STEP_LEFT])) return;
    HeroStepChannels[STEP_LEFT] = PlayLandingSound(HeroPlatform, true, stopping, false);
    StepSoundArmed = 0;
}

}  // namespace

void ResetHeroMovement() {
    // A hero crushed, swallowed or caught in the last fall stands up again.
    HeroMoveState = 0;
    // Clearing this puts the one-switch schemes back at rest, so the first press after a restart
    // goes right.
    SwitchDirectionState = 0;
    HeroWalkFrame = 0;
    HeroLean = 0.0;
    HeroWalkTimer = 0.0;
    HeroSteering = 0;
    HeroLastDirection = DIRECTION_NONE;
    HeroSeized = 0;
    HeroStartPose = 0;
    StepSoundArmed = 0;
    HeroLandingCounter = 0;
    ChaosSlowdown = 0;
    IdleCycle = 0;
    IdleCycleTimer = 0.0;
}

void UpdateHeroMovement(double dt) {
    HeroSteering = 0;
    int direction = DIRECTION_NONE;
    bool demoSteers = false;

    // A tutorial demo steers with direction 1 (left) or 2 (right) for TutorialDemo.time; when that
    // runs out the direction is cleared and later steps read the control scheme again.
    if (DemoRunActive && (TutorialDemo.direction == 1 || TutorialDemo.direction == 2)) {
        direction = TutorialDemo.direction == 1 ? DIRECTION_LEFT : DIRECTION_RIGHT;
        demoSteers = true;
        TutorialDemo.time -= dt;
        if (TutorialDemo.time <= 0.0) {
            TutorialDemo.time = 0.0;
            TutorialDemo.direction = 0;
        }
    }

    // The demo timer still counts down before these early returns.
    if (EndingWalkState == 2) return;
    bool endingWalk = EndingWalkState == 1;
    if (endingWalk && EndingWalk(dt, direction)) return;

    // A fade, a nonzero TicketState or a scripted scene freezes speedX as it is: neither
    // acceleration nor decay runs.
    if (ExitFade.state != 0 || TicketState != 0 || ScriptedSceneActive) {
        HeroSteering = 0;
        return;
    }
    StartEndlessVoidExit();
    if (!demoSteers && !endingWalk) direction = SchemeDirection();

    bool standingFrozen = FrozenGround() && HeroStanding;
    // DifficultyIndex & 3 keeps the column in 0..3.
    double accelReduction = standingFrozen ? FrozenAccelTable[0][DifficultyIndex & 3] : 0.0;
    double decayReduction = standingFrozen ? FrozenAccelTable[1][DifficultyIndex & 3] : 0.0;

    // During the ending walk the hero steers even if the run is over or he is seized; otherwise
    // game over or a seized hero ignores input and only decays.
    bool steers = endingWalk || (!GameOverFlag && !HeroSeized);
    if (direction != DIRECTION_NONE && steers) {
        Accelerate(direction, accelReduction, dt);
    } else if (GameOverFlag && InBonusStage(BONUS_MALL) && StageGoalReached) {
        // At the Mall's goal the hero walks off to the right.
        HeroSteering = 1;
        if (HeroState.speedX < kTopSpeed) {
            if (HeroState.speedX == 0.0) HeroStartPose = 4;
            HeroFacing = 1;
            HeroState.speedX += kAcceleration * dt;
        }
    } else {
        Decay(decayReduction, dt);
    }

    double& v = HeroState.speedX;
    // A speed below one step's acceleration is snapped to zero so the hero does not creep; on
    // frozen ground small speeds are kept so the slide goes on.
    if (!FrozenGround() && v != 0.0 && std::fabs(v) < kAcceleration * dt) {
        v = 0.0;
        HeroStartPose = 0;
    }

    // Blocked steering is passed on as no direction, both for the step sounds and for the next
    // step's comparison.
    PlayStepSounds(steers ? direction : DIRECTION_NONE);
    HeroLastDirection = steers ? direction : DIRECTION_NONE;
}

void AdvanceHeroWalkFrame(double dt) {
    HeroWalkTimer += dt;
    // At a speed magnitude of 2 or more the frame moves on every 4 time units, below that every 2;
    // e.g. the 12 frames at speed 3 take 48 units.
    double period = std::fabs(HeroState.speedX) >= 2.0 ? 4.0 : 2.0;
    if (HeroWalkTimer >= period) {
        HeroWalkTimer -= period;
        HeroWalkFrame = (HeroWalkFrame + 1) % 12;
    }
}

void UpdateHeroFall(double dt) {
    HeroStateRecord& h = HeroState;
    bool invulnerable = h.invulnerable > 0.0;
    // The ceiling timer counts down only while the hero is not invulnerable and never below zero;
    // leaving the platform clears it at once.
    if (!invulnerable && h.ceilingTimer > 0.0) h.ceilingTimer = std::max(0.0, h.ceilingTimer - dt);

    bool gameClamp = false;
    if (HeroStanding) {
        h.fallSpeed = 0.0;
    } else {
        if (!invulnerable) h.ceilingTimer = 0.0;
        bool bubble = h.bubbleTimer != 0.0;
        // In the Game stage the fall gains 0.3 per unit up to 3.2; the clamp comes after the move,
        // so one step may use a value just above 3.2.
        if (InBonusStage(BONUS_GAME)) {
            if (h.fallSpeed < 3.2) h.fallSpeed += 0.3 * dt;
            gameClamp = true;
        } else if (InBonusStage(BONUS_HEAVEN)) {
            // Each balloon lowers Heaven's cap by 0.6, e.g. 3 balloons give 5.2; a speed above the
            // cap is cut at once.
            double limit = 7.0 - 0.6 * BalloonCount;
            if (h.fallSpeed < limit) h.fallSpeed += 0.3 * dt;
            if (h.fallSpeed > limit) h.fallSpeed = limit;
        } else if (ChaosMode) {
            // Each Chaos balloon lowers the cap by 2.0 for a small hero (scale under 0.7) or by
            // 1.2 otherwise, with a floor of 0.3; e.g. a normal hero with 2 balloons falls at most
            // 4.0, or at 0.3 in a bubble.
            double limit = (bubble ? 1.6 : 6.4) - BalloonCount * (HeroScale < 0.7 ? 2.0 : 1.2);
            if (limit < 0.3) limit = 0.3;
            if (h.fallSpeed < limit) h.fallSpeed += 0.4 * dt;
        } else {
            double limit = bubble ? 1.6 : 6.4;
            if (h.fallSpeed < limit) h.fallSpeed += 0.4 * dt;
        }
    }
    // Move states 1 and 3 hold the hero's height while fallSpeed still builds.
    if (HeroMoveState != 1 && HeroMoveState != 3) h.y += h.fallSpeed * dt;
    if (gameClamp && h.fallSpeed > 3.2) h.fallSpeed = 3.2;
}

void StandOnEndingFloor() {
    // Acts only on the last stage with its goal reached and the ending walk begun; the floor must
    // be above zero and the hero at or below it while not rising.
    if (!StageGoalReached || StageIndex != kLastStage || EndingWalkState == 0) return;
    double floor = EndingHeroFloorY();
    if (floor <= 0.0 || HeroState.y < floor || HeroState.fallSpeed < 0.0) return;
    HeroState.y = floor;
    HeroState.fallSpeed = 0.0;
    HeroStanding = 1;
    // The last floor of the fall is reached.
    EndingSequenceFlag = 1;
}

void ApplyHeroSideLimits(double dt) {
    if (GameOverFlag) return;
    HeroStateRecord& h = HeroState;
    // Regular stages use the highest stage reached as the column, the bonus stage uses 7 +
    // difficulty, and the clamp keeps it in 0..10.
    int column = StageIndex < kBonusStage ? HighestStage : 7 + DifficultyIndex;
    column = std::clamp(column, 0, 10);
    int row = WallSetRow == 1 ? 1 : 0;
    double left = WallInsetLeft[row][column] + 155.0;
    double right = WallInsetRight[row][column] + 600.0;
    if (h.bubbleTimer != 0.0) {
        left += 32.0;
        right -= 32.0;
    }

    double newX = h.x + h.speedX * dt;
    bool walls = !InBonusStage(BONUS_VOID);
    // Walls are tested on the position after this step's move, and a hero who would cross is set
    // on the wall; the Void has no walls.
    if (walls && (newX < left || newX > right)) {
        h.x = newX < left ? left : right;
        // On frozen ground speed is multiplied by 0.5 × dt, so with dt 1 half the slide remains;
        // Heaven stops the hero dead.
        if (FrozenGround()) h.speedX *= 0.5 * dt;
        if (InBonusStage(BONUS_HEAVEN)) h.speedX = 0.0;
    } else if (InBonusStage(BONUS_MALL)) {
        // A Mall hero in the air is tested with a 5 px strip 20..25 px right of x and 15..70 px
        // below his body's top against every platform box; any overlap cancels this step's
        // sideways move, while a standing hero is never blocked.
        double moved = h.x + h.speedX * h.speedFactor * dt;
        bool blocked = false;
        if (HeroPlatform == nullptr) {
            double x0 = moved + 20.0, x1 = moved + 25.0;
            double y0 = h.y + h.offsetY + 15.0, y1 = h.y + h.offsetY + 70.0;
            for (int i = 0; i < HitBoxCount && !blocked; i++) {
                if (HitBoxKinds[i] != HITBOX_PLATFORM) continue;
                const HitBox& b = HitBoxes[i];
                blocked = x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1;
            }
        }
        if (!blocked) h.x = moved;
    } else {
        if (ChaosMode && ChaosSlowdown) h.speedFactor *= 0.8;
        // Movement scales with hero size but never below 0.7, e.g. scale 0.5, speed 4, factor 1
        // moves 2.8 px; while the Chaos slow-down is set, speedFactor is multiplied by 0.8 on
        // every call.
        h.x += std::max(0.7, HeroScale) * h.speedX * h.speedFactor * dt;
    }

    // Leaving the endless Void past -37 or 788 puts the hero back at x 400 above the view at y
    // -90.
    if (InEndlessVoid() && (h.x > 788.0 || h.x < -37.0)) {
        h.x = 400.0;
        h.y = -90.0;
    }
}

