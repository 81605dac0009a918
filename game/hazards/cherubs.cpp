/*
 * Keeps a pool of flying cherubs that start off one side wall, drift along a rising curve and
 * leave past the edges. UpdateCherubSpawner rolls the spawn chance and moves every cherub.
 * UpdateCherubs then puts each cherub's hazard box into the hit-box list and moves its wing loop
 * sound. The box carries the cherub's slot, so CherubMotion can read that cherub's direction and
 * speed back by slot.
 */
#include "game/hazards/cherubs.h"

#include <cstring>

#include "framework/settings.h"
#include "framework/speech.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/run/game_frame.h"
#include "game/run/stage_progress.h"
#include "game/world/collision_boxes.h"
#include "platform/rand15.h"

Cherub Cherubs[kCherubCount];
double CherubSpawnTimer;

namespace {

constexpr int kWingSound = 65;
}  // namespace

// Fills the first free slot, so nothing spawns while all ten are active.
void SpawnCherub() {
    if (GameOverFlag) return;
    for (int i = 0; i < kCherubCount; i++) {
        Cherub& c = Cherubs[i];
        if (c.active) continue;
        c = Cherub{};
        c.direction = Rand15() % 2 ? 1 : -1;
        // A right-flying cherub starts at x -75 and a left-flying one at 875, both outside the
        // field.
        c.x = c.direction > 0 ? -75.0 : 875.0;
        c.y = 200.0 + Rand15() % 350;
        // The downward speed starts at 3.00..9.99 and the lift of -0.10..-0.39 per unit wears it
        // down. The cherub ends up climbing and is freed above y -300.
        c.speedY = 3.0 + (Rand15() % 700) / 100.0;
        c.lift = -(10.0 + Rand15() % 30) / 100.0;
        c.speedX = 5.0 + (Rand15() % 30) / 10.0;
        c.frame = Rand15() % 5;
        c.scale = 0.8 + (Rand15() % 41) / 100.0;
        c.active = 1;
        c.loop.slot = 0;
        if (SpeechOn() && GameSettings.speechDetailItems && !DemoRunActive) SpeakText("Cherub");
        return;
    }
}

void UpdateCherubSpawner(double dt) {
    if (StageProgressDepth > 300.0) {
        CherubSpawnTimer -= dt;
        if (CherubSpawnTimer <= 0.0) {
            // Adding 2.0 instead of resetting keeps the leftover time. Each 2-unit tick rolls a 1
            // in 60 chance, and selected-stage runs get a second roll.
            CherubSpawnTimer += 2.0;
            if (Rand15() % 60 == 0)
                SpawnCherub();
            else if (SelectedStageRun && Rand15() % 60 == 0)
                SpawnCherub();
        }
    }
    // The position moves by game time dt, while the wing frames run on RealTime(dt).
    double real = RealTime(dt);
    for (Cherub& c : Cherubs) {
        if (!c.active) continue;
        c.x += c.speedX * dt * c.direction;
        c.y += c.speedY * dt;
        c.speedY += c.lift * dt;
        c.animTimer += real;
        // The loop catches up over long steps. Frames wrap over 0..7, though a spawn starts on
        // 0..4.
        while (c.animTimer >= 2.0) {
            c.animTimer -= 2.0;
            c.frame = (c.frame + 1) % 8;
        }
        if (c.y < -300.0 || c.x < -300.0 || c.x > 1100.0) {
            ReleaseLoopSound(&c.loop);
            c.active = 0;
        }
    }
}

void UpdateCherubs() {
    for (int i = 0; i < kCherubCount; i++) {
        Cherub& c = Cherubs[i];
        if (!c.active) continue;
        // The box grows as the cherub nears the wall it came from. For example, flying right at x
        // 350 gives s = 350/350 + 0.3 = 1.3, so the box spans x ±9.1.
        double s = c.direction == 1 ? (700.0 - c.x) / 350.0 + 0.3 : c.x / 350.0 + 0.3;
        AddHitBox(c.x - 7.0 * s, c.x + 7.0 * s, c.y - 12.0 * s, c.y + 17.0 * s, HITBOX_HAZARD, nullptr, i);
        // Screen y turned into a stage depth for the positional loop.
        c.loopDepth = c.y + StageScroll.viewDepth;
        c.loop.depth = &c.loopDepth;
        UpdateLoopSound(&c.loop, kWingSound, c.x, 500.0, -0.2, 0.0, 1.0);
    }
}

bool CherubMotion(int slot, int32_t* direction, double* speedX) {
    if (slot < 0 || slot >= kCherubCount || !Cherubs[slot].active) return false;
    *direction = Cherubs[slot].direction;
    *speedX = Cherubs[slot].speedX;
    return true;
}

void ClearCherubs() {
    std::memset(Cherubs, 0, sizeof Cherubs);
    CherubSpawnTimer = 0.0;
}
