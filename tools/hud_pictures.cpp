#include "tools/hud_pictures.h"

#include <algorithm>
#include <cmath>

#include "framework/texture_tables.h"
#include "render/hud/banners.h"

namespace {

constexpr Rgba kClear = {0, 0, 0, 0};
constexpr Rgba kBone = {236, 226, 196, 255};
constexpr Rgba kBoneShade = {168, 150, 118, 255};
constexpr Rgba kGold = {236, 180, 70, 255};
constexpr Rgba kDarkGold = {120, 80, 30, 255};

Rgba Mix(Rgba a, Rgba b, double t) {
    auto m = [&](int x, int y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// A filled triangle, four samples a pixel.
void FillTriangle(Picture& p, double x0, double y0, double x1, double y1, double x2, double y2, Rgba c) {
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const int left = int(std::floor(std::min({x0, x1, x2}))), right = int(std::ceil(std::max({x0, x1, x2})));
    const int top = int(std::floor(std::min({y0, y1, y2}))), bottom = int(std::ceil(std::max({y0, y1, y2})));
    const double area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0) return;
    for (int j = top; j <= bottom; ++j)
        for (int i = left; i <= right; ++i) {
            int inside = 0;
            for (int s = 0; s < 4; ++s) {
                const double px = i + 0.25 + 0.5 * (s & 1), py = j + 0.25 + 0.5 * (s >> 1);
                const double a = edge(x1, y1, x2, y2, px, py) / area, b = edge(x2, y2, x0, y0, px, py) / area,
                             g = edge(x0, y0, x1, y1, px, py) / area;
                if (a >= 0 && b >= 0 && g >= 0) ++inside;
            }
            if (inside) p.Blend(i, j, c, inside * 255 / 4);
        }
}

// A vertical shade from top to bottom colour over a box.
void ShadeRect(Picture& p, int x, int y, int w, int h, Rgba top, Rgba bottom) {
    for (int j = 0; j < h; ++j) p.FillRect(x, y + j, w, 1, Mix(top, bottom, h > 1 ? double(j) / (h - 1) : 0));
}

// A word centred in a box with a dark drop outline, cleared first.
void Word(Picture& p, int x, int y, int w, int h, const char* text, Rgba colour) {
    p.ClearRect(x, y, w, h, kClear);
    const int size = h * 7 / 10;
    DrawTextCentred(p, x + w / 2 + 1, y + h * 3 / 4 + 1, text, size, {40, 10, 0, 255}, kFaceBold, w - 4);
    DrawTextCentred(p, x + w / 2, y + h * 3 / 4, text, size, colour, kFaceBold, w - 4);
}

// A keyboard key seen from above: a light cap on a darker base.
void KeyCap(Picture& p, int x, int y, int w, int h) {
    p.ClearRect(x, y, w, h, kClear);
    p.FillRect(x + 2, y + 3, w - 4, h - 4, {70, 70, 80, 255});
    ShadeRect(p, x + 4, y + 2, w - 8, h - 9, {245, 245, 240, 255}, {190, 190, 200, 255});
}

void KeyLabel(Picture& p, int x, int y, int w, int h, const char* label) {
    KeyCap(p, x, y, w, h);
    DrawTextCentred(p, x + w / 2, y + (h - 7) * 3 / 4 + 2, label, (h - 7) / 2, {30, 30, 40, 255}, kFaceBold, w - 12);
}

// An arrow pointing right (dir +1) or left (-1), centred in a box.
void Arrow(Picture& p, double cx, double cy, double size, int dir, Rgba c) {
    p.FillRect(int(cx - size * 0.5), int(cy - size * 0.15), int(size * 0.6), int(size * 0.3 + 1), c);
    if (dir > 0)
        FillTriangle(p, cx, cy - size * 0.4, cx + size * 0.55, cy, cx, cy + size * 0.4, c);
    else
        FillTriangle(p, cx, cy - size * 0.4, cx - size * 0.55, cy, cx, cy + size * 0.4, c);
}

// A soft cloud of a few overlapping puffs filling a w x h box.
void Cloud(Picture& p, int x, int y, int w, int h, int seed, Rgba light, Rgba shade) {
    p.ClearRect(x, y, w, h, kClear);
    const int puffs = 3 + seed % 3;
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < puffs; ++k) {
            const double t = (k + 0.5) / puffs;
            const double cx = x + w * (0.18 + 0.64 * t);
            const double r = std::min(w / (puffs + 1.0), h * 0.45) * (0.8 + 0.25 * ((k + seed) % 3) / 2.0);
            const double cy = y + h * 0.58 - r * 0.35 * ((k + seed) % 2);
            if (pass == 0)
                p.FillEllipse(cx, cy + 2, r, r * 0.8, shade);
            else
                p.FillEllipse(cx, cy, r * 0.92, r * 0.75, light);
        }
}

// ---- hud_mockup: the face around the playfield ----

// Where the frame must stay open: the meter and the counter show through.
bool InWindow(int x, int y) {
    return (x >= 2 && x < 258 && y >= 555 && y < 587) || (x >= 648 && x < 792 && y >= 545 && y < 599);
}

Picture PaintHudFrame() {
    Picture p(kTileColumns * kTileSize, kFrontEndTileRows * kTileSize);
    const Rgba flesh = {96, 22, 20, 255}, deep = {44, 8, 10, 255}, vein = {140, 40, 30, 255};
    for (int r = 0; r < kFrontEndTileRows; ++r)
        for (int c = 0; c < kTileColumns; ++c) {
            if (!HudTileMask[r * kTileColumns + c]) continue;
            for (int y = r * kTileSize; y < (r + 1) * kTileSize; ++y)
                for (int x = c * kTileSize; x < (c + 1) * kTileSize; ++x) {
                    if (InWindow(x, y)) continue;
                    // Darker towards the playfield, a ripple of hide across it.
                    const double edge = std::min(1.0, std::min(x, 832 - x) / 70.0);
                    const double ripple = 0.5 + 0.5 * std::sin(x * 0.09 + std::sin(y * 0.05) * 2.0 + y * 0.03);
                    p.Set(x, y, Mix(Mix(flesh, deep, edge * 0.7), vein, ripple * 0.25));
                }
        }
    // The mouth: a dark maw behind the teeth in the bottom-left corner.
    p.FillEllipse(90, 565, 82, 44, {20, 2, 4, 255});
    p.FillEllipse(90, 565, 78, 40, {58, 6, 10, 255});
    // Brow ridges and sockets behind the five eyes at the bottom right.
    const int eyeX[5] = {621, 652, 689, 724, 756}, eyeY[5] = {512, 504, 505, 509, 517};
    for (int k = 0; k < 5; ++k) {
        p.FillEllipse(eyeX[k] + 22, eyeY[k] + 22, 25, 21, {24, 4, 6, 255});
        p.Line(eyeX[k] + 2, eyeY[k] + 2, eyeX[k] + 42, eyeY[k] - 2, 4, {130, 36, 28, 255});
    }
    // The playfield side of the frame gets a bony rim.
    for (int y = 0; y < 640; ++y) {
        const int left = y < 448 ? 64 : 192, right = y < 128 ? 768 : y < 448 ? 704 : y < 512 ? 640 : 576;
        const int rim = 3 + int(2 * std::sin(y * 0.07));
        if (!InWindow(left - 1, y)) p.FillRect(left - rim, y, rim, 1, kBoneShade);
        if (!InWindow(right, y)) p.FillRect(right, y, rim, 1, kBoneShade);
    }
    // Everything outside the tiles stays clear.
    for (int r = 0; r < kFrontEndTileRows; ++r)
        for (int c = 0; c < kTileColumns; ++c)
            if (!HudTileMask[r * kTileColumns + c]) p.ClearRect(c * kTileSize, r * kTileSize, kTileSize, kTileSize, kClear);
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 832; ++x)
            if (InWindow(x, y)) p.Set(x, y, kClear);
    return p;
}

