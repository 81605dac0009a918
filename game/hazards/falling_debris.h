// Falling debris that drops onto the hero and the junk drifting at the top
// of the stage (the fragments are in debris_particles.h).
#pragma once

#include <cstdint>

#include "game/hazards/debris_particles.h"
#include "game/hazards/debris_record.h"

struct PlatformRecord;

constexpr int kFallingDebrisCount = 10;
constexpr int kJunkCount = 60;
extern DebrisRecord FallingDebris[kFallingDebrisCount];
extern DebrisRecord JunkRecords[kJunkCount];

// Debris option of the game modes.
enum DebrisOption { DEBRIS_ALL = 0, DEBRIS_SAFE = 1, DEBRIS_NONE = 2, DEBRIS_CRAZY = 3 };

// Fills a record: true when the object was placed; false leaves it inactive.
// x 0 chooses the position; gated calls follow the debris option and keep
// clear of the pieces already falling.
bool InitFallingDebris(DebrisRecord* record, int32_t wide, int32_t x, int32_t y, int32_t gated, uint8_t atHero);
// The record's hit box by its kind.
void SetDebrisHitBox(DebrisRecord* record);
// Fills the first free falling-debris slot.
void PlaceFallingDebris();
// After the fall: junk and debris above the screen line fall on by dy.
void DropSettledDebris(double aboveY, double dy);
// One burst piece of debris at x (the scene's entry).
void SpawnSceneDebris(double x);
void UpdateJunk(double dt);
void UpdateDebris(double dt);
void ClearFallingDebris();
