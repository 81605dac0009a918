// The hero's animation frame, chosen each step from how he moves: standing,
// walking, falling, landing, catching his breath, hurt and dying. The frame
// numbers are the cells of the character sheets: 0 and 10 standing, 1..9 a
// walking stride, 11..17 falling, 18..20 catching breath, 21..25 landing,
// 100..102 hurt and 103..105 dying. The idle cycle of the alternate form of a
// Chaos run turns here too.
#include <algorithm>
#include <cmath>

#include "game/game_state.h"
#include "game/hazards/small_effects.h"
#include "game/hero/hero.h"
#include "game/run/game_frame.h"
#include "game/run/game_step.h"
#include "game/world/platform_record.h"
#include "render/effects/crumbs.h"

namespace {

enum HeroPose { POSE_STAND, POSE_WALK, POSE_FALL, POSE_LAND, POSE_HURT, POSE_DEATH };

constexpr uint32_t kStandFrame = 0;
constexpr uint32_t kFirstWalkFrame = 1, kWalkFrames = 9;
constexpr uint32_t kFirstFallFrame = 11, kFallFrames = 7;
constexpr uint32_t kFirstLandFrame = 21;
constexpr uint32_t kFirstHurtFrame = 100, kHurtFrames = 3;
constexpr uint32_t kFirstDeathFrame = 103, kLastDeathFrame = 105;
// Hurt, death and fall frames change every three units of real time.
constexpr double kFrameTime = 3.0;
// The alternate form's idle and fall cycle has six phases, one every three
// units of real time like the fall frames.
constexpr int32_t kIdlePhases = 6;
// A landing shows its five frames two units each.
constexpr double kLandFrameTime = 2.0;
// Pixels walked per stride frame.
constexpr double kStrideLength = 7.0;

HeroPose ShownPose = POSE_STAND;
double PoseClock;   // time in the pose shown
double WalkPhase;   // stride frames walked
double LandClock;   // time since the landing counter last went down

bool Tired() { return HeroState.health < 11.0 && !FallCompleted; }

HeroPose ChoosePose() {
    if (HeroState.health <= 0.0 && GameOverFlag) return POSE_DEATH;
    if (HurtPoseTimer > 0.0) return POSE_HURT;
    if (!HeroStanding) return POSE_FALL;
    if (HeroLandingCounter > 0) return POSE_LAND;
    if (HeroState.speedX != 0.0) return POSE_WALK;
    return POSE_STAND;
}

// The catching-breath frames follow the panting cycle: in, out and back.
uint32_t BreathFrame() {
    static constexpr uint32_t kByPantingFrame[5] = {19, 20, 20, 19, 18};
    const int32_t f = GameStepState.pantingFrame;
    return kByPantingFrame[f >= 0 && f < 5 ? f : 4];
}

// Every third stride frame breaks a crumb off a crumbling platform and
// raises a puff of dust from tar.
void StrideEffects(uint32_t before, uint32_t after) {
    if (before == after || (after - kFirstWalkFrame) % 3 != 0 || !HeroPlatform) return;
    if (HeroPlatform->flags & PlatformCrumbles) SpawnCrumbs(1, *HeroPlatform);
    if (HeroPlatform->flags & PlatformTar) AddDustPuff();
}

}  // namespace

void UpdateHeroAnimationFrame(double dt) {
    const double t = RealTime(dt);
    IdleCycleTimer += t;
    while (IdleCycleTimer >= kFrameTime) {
        IdleCycleTimer -= kFrameTime;
        IdleCycle = (IdleCycle + 1) % kIdlePhases;
    }
    if (HurtPoseTimer > 0.0) HurtPoseTimer = std::max(0.0, HurtPoseTimer - t);
    if (HeroLandingCounter > 0) {
        LandClock += t;
        while (HeroLandingCounter > 0 && LandClock >= kLandFrameTime) {
            LandClock -= kLandFrameTime;
            HeroLandingCounter--;
        }
    } else {
        LandClock = 0.0;
    }

    const HeroPose pose = ChoosePose();
    if (pose != ShownPose) {
        ShownPose = pose;
        PoseClock = 0.0;
    } else {
        PoseClock += t;
    }
    const uint32_t ticks = static_cast<uint32_t>(PoseClock / kFrameTime);
    switch (pose) {
        case POSE_DEATH:
            HeroAnimFrame = std::min(kFirstDeathFrame + ticks, kLastDeathFrame);
            break;
        case POSE_HURT:
            HeroAnimFrame = kFirstHurtFrame + ticks % kHurtFrames;
            break;
        case POSE_FALL:
            HeroAnimFrame = kFirstFallFrame + ticks % kFallFrames;
            break;
        case POSE_LAND:
            HeroAnimFrame = kFirstLandFrame + static_cast<uint32_t>(5 - std::clamp(HeroLandingCounter, 1, 5));
            break;
        case POSE_WALK: {
            const uint32_t before = HeroAnimFrame;
            WalkPhase += std::fabs(HeroState.speedX) * t / kStrideLength;
            WalkPhase = std::fmod(WalkPhase, static_cast<double>(kWalkFrames));
            HeroAnimFrame = kFirstWalkFrame + static_cast<uint32_t>(WalkPhase) % kWalkFrames;
            StrideEffects(before, HeroAnimFrame);
            break;
        }
        case POSE_STAND:
            WalkPhase = 0.0;
            HeroAnimFrame = Tired() ? BreathFrame() : kStandFrame;
            break;
    }
}

bool HeroShowsSpecialFrame() {
    return HeroAnimFrame >= kFirstHurtFrame && HeroAnimFrame < kFirstHurtFrame + kHurtFrames;
}

bool HeroShowsFallPose() { return HeroAnimFrame >= kFirstFallFrame && HeroAnimFrame < kFirstFallFrame + kFallFrames; }

uint32_t HeroBaseFrame() { return kStandFrame; }