// ---- hud_ogon: eyes, teeth, online icons ----

void Eye(Picture& p, int x, int y, int level) {
    const double cx = x + 22, cy = y + 22;
    p.FillEllipse(cx, cy, 19, 15, {60, 10, 10, 255});  // the lids
    if (level == 0) {
        p.Line(cx - 15, cy, cx + 15, cy, 3, {20, 2, 2, 255});
        p.Line(cx - 14, cy + 3, cx + 14, cy + 3, 1, {120, 40, 30, 255});
        return;
    }
    const double open = level / 3.0;
    p.FillEllipse(cx, cy, 16, 13 * open, {250, 236, 170, 255});
    p.FillEllipse(cx, cy, 9 * std::min(1.0, 0.5 + open), 9 * open, {240, 150, 20, 255});
    p.FillEllipse(cx, cy, 2.5, 8 * open, {10, 0, 0, 255});
    if (level == 3) p.FillEllipse(cx - 4, cy - 4, 2, 2, {255, 255, 240, 255});
}

struct ToothCell {
    int u, v, w, h;
};
constexpr ToothCell kTeeth[20] = {
    {0, 175, 21, 29},  {186, 175, 21, 32}, {21, 178, 20, 22}, {166, 175, 20, 21}, {42, 174, 20, 34},
    {145, 175, 20, 32}, {63, 175, 18, 25}, {127, 175, 18, 24}, {81, 175, 23, 28}, {104, 175, 23, 29},
    {3, 210, 18, 41},  {159, 211, 18, 40}, {21, 235, 16, 16}, {142, 234, 16, 17}, {37, 214, 18, 37},
    {125, 215, 18, 36}, {55, 229, 18, 22}, {108, 230, 17, 21}, {74, 226, 17, 23}, {92, 226, 15, 24},
};

