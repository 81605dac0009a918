// Falling debris and junk.
#pragma once

#include <cstdint>

struct PlatformRecord;

void InitFallingDebris(int index, bool gate);
// Fills the first free falling-debris slot.
void PlaceFallingDebris();
// After the fall: junk and debris above the screen line fall on.
void DropSettledDebris(double aboveY, double dy);
// One burst piece of debris at x (the scene's entry).
void SpawnSceneDebris(double x);
// Five fragments at a point.
void SpawnDebrisAt(int32_t x, int32_t depth);
// The flying debris, the junk and the debris particles, once per world step.
void UpdateFlyingDebris(double dt);
void UpdateJunk(double dt);
void UpdateDebris(double dt);
// The debris of a breaking platform, sized by `size` (its crumble time).
void SpawnPlatformDebris(PlatformRecord* p, double size);
// One piece of debris falling from (x, depth).
void SpawnFallDebris(double x, double depth);
