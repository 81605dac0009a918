#include "tools/stage_pictures.h"

#include <algorithm>
#include <cmath>

#include "render/stage/tile_cells.h"

namespace {

constexpr double kPi = 3.14159265358979;

uint32_t Hash(int a, int b, int c) {
    uint32_t h = 2166136261u;
    for (int v : {a, b, c}) {
        h ^= static_cast<uint32_t>(v);
        h *= 16777619u;
        h ^= h >> 13;
    }
    return h;
}
double Unit(int a, int b, int c) { return (Hash(a, b, c) % 10000) / 10000.0; }

uint8_t Clamp8(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); }
Rgba Mix(Rgba a, Rgba b, double t) {
    return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t),
            Clamp8(a.a + (b.a - a.a) * t)};
}

// Smooth noise that repeats every px by py pixels, so tiles painted from it
// join on every edge.
double PeriodicNoise(double x, double y, double px, double py, int seed) {
    double n = 0.0;
    for (int k = 0; k < 5; k++) {
        const int fx = 1 + static_cast<int>(Hash(seed, k, 1) % 4), fy = static_cast<int>(Hash(seed, k, 2) % 4);
        const double phase = Unit(seed, k, 3) * 2 * kPi;
        n += std::sin(2 * kPi * (fx * x / px + fy * y / py) + phase) / (1 + k);
    }
    return n / 2.3;
}

// ---- Materials of the stages ----
enum Pattern { kBricks, kBlocks, kRock, kPanels, kGrass, kPlaster, kSky };
struct Material {
    Rgba light, dark;
    Pattern pattern;
    int seed;
};
const Material kMaterials[12] = {
    {{150, 128, 108, 255}, {74, 58, 50, 255}, kBricks, 1},    // Belfry
    {{110, 108, 118, 255}, {42, 40, 50, 255}, kBlocks, 2},    // Crypt
    {{130, 104, 78, 255}, {56, 42, 32, 255}, kRock, 3},       // Bedrock
    {{150, 70, 40, 255}, {60, 22, 14, 255}, kRock, 4},        // Mantle
    {{112, 120, 130, 255}, {40, 46, 56, 255}, kPanels, 5},    // Core
    {{88, 70, 78, 255}, {30, 20, 26, 255}, kBlocks, 6},       // Gates
    {{170, 50, 24, 255}, {50, 8, 6, 255}, kRock, 7},          // Hell
    {{210, 200, 180, 255}, {120, 110, 96, 255}, kPlaster, 8}, // Mall
    {{70, 150, 60, 255}, {34, 90, 30, 255}, kGrass, 9},       // Game
    {{70, 150, 60, 255}, {34, 90, 30, 255}, kGrass, 9},       // Void (the Game's sheet)
    {{70, 150, 60, 255}, {34, 90, 30, 255}, kGrass, 9},       // Heaven (the Game's sheet)
    {{120, 170, 230, 255}, {230, 236, 245, 255}, kSky, 11},   // Alps
};
// Heaven's walls have their own look; the Void's are the Crypt's.
const Material kHeavenWall = {{250, 246, 230, 255}, {190, 180, 150, 255}, kPlaster, 13};

// The colour of a material at a point of a pattern that repeats every
// px by py pixels.
Rgba Surface(const Material& m, int x, int y, int px, int py) {
    const double n = PeriodicNoise(x, y, px, py, m.seed);
    const double fine = (Hash(m.seed, (x % px + px) % px, (y % py + py) % py) % 100) / 100.0 - 0.5;
    double t = 0.45 + 0.25 * n + 0.08 * fine;
    const int lx = (x % px + px) % px, ly = (y % py + py) % py;
    switch (m.pattern) {
        case kBricks: {
            const int half = py / 2;
            const int course = ly < half ? 0 : 1;
            const int cy = course ? ly - half : ly;
            const int offset = course ? px / 4 : 0;
            const int bx = ((lx - offset) % (px / 2) + px / 2) % (px / 2);
            if (cy == 0 || bx == 0) return m.dark;
            const int brick = ((lx - offset + px) % px) / (px / 2);
            t += 0.15 * (Unit(m.seed, course, brick) - 0.5);
            if (cy == 1 || bx == 1) t += 0.12;
            break;
        }
        case kBlocks:
            if (lx == 0 || ly == 0) return Shaded(m.dark, 0.8);
            if (lx == 1 || ly == 1) t += 0.15;
            if (lx == px - 1 || ly == py - 1) t -= 0.15;
            break;
        case kRock:
            t += 0.2 * PeriodicNoise(x * 3, y * 3, px, py, m.seed + 40);
            break;
        case kPanels:
            if (lx == 0 || ly == 0) return m.dark;
            if (lx == 1 || ly == 1) t += 0.2;
            if ((lx == 4 || lx == px - 4) && (ly == 4 || ly == py - 4)) return Shaded(m.light, 1.3);
            t = 0.55 + 0.1 * n;
            break;
        case kGrass:
            t = 0.5 + 0.15 * n + 0.2 * fine + ((lx / 4) % 2 ? 0.06 : 0.0);
            break;
        case kPlaster:
            t = 0.7 + 0.1 * n;
            break;
        case kSky:
            t = 0.3 + 0.1 * n;
            break;
    }
    return Mix(m.dark, m.light, std::clamp(t, 0.0, 1.0));
}

// ---- Backdrop tiles ----
constexpr int kTileW = kBackdropTileWidth, kTileH = kBackdropTileHeight;