// A fang: upper teeth hang down, lower teeth point up.
void Tooth(Picture& p, const ToothCell& t, bool upper) {
    const double l = t.u + 0.5, r = t.u + t.w - 0.5, mid = t.u + t.w / 2.0;
    const double base = upper ? t.v : t.v + t.h, tip = upper ? t.v + t.h - 0.5 : t.v + 0.5;
    FillTriangle(p, l, base, r, base, mid, tip, kBoneShade);
    FillTriangle(p, l + 1.5, base, r - 2.5, base, mid - 0.5, tip + (upper ? -2 : 2), kBone);
    p.FillRect(t.u, upper ? t.v : t.v + t.h - 3, t.w, 3, {150, 40, 40, 255});  // the gum
}

Picture PaintHudSheet() {
    Picture p(256, 256);
    for (int k = 0; k < 5; ++k)
        for (int level = 0; level < 4; ++level) {
            const int cell = 4 * k + level;
            Eye(p, 44 * (cell % 5), 44 * (cell / 5), level);
        }
    for (int i = 0; i < 20; ++i) Tooth(p, kTeeth[i], i < 10);
    // Detail icons: a bar of load, greener when the game runs light.
    const Rgba detail[6] = {{80, 230, 80, 255},  {250, 240, 80, 255}, {250, 240, 80, 255},
                            {250, 180, 40, 255}, {255, 150, 0, 255},  {240, 60, 50, 255}};
    for (int c = 0; c < 6; ++c) {
        const int y = 23 * c;
        p.FillRect(226, y + 2, 10, 19, {30, 20, 20, 230});
        const int fill = 4 + 3 * c;
        p.FillRect(227, y + 20 - fill, 8, fill, detail[c]);
    }
    // Status icons: a globe in the status colour.
    const Rgba status[7] = {{80, 230, 80, 255},   {250, 240, 80, 255}, {140, 140, 140, 255}, {250, 250, 250, 255},
                            {255, 190, 0, 255},   {240, 70, 70, 255},  {240, 80, 240, 255}};
    for (int s = 0; s < 7; ++s) {
        const double cx = 237 + 9.5, cy = 23 * s + 11.5;
        p.FillEllipse(cx, cy, 8.5, 8.5, {20, 20, 30, 255});
        p.FillEllipse(cx, cy, 7, 7, status[s]);
        p.Line(cx - 7, cy, cx + 7, cy, 1, {20, 20, 30, 160});
        p.Line(cx, cy - 7, cx, cy + 7, 1, {20, 20, 30, 160});
        p.FillEllipse(cx - 2.5, cy - 2.5, 1.8, 1.8, {255, 255, 255, 200});
    }
    return p;
}

// ---- hud_extras: meter, bars and panels ----

