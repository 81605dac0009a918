// Debris fragments: the small pieces that fly out of whatever breaks. Pure
// decoration: they have no box and touch nothing.
#pragma once

#include <cstdint>

#include "game/hazards/debris_record.h"

struct PlatformRecord;

constexpr int kDebrisParticleCount = 100;
extern DebrisRecord DebrisParticles[kDebrisParticleCount];
// Speed range of the fragments by difficulty.
extern const double DebrisSpreadTable[4];

// The debris of a breaking platform, each fragment waiting `delay` and more.
void SpawnPlatformDebris(PlatformRecord* p, double delay);
// Five fragments at a point.
void SpawnDebrisAt(int32_t x, int32_t depth);
// Four fragments at a point, spread by the hero's scale.
void SpawnFallDebris(double x, double depth);
// Nine bursts over the hero's figure (three for a small figure).
void SpawnHeroDebris();
void UpdateFlyingDebris(double dt);
void ClearDebrisParticles();
