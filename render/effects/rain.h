// Rain over the first stage, its bottom, the cinematics and the menus: a
// fixed field of streaks that never move; each lives about two units of
// real time and is then placed somewhere else, so the rain flickers.
#pragma once

#include <cstdint>

constexpr int kRainDropCount = 400;
constexpr int kRainSheetSlot = 160;  // "Regn_tga.tga", 128 texels wide

struct RainDrop {
    int32_t x;      // left edge, canvas
    int32_t y;      // vertical centre, canvas y from the top
    int32_t tilt;   // degrees, about the canvas origin
    double timer;   // time left until the streak is placed again
    double scale;
    double alpha;
};
extern RainDrop RainDrops[kRainDropCount];

// Steps the streaks in real time (dt is the step fraction).
void UpdateRain(double dt);
void DrawRain();
void ClearRain();
