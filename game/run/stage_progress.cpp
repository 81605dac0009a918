#include "game/run/stage_progress.h"

double StageProgressDepth;
double StageLight[3] = {1.0, 1.0, 1.0};

// Stand-in until stage progress lands.
void ResetStageProgress() { StageProgressDepth = 0.0; }
void UpdateStageProgress(double) {}
void UpdateAmbientLight(double) {}
