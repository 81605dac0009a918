#include "render/stage/backdrop_walls.h"

// Stand-ins until the backdrop and walls land: nothing is drawn.
void DrawBackdrop() {}
void DrawWalls() {}
