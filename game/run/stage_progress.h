// Stage progress and ambient light.
#pragma once

#include <cstdint>

extern double StageProgressDepth;
extern double StageLight[3];  // red, green, blue multipliers
void ResetStageProgress();
// The stage progress and the stage light, once per world step.
void UpdateStageProgress(double dt);
void UpdateAmbientLight(double dt);
