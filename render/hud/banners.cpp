#include "render/hud/banners.h"

// Stand-ins until the banners land: nothing is drawn.
void DrawStageBanners() {}
double ResultTickerWidth() { return 0.0; }
