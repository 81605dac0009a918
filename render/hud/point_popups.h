// Point popups, the side bands and the background objects.
#pragma once

#include <cstdint>

void DrawPointPopups();
// The flat band above the stage bottom (topColour r, g, b 0..1, or none)
// and the side strips in the colours of a scene colour set, down to the
// OpenGL y bandBottom (0: the whole height).
void DrawGradientBand(const double* topColour, int setIndex, double bandBottom);
// Background object pools: 40 far, 40 near, 15 more far.
enum BackgroundObjectSet { kFarObjects = 0, kNearObjects = 1, kMoreFarObjects = 2 };
// One pass over a pool; far draws the tinted far style.
void DrawBackgroundObjects(int set, uint8_t far);
