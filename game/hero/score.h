// Score, score popups and the score counter.
#pragma once

#include <cstdint>

extern double GameScore;
extern uint32_t ScoreRunCounter;  // raised at every stage start; read by the score code
// The only writer of GameScore; returns the points added.
double AddScore(bool bonusEligible, int kind, bool small, double points);
void UpdateScoreCounter(double dt);
void UpdateScorePopups(double dt);
// Starts a floating point value at canvas x and depth y; kind 0 points, 1 a
// combo level, 2 a percent bonus.
void AddScorePopup(int32_t value, int32_t x, uint8_t kind, double y);
