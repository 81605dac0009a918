// The Mall's floors in play: the floors reached with their points and the
// end of the run at the last floor, the security cameras under the floors,
// and the placement check of new items.
#include <algorithm>
#include <cmath>

#include "framework/positional_sound.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/hero/damage.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/items/items.h"
#include "game/run/game_over.h"
#include "game/scenes/awards.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "platform/rand15.h"

namespace {

// Mall floor platforms carry their floor index as their variant.
constexpr int32_t kMallFloorKind = 125;
constexpr int kLastFloor = 199;
constexpr int kFloorScoreKind = 1;
constexpr int kStagesWonCategory = 8;

// Edges count, so boxes that only touch overlap.
bool Overlap(const HitBox& a, const HitBox& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

bool HeroStandsOn(int floor) {
    return HeroStanding && HeroPlatform && HeroPlatform->kind == kMallFloorKind && HeroPlatform->variant == floor;
}

// A new highest floor gives floor + 99 points (floor 5 gives 104) and raises MallFloorCount; lower
// floors give nothing.
void ReachFloor(int floor) {
    if (floor > MallFloorCount) {
        if (floor < kLastFloor) AddScore(false, kFloorScoreKind, false, floor + 99.0);
        MallFloorCount = floor;
    }
    if (floor < kLastFloor) return;
    // The last floor wins the run. Its points come before the end of the
    // fall, which refuses points of this kind.
    AddScore(false, kFloorScoreKind, false, 50000.0);
    HandleGameOver(true);
    HeroMoveState = 4;
    StageGoalReached = 1;
    // The stages-won award counts only in play runs, not in demos, cinematics or scripted scenes.
    if (!DemoRunActive && !CinematicActive && !ScriptedSceneActive) AddAwardProgress(kStagesWonCategory, 1, false);
}

constexpr double kDegree = 3.141592 / 180.0;
constexpr int32_t kLaserLoopSound = 26;
constexpr int32_t kWhirrSound = 96;
constexpr int32_t kFallingSound = 13;
constexpr int32_t kCameraBangSound = 252;
constexpr double kLoopRange = 500.0;
// Camera states: hanging 0, dropping from a wrecked floor 10, fallen 1.
constexpr uint8_t kCameraHanging = 0, kCameraFallen = 1, kCameraDropping = 10;

// The eleven cameras sit 40 px apart, from x 203 to 603.
double CameraX(int j) { return 203.0 + 40.0 * j; }

// The floor piece that the camera hangs from, or none.
const PlatformRecord* PlatformUnder(int floor, int j) {
    // Returns the first live piece of the floor whose span [x, x + width) holds the camera's x.
    double x = CameraX(j);
    for (const PlatformRecord& p : PlatformTable)
        if (p.kind == kMallFloorKind && p.variant == floor && !p.removed && p.x <= x && x < p.x + p.width) return &p;
    return nullptr;
}

void Explode(MallLamp& c, int j, double depth) {
    // Two bursts: one at the camera, and one jittered by Rand15() % 11 in x and by -5 + Rand15() %
    // 11 in depth. A presence of -1 stops the camera for good, since after this UpdateCamera only
    // releases its sound.
    SpawnEffectBurst(static_cast<int32_t>(CameraX(j)), kCameraBangSound, depth - 97.0 + c.swing);
    SpawnEffectBurst(static_cast<int32_t>(198.0 + 40.0 * j + Rand15() % 11), kCameraBangSound,
                     depth - 97.0 + c.swing - 5.0 + Rand15() % 11);
    c.presence = -1.0;
    ReleaseLoopSound(&c.loop);
}

// The camera meets the hero, a sentry, or, once fallen (not while it still
// drops from a wrecked floor), a porter or another platform than its own.
void CollideCamera(MallLamp& c, int j, double depth, const PlatformRecord* own) {
    // The box is 13 px wide and 19 px tall, from 125 px to 106 px above the camera base, which
    // moves down with the swing.
    double base = depth - StageScroll.viewDepth + 17.0 + c.swing;
    HitBox box{195.0 + 40.0 * j, 208.0 + 40.0 * j, base - 125.0, base - 106.0};
    // The hero is tested first: touching him explodes the camera and hurts him unless the fall has
    // ended.
    if (Overlap(box, HeroHitBox)) {
        Explode(c, j, depth);
        if (!GameOverFlag) DamageHero(false, 2, 15, 10.0);
        return;
    }
    int count = std::min(HitBoxCount, kHitBoxCapacity);
    for (int b = 0; b < count; b++) {
        int32_t kind = HitBoxKinds[b];
        // Sentries always explode it; porters and platforms other than its own do so only once it
        // has fallen.
        bool other = kind == HITBOX_PORTER || (kind == HITBOX_PLATFORM && HitBoxOwnerPlatform[b] != own);
        bool hits = kind == HITBOX_SENTRY || (c.state == kCameraFallen && other);
        if (hits && Overlap(box, HitBoxes[b])) {
            Explode(c, j, depth);
            return;
        }
    }
}

void SwapIdleTarget(MallLamp& c) {
    // Idle cameras sweep between frames 0 and 8, whose angles are 0 and 8 degrees in radians.
    c.targetFrame = c.targetFrame == 8 ? 0 : 8;
    c.targetAngle = c.targetFrame * kDegree;
}

void RunBeamTimer(MallLamp& c, double dt) {
    // Every 60 units the beam switches on or off, and the remainder carries over.
    c.beamTimer -= dt;
    if (c.beamTimer <= 0.0) {
        c.active = !c.active;
        c.beamTimer += 60.0;
    }
}

void UpdateHangingCamera(MallLamp& c, int floor, int j, double dt) {
    // In a drop, beamLevel 2 swings the camera down while it decays by 0.05 per unit, so after 40
    // units it turns back up. Once swing passes 0, the camera rests with a 20-unit cooldown before
    // the next drop.
    c.swing += c.beamLevel * dt;
    if (c.swing >= 0.0 && c.beamLevel != 0.0) c.beamLevel -= 0.05 * dt;
    if (c.swing < 0.0) {
        c.swing = 0.0;
        c.beamLevel = 0.0;
        c.dropCooldown = 20.0;
    }

    // Deep floors (index 110 on, or any floor in a selected stage run) let the camera track the
    // hero from one floor further.
    bool deep = floor >= 110 || SelectedStageRun;
    bool heroFloor = MallFloorCount == floor;
    bool aboveHero = MallFloorCount - 1 == floor;
    bool idle = false;
    if (heroFloor || (aboveHero && deep)) {
        // Aims through atan of the hero's x against the camera's left edge. A hero 30 px left of
        // 198 + 40j gives u 0, t 4 and frame 4; far right, t nears 4 + 2π and clamps to 8, and far
        // left it clamps to 0. The angle is the truncated t in degrees, capped at 0.13 rad.
        double u = (HeroState.x - (198.0 + 40.0 * j) + 30.0) / 80.0;
        double t = 4.0 * std::atan(u) + 4.0;
        c.targetFrame = static_cast<int32_t>(std::clamp(t, 0.0, 8.0));
        c.targetAngle = std::min(0.13, std::trunc(std::clamp(t, 1.0, 8.0)) * kDegree);
        RunBeamTimer(c, dt);
    } else if (aboveHero) {
        RunBeamTimer(c, dt);
    } else {
        idle = true;
        if (c.frame == c.targetFrame) SwapIdleTarget(c);
    }
    // The beam stays lit only on deep floors whose index is at least MallFloorCount - 1, whatever
    // the timer did.
    if (!deep || floor < MallFloorCount - 1) c.active = 0;

    // The frame steps once every 3 units, 0.35 times as fast when idle; an idle camera that
    // reaches its target turns towards the other end.
    c.frameTimer -= idle ? 0.35 * dt : dt;
    if (c.frameTimer <= 0.0) {
        c.frameTimer += 3.0;
        if (c.frame < c.targetFrame) c.frame++;
        else if (c.frame > c.targetFrame) c.frame--;
        if (idle && c.frame == c.targetFrame) SwapIdleTarget(c);
    }

    c.soundX = static_cast<int32_t>(CameraX(j));
    // Plays the laser loop while lit and the whirr while turning or swinging; otherwise the loop
    // is released.
    if (c.active)
        UpdateLoopSound(&c.loop, kLaserLoopSound, c.soundX, kLoopRange, 0.0, 1.0, 1.0);
    else if (c.frame != c.targetFrame || c.beamLevel != 0.0)
        UpdateLoopSound(&c.loop, kWhirrSound, c.soundX, kLoopRange, 0.0, 1.0, 1.0);
    else
        ReleaseLoopSound(&c.loop);

    // The angle eases by 0.007 rad per unit, 0.4 times as fast when idle.
    double step = 0.007 * dt * (idle ? 0.4 : 1.0);
    if (c.angle < c.targetAngle)
        c.angle = std::min(c.targetAngle, c.angle + step);
    else
        c.angle = std::max(c.targetAngle, c.angle - step);
}

void UpdateCamera(MallFloorRecord& f, int floor, int j, bool heroHere, double dt) {
    MallLamp& c = f.lamps[j];
    // Exploded cameras only silence their loop.
    if (c.presence <= -1.0) {
        ReleaseLoopSound(&c.loop);
        return;
    }
    if (heroHere) {
        // A drop needs floor 80 or higher (or a selected stage run), no cooldown, armed cameras, a
        // camera at rest, and the hero between x 100 + 40j and 250 + 40j; beamLevel 2 starts it.
        // The cooldown counts down only while the hero stands on this floor.
        bool hanging = c.swing == 0.0 && c.beamLevel == 0.0;
        double left = 100.0 + 40.0 * j, right = 250.0 + 40.0 * j;
        if ((floor >= 80 || SelectedStageRun) && c.dropCooldown == 0.0 && f.camerasArmed && hanging &&
            HeroState.x > left && HeroState.x < right)
            c.beamLevel = 2.0;
        c.dropCooldown = std::max(0.0, c.dropCooldown - dt);
    }
    // The camera's loops follow it under its floor.
    c.loop.depth = &f.depth;
    c.loop.yOffset = static_cast<int32_t>(c.swing) - 97;
    const PlatformRecord* own = PlatformUnder(floor, j);
    if (c.state == kCameraHanging) {
        // A floor piece that has started breaking drops its camera: the camera becomes fallen,
        // with the beam off and a starting fall speed of 0.5 that then grows by 0.2 per unit.
        if (own && own->breakTimer != 0.0) {
            c.state = kCameraFallen;
            c.active = 0;
            c.beamLevel = 0.5;
        } else {
            UpdateHangingCamera(c, floor, j, dt);
        }
    } else {
        c.swing += c.beamLevel * dt;
        c.beamLevel += 0.2 * dt;
        // A dropping camera becomes fallen after 10 px, and from then on it meets porters and
        // other platforms.
        if (c.state == kCameraDropping && c.swing > 10.0) c.state = kCameraFallen;
        c.soundX = static_cast<int32_t>(CameraX(j));
        UpdateLoopSound(&c.loop, kFallingSound, c.soundX, kLoopRange, 0.0, 1.0, 1.0);
    }
    CollideCamera(c, j, f.depth, own);
}

bool OverlapsAnyObject(const HitBox& rect) {
    // Item boxes do not count, and only the boxes within the list's capacity are read.
    int count = HitBoxCount < kHitBoxCapacity ? HitBoxCount : kHitBoxCapacity;
    for (int i = 0; i < count; i++)
        if (HitBoxKinds[i] != HITBOX_ITEM && Overlap(rect, HitBoxes[i])) return true;
    return false;
}

}  // namespace

void UpdateMallFloors(double dt) {
    UpdateMallRobots(dt);
    UpdateEffectBursts(dt);
    for (int i = 0; i < kMallFloorCount; i++) {
        // Floors outside -199..699 on screen are skipped, cameras and all.
        double screen = std::floor(600.0 - (MallFloors[i].depth - StageScroll.viewDepth));
        if (screen < -199.0 || screen > 699.0) continue;
        bool heroHere = HeroStandsOn(i);
        // Floors count only while the fall goes on.
        if (!GameOverFlag && heroHere) ReachFloor(i);
        for (int j = 0; j < 11; j++) UpdateCamera(MallFloors[i], i, j, heroHere, dt);
    }
}

void CheckItemPlacement(ItemRecord* item, HitBox* rect) {
    // In the Game and in demos, items keep their place untested.
    if (InBonusStage(BONUS_GAME) || DemoRunActive) return;
    // An empty item is finished and parked at depth -1000.
    if (item->kind == ITEM_NONE) {
        item->done = 1;
        item->depth = -1000.0;
        return;
    }
    // Mall items below 197 name a floor: goods on that floor's shelves that lie under the item's
    // box move out to x 800, and the item stays where it is.
    if (InBonusStage(BONUS_MALL) && item->value < 197) {
        if (MallFloorRecord* floor = MallFloor(item->value)) {
            // The shelf y is 124 px per floor, offset by 3 floors and the backdrop depth; each
            // good's box is 20 px wide and 68 px tall, and at most 3 goods per row are tested.
            double shelf = 124.0 * (item->value + 3) - StageScroll.backdropDepth + 25.0;
            for (MallShopRow& row : floor->shopRows) {
                int count = row.count < 0 ? 0 : (row.count > 3 ? 3 : row.count);
                for (int g = 0; g < count; g++) {
                    HitBox goods{row.goods[g].x - 10.0, row.goods[g].x + 10.0, shelf, shelf + 68.0};
                    if (Overlap(goods, *rect)) row.goods[g].x = 800;
                }
            }
        }
        item->done = 1;
        return;
    }
    // Ten tries: an item in the way moves to a random x and is tested again;
    // one moved for the tenth time is dropped.
    for (int tries = 0; tries < 10; tries++) {
        if (!OverlapsAnyObject(*rect)) {
            // Only x decides: a bubble outside 210..595 turns into food and restarts its frames.
            if (item->kind == ITEM_BUBBLE && (item->x < 210.0 || item->x > 595.0)) {
                // Bubbles stay away from the walls: one placed near them becomes food.
                item->kind = ITEM_FOOD;
                item->frame = 0;
                SetObjectFrameCount(item);
            }
            item->done = 1;
            return;
        }
        // The new x is 175 + Rand15() % 435, and the box is re-centred 60 px wide on the truncated
        // x with its y kept.
        item->x = 175 + Rand15() % 435;
        rect->x0 = std::trunc(item->x) - 30.0;
        rect->x1 = std::trunc(item->x) + 30.0;
    }
    // After ten failed tests, the item is parked at depth -100.
    item->done = 1;
    item->depth = -100.0;
}