struct TileCell {
    Picture& p;
    int ox, oy;  // top-left texel of the cell
    void Fill(int x, int y, int w, int h, Rgba c) const { p.FillRect(ox + x, oy + y, w, h, c); }
    // Replaces the pixels (see-through colours stay see-through).
    void Clear(int x, int y, int w, int h, Rgba c) const { p.ClearRect(ox + x, oy + y, w, h, c); }
    void ClearEllipse(double cx, double cy, double rx, double ry, Rgba c) const {
        for (int y = static_cast<int>(cy - ry); y <= cy + ry; y++)
            for (int x = static_cast<int>(cx - rx); x <= cx + rx; x++)
                if ((x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1.0) p.Set(ox + x, oy + y, c);
    }
    void Ellipse(double x, double y, double rx, double ry, Rgba c) const { p.FillEllipse(ox + x, oy + y, rx, ry, c); }
    void Stroke(double x0, double y0, double x1, double y1, double w, Rgba c) const {
        p.Line(ox + x0, oy + y0, ox + x1, oy + y1, w, c);
    }
};

void PaintSurface(Picture& p, int ox, int oy, int w, int h, const Material& m, int px, int py, int phaseX = 0,
                  int phaseY = 0) {
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) p.Set(ox + x, oy + y, Surface(m, x + phaseX, y + phaseY, px, py));
}

// A dark window with a pointed top when `arch`, a sill when `sill`.
void Window(const TileCell& c, int x0, int x1, int y0, int y1, bool arch, bool sill, Rgba glass) {
    const Rgba frame = {60, 44, 36, 255};
    c.Fill(x0 - 1, y0, x1 - x0 + 2, y1 - y0, frame);
    if (arch) {
        const double cx = (x0 + x1) / 2.0, r = (x1 - x0) / 2.0;
        c.Ellipse(cx, y0, r + 1, r * 0.9 + 1, frame);
        c.ClearEllipse(cx, y0, r, r * 0.9, glass);
    }
    c.Clear(x0, y0, x1 - x0, y1 - y0, glass);
    if (sill) c.Fill(x0 - 2, y1 - 2, x1 - x0 + 4, 2, {180, 160, 140, 255});
}

void DecorateBelfry(const TileCell& c, int tile) {
    const Rgba stone = {176, 164, 150, 255}, shade = {96, 86, 78, 255};
    const Rgba glass = {0, 0, 0, 0};  // the openings show the stormy sky behind the tower
    if (tile == 2 || tile == 18 || tile == 21 || tile == 24) {  // a pillar running up the wall
        c.Fill(10, 0, 13, kTileH, stone);
        c.Fill(10, 0, 2, kTileH, {210, 200, 190, 255});
        c.Fill(21, 0, 2, kTileH, shade);
        if (tile != 2) c.Fill(10, 13 + (tile % 3) * 2, 13, 3, shade);
        return;
    }
    switch (tile) {
        case 3: c.Ellipse(16.5, 30, 12, 9, shade); c.Ellipse(16.5, 30, 9, 6, {110, 96, 84, 255}); break;
        case 4: Window(c, 11, 22, 8, 27, true, true, glass); break;
        case 22: Window(c, 10, 23, 6, 28, true, true, glass); c.Fill(16, 6, 1, 22, {60, 44, 36, 255}); break;
        case 5: c.Stroke(6, 4, 14, 20, 1, shade); c.Stroke(14, 20, 11, 28, 1, shade); break;
        case 6: c.Ellipse(16, 15, 4, 5, {240, 200, 90, 255}); c.Fill(15, 20, 3, 6, shade); break;
        case 7: for (int k = 0; k < 5; k++) c.Ellipse(5 + 6 * k, 6 + 5 * (k % 2), 3, 2, {60, 110, 50, 255}); break;
        case 8: c.Fill(4, 22, 25, 3, stone); break;
        case 9: c.Ellipse(16.5, 15.5, 6, 6, shade); c.Ellipse(16.5, 15.5, 4, 4, glass); break;
        case 10: c.Fill(8, 8, 17, 2, shade); c.Fill(8, 21, 17, 2, shade); break;
        case 11: for (int k = 0; k < 3; k++) c.Ellipse(8 + 8 * k, 26, 2, 1.5, {200, 190, 170, 255}); break;
        default: break;
    }
    // The tall windows: a column of glass whose first tile holds the arch
    // and whose last holds the sill.
    struct Chain {
        int first, length;
    };
    for (Chain ch : {Chain{12, 2}, Chain{13, 3}, Chain{14, 4}}) {
        for (int k = 0; k < ch.length; k++) {
            if (tile != ch.first + 3 * k) continue;
            const bool top = k == 0, bottom = k == ch.length - 1;
            Window(c, 9, 24, top ? 10 : 0, bottom ? 26 : kTileH, top, bottom, glass);
            c.Fill(16, top ? 10 : 0, 1, (bottom ? 26 : kTileH) - (top ? 10 : 0), {60, 44, 36, 255});
        }
    }
}

