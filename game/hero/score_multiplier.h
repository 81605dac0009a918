// Score multiplier and freestyle.
#pragma once

#include <cstdint>

extern double ScoreMultiplier;
extern int32_t ScoreLevel;
extern uint8_t FreestyleFlags;  // bit 0 speed, bit 1 a game-mode option
void UpdateScoreMultiplier(bool bonusAsRegular);
bool AllVeryHardStagesCleared();
