#include "render/effects/crumbs.h"

// Stand-ins until the crumbs land: there are none to move or draw.
void UpdateCrumbs(double) {}
void SpawnCrumbs(int) {}
void DrawCrumbs() {}
