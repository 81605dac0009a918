#include "game/game_state.h"

// Stand-ins until the run's state and generation land.
uint8_t DemoRunActive;
uint8_t DimOverlay;
double DimOverlayAlpha = 1.0;
uint8_t ExitFadeBoxed;
int32_t EyeRow;
void ResetGameStateRegion() {}
void BuildPlacementTables() {}
void ClearNewAwardMarks() {}

// Stand-ins until the run's state lands.
uint8_t GameOverFlag;
uint8_t PausedFlag;
