// Small effects: explosion bursts, steam, the landing dust puff, shards and
// sparks. Each pool is a fixed table; a spawner takes the first free slot
// and does nothing when none is free.
#pragma once

#include <cstdint>

// Short explosion animations (frames 0..5) with one sound per step.
struct EffectBurst {
    uint8_t active;
    double scaleX;
    double scaleY;
    double depth;
    double startDelay;  // the animation waits for it
    int32_t x;
    int32_t frame;      // 0..5
    int32_t mirrorX;    // 0 or 1
    int32_t mirrorY;    // 0 or 1
    int32_t flipped;    // 0 or 1: the drawing's third variant
    double frameTimer;
    double period;
};
constexpr int kEffectBurstCount = 40;
extern EffectBurst EffectBursts[kEffectBurstCount];
// Set by every burst; while set no further burst plays its sound. The game
// step clears it each step.
extern uint8_t BurstSoundPlayed;
// The frame period of a burst, in real-time units.
constexpr double kBurstFramePeriod = 3.0;

struct SteamPuff {
    uint8_t active;
    int32_t x;
    int32_t frame;  // 0..4
    double depth;
    double timer;
};
constexpr int kSteamPuffCount = 8;
extern SteamPuff SteamPuffs[kSteamPuffCount];

struct DustPuffRecord {
    uint8_t active;
    uint8_t mirrored;
    int32_t x;
    int32_t frame;  // 0..3
    double depth;
    double timer;
};
extern DustPuffRecord DustPuff;

struct DebrisShard {
    double x, y;
    double speedX, speedY;
    double life;      // 1.0 at spawn, 0 when free
    double fadeRate;
    double scale;
    uint8_t mirror[2];
    int32_t piece;    // 0..4
};
constexpr int kDebrisShardCount = 15;
extern DebrisShard DebrisShards[kDebrisShardCount];
extern uint8_t DebrisShardsActive;  // set by the first shards, read by the update

struct Spark {
    uint8_t active;
    double x, y;
    double speedX, speedY;
    double angle;
    double spin;
};
constexpr int kSparkCount = 5;
extern Spark Sparks[kSparkCount];

// The ceiling line: the game step's sweep line after the fall (GameOverSweep).
double CeilingLine();

// A burst at x and depth with its sound (0: silent); nothing when the pool
// is full.
void SpawnEffectBurst(int32_t x, int32_t soundId, double depth);
void UpdateEffectBursts(double dt);

void AddSteamPuff(int32_t x, double depth);
void UpdateSteamPuffs(double dt);

void AddDustPuff();
void UpdateDustPuffs(double dt);

// Shards at the hero (x 0) or from a point.
void AddDebrisShards(double x, double y, int32_t count);
void UpdateDebrisShards(double dt);

void SpawnSpark(double x, double y, int32_t count, double bias);
void UpdateSparks(double dt);
void ClearSparks();

// Takes a record of the Mall robot pool for an object attached to a floor:
// false when the pool is full.
bool SpawnAttachedObject(int32_t floorIndex, double first, double second, int32_t side);

// Clears every pool above (a stage start).
void ClearSmallEffects();
