// The Mall's robots: asleep at home until the hero stands on their floor,
// then they turn, walk to their post by the hole and raise the alarm with a
// blinking light and a beam. Touching one, or its lit beam, ends the fall.
#include <algorithm>
#include <cmath>

#include "framework/audio.h"
#include "framework/positional_sound.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_frame.h"
#include "game/run/game_over.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "game/world/platform_update.h"
#include "game/world/world_step.h"
#include "platform/rand15.h"

namespace {

constexpr int32_t kAlarmSound = 45;
constexpr int32_t kCaughtSound = 44;
constexpr int32_t kBurstSound = 52;
constexpr int32_t kFacingLeft = 3;
constexpr int32_t kFacingRight = 4;
// Turn state is set to this once a turn ends, but only if the state was nonzero.
constexpr int32_t kTurnDone = 100;
// Measured in dt units; the light and the alarm sound toggle once per period.
constexpr double kBlinkPeriod = 50.0;
constexpr double kGoneDepth = -1000.0;

// Speaks once per robot, the first time its screen y lies between 600 and 700. The ping pans by (x
// - 400) * 0.4, so x 180 gives -88.
void Announce(MallRobotRecord& r, double y) {
    // No setting of its own: robots are announced with the monsters.
    if (!SpeechOn() || !GameSettings.speechDetailMonsters || !SpeechVoiceReady() || DemoRunActive || GameOverFlag ||
        r.announced || !(600.0 < y && y < 700.0))
        return;
    r.announced = 1;
    SpeakText("Robot.");
    if (GameSettings.speechDetailPing) PlaySample(kLocatorPingSound, static_cast<int32_t>((r.x - 400.0) * 0.4), 0.5);
}

void StartAlarmSound(MallRobotRecord& r, double y) {
    // The alarm is placed 85 above the robot's feet.
    r.alarmChannel = static_cast<int32_t>(PlayPositionalSound(kAlarmSound, r.x, y - 85.0, 0.0, 300.0, -0.1, 1.0));
}

void StopAlarmSound(MallRobotRecord& r) {
    if (r.alarmChannel != 0) StopChannel(static_cast<uint32_t>(r.alarmChannel));
    r.alarmChannel = 0;
}

void Blink(MallRobotRecord& r, double y, double dt) {
    if (!r.alarm) return;
    r.blinkTimer -= dt;
    if (r.blinkTimer > 0.0) return;
    // Adding the period rather than setting it keeps the blink cadence even when dt overshoots.
    r.blinkTimer += kBlinkPeriod;
    r.lightOn = !r.lightOn;
    if (r.lightOn)
        StartAlarmSound(r, y);
    else
        StopAlarmSound(r);
}

bool HeroOnFloor(const MallRobotRecord& r) {
    return HeroStanding && HeroPlatform && HeroPlatform->variant == r.floor;
}

void GoHome(MallRobotRecord& r) {
    r.targetX = r.homeX;
    r.homed = 1;
    r.alarm = 0;
    r.lightOn = 0;
    StopAlarmSound(r);
}

// Frames 4..6 show the turn: up to 6, back down to 3, where it faces the
// other way.
void StepTurn(MallRobotRecord& r, double factor, double dt) {
    // Frames run 4, 5, 6, 5, 4, 3, one step each 1 / (0.2 * factor) dt; a homed robot takes 5 dt
    // per frame. Entering frame 4 resets speedRamp, so the walk after a turn speeds up from zero.
    r.frameTimer -= dt * 0.2 * factor;
    if (r.frameTimer > 0.0) return;
    r.frameTimer += 1.0;
    if (r.frame < 4) {
        r.frame = 4;
        r.turnGoal = 6;
        r.speedRamp = 0.0;
    } else if (r.turnGoal == 6) {
        if (++r.frame >= 6) r.turnGoal = 3;
    } else if (--r.frame <= 3) {
        r.frame = 3;
        r.facing = r.facing == kFacingLeft ? kFacingRight : kFacingLeft;
        if (r.turnState != 0) r.turnState = kTurnDone;
    }
}

void CycleWalkFrames(MallRobotRecord& r, double dt) {
    // Steps through walk frames 0..3, one every 12.5 dt.
    r.frameTimer -= 0.08 * dt;
    if (r.frameTimer > 0.0) return;
    r.frameTimer += 1.0;
    r.frame = (r.frame + 1) % 4;
}

void Move(MallRobotRecord& r, double y, double dt) {
    // Awake robots move 2.5 times as fast, and 5 times in a selected stage run. speedRamp grows by
    // 0.01 * dt * factor up to 1, so an awake robot at 2.5 reaches full speed after 40 dt.
    double factor = r.homed ? 1.0 : (SelectedStageRun ? 5.0 : 2.5);
    if (r.homed && std::fabs(r.targetX - r.x) <= 2.0) {
        r.x = r.targetX;
        r.turnState = r.facing;
    }
    // A turn in progress always finishes before any walking, and so does one needed because the
    // target lies behind it.
    bool turning = r.frame >= 4;
    int32_t side = r.targetX < r.x ? kFacingLeft : kFacingRight;
    if (turning || (r.x != r.targetX && side != r.facing)) {
        StepTurn(r, factor, dt);
        return;
    }
    CycleWalkFrames(r, dt);
    if (r.x == r.targetX) return;
    r.speedRamp = std::min(1.0, r.speedRamp + 0.01 * dt * factor);
    double step = r.speedRamp * dt * factor;
    // Snaps onto the target instead of overshooting. Arriving while not homed means it has reached
    // its post, which raises the alarm.
    if (std::fabs(r.targetX - r.x) <= step) {
        r.x = r.targetX;
        if (!r.homed) {
            // At its post: the alarm goes up.
            r.alarm = 1;
            r.lightOn = 1;
            r.blinkTimer = kBlinkPeriod;
            StartAlarmSound(r, y);
        }
    } else {
        r.x += r.targetX < r.x ? -step : step;
    }
}

void RollEyes(MallRobotRecord& r, double dt) {
    r.eyeTimer -= RealTime(dt);
    if (r.eyeTimer > 0.0) return;
    r.eyeTimer += 4.0;
    int frame;
    // The loop forces a frame in 0..5 other than the current one, every 4 units of real time.
    do frame = Rand15() % 6;
    while (frame == r.eyeFrame);
    r.eyeFrame = frame;
}

// Only while HeroMoveState is 0. The body box is 40 wide and 65 tall. The beam is 70 wide and 9
// tall, on the side away from home (home left of 400 puts it at x + 20..x + 90), and it only
// counts while the light is on.
void CatchHero(MallRobotRecord& r, double y) {
    if (HeroMoveState != 0 || GameOverFlag) return;
    bool body = BoxesMeet(HeroHitBox, HitBox{r.x - 20.0, r.x + 20.0, y - 65.0, y});
    double beamLeft = r.homeX < 400.0 ? r.x + 20.0 : r.x - 90.0;
    bool beam = r.lightOn && BoxesMeet(HeroHitBox, HitBox{beamLeft, beamLeft + 70.0, y - 55.0, y - 46.0});
    if (!body && !beam) return;
    HandleGameOver();
    HeroMoveState = 5;
    PlaySample(kCaughtSound, std::clamp(static_cast<int32_t>((r.x - 400.0) * 0.4), -100, 100), 1.0);
}

// Spawns 31 bursts, the extra ones within ±20 in x and up to 60 above, then moves the robot out of
// view at depth -1000.
void Destroy(MallRobotRecord& r) {
    int32_t x = static_cast<int32_t>(r.x);
    SpawnEffectBurst(x, kBurstSound, r.depth);
    for (int i = 0; i < 30; i++) SpawnEffectBurst(x + Rand15() % 41 - 20, kBurstSound, r.depth - Rand15() % 61);
    StopAlarmSound(r);
    r.depth = kGoneDepth;
}

}  // namespace

