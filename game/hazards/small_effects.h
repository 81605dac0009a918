// Small effects: bursts, steam, dust, shards, sparks and cherubs.
#pragma once

#include <cstdint>

void UpdateSparks(double dt);
void ClearSparks();
void UpdateDustPuffs(double dt);
void UpdateDebrisShards(double dt);
void UpdateSteamPuffs(double dt);
void UpdateEffectBursts(double dt);
// A burst of effect particles at x and depth with its sound.
void SpawnEffectBurst(int32_t x, int32_t soundId, double depth);
// Heaven's cherubs add their boxes to the hit-box list.
void UpdateCherubs();
