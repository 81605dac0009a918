// Heaven's balloons on their strings and the cherubs flying in from the sides.
#pragma once

#include <cstdint>

struct BalloonHand;

// The balloons of one hand, each on its string from the hand point.
void DrawBalloons(const BalloonHand* hand);
// all clear: only the cherubs still short of the middle of the screen.
void DrawCherubs(uint8_t all);
