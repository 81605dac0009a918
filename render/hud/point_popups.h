// Point popups, the side bands and the background objects.
#pragma once

#include <cstdint>

constexpr int kPopupSheetSlot = 82;    // "Plattformssiffror_tga.tga"
constexpr int kHeavenSheetSlot = 168;  // "Heaven_tga.tga", two pages

void DrawPointPopups();
// The flat band above the stage bottom (topColour r, g, b 0..1, or none)
// and the side strips in the colours of a scene colour set, down to the
// OpenGL y bandBottom (0: the whole height).
void DrawGradientBand(const double* topColour, int setIndex, double bandBottom);
// The background object passes: the 40 first and the 15 last background
// objects (tinted, far), and the broken pieces (near).
enum BackgroundObjectSet { BG_FAR_OBJECTS = 0, BG_NEAR_OBJECTS = 1, BG_MORE_FAR_OBJECTS = 2 };
// One pass over a pool; far draws the tinted far style.
void DrawBackgroundObjects(int set, uint8_t far);
