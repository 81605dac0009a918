#include "render/stage/view_loops.h"

// Stand-ins until the view loops land: nothing is drawn.
void DrawVisiblePlatforms() {}
void DrawVisibleItems() {}
void DrawVisibleItemExtras() {}
void DrawDebrisParticles() {}
void DrawFallingObjects() {}
void DrawSteamPuffs() {}
void DrawJunk() {}
void DrawDebrisObjects() {}
