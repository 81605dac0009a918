#include "game/hero/score.h"

double GameScore;
uint32_t ScoreRunCounter;

// Stand-ins until scoring lands: the points are added as they are.
double AddScore(bool, int, bool, double points) {
    GameScore += points;
    return points;
}
void UpdateScoreCounter(double) {}
void UpdateScorePopups(double) {}
void AddScorePopup(int32_t, int32_t, uint8_t, double) {}
