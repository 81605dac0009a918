#include "render/effects/rain.h"

#include <cmath>
#include <numbers>

#include "framework/settings.h"
#include "game/run/game_frame.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/colour.h"
#include "render/primitives.h"

RainDrop RainDrops[kRainDropCount];

namespace {

// A few large, bright streaks in front and many faint small ones.
void SizeByIndex(int i, RainDrop& d) {
    if (i < 15) {
        d.scale = 0.8;
        d.alpha = 0.5;
    } else if (i < 30) {
        d.scale = 0.7;
        d.alpha = 0.45;
    } else if (i < 100) {
        d.scale = 0.5;
        d.alpha = 0.4;
    } else {
        d.scale = 0.4;
        d.alpha = 0.3;
    }
}

// The sheet holds three streak columns; the third of the screen picks one.
struct StreakColumn {
    int width;
    double u0, u1;
};
StreakColumn ColumnFor(int x) {
    if (x < 300) return {55, 0.0, 0.4296875};
    if (x < 600) return {35, 0.4296875, 0.703125};
    return {38, 0.703125, 1.0};
}

}  // namespace

void UpdateRain(double dt) {
    const double t = RealTime(dt);
    for (int i = 0; i < kRainDropCount; i++) {
        RainDrop& d = RainDrops[i];
        d.timer -= t;
        if (d.timer > 0.0) continue;
        d.timer += 2.0 + (Rand15() & 1) / 10.0;
        d.x = Rand15() % 1000 - 100;
        d.y = Rand15() % 1000 - 200;
        if (d.x < 300)
            d.tilt = static_cast<int32_t>(d.x / 300.0 * 7.5);
        else if (d.x < 600)
            d.tilt = static_cast<int32_t>((d.x - 300) / 300.0 * 11.0);
        else
            d.tilt = 0;
        SizeByIndex(i, d);
    }
}

// Each streak is tilted about the canvas origin, so that the rain slants
// more towards the right of the screen. The turn is applied here rather than
// through the matrix, so that the whole field goes out as one batch of quads.
void DrawRain() {
    if (GameSettings.contrastMode == kContrastVeryHigh) return;
    BindTextureSlot(kRainSheetSlot);
    qglBegin(GL_QUADS);
    for (const RainDrop& d : RainDrops) {
        const double s = d.scale;
        const StreakColumn c = ColumnFor(d.x);
        const double bottom = kCanvasHeight - d.y - 64.0 * s;
        const int left = d.x;
        const int right = static_cast<int>(d.x + c.width * s);
        const int y0 = static_cast<int>(bottom);
        const int y1 = static_cast<int>(bottom + 128.0 * s);
        const double a = d.tilt * std::numbers::pi / 180.0;
        const double cs = std::cos(a), sn = std::sin(a);
        auto corner = [&](int x, int y) { qglVertex2d(x * cs - y * sn, x * sn + y * cs); };
        SetDrawColor(0.9, 0.9, 1.0, d.alpha * 0.8);
        qglTexCoord2d(c.u0, 0.0);
        corner(left, y1);
        qglTexCoord2d(c.u0, 1.0);
        corner(left, y0);
        qglTexCoord2d(c.u1, 1.0);
        corner(right, y0);
        qglTexCoord2d(c.u1, 0.0);
        corner(right, y1);
    }
    qglEnd();
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void ClearRain() {
    for (RainDrop& d : RainDrops) d = RainDrop{};
}
