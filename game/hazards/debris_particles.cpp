/*
 * Runs a pool of 100 decorative fragments that burst from broken platforms, falls, the hero and
 * fixed points. Every spawner takes free records through FreeFragment, sets the shared start
 * values with StartFragment and then its own speeds. UpdateFlyingDebris moves each fragment by
 * depth and recomputes its screen y from the view depth. After its start delay has run out, a
 * fragment fades and frees itself. When the pool is full, a spawner stops early and does not spawn
 * the rest.
 */
#include "game/hazards/debris_particles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_frame.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

DebrisRecord DebrisParticles[kDebrisParticleCount];
// Indexed by DifficultyIndex & 3; each entry is the K used by SpreadFragment.
const double DebrisSpreadTable[4] = {13.0, 17.0, 20.0, 30.0};

namespace {

constexpr double kFadePerUnit = 0.05;

// Very high contrast draws blocks for the big pieces: only "outline" keeps
// the fragments of platforms and falls.
bool FragmentsSuppressed() { return GameSettings.contrastMode == 2 && GameSettings.blendMode != 0; }

// Returns null when all 100 records are in use.
DebrisRecord* FreeFragment() {
    for (DebrisRecord& r : DebrisParticles)
        if (!r.active) return &r;
    return nullptr;
}

// The start values every fragment shares.
void StartFragment(DebrisRecord* r, double x, double depth, double delay) {
    *r = DebrisRecord{};
    r->active = 1;
    r->framePeriod = 5;
    r->frameCount = 6;
    r->frameTimer = 5.0;
    r->alpha = 1.0;
    // Fragments only use kinds 5..8.
    r->kind = 5 + Rand15() % 4;
    r->x = x;
    r->depth = depth;
    r->y = depth - StageScroll.viewDepth;
    r->startDelay = delay;
}

// Speeds within 0 .. (K - 1) / 20 on each axis, K by difficulty; sideways
// either way.
void SpreadFragment(DebrisRecord* r) {
    // For example, index 1 gives K 17, so each speed is 0, 0.05 .. 0.80.
    int k = static_cast<int>(DebrisSpreadTable[DifficultyIndex & 3]);
    r->speedX = (Rand15() % k) / 20.0;
    if (Rand15() % 2) r->speedX = -r->speedX;
    r->speedY = (Rand15() % k) / 20.0;
}

}  // namespace

void SpawnPlatformDebris(PlatformRecord* p, double delay) {
    if (FragmentsSuppressed()) return;
    // A size out of range is replaced in the record itself; a size of 0 or
    // less too, so that no position is drawn modulo 0.
    if (p->baseLevel <= 0.0 || p->baseLevel > 200.0) p->baseLevel = 40.0;
    if (p->width <= 0 || p->width > 250) p->width = p->solidWidth;
    int width = p->width > 0 ? p->width : 40;
    int height = static_cast<int>(p->baseLevel);
    if (height <= 0) height = 40;
    // At least 20 pieces, more for large platforms. Width 100 and base 60 give 100*60/300 = 20.
    // Width 250 and base 200 give 166, and the pool caps that at 100.
    int count = std::max(20, static_cast<int>(static_cast<double>(width) * p->baseLevel / 300.0));
    // In a demo run the pieces start 100 higher.
    double lift = DemoRunActive ? 100.0 : 0.0;
    for (int i = 0; i < count; i++) {
        DebrisRecord* r = FreeFragment();
        if (!r) return;
        double x = p->x + Rand15() % width;
        // Depth is spread over the platform's height from work0 and truncated to a whole number.
        double depth = std::trunc(p->work0 + Rand15() % height) - lift;
        // Each piece waits the caller's delay plus 0..19.
        StartFragment(r, x, depth, Rand15() % 20 + delay);
        SpreadFragment(r);
    }
}

void SpawnDebrisAt(int32_t x, int32_t depth) {
    for (int i = 0; i < 5; i++) {
        DebrisRecord* r = FreeFragment();
        if (!r) return;
        // Scatter box x-10 .. x+29 and depth .. depth+19.
        double fx = x - 10 + Rand15() % 40;
        double fd = depth + Rand15() % 20;
        StartFragment(r, fx, fd, 1 + Rand15() % 20);
        SpreadFragment(r);
    }
}

void SpawnFallDebris(double x, double depth) {
    if (FragmentsSuppressed()) return;
    // The spread is centred on the point. At HeroScale 1, s is 20 and the offsets are -10..+9. A
    // scale under 0.05 gives s 0, and the pieces sit on the point.
    int s = static_cast<int>(HeroScale * 20.0);
    for (int i = 0; i < 4; i++) {
        DebrisRecord* r = FreeFragment();
        if (!r) return;
        double fx = x + (s > 0 ? Rand15() % s : 0) - HeroScale * 10.0;
        double fd = depth + (s > 0 ? Rand15() % s : 0) - HeroScale * 10.0;
        StartFragment(r, fx, fd, 5 + Rand15() % 5);
        // A fixed slow drift of 0.1 on each axis, each sign picked at random.
        r->speedX = Rand15() % 2 ? 0.1 : -0.1;
        r->speedY = Rand15() % 2 ? 0.1 : -0.1;
        // During a scripted scene the pieces linger 50 units and drift slower.
        if (ScriptedSceneActive) {
            r->startDelay = 50.0;
            r->speedX *= 0.6;
            r->speedY *= 0.5;
        }
    }
}

void SpawnHeroDebris() {
    // The hero's screen y turned into a depth.
    double x = HeroState.x, y = HeroState.y + StageScroll.viewDepth, s = HeroScale;
    // A figure above scale 0.7 gets six bursts at fixed offsets. The three scaled bursts follow
    // for every figure.
    if (s > 0.7) {
        static constexpr double kX[6] = {20, 20, 20, 22, 25, 25};
        static constexpr double kY[6] = {10, 30, 50, 5, 25, 45};
        for (int i = 0; i < 6; i++) SpawnFallDebris(x + kX[i], y + kY[i]);
    }
    SpawnFallDebris(x + 20.0 * s, y + 70.0);
    SpawnFallDebris(x + 25.0 * s, y + 65.0);
    SpawnFallDebris(x + 22.0 * s, y + 85.0);
}

// Fragments tumble and fade in real time, whatever the game speed.
void UpdateFlyingDebris(double dt) {
    double t = RealTime(dt);
    for (DebrisRecord& r : DebrisParticles) {
        if (!r.active) continue;
        // The screen y is taken before the move, so it trails the depth by one step.
        r.y = r.depth - StageScroll.viewDepth;
        // Fragments keep a zero box and never collide.
        r.hitLeft = r.hitRight = r.hitTop = r.hitBottom = 0.0;
        r.depth += r.speedY * t;
        r.x += r.speedX * t;
        r.frameTimer -= t;
        if (r.frameTimer <= 0.0) {
            r.frameTimer = r.framePeriod;
            r.frame = r.frameCount > 0 ? (r.frame + 1) % r.frameCount : 0;
        }
        if (r.startDelay > 0.0) {
            r.startDelay -= t;
            // Clamping to exactly 0 lets the equality test below start the fade.
            if (r.startDelay < 0.0) r.startDelay = 0.0;
        }
        if (r.startDelay == 0.0) {
            // At 0.05 per unit, a fragment fades out 20 units of real time after its delay ends.
            r.alpha -= kFadePerUnit * t;
            if (r.alpha <= 0.0) {
                r.alpha = 0.0;
                r.active = 0;
            }
        }
    }
}

void ClearDebrisParticles() { std::memset(DebrisParticles, 0, sizeof DebrisParticles); }