// The second Belfry texture: the rose window (tiles 25..40) and the bell
// beam (41..56), each a 4 x 4 block painted as one picture.
void PaintBelfryPictures(Picture& p) {
    const Material& m = kMaterials[0];
    for (int picture = 0; picture < 2; picture++)
        for (int row = 0; row < 4; row++)
            for (int col = 0; col < 4; col++) {
                const SheetCell at = BackdropTileCell(0, 25 + 16 * picture + 4 * row + col);
                const int ox = 256 * (at.slot - kBackdropFirstSlot[0]) + at.u, oy = at.v;
                for (int y = 0; y < 32; y++)
                    for (int x = 0; x < 34; x++) {
                        const int gx = 33 * col + std::min(x, 32), gy = 31 * row + std::min(y, 30);
                        Rgba c = Surface(m, gx, gy, kTileW, kTileH);
                        const double dx = gx - 66, dy = gy - 62, r = std::sqrt(dx * dx + dy * dy);
                        if (picture == 0) {
                            if (r < 56) c = {80, 70, 64, 255};
                            if (r < 52) {
                                const double a = std::atan2(dy, dx);
                                const int petal = static_cast<int>((a + kPi) / (2 * kPi) * 12);
                                c = petal % 2 ? Rgba{150, 40, 50, 255} : Rgba{50, 70, 150, 255};
                                if (std::fmod(r, 17.0) < 2 || std::fmod((a + kPi) * 12 / (2 * kPi), 1.0) < 0.12)
                                    c = {60, 50, 44, 255};
                                if (r < 10) c = {230, 190, 80, 255};
                            }
                        } else {
                            if (gy > 18 && gy < 34) c = Mix({90, 60, 36, 255}, {140, 100, 60, 255}, (gy % 4) / 4.0);
                            if ((gx > 8 && gx < 20) || (gx > 112 && gx < 124))
                                if (gy >= 34) c = {110, 76, 46, 255};
                            const double bx = gx - 66, by = gy - 40;
                            if (by > 0 && by < 70 && std::fabs(bx) < 14 + by * 0.45) c = Mix({120, 90, 30, 255}, {220, 180, 80, 255}, 0.5 + 0.5 * std::cos(bx / 14));
                            if (by >= 70 && by < 76 && std::fabs(bx) < 48) c = {100, 76, 26, 255};
                            if (std::fabs(bx) < 4 && by > 74 && by < 84) c = {70, 60, 40, 255};
                        }
                        p.Set(ox + x, oy + y, c);
                    }
            }
}

void DecorateCrypt(const TileCell& c, int tile) {
    const Rgba bone = {220, 214, 190, 255}, dark = {20, 18, 26, 255};
    switch (tile % 6) {
        case 1: c.Fill(7, 7, 19, 18, dark); c.Ellipse(16.5, 7, 9.5, 6, dark); c.Ellipse(16.5, 18, 5, 5, bone);
                c.Ellipse(14.5, 17, 1.3, 1.5, dark); c.Ellipse(18.5, 17, 1.3, 1.5, dark); break;
        case 2: c.Stroke(6, 24, 27, 20, 2.5, bone); c.Ellipse(6, 24, 2.5, 2.5, bone); c.Ellipse(27, 20, 2.5, 2.5, bone); break;
        case 3: c.Fill(15, 14, 3, 10, {230, 230, 210, 255}); c.Ellipse(16.5, 11, 2, 3, {255, 200, 80, 255}); break;
        case 4: c.Stroke(4, 3, 12, 16, 1, dark); c.Stroke(12, 16, 20, 20, 1, dark); break;
        default: break;
    }
}

void DecorateRock(const TileCell& c, int set, int tile) {
    const double a = Unit(set, tile, 7), b = Unit(set, tile, 8);
    const double x = 7 + 19 * a, y = 7 + 17 * b;
    switch (set) {
        case 2:  // Bedrock: fossils, pebbles and buried bones
            if (tile % 3 == 0) { c.Stroke(x - 5, y, x + 5, y + 2, 2, {225, 215, 185, 255}); c.Ellipse(x - 5, y, 2, 2, {225, 215, 185, 255}); }
            else if (tile % 3 == 1) { for (int k = 0; k < 3; k++) c.Ellipse(x + 2.5 * k, y - 1.2 * k, 3.5 - k, 3.5 - k, {160, 130, 90, 255}); }
            else c.Ellipse(x, y, 4, 3, {90, 70, 52, 255});
            break;
        case 3:  // Mantle: glowing veins
            c.Stroke(x - 6, y - 4, x + 2, y + 3, 1.5, {255, 150, 40, 255});
            if (tile % 2) c.Stroke(x + 2, y + 3, x + 7, y - 1, 1.2, {255, 210, 80, 255});
            break;
        case 6:  // Hell: rising flames
            for (int k = 0; k < 2; k++) {
                const double fx = x + 6 * k - 3;
                c.Ellipse(fx, y + 4, 3, 7, {255, 120, 20, 200});
                c.Ellipse(fx, y + 6, 1.6, 4, {255, 230, 90, 230});
            }
            if (tile >= 13) c.Fill(0, 26, kTileW, 5, {40, 10, 8, 255});  // a ledge to stand a floor on
            break;
        default: break;
    }
}

// Bedrock's fallen slab: tiles 25..27 over 28..30, one picture of 3 x 2.
void PaintBedrockSlab(Picture& p) {
    for (int n = 25; n <= 30; n++) {
        const int row = (n - 25) / 3, col = (n - 25) % 3;
        const int ox = 256 + 155 + 34 * col, oy = 32 * row;
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 34; x++) {
                const int gx = 33 * col + std::min(x, 32), gy = 31 * row + std::min(y, 30);
                Rgba c = Surface(kMaterials[2], gx, gy, kTileW, kTileH);
                const double slant = 12 + gx * 0.25;
                if (gy > slant && gy < slant + 28) c = Mix({70, 62, 58, 255}, {120, 112, 104, 255}, (gx % 11) / 11.0);
                if (std::fabs(gy - (slant + 28)) < 1.5) c = {30, 24, 20, 255};
                p.Set(ox + x, oy + y, c);
            }
    }
}

void DecorateCore(const TileCell& c, int tile) {
    const int pair = (tile - 1) / 6, lower = ((tile - 1) % 6) >= 3, column = (tile - 1) % 3;
    const Rgba pipe = {150, 120, 60, 255}, lamp = pair % 2 ? Rgba{80, 220, 120, 255} : Rgba{230, 80, 60, 255};
    // A machine two tiles high: its housing runs over the seam.
    c.Fill(5, lower ? 0 : 5, 23, lower ? 26 : 26, {70, 78, 90, 255});
    c.Fill(6, lower ? 0 : 6, 21, lower ? 24 : 25, {100, 110, 124, 255});
    if (!lower) {
        c.Ellipse(16.5, 16, 6, 6, {30, 34, 40, 255});
        c.Ellipse(16.5, 16, 4.5, 4.5, {210, 210, 190, 255});
        c.Stroke(16.5, 16, 16.5 + 4 * std::cos(column), 16 - 4 * std::sin(column + 1), 1, {200, 30, 30, 255});
    } else {
        for (int k = 0; k < 3; k++) c.Ellipse(10 + 6.5 * k, 8, 1.8, 1.8, k == column ? lamp : Rgba{40, 40, 40, 255});
        c.Fill(0, 18, kTileW, 3, pipe);
    }
}

