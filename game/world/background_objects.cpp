#include "game/world/background_objects.h"

// Stand-ins until the background objects land.
void ClearBackgroundObjects() {}
void InitBackgroundObjects() {}
void UpdateBackgroundObjects(double) {}
void UpdateCherubSpawner(double) {}
