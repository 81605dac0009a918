#include "game/hazards/falling_debris.h"

DebrisRecord FallingDebris[kFallingDebrisCount];

// Stand-ins until falling debris lands.
void InitFallingDebris(int, bool) {}
void PlaceFallingDebris() {}
void DropSettledDebris(double, double) {}
void SpawnSceneDebris(double) {}
void SpawnDebrisAt(int32_t, int32_t) {}
void UpdateFlyingDebris(double) {}
void UpdateJunk(double) {}
void UpdateDebris(double) {}
void SpawnPlatformDebris(PlatformRecord*, double) {}
void SpawnFallDebris(double, double) {}
