#include "render/stage/stage_ends.h"

// Stand-ins until the stage ends land: nothing is drawn.
void DrawStageEnds() {}
void DrawStageFloor() {}
void DrawRuinsOverlay() {}
