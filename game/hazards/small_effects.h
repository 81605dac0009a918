// Small effects: bursts, steam, dust, shards, sparks and cherubs.
#pragma once

#include <cstdint>

void UpdateSparks(double dt);
void ClearSparks();
// Up to count sparks at (x, y), thrown sideways by bias.
void SpawnSpark(double x, double y, int32_t count, double bias);
void UpdateDustPuffs(double dt);
void UpdateDebrisShards(double dt);
void UpdateSteamPuffs(double dt);
void UpdateEffectBursts(double dt);
// A burst of effect particles at x and depth with its sound.
void SpawnEffectBurst(int32_t x, int32_t soundId, double depth);
// Heaven's cherubs add their boxes to the hit-box list.
void UpdateCherubs();
// A puff of steam at x and depth, with its hiss.
void AddSteamPuff(int32_t x, double depth);
// Shards thrown from (x, y) on the screen; x 0 throws them from the hero.
void AddDebrisShards(double x, double y, int count);
// The motion of the cherub in a slot: direction +1 or -1 and its sideways
// speed; false when the slot holds no cherub.
bool CherubMotion(int slot, int32_t* direction, double* speedX);
