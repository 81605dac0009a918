/*
 * Launches, moves and draws firework bursts held in the shared FireworkBursts pool.
 * UpdateFireworks counts FireworkLaunchTimer down and now and then calls SpawnFireworkBurst. That
 * call claims the first free burst, seeds its particles with one colour bias for the whole burst
 * and plays the bang. UpdateFireworks then steps every live particle with StepParticle and frees
 * bursts whose particles have all gone. DrawFireworks sends every trail point and particle of all
 * bursts through DrawGlow as one batch of quads.
 */
#include "render/effects/fireworks.h"

#include <algorithm>
#include <cmath>

#include "framework/audio.h"
#include "framework/shell.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/run/game_frame.h"
#include "game/scenes/scenes.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/colour.h"
#include "render/primitives.h"

FireworkBurst FireworkBursts[kFireworkBurstCount];
// Counts down half a unit per unit of t, and gets 1 added each time it reaches zero.
double FireworkLaunchTimer;

namespace {

constexpr double kDegreesToRadians = 3.141592 / 180.0;
// Between life 0 and this value a particle stands still and fades.
constexpr double kFadedLife = -20.0;

void StepParticle(FireworkParticle& p, double t) {
    p.life -= 2.0 * t;
    if (p.life <= kFadedLife) {
        p.active = 0;
        return;
    }
    // The trail point is recorded before the move, and also while the particle stands still, so
    // the trail closes up on a stopped particle.
    p.trail[p.trailIndex] = FireworkTrailPoint{p.x, p.y, p.life, p.fullLife};
    p.trailIndex = (p.trailIndex + 1) % kFireworkTrailLength;
    if (p.life <= 0.0) return;
    p.x += p.vx * 0.5 * t;
    p.y += p.vy * 0.5 * t;
    // y grows downwards, so this pulls the particle down.
    p.vy += 0.1 * t;
    p.y -= FireworkGravity * 0.8;
}

// One glowing square centred on (x, y), bright while young, then fading;
// the caller brackets the quads.
void DrawGlow(const FireworkParticle& p, double x, double y, double life, double fullLife, double alphaFactor) {
    const double q = life / fullLife;
    // q 1 gives b 1 and, with every channel raised by q, a white glow; q 0.5 still gives b 1; q
    // 0.3 gives b 0.3.
    const double b = q <= 0.4 ? q : std::min(1.0, 2.0 * q);
    SetDrawColor(std::min(1.0, (p.r + q) * b), std::min(1.0, (p.g + q) * b), std::min(1.0, (p.b + q) * b),
                 b * alphaFactor);
    const double s = p.size;
    const int left = static_cast<int>(x - s), right = static_cast<int>(x + s);
    const int top = static_cast<int>(kCanvasHeight - (y - s)), bottom = static_cast<int>(kCanvasHeight - (y + s));
    qglTexCoord2d(0.875, 0.5);
    qglVertex2i(left, top);
    qglTexCoord2d(0.875, 0.625);
    qglVertex2i(left, bottom);
    qglTexCoord2d(1.0, 0.625);
    qglVertex2i(right, bottom);
    qglTexCoord2d(1.0, 0.5);
    qglVertex2i(right, top);
}

}  // namespace

double FireworkBangVolume() {
    // The cases are checked in this order, so the menus win over the others.
    if (AppState == APP_FRONT_END) return 1.0;
    if (GameOverFlag && (DifficultyIndex == 1 || DifficultyIndex == 2)) return 1.0;
    if (CinematicActive) return CinematicClock >= 800.0 ? 0.3 : 0.0;
    return 0.5;
}

void UpdateFireworks(double dt) {
    const double t = RealTime(dt);
    FireworkLaunchTimer -= 0.5 * t;
    if (FireworkLaunchTimer <= 0.0) {
        FireworkLaunchTimer += 1.0;
        // There is one chance in four per expiry and an expiry every two units of t, so about one
        // burst every eight units.
        if ((Rand15() & 3) == 0) {
            const int32_t x = Rand15() % 700 + 50;
            const int32_t y = Rand15() % 500 + 50;
            SpawnFireworkBurst(x, y);
        }
    }
    for (FireworkBurst& burst : FireworkBursts) {
        if (!burst.active) continue;
        bool anyActive = false;
        for (int i = 0; i < burst.count; i++) {
            FireworkParticle& p = burst.particles[i];
            if (!p.active) continue;
            StepParticle(p, t);
            anyActive = anyActive || p.active;
        }
        if (!anyActive) burst.active = 0;
    }
}