Picture PaintExtras() {
    Picture p(256, 256);
    // The meter's frame: a bronze rail with rivets round a dark well that
    // the bars fill. The well is solid: after the fall the result ticker
    // runs on under the meter and is hidden there.
    p.FillRect(0, 0, 256, 32, {30, 10, 8, 255});
    p.Outline(0, 0, 256, 32, 3, kDarkGold);
    p.Outline(1, 1, 254, 30, 1, kGold);
    for (int x = 8; x < 256; x += 40) p.FillEllipse(x, 16, 2, 2, kGold);
    // The health bar: a red fill, lit on top.
    ShadeRect(p, 0, 36, 166, 26, {255, 120, 110, 255}, {150, 10, 20, 255});
    p.FillRect(0, 38, 166, 3, {255, 210, 200, 200});
    // The bonus bar: a thin bright line through the middle of the health bar.
    p.FillRect(0, 68 + 13, 158, 4, {255, 255, 255, 255});
    p.FillRect(0, 68 + 12, 158, 1, {255, 255, 255, 110});
    p.FillRect(0, 68 + 17, 158, 1, {255, 255, 255, 110});
    // Heaven's panel: a column of cloud over the corner.
    for (int k = 0; k < 6; ++k) p.FillEllipse(33 + 6 * std::sin(k * 1.7), 118 + 26 * k, 26, 15, {200, 215, 240, 255});
    for (int k = 0; k < 6; ++k) p.FillEllipse(31 + 6 * std::sin(k * 1.7), 115 + 26 * k, 21, 11, {245, 248, 255, 255});
    // The upper jaw and the lower lip around the teeth.
    const Rgba gum = {150, 34, 40, 255}, gumDark = {90, 14, 20, 255};
    p.FillEllipse(68 + 76, 196 + 14, 76, 14, gumDark);
    p.FillEllipse(68 + 76, 196 + 12, 72, 11, gum);
    p.FillRect(68, 196, 152, 4, gumDark);
    p.FillEllipse(68 + 66, 242 + 10, 66, 6, gumDark);
    p.FillEllipse(68 + 66, 242 + 9, 62, 4, gum);
    return p;
}

// ---- Void2: the Void's counter, the Game's scoreboard, the lamps ----

void Digit(Picture& p, int x, int y, int w, int h, int d, Rgba colour) {
    DrawGlyphInBox(p, std::string(1, char('0' + d)), h * 9 / 10, kFaceBold, x, y, w, h, h * 85 / 100, colour, true);
}

Picture PaintVoidSheet() {
    Picture p(256, 256);
    // The Void's panel: deep violet with stars and the counter's window.
    ShadeRect(p, 0, 0, 182, 84, {40, 24, 80, 240}, {14, 6, 30, 240});
    p.Outline(0, 0, 182, 84, 2, {140, 110, 220, 255});
    for (int k = 0; k < 40; ++k) p.Set((k * 73) % 180 + 1, (k * 37) % 30 + 3, {220, 210, 255, 255});
    p.FillRect(28, 37, 116, 36, {6, 2, 16, 255});
    p.Outline(28, 37, 116, 36, 1, {120, 90, 200, 255});
    for (int d = 0; d < 10; ++d) Digit(p, 20 * d, 90, 20, 30, d, {255, 255, 255, 255});
    // The Game's scoreboard: a green board with the home and guest windows.
    ShadeRect(p, 0, 123, 182, 88, {40, 110, 40, 245}, {20, 70, 24, 245});
    p.Outline(0, 123, 182, 88, 2, {230, 230, 230, 255});
    p.FillRect(90, 127, 2, 80, {230, 230, 230, 200});
    p.FillEllipse(91, 167, 14, 14, {230, 230, 230, 200});
    p.FillEllipse(91, 167, 12, 12, {30, 90, 32, 245});
    p.FillRect(16, 160, 56, 44, {10, 14, 40, 255});
    p.FillRect(16, 130, 56, 8, {90, 160, 255, 255});
    p.FillRect(102, 160, 56, 44, {40, 10, 14, 255});
    p.FillRect(102, 130, 56, 8, {255, 90, 90, 255});
    // Five lamps: a lit bar above and below the counter's window.
    for (int k = 0; k < 5; ++k) {
        const int u = k == 0 ? 0 : 24 * k + 7, w = k == 0 ? 30 : 24;
        for (int row : {214 + 3, 214 + 34}) {
            p.FillEllipse(u + w / 2.0, row + 2.5, w / 2.0 - 1, 3, {255, 200, 80, 120});
            p.FillRect(u + 3, row, w - 6, 5, {255, 230, 120, 255});
        }
    }
    return p;
}

