#include "render/stage/backdrop_walls.h"

// Stand-ins until the stage layers land.
void DrawBackdrop() {}
void DrawWalls() {}