void DecorateGates(const TileCell& c, int tile) {
    const Rgba glow = {230, 40, 30, 255};
    switch (tile % 5) {
        case 0: c.Stroke(9, 8, 24, 24, 1.5, glow); c.Stroke(24, 8, 9, 24, 1.5, glow); break;
        case 1: for (int k = 0; k < 4; k++) c.Ellipse(16.5, 4 + 7 * k, 2.5, 3.5, {120, 120, 130, 255}); break;
        case 2: c.Ellipse(16.5, 15.5, 5, 5, glow); c.Ellipse(16.5, 15.5, 3, 3, {20, 10, 10, 255}); break;
        default: break;
    }
}

// The Mall's far wall, one storey per row: a sign band, the open shop space
// behind faint glass (the shelves and escalators drawn behind the tiles
// show through it, so do the faint far layers), and a floor slab; tiles
// 13..24 are the ends of a floor.
void DecorateMall(const TileCell& c, int tile) {
    const int n = (tile - 1) % 12, row = n / 3, end = tile > 12;
    const Rgba signs[3] = {{200, 40, 40, 255}, {40, 90, 190, 255}, {230, 180, 30, 255}};
    switch (row) {
        case 0:  // under the slab above: the sign band, open below it
            c.Fill(0, 6, kTileW, 15, signs[(tile + 1) % 3]);
            c.Fill(0, 6, kTileW, 2, {255, 255, 255, 120});
            c.Clear(0, 21, kTileW, 3, {90, 84, 78, 255});
            c.Clear(0, 24, kTileW + 1, kTileH - 23, {200, 230, 240, 28});
            break;
        case 1:
        case 2:
            c.Clear(0, 0, kTileW + 1, kTileH + 1, {200, 230, 240, 28});
            if ((tile + row) % 2 == 0) c.Stroke(6, 2, 14, 28, 1.5, {255, 255, 255, 36});
            break;
        default:  // the floor slab the shelves stand on, open under it
            c.Clear(0, 0, kTileW + 1, 3, {236, 226, 208, 255});
            for (int k = 0; k < 4; k++) c.Fill(k * 9, 3, 1, 9, {150, 140, 126, 255});
            c.Clear(0, 12, kTileW + 1, 2, {90, 84, 78, 255});
            c.Clear(0, 14, kTileW + 1, kTileH - 13, {0, 0, 0, 0});
            break;
    }
    if (end) c.Clear(0, 0, 6, kTileH + 1, {140, 130, 120, 255});
}

void DecorateField(const TileCell& c, int tile) {
    if (tile % 4 == 0) c.Fill(0, 15, kTileW, 2, {240, 240, 240, 255});
    if (tile % 7 == 0) c.Ellipse(16.5, 15.5, 8, 8, {240, 240, 240, 255}), c.Ellipse(16.5, 15.5, 6.5, 6.5, {60, 140, 55, 255});
    if (tile % 5 == 1) for (int k = 0; k < 3; k++) c.Ellipse(6 + 10 * k, 6 + 9 * (k % 2), 1, 1, {240, 230, 90, 255});
}

// The Alps: each sheet column is one strip of landscape from the sky down
// (rows 0..3) and from the peaks down into the valley (rows 4..7).
void PaintAlpsTile(Picture& p, int ox, int oy, int tile) {
    const int row = ((tile - 1) % 24) / 3, col = (tile - 1) % 3;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 34; x++) {
            const double gy = 31 * (row % 4) + std::min(y, 30);
            const double gx = std::min(x, 32);
            const double ridge = 70 + 14 * std::sin((gx + 11 * col) * 2 * kPi / 33) + (row >= 4 ? -40 : 0);
            Rgba c = Mix({110, 160, 230, 255}, {190, 215, 245, 255}, gy / 124);
            if (gy > ridge) c = Mix({235, 240, 250, 255}, {120, 130, 150, 255}, std::min(1.0, (gy - ridge) / 40));
            if (row >= 4 && gy > ridge + 40) c = Mix({60, 110, 60, 255}, {40, 80, 40, 255}, (gy - ridge - 40) / 60);
            p.Set(ox + x, oy + y, c);
        }
}

// A backdrop tile at the cell the drawing reads, one texel wider and
// higher so a blurred edge meets the same surface.
void PaintBackdropTile(Picture& p, int set, int tile) {
    const SheetCell at = BackdropTileCell(set, tile);
    const int page = at.slot - kBackdropFirstSlot[set];
    const int ox = 256 * page + at.u, oy = at.v;
    if (set == 11) {
        PaintAlpsTile(p, ox, oy, tile);
        return;
    }
    const Material& m = kMaterials[set];
    PaintSurface(p, ox, oy, std::min(at.w + 1, 256 * (page + 1) - ox), at.h + 1, m, kTileW, kTileH);
    const TileCell c{p, ox, oy};
    switch (set) {
        case 0: DecorateBelfry(c, tile); break;
        case 1: DecorateCrypt(c, tile); break;
        case 2: case 3: case 6: DecorateRock(c, set, tile); break;
        case 4: DecorateCore(c, tile); break;
        case 5: DecorateGates(c, tile); break;
        case 7: DecorateMall(c, tile); break;
        case 8: DecorateField(c, tile); break;
        default: break;
    }
}

