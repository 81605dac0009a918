// The Mall's porters: pairs of doors on a floor whose ends are obstacles, and
// that centre the hero on a door while they take him.
#include <algorithm>
#include <cstdint>

#include "framework/audio.h"
#include "framework/positional_sound.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_frame.h"
#include "game/world/collision_boxes.h"

namespace {

constexpr int32_t kDoorHum = 323;

// Speaks once per porter in screen y 600..700, pinging from its left door's centre, x + 30.
void Warn(PorterRecord& p, double sy) {
    if (!SpeechOn() || !GameSettings.speechDetailTraps || p.announced || !SpeechVoiceReady() || DemoRunActive ||
        GameOverFlag || !(600.0 < sy && sy < 700.0))
        return;
    p.announced = 1;
    SpeakText("Porter.");
    if (GameSettings.speechDetailPing)
        PlaySample(kLocatorPingSound, static_cast<int32_t>((p.x + 30 - 400.0) * 0.4), 0.5);
}

// Moves the hero towards the door's centring point x + 6 while he is off it
// by more than a pixel.
void CentreOnDoor(double doorX, double step) {
    // Stops once within doorX + 5..doorX + 7, with each move capped at the target. A hero at 250
    // with door 260 and step 4 moves to 254.
    double target = doorX + 6.0;
    if (HeroState.x < doorX + 5.0)
        HeroState.x = std::min(target, HeroState.x + step);
    else if (HeroState.x > doorX + 7.0)
        HeroState.x = std::max(target, HeroState.x - step);
    HeroState.speedX = 0.0;
}

}  // namespace

void UpdatePorters(double dt) {
    double t = RealTime(dt);
    // Walks porters 1..PorterCount, with the count clamped to 49. Each on screen in y -100..650
    // cycles frames 0..4 every 3 real-time units and adds an 86-wide hit box per door, tagged with
    // its index.
    int last = std::clamp(PorterCount, 0, kPorterCount - 1);
    for (int i = 1; i <= last; i++) {
        PorterRecord& p = Porters[i];
        double sy = p.depth - StageScroll.viewDepth;
        Warn(p, sy);
        if (!(-100.0 < sy && sy < 650.0)) continue;
        p.frameTimer -= t;
        if (p.frameTimer <= 0.0) {
            p.frameTimer = 3.0;
            p.frame = (p.frame + 1) % 5;
        }
        for (int door = 0; door < 2; door++) {
            double x = p.x + door * p.span;
            AddHitBox(x - 12.0, x + 74.0, sy + 13.0, sy + 33.0, HITBOX_PORTER, nullptr, i);
            // The hum's depth points into the global record, which never moves, so it follows the
            // porter's depth.
            p.hums[door].depth = &p.depth;
            UpdateLoopSound(&p.hums[door], kDoorHum, x + 30.0, 300.0, 0.0, 1.0, 0.6);
        }
    }

    // Only the active porter centres the hero, and only when it is not busy and the hero is below
    // its screen y - 80. The first door whose window doorX - 25..doorX + 40 holds the hero is
    // used.
    if (ActivePorter < 1 || ActivePorter > last) return;
    const PorterRecord& p = Porters[ActivePorter];
    if (p.busy || HeroState.y <= p.depth - StageScroll.viewDepth - 80.0) return;
    for (double doorX : {static_cast<double>(p.x), static_cast<double>(p.x + p.span)}) {
        if (doorX - 25.0 < HeroState.x && HeroState.x < doorX + 40.0) {
            CentreOnDoor(doorX, 4.0 * t);
            return;
        }
    }
}
