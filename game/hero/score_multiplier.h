// The run-wide score multiplier and whether a run is freestyle.
#pragma once

#include <cstdint>

extern double ScoreMultiplier;
extern int32_t ScoreLevel;      // 0..8, the row of the multiplier table
extern uint8_t FreestyleFlags;  // bit 0 speed, bit 1 a game-mode option
// Sets FreestyleFlags, ScoreMultiplier and ScoreLevel from the settings;
// bonusAsRegular treats the bonus stage like a regular stage (the menus'
// view of the settings).
void UpdateScoreMultiplier(bool bonusAsRegular);
bool AnyGameModeOptionSet();
bool AllVeryHardStagesCleared();