// ---- Wall tiles ----
constexpr int kWallH = kWallTileHeight;

void PaintWallTile(Picture& p, const Material& m, int set, int tile, int ox, int oy, int width) {
    for (int y = 0; y < 51; y++)
        for (int x = 0; x < width; x++) {
            Rgba c = Surface(m, x, std::min(y, kWallH - 1), 38, kWallH);
            // The edge towards the playfield is a lit rim.
            if (x >= width - 8) c = Mix(c, Shaded(m.light, 1.25), x >= width - 3 ? 0.3 : 0.55);
            if (x == width - 9) c = Shaded(m.dark, 0.8);
            p.Set(ox + x, oy + y, c);
        }
    const TileCell c{p, ox, oy};
    const double cx = width * 0.45;
    const int kind = tile % 5;
    switch (set) {
        case 0:  // Belfry: narrow buttresses with slits; 2..5 a carved post
            if (tile >= 2 && tile <= 5) {
                c.Fill(static_cast<int>(cx) - 8, 0, 16, kWallH, {190, 176, 160, 255});
                c.Ellipse(cx, 25, 6, 9 - tile, {120, 100, 90, 255});
            } else if (kind == 1) {
                c.Fill(static_cast<int>(cx) - 2, 12, 4, 24, {30, 30, 50, 255});
            }
            break;
        case 6:  // Hell: flames and ledges
            if (tile == 6 || tile == 10 || tile == 15 || tile == 19 || tile == 23) c.Fill(0, 42, width, 8, {40, 10, 8, 255});
            else c.Ellipse(cx + 20 * std::sin(tile), 25, 8, 16, {255, 110, 20, 180});
            break;
        case 7:  // the Mall: pillars with posters
            if (kind < 2) c.Fill(30, 10, 50, 30, kind ? Rgba{200, 60, 60, 255} : Rgba{60, 120, 200, 255});
            break;
        case 10:  // Heaven: gilded bands
            c.Fill(0, 22, width, 4, {230, 200, 90, 255});
            break;
        default:
            if (kind == 2) c.Fill(static_cast<int>(cx) - 10, 10, 20, 30, Shaded(m.dark, 0.6));
            if (kind == 3) c.Ellipse(cx, 25, 5, 5, Shaded(m.light, 1.3));
            break;
    }
}

struct SheetSets {
    const char* name;
    int set;  // the tile set whose backdrop tiles the sheet holds, -1 none
    int backdropTiles;
    int wallSet;
    const Material* wall;
    int wallTiles;
};
const SheetSets kSheets[] = {
    {"Belfry_tga.tga", 0, 24, 0, &kMaterials[0], 10}, {"Crypt_tga.tga", 1, 18, 1, &kMaterials[1], 5},
    {"Bedrock_tga.tga", 2, 24, 2, &kMaterials[2], 10}, {"Mantle_tga.tga", 3, 24, 3, &kMaterials[3], 10},
    {"Core_tga.tga", 4, 24, 4, &kMaterials[4], 10},    {"Gates_tga.tga", 5, 18, 5, &kMaterials[5], 10},
    {"Hell_300.tga", 6, 16, 6, &kMaterials[6], 25},    {"Mall_tga.tga", 7, 24, 7, &kMaterials[7], 20},
    {"Field_tga.tga", 8, 48, 8, &kMaterials[8], 5},    {"Heaven_tga.tga", -1, 0, 10, &kHeavenWall, 10},
    {"alps_tga.tga", 11, 24, 11, &kMaterials[11], 5},
};

// The Game's right wall reads its tiles from the sheet's second texture and
// draws them unturned: each is the left wall's tile turned round, its lit rim
// on the left, towards the pitch.
void PaintGameRightWall(const SheetSets& s, Picture& p) {
    constexpr int kWidth = 154, kRows = kWallTileHeight + 1;
    for (int n = 1; n <= s.wallTiles; n++) {
        Picture tile(kWidth, kRows);
        PaintWallTile(tile, *s.wall, s.wallSet, n, 0, 0, kWidth);
        const SheetCell at = WallTileCell(s.wallSet, n);
        const int ox = 256 * (kFieldSecondSlot - kWallFirstSlot[s.wallSet]) + at.u, oy = at.v;
        for (int y = 0; y < kRows; y++)
            for (int x = 0; x < kWidth; x++) {
                const uint8_t* c = &tile.pixels[(size_t(y) * kWidth + (kWidth - 1 - x)) * 4];
                p.Set(ox + x, oy + y, {c[0], c[1], c[2], c[3]});
            }
    }
}

void PaintStageSheet(const SheetSets& s, Picture& p) {
    for (int n = 1; n <= s.backdropTiles; n++) PaintBackdropTile(p, s.set, n);
    if (s.set == 0) PaintBelfryPictures(p);
    if (s.set == 2) PaintBedrockSlab(p);
    for (int n = 1; n <= s.wallTiles; n++) {
        const SheetCell at = WallTileCell(s.wallSet, n);
        PaintWallTile(p, *s.wall, s.wallSet, n, 256 * (at.slot - kWallFirstSlot[s.wallSet]) + at.u, at.v, at.w);
    }
    if (s.wallSet == 8) PaintGameRightWall(s, p);
}

