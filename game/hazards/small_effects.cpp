#include "game/hazards/small_effects.h"

// Stand-ins until the small effects land.
void UpdateSparks(double) {}
void ClearSparks() {}
void SpawnSpark(double, double, int32_t, double) {}
void UpdateDustPuffs(double) {}
void UpdateDebrisShards(double) {}
void UpdateSteamPuffs(double) {}
void UpdateEffectBursts(double) {}
void SpawnEffectBurst(int32_t, int32_t, double) {}
void UpdateCherubs() {}
void AddSteamPuff(int32_t, double) {}
void AddDebrisShards(double, double, int) {}
bool CherubMotion(int, int32_t*, double*) { return false; }
