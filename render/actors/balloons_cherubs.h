// Balloons on their strings and the cherubs.
#pragma once

#include <cstdint>

// The balloons of one hand (0 or 1).
void DrawBalloons(int hand);
// all clear: only the cherubs still short of the middle of the screen.
void DrawCherubs(uint8_t all);