// ---- The Gates' boulder and arrow ----
void PaintBoulderAndArrow(Picture& p) {
    for (int page = 0; page < 2; page++) {
        const double cx = 256 * page + 224, cy = 224;
        p.ClearRect(256 * page + 192, 192, 64, 64, {0, 0, 0, 0});
        if (page == 0) {
            p.FillEllipse(cx, cy, 31, 31, {60, 52, 48, 255});
            p.FillEllipse(cx, cy, 29, 29, {120, 108, 96, 255});
            for (int k = 0; k < 6; k++)
                p.FillEllipse(cx + 18 * std::cos(k), cy + 18 * std::sin(k), 5, 4, {90, 80, 72, 255});
        } else {
            // The inner layer: a carved face that wobbles in the rolling rock.
            p.FillEllipse(cx, cy, 16, 16, {140, 126, 110, 255});
            p.FillEllipse(cx - 6, cy - 4, 3, 3, {220, 40, 30, 255});
            p.FillEllipse(cx + 6, cy - 4, 3, 3, {220, 40, 30, 255});
            p.Line(cx - 7, cy + 7, cx + 7, cy + 7, 2, {50, 40, 36, 255});
        }
    }
    // The arrow, stored sideways: the shaft runs down the cell, the head at
    // the bottom.
    const int x = 256, y = 199;
    p.ClearRect(x, y, 13, 57, {0, 0, 0, 0});
    p.FillRect(x + 5, y + 8, 3, 40, {150, 110, 60, 255});
    for (int k = 0; k < 8; k++) p.FillRect(x + 6 - k * 6 / 8, y + 48 + k, 1 + 2 * (k * 6 / 8), 1, {190, 190, 200, 255});
    p.Line(x + 6, y + 2, x + 1, y + 9, 1.5, {230, 230, 230, 255});
    p.Line(x + 6, y + 2, x + 11, y + 9, 1.5, {230, 230, 230, 255});
}

// ---- Stage ends ----
// The passage into stage s: seven 128 x 128 textures side by side, the
// next stage's colours rising from the floor of the last; the seventh
// texture holds the two floor pieces.
void PaintPassage(Picture& p, int stage) {
    const Material& from = kMaterials[stage - 1];
    const Material& to = kMaterials[stage];
    for (int y = 0; y < 128; y++)
        for (int x = 0; x < 896; x++) {
            const double t = y / 127.0;
            Rgba c = Mix(Surface(from, x, y, 64, 32), Surface(to, x, y, 64, 32), t);
            // A ledge across the top where the fall lands, then an opening
            // down into the next stage.
            if (y < 10) c = Mix(Shaded(from.light, 1.1), from.dark, y / 10.0);
            const double hole = std::fabs(x - 400.0);
            if (y > 20 && hole < 200 - y * 0.6) c = Mix(c, {10, 8, 12, 255}, std::min(1.0, (200 - y * 0.6 - hole) / 30));
            p.Set(x, y, c);
        }
    // Floor pieces on the seventh texture: the posts standing at both edges
    // of the playfield.
    const int ox = 768;
    for (int y = 0; y < 128; y++)
        for (int x = 33; x < 115; x++) {
            const bool rim = x == 33 || x == 73 || x == 74 || x == 114 || (x > 60 && x < 66);
            Rgba c = Surface(from, x, y, 16, 16);
            c = Mix(c, from.light, 0.35);
            if (rim) c = from.dark;
            if (y < 6) c = Shaded(from.light, 1.2);
            p.Set(ox + x, y, c);
        }
}

// The last bottom: the gate of the netherworld across four textures, with
// ice strips on the fourth texture's unseen part.
void PaintMontage(Picture& p) {
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 1024; x++) {
            Rgba c = Mix({90, 20, 10, 255}, {20, 4, 4, 255}, y / 255.0);
            const double n = PeriodicNoise(x, y, 128, 64, 77);
            c = Mix(c, {255, 120, 30, 255}, std::clamp(0.25 + 0.3 * n - y / 600.0, 0.0, 1.0));
            const double arch = std::sqrt((x - 400.0) * (x - 400.0) + (y - 256.0) * (y - 256.0));
            if (arch < 170 && arch > 150) c = {40, 30, 30, 255};
            if (arch < 150) c = Mix({255, 200, 80, 255}, {120, 20, 10, 255}, arch / 150);
            if (y < 8) c = {50, 20, 16, 255};
            p.Set(x, y, c);
        }
    for (int i = 0; i < 4; i++)
        for (int y = 30 * i + 136; y < 30 * i + 165; y++)
            for (int x = 768 + 33; x < 1024; x++) {
                const int d = y - (30 * i + 136);
                const bool icicle = d > 12 && (x * 7 + i) % 9 < 4 - (d - 12) / 5;
                Rgba c = d <= 12 ? Mix({230, 245, 255, 255}, {160, 200, 240, 255}, d / 12.0)
                                 : icicle ? Rgba{200, 230, 255, 230} : Rgba{0, 0, 0, 0};
                p.Set(x, y, c);
            }
}

// The ruins along the Crypt's bottom: eleven 64 x 64 textures in a row.
void PaintRuins(Picture& p) {
    for (int x = 0; x < 704; x++) {
        const double top = 18 + 14 * std::sin(x / 37.0) + 9 * std::sin(x / 13.0 + 1) + ((x / 40) % 3 == 0 ? -10 : 0);
        for (int y = 0; y < 64; y++) {
            Rgba c = {0, 0, 0, 0};
            if (y > top) c = Mix(Surface(kMaterials[1], x, y, 32, 32), {50, 46, 54, 255}, 0.3);
            if (y > top && y < top + 2) c = {170, 166, 176, 255};
            p.Set(x, y, c);
        }
    }
}

