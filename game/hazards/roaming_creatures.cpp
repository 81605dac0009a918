/*
 * Holds a pool of 20 flying creatures that leave a platform, fly across the view to another plain
 * platform and turn it into a monster platform. HopTargets is a list of candidate platforms. It is
 * emptied and refilled each step, and it is remapped after platform compaction.
 * SpawnRoamingCreature takes a free slot and picks a target, and UpdateRoamingCreatures flies only
 * the released creatures. Each flight step moves the creature round the hit boxes, steers it
 * toward a point 40 above the target's top, and lands it when it is low enough over the platform.
 * It releases its wing loop on landing or when it leaves the screen.
 */
#include "game/hazards/roaming_creatures.h"

#include <cmath>
#include <cstring>

#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

RoamingCreature RoamingCreatures[kRoamingCreatureCount];
PlatformRecord* HopTargets[kHopTargetCapacity];
int32_t HopTargetCount;

namespace {

constexpr int kTakeOffSound = 223;
constexpr int kLandingSound = 224;
constexpr int kWingSound = 266;
constexpr int32_t kChaosCreatureTag = 69;
constexpr double kMaxSpeed = 6.0;
constexpr double kSteer = 0.5;

// A spot counts as free only when the 32 × 32 square centred on it meets no non-item box and no
// side wall.
bool Free(double x, double y) { return TestHitBoxOverlap(x, y, nullptr); }

double ScreenY(const PlatformRecord* p, double viewDepth) { return p->depth - viewDepth; }

bool TargetLost(const RoamingCreature& c, double viewDepth) {
    const PlatformRecord* t = c.target;
    if (!t) return true;
    double sy = ScreenY(t, viewDepth);
    // The target is dropped when its top is outside screen y 50..600, or when it has stopped being
    // plain. It is also dropped when it is narrower than 101 or of kind 89.
    return sy <= 50.0 || sy >= 600.0 || t->flags != PlatformPlain || t->width < 101 || t->kind == 89;
}

// A speed rises or falls by 0.5 x dt toward a goal of -6, 0 or +6.
void Accelerate(double* speed, double direction, double dt) { *speed += direction * kSteer * dt; }

// The speed moves toward zero by 0.5 × dt and snaps to 0 inside that step. For example, with dt 1,
// 0.3 becomes 0 and -1.2 becomes -0.7.
void Decay(double* speed, double dt) {
    double step = kSteer * dt;
    if (*speed > step)
        *speed -= step;
    else if (*speed < -step)
        *speed += step;
    else
        *speed = 0.0;
}

void Steer(RoamingCreature& c, bool verticalFree, double viewDepth, double dt) {
    const PlatformRecord* t = c.target;
    double landing = ScreenY(t, viewDepth) - 40.0;
    double centre = t->x + t->width / 2.0;
    // Horizontal steering runs only while the way down or up is free and no bump is pending. The
    // creature speeds up toward the platform centre until it reaches 6, and then coasts down.
    if (verticalFree && c.bumpTimer == 0.0) {
        if (std::fabs(c.speedX) < kMaxSpeed && c.x != centre)
            Accelerate(&c.speedX, c.x < centre ? 1.0 : -1.0, dt);
        else
            Decay(&c.speedX, dt);
    }
    // The vertical goal is 40 above the platform's top. The speed is capped at 6 either way, and
    // it decays once the creature is level with the goal.
    if (c.y > landing && c.speedY > -kMaxSpeed)
        Accelerate(&c.speedY, -1.0, dt);
    else if (c.y < landing && c.speedY < kMaxSpeed)
        Accelerate(&c.speedY, 1.0, dt);
    else
        Decay(&c.speedY, dt);
}

// The creature lands on its plain target and makes it a vampire platform.
bool TryLanding(RoamingCreature& c, double viewDepth) {
    PlatformRecord* t = c.target;
    double sy = ScreenY(t, viewDepth);
    double landing = sy - 40.0;
    // It lands only more than 20 inside either edge, and between 40 and 15 above the top. The
    // target must still be plain.
    bool over = c.x > t->x + 20.0 && c.x < t->x + t->width - 20.0;
    bool low = c.y > landing && c.y < sy - 15.0;
    if (!over || !low || t->flags != PlatformPlain) return false;
    t->flags = PlatformMonster;
    t->frameCount = 5;
    t->featureTimer = 5.0;
    t->variant = c.variant;
    t->monsterOffset = c.x - t->x;
    t->spikeState = 0;
    t->gridColumn = kChaosCreatureTag;
    // The new monster faces toward the platform centre. It is given the chaos tag, so the Hell
    // push rules leave it out.
    t->direction = c.x >= t->x + t->width / 2.0 ? -1 : 1;
    t->monsterPace = 1.0;
    t->movePeriod = 1.0;
    t->moveTimer = 4.0;
    PlayPositionalSound(kLandingSound, c.x, c.y, 0.0, 250.0, 0.0, 0.6);
    ReleaseLoopSound(&c.loop);
    c.active = 0;
    return true;
}

void Fly(RoamingCreature& c, double viewDepth, double dt) {
    // Frames advance once every framePeriod calls, whatever dt is, and cycle 0, 1, 2.
    if (--c.frameCountdown <= 0) {
        c.frameCountdown = c.framePeriod;
        c.frame = (c.frame + 1) % 3;
    }
    double scroll = ViewScrollSpeed();
    if (!Free(c.x, c.y)) {
        // A creature inside a box is lifted by the first of these heights that frees it. If none
        // does, it stays where it is this step.
        const double lifts[4] = {scroll * 1.25 * dt, scroll * 1.25, 2.0 * scroll, 3.0 * scroll};
        for (double lift : lifts)
            if (Free(c.x, c.y - lift)) {
                c.y -= lift;
                break;
            }
    }
    bool verticalFree = Free(c.x, c.y + c.speedY * dt);
    if (verticalFree)
        c.y += c.speedY * dt;
    else
        c.bumpTimer = 20.0;
    if (c.bumpTimer != 0.0) {
        c.bumpTimer -= dt;
        if (c.bumpTimer < 0.0) c.bumpTimer = 0.0;
    }
    if (Free(c.x + c.speedX * dt, c.y)) c.x += c.speedX * dt;

    if (TargetLost(c, viewDepth) && !PickHopTarget(&c, nullptr)) c.target = nullptr;
    if (c.target) Steer(c, verticalFree, viewDepth, dt);
    // Past x 162 on the left or 637 on the right, outward speed is cut to dt × 0.2 times its value
    // on each step.
    if ((c.x < 162.0 && c.speedX < 0.0) || (c.x > 637.0 && c.speedX > 0.0)) c.speedX = dt * 0.2 * c.speedX;
    if (c.target && TryLanding(c, viewDepth)) return;
    // The wing loop follows a depth rebuilt from screen y on each step, because the creature has
    // no platform depth.
    c.loopDepth = c.y + viewDepth;
    c.loop.depth = &c.loopDepth;
    UpdateLoopSound(&c.loop, kWingSound, c.x, 350.0, 0.0, 0.0, 0.9);
    if (c.y < -100.0 || c.y > 700.0) {
        ReleaseLoopSound(&c.loop);
        c.active = 0;
    }
}

}  // namespace

