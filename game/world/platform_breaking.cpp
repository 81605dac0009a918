#include "game/world/platform_breaking.h"

// Stand-in until platform breaking lands.
void BreakCollidingPlatforms() {}
void PlayPlatformBreak(PlatformRecord*, bool) {}
void CountBrokenPlatform(double, double) {}
