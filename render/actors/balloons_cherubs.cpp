#include "render/actors/balloons_cherubs.h"

// Stand-ins until the balloons and cherubs land: nothing is drawn.
void DrawBalloons(int) {}
void DrawCherubs(uint8_t) {}
