#include "game/hazards/platform_monsters.h"

// Stand-in until the platform monsters land.
void UpdatePlatformMonster(PlatformRecord*, double) {}
