#include "game/hero/score_multiplier.h"

double ScoreMultiplier = 1.0;
int32_t ScoreLevel = 2;
uint8_t FreestyleFlags;

// Stand-ins until the score multiplier lands: every run is standard.
void UpdateScoreMultiplier(bool) {
    FreestyleFlags = 0;
    ScoreMultiplier = 1.0;
    ScoreLevel = 2;
}
bool AllVeryHardStagesCleared() { return false; }
