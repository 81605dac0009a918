#include "game/game_state.h"

// Stand-ins until the run's state and generation land.
void ResetGameStateRegion() {}
void BuildPlacementTables() {}
void ClearNewAwardMarks() {}