// The stage-0 intro: the sky above the belfry, darkening towards the top.
void PaintIntro(Picture& p) {
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++) {
            Rgba c = Mix({10, 12, 40, 255}, {70, 60, 90, 255}, y / double(p.height));
            if (Hash(x, y, 5) % 900 == 0 && y < 420) c = {240, 240, 255, 255};
            // The roofs and the spire of the belfry at the bottom.
            const double roof = 560 - 50 * std::max(0.0, 1 - std::fabs(x - 400.0) / 260);
            const double spire = 560 - 420 * std::max(0.0, 1 - std::fabs(x - 400.0) / 40);
            if (y > std::min(roof, spire)) c = Mix({60, 50, 46, 255}, {30, 26, 24, 255}, (y - 300) / 340.0);
            if (std::fabs(x - 400.0) < 10 && y > 250 && y < 290) c = {240, 200, 90, 255};
            p.Set(x, y, c);
        }
    p.FillEllipse(640, 110, 36, 36, {240, 236, 210, 255});
}

// The Void field: 47 cells of 34 x 32 (six across), crystals and stars on
// a see-through ground so the two planes show through each other.
void PaintVoidCells(Picture& p) {
    for (int code = 0; code < 47; code++) {
        const int ox = 34 * (code % 6), oy = 32 * (code / 6);
        p.ClearRect(ox, oy, 34, 32, {0, 0, 0, 0});
        const double a = Unit(code, 1, 9), b = Unit(code, 2, 9);
        const Rgba hue = Mix({90, 120, 255, 200}, {200, 90, 255, 200}, a);
        // A few cells hold a drifting crystal, the others a star or two.
        if (Unit(code, 3, 9) < 0.15) {
            // A diamond with a lit facet.
            const double cx = ox + 10 + 14 * a, cy = oy + 10 + 12 * b, r = 4 + 3 * b;
            for (int d = 0; d <= r; d++) {
                const int y0 = static_cast<int>(cy - r + d), y1 = static_cast<int>(cy + r - d);
                p.FillRect(static_cast<int>(cx - d), y0, 2 * d + 1, 1, hue);
                p.FillRect(static_cast<int>(cx - d), y1, 2 * d + 1, 1, Shaded(hue, 0.6));
            }
            p.FillRect(static_cast<int>(cx - 1), static_cast<int>(cy - r + 2), 2, static_cast<int>(r) - 1, {240, 235, 255, 220});
        }
        for (int k = 0; k < 1 + code % 2; k++)
            p.FillEllipse(ox + 3 + 28 * Unit(code, k, 3), oy + 3 + 26 * Unit(code, k, 4), 0.8, 0.8, {230, 230, 255, 220});
    }
}

// ---- Platform features (the spikes and belts are the platforms' own art) ----
void PaintSkeletonPieces(Picture& p) {
    // Fifth texture: the landing dust, four frames of 40 x 17 from v 190.
    const int dust = 4 * 256;
    p.ClearRect(dust, 190, 160, 17, {0, 0, 0, 0});
    for (int f = 0; f < 4; f++)
        for (int k = 0; k < 5; k++) {
            const double spread = 6 + 4 * f;
            p.FillEllipse(dust + 40 * f + 20 + (k - 2) * spread * 0.8, 190 + 12 - f * 1.5 - (k % 2) * 2, 3 + f, 3 + f * 0.5,
                          {200, 190, 170, static_cast<uint8_t>(200 - 45 * f)});
        }
    // Seventh and eighth textures: the tar puddles, each cell a black
    // glossy pool with drips.
    struct TarCell {
        int texture, u, v, w, h;
    };
    constexpr TarCell kTar[] = {{7, 171, 0, 83, 18}, {7, 176, 20, 78, 21}, {7, 0, 99, 127, 26}, {7, 128, 99, 128, 26},
                                {7, 0, 0, 163, 26},  {8, 127, 72, 128, 27}, {8, 130, 100, 125, 27}, {7, 0, 27, 164, 29},
                                {8, 86, 37, 169, 34}, {8, 57, 0, 199, 36},  {7, 0, 57, 202, 41}};
    for (const TarCell& t : kTar) {
        const int ox = 256 * (t.texture - 1) + t.u, oy = t.v + 128;
        p.ClearRect(ox, oy, t.w, t.h, {0, 0, 0, 0});
        p.FillEllipse(ox + t.w / 2.0, oy + t.h * 0.45, t.w / 2.0 - 1, t.h * 0.35, {18, 14, 16, 255});
        p.FillEllipse(ox + t.w * 0.35, oy + t.h * 0.35, t.w * 0.12, t.h * 0.08, {110, 100, 120, 200});
        for (int k = 1; k < 4; k++) p.FillEllipse(ox + t.w * k / 4.0, oy + t.h * 0.75, 2, t.h * 0.2, {18, 14, 16, 255});
    }
}

void PaintCoffinPieces(Picture& p) {
    const int ox = 256;
    const Rgba wood = {110, 66, 36, 255}, dark = {60, 34, 18, 255}, brass = {200, 160, 70, 255};
    // The coffin, 120 x 80 at (120, 80): a tapering lid with a cross.
    p.ClearRect(ox + 120, 80, 120, 80, {0, 0, 0, 0});
    for (int y = 0; y < 80; y++) {
        const double widthAt = 70 + 40 * std::sin(std::min(y, 55) * kPi / 110);
        const double left = ox + 180 - widthAt / 2;
        p.FillRect(static_cast<int>(left), 80 + y, static_cast<int>(widthAt), 1, y % 9 == 0 ? dark : wood);
    }
    p.FillRect(ox + 176, 96, 8, 40, brass);
    p.FillRect(ox + 166, 106, 28, 7, brass);
    // The shards: broken planks of the same wood.
    struct Cell {
        int u, v, w, h;
    };
    constexpr Cell kShards[] = {{0, 90, 105, 60}, {0, 149, 104, 47}, {12, 198, 85, 50}, {129, 163, 86, 51}, {139, 215, 72, 41}};
    for (const Cell& s : kShards) {
        p.ClearRect(ox + s.u, s.v, s.w, s.h, {0, 0, 0, 0});
        for (int y = 3; y < s.h - 3; y++) {
            const int jag = static_cast<int>(8 * Unit(s.u, y, 1));
            p.FillRect(ox + s.u + 2 + jag / 2, s.v + y, s.w - 4 - jag, 1, (y / 8) % 2 ? wood : Shaded(wood, 1.15));
        }
    }
}

