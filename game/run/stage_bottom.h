// The stage bottom.
#pragma once

#include <cstdint>

extern int32_t StageBottom;       // 0 none, 1 placed, 2 in view
extern double StageBottomDepth;
extern double StageBottomLimit;   // whole pixels; the depth the pools stop at once a bottom is placed
void PlaceStageBottom();
// Stage 0's placed bottom is still in use after the stage change.
bool StageZeroBottomInUse();
