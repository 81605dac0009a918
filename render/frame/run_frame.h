// The drawing of a run frame.
#pragma once

#include <cstdint>

extern double LaserDamage;  // beam damage found by the last drawn frame
void DrawGameFrame();
// Width of the result ticker's text.
double ResultTickerWidth();
// Random phases and colours of the six strip lights.
void RandomiseStripLights();
