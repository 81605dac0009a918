// The run's shared state.
#pragma once

#include <cstdint>

// Stand-in until the stage start lands: the row of `EyeCounts` this run
// uses (the difficulty, 4 in a Chaos run).
extern int32_t EyeRow;
// Run flags: the run is over; the run is paused.
extern uint8_t GameOverFlag;
extern uint8_t PausedFlag;

// Clears the whole game-state region (platforms to debris particles, the
// input record, the frame clock, hazards, rain and fades).
void ResetGameStateRegion();
// Builds the placement and content weight tables and seeds the lanes.
void BuildPlacementTables();
// Clears the new-star flags shown on the award-stars screen.
void ClearNewAwardMarks();

// Stand-ins until the run's state lands.
extern uint8_t DemoRunActive;    // a demo or tutorial run
extern uint8_t DimOverlay;       // the dark flash over the whole screen is shown
extern double DimOverlayAlpha;   // its alpha, 1 at the start
extern uint8_t ExitFadeBoxed;    // the exit fade of a demo run covers only its box