// ---- Cells on shared sheets ----

void PaintFieldDigits(Picture& p) {
    p.ClearRect(0, 218, 240, 38, kClear);
    for (int d = 0; d < 10; ++d) Digit(p, 24 * d, 218, 24, 38, d, {255, 236, 120, 255});
}

// The credits puzzle's small popups: 9 x 8 digits, the combo and bonus
// pieces and the percent sign.
void PaintPuzzlePopupPieces(Picture& p) {
    p.ClearRect(0, 0, 90, 8, kClear);
    for (int d = 0; d < 10; ++d) Digit(p, 9 * d, 0, 9, 8, d, {255, 255, 255, 255});
    p.ClearRect(0, 23, 97, 8, kClear);
    DrawTextCentred(p, 23, 30, "COMBO x", 8, {255, 255, 255, 255}, kFaceBold, 46);
    DrawTextCentred(p, 49 + 18, 30, "BONUS", 8, {255, 255, 255, 255}, kFaceBold, 35);
    DrawTextCentred(p, 88 + 4, 30, "%", 8, {255, 255, 255, 255}, kFaceBold, 9);
}

// The result panel's words and keys, the joystick and the bottom strip.
void PaintPanelPieces(Picture& p) {
    auto at = [](int sheet, int u) { return 256 * sheet + u; };
    const Rgba word = {255, 214, 90, 255};
    KeyLabel(p, at(3, 167), 118, 80, 39, kAgainKeyCap);
    KeyLabel(p, at(3, 157), 156, 92, 39, kLeaveKeyCap);
    p.ClearRect(at(0, 157), 212, 30, 28, kClear);
    Arrow(p, at(0, 157) + 15, 226, 26, 1, word);
    Word(p, at(2, 140), 62, 42, 37, "TRY", word);
    Word(p, at(0, 189), 206, 67, 42, "AGAIN", word);
    Word(p, at(4, 88), 173, 57, 44, "PLAY", word);
    Word(p, at(3, 169), 0, 87, 43, "GIVE UP", word);
    Word(p, at(2, 204), 0, 52, 44, "EXIT", word);
    // The first word is also the prefix of the stage titles.
    Word(p, at(1, 12), 120, 67, 41, "THE", word);
    Word(p, at(1, 12), 163, 70, 41, "END", word);
    // A joystick with its button lit.
    const int jx = at(6, 174), jy = 84;
    p.ClearRect(jx, jy, 55, 33, kClear);
    p.FillEllipse(jx + 27, jy + 27, 24, 6, {50, 50, 60, 255});
    p.Line(jx + 27, jy + 26, jx + 22, jy + 8, 4, {90, 90, 100, 255});
    p.FillEllipse(jx + 21, jy + 7, 6, 6, {220, 40, 40, 255});
    p.FillEllipse(jx + 42, jy + 24, 5, 3, {255, 220, 60, 255});
    // The strip along the bottom of the canvas: a dark band between gold rails.
    const int sx = at(6, 0);
    ShadeRect(p, sx, 223, 256, 33, {70, 20, 14, 255}, {36, 8, 6, 255});
    p.FillRect(sx, 223, 256, 2, kGold);
    p.FillRect(sx, 225, 256, 1, kDarkGold);
    p.FillRect(sx, 254, 256, 2, kDarkGold);
    for (int x = 16; x < 256; x += 32) p.FillEllipse(sx + x, 239, 2, 2, {120, 60, 30, 255});
}

// The reduced-key schemes' keys: two arrow keys, and one key with its arrow.
void PaintReducedKeys(Picture& p) {
    const int x0 = 256;  // second page
    KeyCap(p, x0 + 184, 131, 54, 43);
    Arrow(p, x0 + 184 + 18, 131 + 17, 16, -1, {30, 30, 40, 255});
    Arrow(p, x0 + 184 + 36, 131 + 17, 16, 1, {30, 30, 40, 255});
    KeyCap(p, x0 + 177, 81, 72, 43);
    Arrow(p, x0 + 177 + 36, 81 + 17, 22, 1, {30, 30, 40, 255});
}