// The small bursts of the Mall and of Chaos runs: six frames of a spark
// star in two looks, 25 x 25 each from v 200.
void PaintBursts(Picture& p) {
    for (int row = 0; row < 2; row++)
        for (int f = 0; f < 6; f++) {
            const int ox = 25 * f, oy = 25 * (row + 8);
            p.ClearRect(ox, oy, 25, 25, {0, 0, 0, 0});
            const double r = 3 + 1.7 * f;
            const Rgba c = row ? Rgba{120, 220, 255, static_cast<uint8_t>(255 - 35 * f)}
                               : Rgba{255, 220, 90, static_cast<uint8_t>(255 - 35 * f)};
            for (int k = 0; k < 8; k++)
                p.Line(ox + 12.5, oy + 12.5, ox + 12.5 + r * std::cos(k * kPi / 4), oy + 12.5 + r * std::sin(k * kPi / 4), 1.5, c);
            p.FillEllipse(ox + 12.5, oy + 12.5, std::max(1.0, 4 - f * 0.6), std::max(1.0, 4 - f * 0.6), {255, 255, 255, c.a});
        }
}

// ---- Signs ----
struct Word {
    int texture, u, v, w, h;
    const char* text;
};
const Word kSignWords[] = {
    {0, 0, 208, 156, 46, "BELFRY"},  {1, 127, 207, 128, 49, "CRYPT"}, {2, 0, 0, 196, 48, "BEDROCK"},
    {3, 0, 0, 167, 48, "MANTLE"},    {1, 2, 206, 115, 50, "CORE"},    {2, 0, 50, 128, 50, "GATES"},
    {1, 92, 122, 163, 67, "HELL"},   {4, 140, 120, 115, 47, "MALL"},  {4, 130, 70, 122, 50, "GAME"},
    {2, 151, 209, 105, 47, "VOID"},  {3, 0, 50, 256, 66, "HEAVEN"},   {4, 0, 72, 99, 48, "ALPS"},
    {5, 80, 179, 166, 41, "PLAY!"},  {2, 0, 215, 150, 40, "FALL!"},
    {0, 0, 121, 256, 86, "PAUSED"},  {2, 0, 164, 180, 45, "BACK IN"}, {2, 186, 51, 20, 48, "1"},
    {2, 206, 51, 25, 48, "2"},       {2, 231, 51, 25, 48, "3"},
};

void PaintWord(Picture& strip, const Word& w, int x0) {
    const int x = x0 + 256 * w.texture + w.u;
    strip.ClearRect(x, w.v, w.w, w.h, {0, 0, 0, 0});
    const int size = w.h * 7 / 10;
    DrawTextCentred(strip, x + w.w / 2 + 2, w.v + w.h * 3 / 4 + 2, w.text, size, {30, 8, 0, 255}, kFaceBold, w.w - 4);
    DrawTextCentred(strip, x + w.w / 2, w.v + w.h * 3 / 4, w.text, size, {255, 236, 170, 255}, kFaceBold, w.w - 6);
}

// The title prefix "THE" and the pause sign's key hints are the result
// panel's words and keys, painted with it.
void PaintSigns(Picture& strip) {
    for (const Word& w : kSignWords) PaintWord(strip, w, 0);
}

// The chaos title on the fourth "Bedrock_skeleton" texture.
void PaintChaosTitle(Picture& strip) {
    PaintWord(strip, {3, 0, 180, 197, 76, "CHAOS"}, 0);
}

// The scripted scenes' spark: a short bright streak under the fourth
// figure frame of the heroine's sheet.
void PaintSpark(Picture& strip) {
    const int x = 3 * 128, y = 85;
    strip.ClearRect(x, y, 32, 10, {0, 0, 0, 0});
    strip.FillEllipse(x + 16, y + 5, 15, 3.5, {255, 200, 80, 200});
    strip.FillEllipse(x + 16, y + 5, 8, 2, {255, 255, 230, 255});
}

}  // namespace

bool PaintStagePicture(const std::string& name, Picture* out) {
    for (int s = 1; s <= 6; s++) {
        if (name != std::to_string(s) + "-" + std::to_string(s + 1) + "_tga.tga") continue;
        *out = Picture(7 * 128, 128);
        PaintPassage(*out, s);
        return true;
    }
    if (name == "hellmontage.tga") {
        *out = Picture(4 * 256, 256);
        PaintMontage(*out);
        return true;
    }
    if (name == "Ruin.tga") {
        *out = Picture(11 * 64, 64);
        PaintRuins(*out);
        return true;
    }
    if (name == "Intro_tga.tga") {
        *out = Picture(13 * 64, 10 * 64);
        PaintIntro(*out);
        return true;
    }
    return false;
}

void PaintStagePieces(const std::string& name, Picture& picture) {
    for (const SheetSets& s : kSheets)
        if (name == s.name) PaintStageSheet(s, picture);
    if (name == "Gates_tga.tga") PaintBoulderAndArrow(picture);
    if (name == "Void_tga.tga") PaintVoidCells(picture);
    if (name == "Bedrock_skeleton_tga.tga") {
        PaintSkeletonPieces(picture);
        PaintChaosTitle(picture);
    }
    if (name == "kista_tga.tga") PaintCoffinPieces(picture);
    if (name == "Mall_plattdorrar_tga.tga") PaintBursts(picture);
    if (name == "Delrubriker_tga.tga") PaintSigns(picture);
    if (name == "quessa1.tga") PaintSpark(picture);
}
