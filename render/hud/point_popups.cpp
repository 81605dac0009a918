#include "render/hud/point_popups.h"

// Stand-ins until the popups, bands and background objects land: nothing is drawn.
void DrawPointPopups() {}
void DrawGradientBand(const double*, int, double) {}
void DrawBackgroundObjects(int, uint8_t) {}
