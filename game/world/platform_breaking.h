// Platform breaking.
#pragma once

#include <cstdint>

struct PlatformRecord;

// Heaven: platforms that collide break.
void BreakCollidingPlatforms();
// The platform's break sound; crumbling: the slow crumble rather than the snap.
void PlayPlatformBreak(PlatformRecord* p, bool crumbling);
// The generic break at a point (y on the screen): its sound, the broken
// platforms award and the broken pieces thrown from there.
void CountBrokenPlatform(double x, double y);
