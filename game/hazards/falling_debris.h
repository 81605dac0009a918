// Falling debris and junk.
#pragma once

#include <cstdint>

#include "framework/positional_sound.h"

struct PlatformRecord;

// One piece of falling debris or drifting junk.
struct DebrisRecord {
    double x;
    double y;             // screen y of falling debris; the junk's vertical position
    double driftTargetX;  // junk: 0 while drifting freely
    double restLevel;     // junk
    double frameTimer;
    double lifeTimer;     // junk
    int32_t kind;
    int32_t active;
    int32_t framePeriod;
    int32_t frameCount;
    int32_t frame;
    double hitLeft, hitRight, hitTop, hitBottom;
    LoopSoundLink loop;
};
constexpr int kFallingDebrisCount = 10;
extern DebrisRecord FallingDebris[kFallingDebrisCount];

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
