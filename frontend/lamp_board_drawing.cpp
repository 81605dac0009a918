// The drawing of the lamp ring and of the panel behind the non-menu screens.
#include "framework/input.h"
#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "frontend/lamp_board.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/primitives.h"

namespace {

// The ring runs 41 lamps along the upper edge at x = 0, 20, ..., 800, then 7 down the right side,
// 41 back along the lower edge and 7 up the left: 41 + 7 + 41 + 7 = 96 = kLampRingSize.
constexpr int kUpperLamps = 41;
constexpr int kSideLamps = 7;
constexpr double kTexel = 1.0 / 256.0;

// The broken-bulb picture of each upper-edge lamp (left to right) and of
// each side lamp (top to bottom).
constexpr int kUpperBulbs[kUpperLamps] = {0, 1, 2, 3, 2, 3, 0, 3, 0, 3, 2, 1, 0, 2, 3, 0, 1, 3, 0, 2, 3,
                                          2, 0, 3, 2, 0, 3, 0, 3, 1, 2, 0, 2, 3, 2, 0, 3, 0, 2, 3, 0};
constexpr int kLeftBulbs[kSideLamps] = {1, 2, 3, 2, 3, 0, 3};
constexpr int kRightBulbs[kSideLamps] = {1, 0, 2, 3, 0, 1, 3};

// A texel rectangle (in 256ths) stretched over a canvas box centred on
// (x, y), y from the top.
void CentredQuad(double x, double y, double size, double u0, double v0, double u1, double v1) {
    // Canvas y grows downwards but GL's grows upwards, so each edge is flipped against
    // kCanvasHeight; u and v are passed on as texture fractions.
    const double half = size / 2.0;
    const double top = kCanvasHeight - (y - half), bottom = kCanvasHeight - (y + half);
    qglBegin(GL_QUADS);
    qglTexCoord2d(u0, v0);
    qglVertex2d(x - half, top);
    qglTexCoord2d(u0, v1);
    qglVertex2d(x - half, bottom);
    qglTexCoord2d(u1, v1);
    qglVertex2d(x + half, bottom);
    qglTexCoord2d(u1, v0);
    qglVertex2d(x + half, top);
    qglEnd();
}

// An untextured box, y from the top.
void Box(double x0, double y0, double x1, double y1) {
    DrawUntexturedQuad(x0, kCanvasHeight - y1, x1, kCanvasHeight - y0);
}

}  // namespace

LampPlace RingLampPlace(int p) {
    // Any integer is first wrapped into 0..95, negatives included: -1 becomes 95, the left side's
    // top lamp.
    p = ((p % kLampRingSize) + kLampRingSize) % kLampRingSize;
    if (p < kUpperLamps) {
        int index = p < 20 ? p + 4 : kLampsPerRow + p - 20;  // row 0 lamps 4..23, row 1 lamps 0..20
        // Upper edge at y = 447, x = 20p: position 0 is row 0 lamp 4 at x 0, and position 20 is
        // row 1 lamp 0 at x 400.
        return {index / kLampsPerRow, index % kLampsPerRow, 20.0 * p, 447.0, kUpperBulbs[p]};
    }
    p -= kUpperLamps;
    if (p < kSideLamps) {
        int index = kLampsPerRow + 21 + p;  // row 1 lamps 21..23, row 2 lamps 0..3
        return {index / kLampsPerRow, index % kLampsPerRow, 800.0, 467.0 + 20 * p, kRightBulbs[p]};
    }
    p -= kSideLamps;
    if (p < kUpperLamps) {
        int index = 2 * kLampsPerRow + 4 + p;  // row 2 lamps 4..23, row 3 lamps 0..20, right to left
        return {index / kLampsPerRow, index % kLampsPerRow, 20.0 * (40 - p), 607.0, -1};
    }
    p -= kUpperLamps;
    // Indices 96..99 run past row 3, so the row is taken modulo 4 to land on row 0 lamps 0..3. k
    // turns the count round, so that ring position 89 sits lowest (y 587) and 95 highest (y 467).
    // The four edges together name each of the 96 (row, lamp) pairs once.
    int index = 3 * kLampsPerRow + 21 + p;  // row 3 lamps 21..23, row 0 lamps 0..3, bottom to top
    int k = kSideLamps - 1 - p;
    return {(index / kLampsPerRow) % kLampRows, index % kLampsPerRow, 0.0, 467.0 + 20 * k, kLeftBulbs[k]};
}

