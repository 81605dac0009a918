#include "game/run/stage_bottom.h"

int32_t StageBottom;
double StageBottomDepth;
double StageBottomLimit;

// Stand-ins until the stage bottom lands.
void PlaceStageBottom() {}
bool StageZeroBottomInUse() { return false; }
