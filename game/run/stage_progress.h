// Stage progress and ambient light.
#pragma once

#include <cstdint>

extern double StageProgressDepth;
extern double StageLight[3];  // red, green, blue multipliers
void ResetStageProgress();