void SpawnFireworkBurst(int32_t x, int32_t y) {
    FireworkBurst* burst = nullptr;
    for (FireworkBurst& b : FireworkBursts)
        if (!b.active) {
            burst = &b;
            break;
        }
    if (!burst) return;
    burst->active = 1;
    burst->x = x;
    burst->y = y;
    burst->count = Rand15() % 50 + 10;

    const double lifeFactor = (Rand15() % 25 + 15) / 10.0;
    const double speedFactor = (Rand15() % 75 + 25) / 100.0;
    static constexpr int kLevels[4] = {0, 50, 100, 200};
    int level[3];
    // Rerolls until some channel has level 200, so every burst has a strong hue: level 200 gives a
    // channel of 150..249 over 256, and level 0 gives at most 49 over 256.
    do {
        for (int& l : level) l = kLevels[Rand15() & 3];
    } while (level[0] != 200 && level[1] != 200 && level[2] != 200);

    for (int i = 0; i < burst->count; i++) {
        FireworkParticle& p = burst->particles[i];
        // Zeroing the trail matters, because DrawFireworks skips points still at (0, 0).
        p = FireworkParticle{};
        p.active = 1;
        p.life = p.fullLife = (Rand15() % 50 + 20) * lifeFactor;
        double* channels[3] = {&p.r, &p.g, &p.b};
        for (int c = 0; c < 3; c++)
            *channels[c] = std::clamp((Rand15() % 100 - 50 + level[c]) / 256.0, 0.0, 1.0);
        p.x = x;
        p.y = y;
        const double a = (Rand15() % 36000) / 100.0 * kDegreesToRadians;
        const double v = (Rand15() % 500 + 200) / 100.0 * speedFactor;
        p.vx = std::sin(a) * v;
        // Angle 0 gives a positive vy, which is straight down the screen.
        p.vy = std::cos(a) * v;
        p.size = std::max(1.0, v * 0.5);
    }
    const double pitch = (Rand15() % 500 + 750) / 1000.0;
    PlaySamplePitched(kFireworkBangSound, 0, FireworkBangVolume(), pitch);
}

void DrawFireworks() {
    bool any = false;
    for (const FireworkBurst& burst : FireworkBursts) any = any || burst.active;
    if (!any) return;
    qglPushMatrix();
    BindTextureSlot(kFireworkSheetSlot);
    // Every glow of every burst goes out as one batch of quads.
    qglBegin(GL_QUADS);
    for (const FireworkBurst& burst : FireworkBursts) {
        if (!burst.active) continue;
        for (int i = 0; i < burst.count; i++) {
            const FireworkParticle& p = burst.particles[i];
            if (!p.active) continue;
            // Oldest trail point first; older points are fainter.
            for (int k = 0; k < kFireworkTrailLength; k++) {
                // The factor k/10 leaves the oldest point invisible and draws the newest at 0.9;
                // the particle itself follows at 1.0.
                const FireworkTrailPoint& point = p.trail[(p.trailIndex + k) % kFireworkTrailLength];
                if (point.x == 0.0 && point.y == 0.0) continue;
                DrawGlow(p, point.x, point.y, point.life, point.fullLife, k / 10.0);
            }
            DrawGlow(p, p.x, p.y, p.life, p.fullLife, 1.0);
        }
    }
    qglEnd();
    qglPopMatrix();
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void ClearFireworks() {
    for (FireworkBurst& burst : FireworkBursts) {
        // Particles stay as they are; SpawnFireworkBurst resets each one it uses, and a count of 0
        // keeps them from being read.
        burst.active = 0;
        burst.count = 0;
    }
}
