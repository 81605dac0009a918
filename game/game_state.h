// The run's shared state.
#pragma once

// Clears the whole game-state region (platforms to debris particles, the
// input record, the frame clock, hazards, rain and fades).
void ResetGameStateRegion();
// Builds the placement and content weight tables and seeds the lanes.
void BuildPlacementTables();
// Clears the new-star flags shown on the award-stars screen.
void ClearNewAwardMarks();
