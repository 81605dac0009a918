// Score, score popups and the score counter.
#pragma once

#include <cstdint>

extern double GameScore;
extern uint32_t ScoreRunCounter;  // raised at every stage start; read by the score code
// The only writer of GameScore; returns the points added.
double AddScore(bool bonusEligible, int kind, bool small, double points);
void UpdateScoreCounter(double dt);
void UpdateScorePopups(double dt);
