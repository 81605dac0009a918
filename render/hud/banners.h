// The stage banners, the result panel and the bottom strip.
#pragma once

void DrawStageBanners();
// Width of the result ticker's text.
double ResultTickerWidth();