// The music gauge beside the Core's walls: a tube and its glowing fill.
void PaintGauge(Picture& p) {
    const int x0 = 256;
    p.ClearRect(x0 + 219, 0, 37, 256, kClear);
    p.FillRect(x0 + 219, 0, 18, 256, {30, 30, 36, 255});
    p.FillRect(x0 + 221, 0, 14, 256, {60, 60, 72, 255});
    for (int y = 11; y < 256; y += 24) p.FillRect(x0 + 219, y, 6, 1, {200, 200, 210, 255});
    for (int y = 0; y < 256; ++y) {
        const double t = y / 255.0;
        p.FillRect(x0 + 238, y, 18, 1, Mix({255, 240, 140, 255}, {240, 70, 20, 255}, t));
    }
    p.FillRect(x0 + 240, 0, 3, 256, {255, 255, 220, 150});
}

// Heaven's drifting objects: small puffs on the first page, clouds, shreds
// and feathers on the second.
void PaintHeavenObjects(Picture& p) {
    const Rgba white = {250, 252, 255, 255}, shade = {190, 205, 235, 255};
    const int small[4][4] = {{160, 202, 41, 23}, {205, 200, 41, 25}, {160, 225, 44, 25}, {205, 226, 40, 23}};
    for (int k = 0; k < 4; ++k) Cloud(p, small[k][0], small[k][1], small[k][2], small[k][3], k, white, shade);
    const int x0 = 256;
    const int large[3][4] = {{156, 122, 79, 42}, {156, 164, 79, 44}, {156, 208, 79, 48}};
    for (int k = 0; k < 3; ++k) Cloud(p, x0 + large[k][0], large[k][1], large[k][2], large[k][3], k + 1, white, shade);
    const int shreds[4][4] = {{223, 0, 33, 18}, {224, 19, 32, 19}, {223, 38, 33, 21}, {224, 59, 32, 18}};
    for (int k = 0; k < 4; ++k)
        Cloud(p, x0 + shreds[k][0], shreds[k][1], shreds[k][2], shreds[k][3], k + 2, {235, 240, 250, 220}, shade);
    const int feathers[4][4] = {{154, 0, 53, 29}, {155, 30, 53, 30}, {155, 60, 53, 29}, {155, 91, 52, 29}};
    for (int k = 0; k < 4; ++k) {
        const int x = x0 + feathers[k][0], y = feathers[k][1], w = feathers[k][2], h = feathers[k][3];
        p.ClearRect(x, y, w, h, kClear);
        const double tilt = (k - 1.5) * 3;
        p.Line(x + 4, y + h / 2.0 + tilt, x + w - 4, y + h / 2.0 - tilt, 1.5, shade);
        for (int i = 0; i < 9; ++i) {
            const double t = 0.15 + 0.08 * i, bx = x + 4 + (w - 8) * t, by = y + h / 2.0 + tilt * (1 - 2 * t);
            p.Line(bx, by, bx - 5, by - h * 0.38, 2, white);
            p.Line(bx, by, bx - 5, by + h * 0.38, 2, white);
        }
    }
}

}  // namespace

bool PaintHudPicture(const std::string& name, Picture* out) {
    if (name == "hud_mockup_tga.tga")
        *out = PaintHudFrame();
    else if (name == "hud_ogon_tga.tga")
        *out = PaintHudSheet();
    else if (name == "hud_extras.tga")
        *out = PaintExtras();
    else if (name == "Void2_tga.tga")
        *out = PaintVoidSheet();
    else
        return false;
    return true;
}

void PaintHudCells(const std::string& name, Picture& picture) {
    if (name == "Field_gubbar_tga.tga") PaintFieldDigits(picture);
    if (name == "Plattformssiffror_tga.tga") PaintPuzzlePopupPieces(picture);
    if (name == "Delrubriker_tga.tga") PaintPanelPieces(picture);
    if (name == "Mantle_plattformar_tga.tga") PaintReducedKeys(picture);
    if (name == "Core_tga.tga") PaintGauge(picture);
    if (name == "Heaven_tga.tga") PaintHeavenObjects(picture);
}
