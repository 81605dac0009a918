#include "game/hazards/platform_monsters.h"

// Stand-in until the platform monsters land.
void UpdatePlatformMonster(PlatformRecord*, double) {}
void UpdateMonsterContact(PlatformRecord*, double) {}
bool ApplyHellHazards(PlatformRecord*, bool) { return false; }
void DisarmHellPusher(PlatformRecord*) {}
void PlayHitBoxSound(int, bool) {}
