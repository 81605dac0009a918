#include "game/world/moving_platforms.h"

// Stand-ins until the moving platforms land.
void UpdateMovingPlatform(PlatformRecord*, double) {}
void RemoveOverlappedItems() {}
void UpdateChaosPushBlock(PlatformRecord*, double) {}
void UpdateDriftingPlatform(PlatformRecord*, double) {}
void UpdateGridSlider(PlatformRecord*, double) {}
void UpdateShifter(PlatformRecord*, double) {}