bool TestHitBoxOverlap(double x, double y, int32_t* out) {
    if (out) *out = 0;
    // The scan stops at the first overlapping non-item box, and out gets that box's centre x.
    for (int i = 0; i < HitBoxCount && i < kHitBoxCapacity; i++) {
        if (HitBoxKinds[i] == HITBOX_ITEM) continue;
        const HitBox& b = HitBoxes[i];
        if (b.x0 <= x + 16.0 && b.x1 >= x - 16.0 && b.y0 <= y + 16.0 && b.y1 >= y - 16.0) {
            if (out) *out = static_cast<int32_t>((b.x0 + b.x1) / 2.0);
            return false;
        }
    }
    // The walls are at 155 and 645. For example, x 170 reaches 154, so the spot is blocked and out
    // gets 160.
    if (x - 16.0 < 155.0) {
        if (out) *out = 160;
        return false;
    }
    if (x + 16.0 > 645.0) {
        if (out) *out = 650;
        return false;
    }
    return true;
}

bool PickHopTarget(RoamingCreature* c, const PlatformRecord* avoid) {
    if (HopTargetCount <= 0) return false;
    int count = HopTargetCount < kHopTargetCapacity ? HopTargetCount : kHopTargetCapacity;
    auto fits = [&](const PlatformRecord* p) { return p != avoid && p != c->source; };
    // First a random draw is made. If it hits the avoided platform or the source, the first other
    // one is taken. Then anything but the avoided one is tried. Last, any entry is drawn, even the
    // avoided one.
    PlatformRecord* drawn = HopTargets[Rand15() % count];
    if (fits(drawn)) {
        c->target = drawn;
        return true;
    }
    for (int i = 0; i < count; i++)
        if (fits(HopTargets[i])) {
            c->target = HopTargets[i];
            return true;
        }
    for (int i = 0; i < count; i++)
        if (HopTargets[i] != avoid) {
            c->target = HopTargets[i];
            return true;
        }
    c->target = HopTargets[Rand15() % count];
    return true;
}

bool SpawnRoamingCreature(PlatformRecord* p, RoamingCreature** out, double x, double y) {
    if (HopTargetCount == 0) return false;
    // Outside chaos mode, the starting spot 2 below y must be free.
    if (!ChaosMode && !Free(x, y + 2.0)) return false;
    for (RoamingCreature& c : RoamingCreatures) {
        if (c.active) continue;
        // The slot is reset with released clear, so the creature stays on its platform until
        // something sets released.
        c = RoamingCreature{};
        c.source = p;
        c.variant = p ? p->variant : 0;
        if (!PickHopTarget(&c, p)) return false;
        c.x = x;
        c.y = y + 2.0;
        c.frameCountdown = c.framePeriod = 4;
        c.active = 1;
        // It takes off upward, at 1.25 times the view's scroll speed.
        c.speedY = -1.25 * ViewScrollSpeed();
        if (out) *out = &c;
        PlayPositionalSound(kTakeOffSound, x, y, 0.0, 250.0, 0.0, 0.7);
        return true;
    }
    return false;
}

void UpdateRoamingCreatures(double viewDepth, double dt) {
    for (RoamingCreature& c : RoamingCreatures)
        if (c.active && c.released) Fly(c, viewDepth, dt);
}

void AddCreatureHopTarget(PlatformRecord* p) {
    if (HopTargetCount < kHopTargetCapacity) HopTargets[HopTargetCount++] = p;
}

void ClearCreatureHopTargets() { HopTargetCount = 0; }

void RelinkRoamingCreatures() {
    for (RoamingCreature& c : RoamingCreatures) {
        c.target = RelocatedPlatform(c.target);
        c.source = RelocatedPlatform(c.source);
    }
    int kept = 0;
    for (int i = 0; i < HopTargetCount && i < kHopTargetCapacity; i++)
        if (PlatformRecord* p = RelocatedPlatform(HopTargets[i])) HopTargets[kept++] = p;
    HopTargetCount = kept;
}

void ClearRoamingCreatures() {
    // The loops are released before the memset, while their links are still intact.
    for (RoamingCreature& c : RoamingCreatures) ReleaseLoopSound(&c.loop);
    std::memset(RoamingCreatures, 0, sizeof RoamingCreatures);
    HopTargetCount = 0;
}
