// Fireworks of the New Year theme over the menus and the first stage, in
// place of the rain: bursts throw out glowing particles that fly outwards,
// fall and fade, each leaving a short trail, with a bang for every burst.
#pragma once

#include <cstdint>

constexpr int kFireworkBurstCount = 10;
constexpr int kFireworkMaxParticles = 59;
constexpr int kFireworkTrailLength = 10;
constexpr int kFireworkSheetSlot = 68;  // "Indikator_tga.tga": the spark cell at (224, 128)
constexpr int kFireworkBangSound = 252;  // "kamerapang.ogg"

struct FireworkTrailPoint {
    double x, y;  // 0, 0: not written yet
    double life, fullLife;
};
struct FireworkParticle {
    uint8_t active;
    double r, g, b;  // 0..1
    double life;     // counts down; the particle moves while above 0 and goes at -20
    double fullLife;
    double size;     // half-width of its quad
    double x, y;     // canvas, y from the top
    double vx, vy;
    int32_t trailIndex;  // the trail point written next (the oldest)
    FireworkTrailPoint trail[kFireworkTrailLength];
};
// Each burst owns a fixed block of particles, of which `count` are used.
struct FireworkBurst {
    uint8_t active;
    int32_t x, y;
    int32_t count;  // 10..59
    FireworkParticle particles[kFireworkMaxParticles];
};
extern FireworkBurst FireworkBursts[kFireworkBurstCount];
extern double FireworkLaunchTimer;

// Steps the bursts in real time (dt is the step fraction) and now and then
// launches a new one.
void UpdateFireworks(double dt);
// Starts a burst at canvas (x, y) in the first free slot; nothing when all
// ten are busy.
void SpawnFireworkBurst(int32_t x, int32_t y);
void DrawFireworks();
// The bang's volume: loudest in the menus and after a fall on the hero's
// difficulties, quieter in a run, silent early in the intro.
double FireworkBangVolume();
// Ends every burst.
void ClearFireworks();
