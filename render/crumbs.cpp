#include "render/crumbs.h"

// Stand-in until the crumbs land.
void UpdateCrumbs(double) {}
void SpawnCrumbs(int) {}
