#include "game/world/moving_platforms.h"

// Stand-ins until the moving platforms land.
void UpdateMovingPlatform(PlatformRecord*, double) {}
void RemoveOverlappedItems() {}