// Only the upper edge and the sides are searched, so a lower-edge lamp is never found, and the
// first box that holds the point wins. For (0, 456) the upper edge, searched first, gives row 0
// lamp 4, returned as row 1.
LampUnderPointerRecord FindLampAt(double x, double y) {
    for (int i = 0; i < kUpperLamps; i++)
        if (20.0 * i - 10 < x && x < 20.0 * i + 10 && 437 < y && y < 457) {
            LampPlace place = RingLampPlace(i);
            return {place.row + 1, place.lamp};
        }
    for (int k = 0; k < kSideLamps; k++) {
        // Each side window is 30 high and overlaps its neighbours by 10, so the lower k takes the
        // shared band.
        if (y <= 455 + 20 * k || y >= 485 + 20 * k) continue;
        if (-9 <= x && x <= 9) {
            LampPlace place = RingLampPlace(kUpperLamps + kSideLamps + kUpperLamps + (kSideLamps - 1 - k));
            return {place.row + 1, place.lamp};
        }
        if (791 <= x && x <= 809) {
            LampPlace place = RingLampPlace(kUpperLamps + k);
            return {place.row + 1, place.lamp};
        }
    }
    return {0, 0};
}

void ForgetLampUnderPointer() {
    LampUnderPointer = {0, 0};
    LampBoardActive = 0;
}

// The record stays empty while the ring is drawn and is filled at the end from the last pointer
// position.
void DrawAwardStrip() {
    ForgetLampUnderPointer();
    BindTextureSlot(kLampSheetSlot);
    for (int p = 0; p < kLampRingSize; p++) {
        LampPlace place = RingLampPlace(p);
        // A broken lamp shows its bulb picture, a 14-texel cell at u = 202 + 14 x picture, drawn
        // 11 wide. Every other lamp, and the lower edge always, shows its level's 30-texel cell at
        // u = 30 x level.
        if (place.brokenPicture >= 0 && LampBroken(place.row, place.lamp)) {
            double u = (place.brokenPicture * 14 + 202) * kTexel;
            CentredQuad(place.x, place.y, 11.0, u, 0.6875, u + 14 * kTexel, 0.73046875);
        } else {
            double u = LampLevel(place.row, place.lamp) * 30 * kTexel;
            CentredQuad(place.x, place.y, 30.0, u, 0.45703125, u + 30 * kTexel, 0.57421875);
        }
    }
    LampUnderPointer = FindLampAt(LastPointerX, LastPointerY);
    LampBoardActive = 1;
}

void DrawPanelFrame() {
    // Four dark-red boxes enclose the panel (90, 150)-(710, 500) in a band 40 wide at the top and
    // sides and 50 at the bottom; the colour then goes back to white.
    SetDrawColor(0.09375, 0.0, 0.0, 1.0);
    Box(50, 110, 750, 150);
    Box(50, 500, 750, 550);
    Box(50, 150, 90, 500);
    Box(710, 150, 750, 500);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void DrawPanelBackdrop() {
    // Nothing is drawn when no fade runs or in contrast mode 2. On the credits puzzle the cover
    // grows by 20 at each side and by 10 above and below, and its alpha is the fade level.
    if (ScreenFade.state == 0 || GameSettings.contrastMode == 2) return;
    const double wide = FrontEndScreen == SCREEN_CREDITS_PUZZLE ? 20.0 : 0.0;
    const double tall = FrontEndScreen == SCREEN_CREDITS_PUZZLE ? 10.0 : 0.0;
    SetDrawColor(0.0, 0.0, 0.0, ScreenFade.level);
    Box(90 - wide, 150 - tall, 710 + wide, 500 + tall);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}