void UpdateMallRobots(double dt) {
    // Covers records 1..29. Each robot is handled in order: announce, then, if within screen y
    // -220..700, blink, wake or go home, move, eyes, solid box, catch and destroy.
    for (int i = 1; i < kMallRobotCount; i++) {
        MallRobotRecord& r = MallRobots[i];
        if (!r.active) {
            r.turnState = 0;
            continue;
        }
        double y = r.depth - StageScroll.viewDepth;
        Announce(r, y);
        if (!(-220.0 < y && y < 700.0)) continue;
        Blink(r, y, dt);

        bool awake = HeroOnFloor(r) && !GameOverFlag;
        if (!awake && !r.homed) {
            // Left behind: home once the hero is past its floor and the alarm
            // is down (after the fall, the light).
            if (r.floor <= MallFloorCount && (GameOverFlag ? !r.lightOn : !r.alarm)) GoHome(r);
        } else {
            if (awake && r.homed) {
                // The hero has come down onto its floor: it wakes.
                r.homed = 0;
                r.targetX = r.postX;
            }
            Move(r, y, dt);
        }
        RollEyes(r, dt);

        // Adds a 30-by-55 solid box only while SolidBoxes has room.
        if (SolidBoxCount < kSolidBoxCapacity) SetRect(&SolidBoxes[SolidBoxCount++], r.x - 15.0, y - 55.0, r.x + 15.0, y);
        CatchHero(r, y);
        // A robot that the rising level line comes within 80 of is destroyed.
        if (y < RisingLevel[1] + 80.0) Destroy(r);
    }
}
