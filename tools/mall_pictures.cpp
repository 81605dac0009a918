#include "tools/mall_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kPink{224, 120, 184, 255};

Rgba WithAlpha(Rgba c, int a) { return {c.r, c.g, c.b, static_cast<uint8_t>(a)}; }

// Copies a w x h block of one picture into another.
void CopyRect(const Picture& from, int fx, int fy, int w, int h, Picture& to, int tx, int ty) {
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            const uint8_t* s = &from.pixels[(size_t(fy + j) * from.width + fx + i) * 4];
            to.Set(tx + i, ty + j, {s[0], s[1], s[2], s[3]});
        }
}

// Rows from y0 to y1 centred on cx, half0 wide at the top narrowing or
// widening evenly to half1: a dress, a lamp shade, a pot.
void FillTaper(Picture& p, double cx, int y0, int y1, double half0, double half1, Rgba c) {
    for (int y = y0; y < y1; y++) {
        const double half = half0 + (half1 - half0) * (y - y0) / (y1 - y0);
        p.FillRect(static_cast<int>(cx - half), y, static_cast<int>(2 * half), 1, c);
    }
}

// ---- The floor sheet ----

// Slot cells narrowing to the middle: width, u, v (the hero's lit slots
// lie 48 rows lower).
struct SlotCell {
    int w, u, v;
};
constexpr SlotCell kSlots[7] = {{65, 0, 0}, {61, 65, 0}, {57, 126, 0}, {53, 183, 0},
                                {49, 0, 24}, {44, 49, 24}, {42, 93, 24}};

void PaintSlot(Picture& p, const SlotCell& s, int v, bool lit) {
    const Rgba floor = lit ? Rgba{250, 214, 130, 255} : Rgba{196, 172, 132, 255};
    const Rgba top = lit ? Rgba{255, 240, 190, 255} : Rgba{226, 208, 176, 255};
    const Rgba edge{96, 78, 58, 255};
    p.ClearRect(s.u, v, s.w, 24, floor);
    p.ClearRect(s.u, v, s.w, 5, top);
    p.ClearRect(s.u, v + 21, s.w, 3, edge);
    for (int x = s.u + 8; x < s.u + s.w - 4; x += 16) p.FillRect(x, v + 8, 2, 10, Rgba{150, 128, 96, 255});
}

// A hanging security camera turned by the frame (its lens moves across).
void PaintCamera(Picture& p, int u, int frame) {
    p.ClearRect(u, 73, 22, 22, kClear);
    p.FillRect(u + 9, 73, 4, 5, Rgba{70, 70, 76, 255});
    p.FillEllipse(u + 11, 85, 9, 7, Rgba{150, 152, 160, 255});
    p.FillEllipse(u + 5 + 3 * (frame % 5), 86, 3, 3, Rgba{220, 40, 40, 255});
}

// A hovering sentry: a round body, its eye and the glow under it.
void PaintSentry(Picture& p, int u, int frame) {
    p.ClearRect(u, 95, 38, 24, kClear);
    p.FillEllipse(u + 19, 105, 15, 9, Rgba{90, 110, 150, 255});
    p.FillEllipse(u + 26 - frame % 3, 104, 4, 3, Rgba{255, 230, 80, 255});
    p.FillRect(u + 12, 115, 14, 3, Rgba{120, 200, 255, 200});
}

// A floor number's digit as a lift display shows it: lit segments over
// their dim outlines on a dark panel.
void PaintDigit(Picture& p, int u, int v, int digit, Rgba panel, Rgba lit) {
    // Segments a..g: top, upper right, lower right, bottom, lower left,
    // upper left, middle.
    static const char* const kSegments[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg",
                                              "acdfg",  "acdefg", "abc", "abcdefg", "abcdfg"};
    p.ClearRect(u, v, 22, 28, panel);
    p.ClearRect(u, v, 22, 1, Shaded(panel, 1.6));
    p.ClearRect(u, v + 27, 22, 1, Shaded(panel, 0.6));
    const double l = u + 6, r = u + 16, t = v + 5, m = v + 14, b = v + 23;
    struct Segment {
        char name;
        double x0, y0, x1, y1;
    };
    const Segment segments[7] = {{'a', l + 1, t, r - 1, t}, {'b', r, t + 1, r, m - 1}, {'c', r, m + 1, r, b - 1},
                                 {'d', l + 1, b, r - 1, b}, {'e', l, m + 1, l, b - 1}, {'f', l, t + 1, l, m - 1},
                                 {'g', l + 1, m, r - 1, m}};
    const std::string on = kSegments[digit];
    for (bool lighting : {false, true})
        for (const Segment& s : segments)
            if ((on.find(s.name) != std::string::npos) == lighting)
                p.Line(s.x0, s.y0, s.x1, s.y1, 2.6, lighting ? lit : Shaded(panel, 1.35));
}

void PaintFloorSheet(Picture& p) {
    for (const SlotCell& s : kSlots) {
        PaintSlot(p, s, s.v, false);
        PaintSlot(p, s, s.v + 48, true);
    }
    for (int frame = 0; frame < 5; frame++) PaintCamera(p, 135 + 22 * frame, frame);
    p.ClearRect(247, 74, 5, 2, Rgba{70, 70, 76, 255});  // the camera's pole
    for (int frame = 0; frame < 6; frame++) PaintSentry(p, 38 * frame, frame);
    // The strips: four coloured lights, and the frame's post and bar.
    const Rgba lights[4] = {{230, 60, 60, 255}, {60, 200, 90, 255}, {70, 120, 240, 255}, {240, 210, 60, 255}};
    for (int m = 0; m < 4; m++) {
        const int u = 81 * (m / 2), v = 119 + 31 * (m % 2);
        p.ClearRect(u, v, 81, 31, Rgba{40, 40, 44, 255});
        p.ClearRect(u + 3, v + 8, 75, 15, lights[m]);
    }
    p.ClearRect(243, 119, 7, 31, Rgba{120, 120, 128, 255});
    p.ClearRect(250, 119, 6, 31, Rgba{90, 90, 98, 255});
    // Floor numbers: amber on odd floors, cool blue on even ones.
    for (int d = 0; d < 10; d++) {
        PaintDigit(p, 22 * d, 199, d, Rgba{58, 34, 24, 255}, Rgba{255, 190, 70, 255});
        PaintDigit(p, 22 * d, 227, d, Rgba{24, 34, 58, 255}, Rgba{120, 210, 255, 255});
    }
}

// ---- Shelves, goods and the entrance on the backdrop pages ----
// The pages share their left 154 texels with the wall tiles and the first
// page its right part with the backdrop tiles; these lie right of u 154.

constexpr int kPage = 256;

// A shelf of look 0..3, 24 x 68: a header board, two uprights and three
// boards at rows 24, 45 and 66; goods stand on the boards.
void PaintShelf(Picture& p, int x0, int y0, int look) {
    const Rgba backs[4] = {{206, 170, 122, 255}, {214, 218, 226, 255}, {130, 168, 214, 255}, {222, 150, 150, 255}};
    const Rgba frames[4] = {{122, 86, 52, 255}, {128, 134, 146, 255}, {46, 74, 124, 255}, {140, 56, 62, 255}};
    const Rgba back = backs[look], frame = frames[look];
    p.ClearRect(x0, y0, 24, 68, Shaded(back, 0.78));
    for (int x = x0 + 5; x < x0 + 22; x += 6) p.ClearRect(x, y0 + 6, 1, 60, Shaded(back, 0.7));
    p.ClearRect(x0, y0, 24, 6, frame);
    p.ClearRect(x0 + 3, y0 + 2, 18, 2, Shaded(back, 1.2));
    p.ClearRect(x0, y0, 2, 68, frame);
    p.ClearRect(x0 + 22, y0, 2, 68, frame);
    for (int y : {24, 45, 66}) {
        p.ClearRect(x0, y0 + y, 24, 2, frame);
        p.ClearRect(x0 + 2, y0 + y, 20, 1, Shaded(back, 1.25));
    }
}

// Goods on a shelf, 24 x 62 over the shelf below its header: three
// compartments whose floors lie at rows 18, 39 and 60.
void PaintShelfGoods(Picture& g, int kind) {
    const int floors[3] = {18, 39, 60};
    for (int c = 0; c < 3; c++) {
        const int y = floors[c];
        switch (kind) {
            case 0:  // tins
                for (int x : {4, 10, 16}) {
                    g.FillRect(x, y - 9, 5, 9, {200, 40, 40, 255});
                    g.FillRect(x, y - 6, 5, 3, {240, 236, 226, 255});
                    g.FillRect(x, y - 9, 5, 1, {220, 220, 226, 255});
                }
                break;
            case 1:  // bottles
                for (int x : {4, 10, 16}) {
                    g.FillRect(x, y - 10, 5, 10, {40, 140, 70, 255});
                    g.FillRect(x + 1, y - 14, 3, 4, {40, 140, 70, 255});
                    g.FillRect(x + 1, y - 15, 3, 1, {230, 200, 60, 255});
                    g.FillRect(x + 1, y - 7, 3, 3, {236, 236, 220, 255});
                }
                break;
            case 2:  // cereal boxes
                for (int x : {3, 12}) {
                    g.FillRect(x, y - 15, 8, 15, {240, 200, 40, 255});
                    g.FillEllipse(x + 4, y - 8, 2.5, 2.5, {200, 60, 40, 255});
                    g.FillRect(x, y - 15, 8, 2, {210, 120, 30, 255});
                }
                break;
            case 3: {  // books
                const Rgba spines[5] = {{150, 40, 50, 255}, {40, 80, 150, 255}, {60, 130, 70, 255},
                                        {200, 160, 60, 255}, {110, 60, 130, 255}};
                for (int x = 3, i = c; x < 21; x += 3, i++) {
                    const int h = 10 + (i * 7) % 6;
                    g.FillRect(x, y - h, 3, h, spines[i % 5]);
                    g.FillRect(x, y - h + 2, 3, 1, {230, 210, 150, 255});
                }
                break;
            }
            case 4:  // folded shirts
                for (int x : {3, 12})
                    for (int k = 0; k < 3; k++) {
                        const Rgba shirt = k % 2 ? Rgba{80, 120, 200, 255} : Rgba{150, 190, 240, 255};
                        g.FillRect(x, y - 4 - 4 * k, 9, 4, shirt);
                        g.FillRect(x, y - 4 - 4 * k, 9, 1, Shaded(shirt, 1.2));
                    }
                break;
            case 5:  // jars
                for (int x : {6, 13}) {
                    g.FillEllipse(x, y - 5, 3.5, 5, {235, 140, 40, 255});
                    g.FillRect(x - 3, y - 12, 6, 3, {90, 60, 40, 255});
                }
                g.FillEllipse(19.5, y - 4, 2.5, 4, {235, 140, 40, 255});
                break;
            case 6: {  // balls
                const Rgba balls[4] = {{230, 60, 60, 255}, {60, 160, 230, 255}, {250, 210, 60, 255},
                                       {80, 200, 100, 255}};
                for (int k = 0; k < 3; k++) {
                    const double x = 6 + 6 * k;
                    g.FillEllipse(x, y - 4, 3.6, 3.6, balls[(k + c) % 4]);
                    g.FillEllipse(x - 1, y - 5, 1, 1, {255, 255, 255, 220});
                }
                break;
            }
            case 7:  // shoes
                for (int x : {3, 12}) {
                    g.FillEllipse(x + 4, y - 3, 4.5, 2.5, {120, 70, 40, 255});
                    g.FillRect(x, y - 6, 3, 5, {120, 70, 40, 255});
                    g.FillRect(x, y - 1, 9, 1, {50, 30, 20, 255});
                }
                break;
            case 8:  // milk cartons
                for (int x : {3, 10, 17}) {
                    g.FillRect(x, y - 11, 5, 11, {245, 245, 240, 255});
                    g.FillRect(x, y - 7, 5, 3, {60, 110, 200, 255});
                    g.Line(x, y - 11, x + 2.5, y - 14, 1, {220, 220, 214, 255});
                    g.Line(x + 5, y - 11, x + 2.5, y - 14, 1, {220, 220, 214, 255});
                }
                break;
            case 9:  // fruit in a crate
                g.FillRect(3, y - 5, 18, 5, {150, 110, 60, 255});
                for (int k = 0; k < 5; k++)
                    g.FillEllipse(5 + 3.5 * k, y - 7 - (k % 2), 2.6, 2.6,
                                  (k + c) % 2 ? Rgba{210, 40, 40, 255} : Rgba{120, 190, 50, 255});
                break;
            case 10:  // paint tins
                for (int x : {4, 13}) {
                    g.FillRect(x, y - 9, 7, 9, {130, 70, 170, 255});
                    g.FillRect(x, y - 9, 7, 2, {190, 190, 200, 255});
                    g.Line(x + 1, y - 10, x + 3.5, y - 13, 1, {90, 90, 100, 255});
                    g.Line(x + 6, y - 10, x + 3.5, y - 13, 1, {90, 90, 100, 255});
                }
                break;
            default:  // teddy bears
                for (int x : {7, 17}) {
                    const Rgba fur{170, 120, 70, 255};
                    g.FillEllipse(x, y - 4, 4, 4, fur);
                    g.FillEllipse(x, y - 10, 3.2, 3.2, fur);
                    g.FillEllipse(x - 2.5, y - 13, 1.3, 1.3, fur);
                    g.FillEllipse(x + 2.5, y - 13, 1.3, 1.3, fur);
                    g.FillEllipse(x, y - 9, 1.2, 1, {60, 40, 30, 255});
                }
                break;
        }
    }
}

// Tall goods that stand in front of the whole shelf, 24 x 68.
void PaintTallGoods(Picture& g, int kind) {
    switch (kind) {
        case 0:  // a dress on a stand
            g.FillRect(11, 2, 2, 6, {90, 90, 96, 255});
            g.FillEllipse(12, 10, 4, 3, {230, 90, 150, 255});
            FillTaper(g, 12, 12, 52, 3, 11.8, {230, 90, 150, 255});
            g.FillRect(6, 30, 12, 2, {250, 200, 220, 255});
            g.FillRect(11, 52, 2, 14, {90, 90, 96, 255});
            g.FillRect(6, 65, 12, 3, {70, 70, 76, 255});
            break;
        case 1:  // a floor lamp
            g.FillEllipse(12, 14, 11, 10, {255, 240, 170, 90});
            FillTaper(g, 12, 4, 16, 4, 10, {240, 210, 120, 255});
            g.FillRect(11, 16, 2, 48, {60, 60, 66, 255});
            g.FillEllipse(12, 66, 7, 2, {60, 60, 66, 255});
            break;
        case 2:  // a guitar
            g.Line(12, 4, 12, 36, 3, {110, 70, 40, 255});
            g.FillRect(10, 2, 4, 5, {60, 40, 30, 255});
            g.FillEllipse(12, 45, 8, 8, {200, 110, 40, 255});
            g.FillEllipse(12, 56, 10, 9, {200, 110, 40, 255});
            g.FillEllipse(12, 47, 3, 3, {50, 30, 20, 255});
            g.FillRect(9, 58, 6, 2, {60, 40, 30, 255});
            break;
        default: {  // rolled rugs
            const Rgba rugs[3] = {{170, 50, 50, 255}, {60, 110, 160, 255}, {200, 160, 70, 255}};
            for (int k = 0; k < 3; k++) {
                const int x = 2 + 7 * k, top = 6 + 5 * k;
                g.FillRect(x, top, 6, 68 - top, rugs[k]);
                for (int y = top + 3; y < 68; y += 7) g.FillRect(x, y, 6, 2, Shaded(rugs[k], 1.35));
                g.FillEllipse(x + 3, top, 3, 1.5, Shaded(rugs[k], 0.6));
            }
            break;
        }
    }
}

// The store's entrance, 200 x 175: a sign band with a shopping bag, a
// striped awning, two shop windows and the glass doors, lit from inside.
Picture PaintEntrance() {
    Picture e(200, 175);
    e.ClearRect(0, 0, 200, 175, {214, 204, 192, 255});
    for (int y = 56; y < 165; y += 12) e.ClearRect(0, y, 200, 1, {196, 186, 174, 255});
    e.ClearRect(0, 0, 200, 30, Shaded(kPink, 0.85));
    e.ClearRect(0, 27, 200, 3, Shaded(kPink, 0.55));
    // The shopping bag on the sign.
    e.FillRect(88, 9, 24, 16, {255, 255, 255, 255});
    e.Line(94, 10, 96, 4, 2, {255, 255, 255, 255});
    e.Line(106, 10, 104, 4, 2, {255, 255, 255, 255});
    e.Line(96, 4, 104, 4, 2, {255, 255, 255, 255});
    e.FillEllipse(100, 17, 3, 3, kPink);
    // The awning: stripes with a scalloped edge.
    for (int x = 0; x < 200; x++) {
        const bool pink = (x / 12) % 2 == 0;
        const int scallop = 44 + static_cast<int>(4 * std::sin((x % 12) / 12.0 * 3.14159));
        for (int y = 30; y < scallop; y++)
            e.Set(x, y, pink ? kPink : Rgba{250, 246, 240, 255});
        e.Set(x, 30, {120, 60, 90, 255});
    }
    // Shop windows with a mannequin and boxes behind the glass.
    for (int wx : {8, 144}) {
        e.ClearRect(wx - 2, 62, 52, 84, {110, 104, 100, 255});
        e.ClearRect(wx, 64, 48, 80, {170, 200, 214, 255});
        e.FillRect(wx, 64, 48, 20, {255, 244, 210, 80});
        e.Line(wx + 8, 64, wx + 20, 144, 2, {220, 236, 244, 160});
    }
    e.FillEllipse(26, 84, 5, 5, {240, 224, 210, 255});
    e.FillRect(20, 90, 12, 28, {80, 140, 200, 255});
    e.FillRect(24, 118, 4, 24, {90, 90, 96, 255});
    e.FillRect(38, 120, 10, 20, {240, 200, 60, 255});
    e.FillRect(152, 112, 14, 30, {200, 70, 70, 255});
    e.FillRect(168, 124, 12, 18, {80, 170, 100, 255});
    e.FillEllipse(176, 100, 6, 6, {250, 210, 60, 255});
    // The doors: a frame, two glass leaves lit warm from inside.
    e.ClearRect(60, 54, 80, 121, {70, 70, 78, 255});
    for (int leaf = 0; leaf < 2; leaf++) {
        const int x = 64 + 37 * leaf;
        for (int y = 58; y < 171; y++) {
            const double t = (y - 58) / 113.0;
            e.ClearRect(x, y, 35, 1, {static_cast<uint8_t>(255 - 40 * t), static_cast<uint8_t>(236 - 50 * t),
                                      static_cast<uint8_t>(180 - 30 * t), 255});
        }
        e.Line(x + 6, 60, x + 24, 168, 3, {255, 252, 236, 120});
        e.FillRect(leaf == 0 ? x + 29 : x + 3, 100, 3, 28, {150, 150, 160, 255});
    }
    e.ClearRect(98, 58, 4, 113, {70, 70, 78, 255});
    e.ClearRect(0, 165, 200, 10, {120, 110, 102, 255});
    e.ClearRect(62, 166, 76, 8, {150, 60, 90, 255});  // the doormat
    return e;
}

// A potted plant, 64 x 80, beside the entrance.
Picture PaintPlant() {
    Picture g(64, 80);
    g.Line(32, 66, 32, 30, 3, {100, 70, 40, 255});
    const double leaves[][4] = {{32, 22, 16, 12}, {18, 32, 12, 9}, {46, 30, 13, 9}, {24, 14, 10, 8},
                                {42, 14, 10, 8}, {32, 6, 8, 6},   {14, 44, 9, 6},  {50, 44, 9, 6}};
    for (const auto& l : leaves) {
        g.FillEllipse(l[0], l[1], l[2], l[3], {40, 120, 50, 255});
        g.FillEllipse(l[0] - l[2] * 0.3, l[1] - l[3] * 0.3, l[2] * 0.5, l[3] * 0.4, {90, 170, 80, 255});
    }
    FillTaper(g, 32, 58, 80, 14, 9, {190, 100, 60, 255});
    g.FillRect(16, 56, 32, 4, {160, 80, 48, 255});
    return g;
}

void PaintMallPages(Picture& p) {
    if (p.width < 4 * kPage || p.height < kPage) return;
    const int second = kPage, third = 2 * kPage, fourth = 3 * kPage;
    for (int look = 0; look < 4; look++) PaintShelf(p, second + 154 + 24 * look, 0, look);
    for (int kind = 0; kind < 12; kind++) {
        Picture g(24, 62);
        PaintShelfGoods(g, kind);
        p.Paste(g, second + 154 + 24 * (kind % 4), 68 + 62 * (kind / 4));
    }
    p.ClearRect(third + 154, 0, 102, 72, kClear);
    for (int kind = 0; kind < 4; kind++) {
        Picture g(24, 68);
        PaintTallGoods(g, kind);
        p.Paste(g, third + 154 + 24 * kind, 0);
    }
    const Picture entrance = PaintEntrance();
    CopyRect(entrance, 0, 0, 100, 175, p, third + 155, 72);
    CopyRect(entrance, 100, 0, 100, 175, p, fourth + 155, 0);
    p.ClearRect(fourth + 155, 175, 101, 81, kClear);
    p.Paste(PaintPlant(), fourth + 155, 176);
}

// ---- Robots and machines ----

// A robot's body, 50 x 75, standing on row 71: tracks, a shell with a
// chest panel, a head whose visor eye looks ahead, and an antenna light.
// A walking body rolls its tracks by `step` (0..3); a turning one stands
// still and looks out of the picture with both eyes.
void PaintRobotBody(Picture& p, int u, int v, int step, bool turning) {
    Picture b(50, 75);
    const Rgba shell{226, 230, 238, 255}, dark{60, 64, 74, 255}, blue{60, 110, 200, 255};
    const int bob = turning ? 0 : step % 2;
    // Tracks with rolling lugs.
    b.FillEllipse(25, 65, 17, 6, dark);
    for (int x = 10 + (step % 4) * 2; x < 41; x += 8) b.FillRect(x, 60, 3, 2, {120, 124, 134, 255});
    for (int x : {14, 25, 36}) b.FillEllipse(x, 66, 3.5, 3.5, {110, 114, 124, 255});
    // Shell and chest.
    b.FillRect(22, 26 + bob, 6, 5, dark);
    b.FillEllipse(25, 44 + bob, 15, 15, shell);
    b.FillRect(10, 44 + bob, 30, 14, shell);
    b.FillRect(17, 38 + bob, 16, 12, blue);
    b.FillRect(17, 38 + bob, 16, 2, Shaded(blue, 1.4));
    b.FillRect(10, 54 + bob, 30, 2, kPink);
    b.FillRect(6, 38 + bob, 4, 12, dark);
    b.FillRect(40, 38 + bob, 4, 12, dark);
    // Head, visor and eyes.
    b.FillEllipse(25, 19 + bob, 12, 9, shell);
    b.FillRect(15, 15 + bob, 20, 8, {30, 32, 44, 255});
    const int eyes[2] = {turning ? -5 : 0, turning ? 5 : 0};
    for (int eye : eyes) {
        b.FillEllipse(25 + eye, 19 + bob, 3, 2.5, {255, 70, 60, 255});
        b.FillEllipse(25 + eye, 19 + bob, 1.2, 1, {255, 220, 200, 255});
    }
    b.Line(25, 10 + bob, 25, 4 + bob, 1.5, dark);
    b.FillEllipse(25, 3 + bob, 2.2, 2.2, step % 2 ? Rgba{255, 80, 60, 255} : Rgba{255, 200, 80, 255});
    p.Paste(b, u, v);
}

// The alarm arm, 78 x 22, the robot's end on the left: a jointed arm
// holding an emitter and its flickering red beam.
void PaintRobotArm(Picture& p, int u, int v, int flicker) {
    Picture a(78, 22);
    const Rgba metal{150, 154, 166, 255};
    a.FillRect(0, 9, 12, 4, metal);
    a.FillEllipse(2, 11, 3, 3, {90, 94, 106, 255});
    a.FillRect(10, 5, 8, 12, {60, 64, 74, 255});
    a.FillRect(17, 8, 2, 6, {255, 120, 100, 255});
    for (int x = 19; x < 78; x++) {
        const double fade = 1.0 - (x - 19) / 80.0;
        const double wave = 0.8 + 0.2 * std::sin(x * 0.4 + flicker * 1.7);
        const int glow = static_cast<int>(150 * fade * wave), core = static_cast<int>(255 * fade * wave);
        a.FillRect(x, 7, 1, 8, {255, 40, 40, static_cast<uint8_t>(glow)});
        a.FillRect(x, 10, 1, 2, {255, 220, 200, static_cast<uint8_t>(core)});
    }
    for (int k = 0; k < 3; k++)
        a.FillEllipse(28 + ((flicker * 17 + k * 23) % 46), 11 + (k - 1) * 2, 1.5, 1.5, {255, 240, 220, 220});
    p.Paste(a, u, v);
}

// An escalator, 236 x 159: from its foot on the shelf line at the bottom
// left up to the floor above (row 35) at the right, with its glass
// balustrade and handrail. The sheet keeps its lower left and upper right
// parts: the other corners stay empty.
Picture PaintEscalator() {
    Picture e(236, 159);
    const double x0 = 30, x1 = 200, yLow = 157, yHigh = 35;
    auto line = [&](double x) {
        if (x <= x0) return yLow;
        if (x >= x1) return yHigh;
        return yLow + (yHigh - yLow) * (x - x0) / (x1 - x0);
    };
    const Rgba truss{182, 186, 198, 255}, trussDark{104, 108, 120, 255}, rail{36, 36, 42, 255};
    for (int x = 8; x < 236; x++) {
        const int top = static_cast<int>(std::lround(line(x)));
        // The balustrade glass above the steps, the handrail on top.
        for (int k = top - 30; k < top - 6; k++) e.Set(x, k, {206, 236, 244, 150});
        e.FillRect(x, top - 34, 1, 4, rail);
        e.FillRect(x, top - 34, 1, 1, {120, 120, 130, 255});
        // The side of the truss under the steps.
        e.FillRect(x, top, 1, 14, truss);
        e.FillRect(x, top, 1, 1, {230, 232, 238, 255});
        e.FillRect(x, top + 12, 1, 2, trussDark);
    }
    // Steps: treads and risers along the run, flat plates at the landings.
    for (double x = 8; x < 236; x += 8) {
        const int y = static_cast<int>(std::lround(line(x + 8)));
        const bool flat = x + 8 <= x0 || x >= x1;
        e.FillRect(static_cast<int>(x), y - 6, 8, flat ? 6 : 6 + static_cast<int>(line(x) - line(x + 8)),
                   {64, 66, 76, 255});
        e.FillRect(static_cast<int>(x), y - 6, 8, 1, {200, 200, 190, 255});
        if (!flat) e.FillRect(static_cast<int>(x), y - 6, 1, static_cast<int>(line(x) - line(x + 8)) + 1,
                              {130, 130, 140, 255});
    }
    e.FillRect(8, static_cast<int>(yLow) - 7, 20, 2, {240, 210, 90, 255});
    e.FillRect(204, static_cast<int>(yHigh) - 7, 30, 2, {240, 210, 90, 255});
    // Glass posts, and the handrail curling down at the foot.
    for (double x = 40; x < 200; x += 40) {
        const double y = line(x);
        e.Line(x, y - 6, x, y - 31, 1.2, {150, 170, 180, 200});
    }
    e.Line(8, yLow - 32, 4, yLow - 26, 3, rail);
    e.Line(4, yLow - 26, 6, yLow - 8, 3, rail);
    return e;
}

// Bodies: a robot facing left walks on cells 0..3 of the first row and turns
// on cell 4 and the second row's cells 0 and 1; one facing right walks on
// cells 1..4 and turns on cell 5 and the second row's cells 1 and 2 (the last
// lies under the alarm arms, which keep it). Cell 4 serves both, so it walks.
void PaintRobotSheet(Picture& p) {
    p = Picture(kRobotSheetSize, kRobotSheetSize);
    p.ClearRect(0, 0, kRobotSheetSize, kRobotSheetSize, kClear);
    for (int c = 0; c < 5; c++) PaintRobotBody(p, 50 * c, 0, c % 4, false);
    PaintRobotBody(p, 250, 0, 0, true);
    for (int c = 0; c < 2; c++) PaintRobotBody(p, 50 * c, 75, 0, true);
    for (int a = 0; a < 6; a++) PaintRobotArm(p, 100 + 78 * (a % 2), 75 + 22 * (a / 2), a);
    // The escalator: its foot (103 rows) and its upper half (111 rows).
    const Picture escalator = PaintEscalator();
    CopyRect(escalator, 0, 56, 118, 103, p, 0, 153);
    CopyRect(escalator, 118, 0, 118, 111, p, 119, 145);
}

// ---- Doors, porters and the trolleys ----

// A porter's end, 80 x 20: a steel pad whose light band runs along it.
void PaintPorter(Picture& p, int u, int v, int frame) {
    Picture c(80, 20);
    c.FillRect(2, 4, 76, 14, {70, 74, 86, 255});
    c.FillRect(0, 2, 80, 5, {150, 156, 170, 255});
    c.FillRect(0, 2, 80, 1, {210, 214, 224, 255});
    c.FillRect(4, 17, 72, 2, {40, 42, 50, 255});
    for (int x = 4; x < 76; x++) {
        const double d = std::fabs(x - (8 + 16 * frame)) / 14.0;
        const int glow = static_cast<int>(60 + 195 * std::max(0.0, 1.0 - d));
        c.FillRect(x, 9, 1, 5, {120, 220, 255, static_cast<uint8_t>(glow)});
    }
    c.FillEllipse(6, 11, 2, 2, {255, 120, 200, 255});
    c.FillEllipse(74, 11, 2, 2, {255, 120, 200, 255});
    p.Paste(c, u, v);
}

// Shopping trolleys pushed into each other, 106 x 56.
Picture PaintTrolleys() {
    Picture t(106, 56);
    const Rgba wire{180, 186, 198, 255}, dark{100, 104, 116, 255};
    for (int k = 2; k >= 0; k--) {
        const double x = 4 + 24 * k;
        t.Line(x + 6, 10, x + 50, 10, 2, wire);
        t.Line(x + 6, 10, x + 12, 36, 2, wire);
        t.Line(x + 50, 10, x + 46, 36, 2, wire);
        t.Line(x + 12, 36, x + 46, 36, 2, wire);
        for (int w = 1; w < 5; w++) t.Line(x + 6 + 9 * w, 11, x + 11 + 7 * w, 35, 1, WithAlpha(wire, 200));
        t.Line(x + 9, 23, x + 48, 23, 1, WithAlpha(wire, 200));
        t.Line(x + 6, 10, x + 1, 4, 2, dark);
        t.FillRect(static_cast<int>(x) - 3, 2, 8, 3, kPink);
        t.Line(x + 14, 36, x + 14, 47, 2, dark);
        t.Line(x + 44, 36, x + 44, 47, 2, dark);
        t.Line(x + 10, 47, x + 48, 47, 2, dark);
        t.FillEllipse(x + 12, 51, 3.5, 3.5, {40, 40, 46, 255});
        t.FillEllipse(x + 46, 51, 3.5, 3.5, {40, 40, 46, 255});
    }
    return t;
}

void PaintDoorSheet(Picture& p) {
    if (p.width < 256 || p.height < 256) return;
    p.ClearRect(0, 160, 240, 40, kClear);
    for (int frame = 0; frame < 5; frame++) PaintPorter(p, 80 * (frame % 3), 160 + 20 * (frame / 3), frame);
    p.ClearRect(150, 200, 106, 56, kClear);
    p.Paste(PaintTrolleys(), 150, 200);
}

// ---- The closing structure ----
// Four 128-texel sheets side by side, from canvas x 154: a girder, the
// ground floor's wall with the daylit exit and a polished floor, and at
// canvas x 608..646 a pillar. The pillar's right face (sheet 4, u 87..108)
// is also drawn upside down in front of the floors, so its shaft is the
// same both ways up, and so is its foot; its left face is kept twice, at
// u 70..88 for the back and u 110..128 for the front.

void PaintPillarLeftFace(Picture& p, int x) {
    const Rgba stone{214, 206, 196, 255};
    p.ClearRect(x, 0, 18, 128, stone);
    p.ClearRect(x, 0, 2, 128, Shaded(stone, 0.75));
    p.ClearRect(x + 6, 8, 2, 96, Shaded(stone, 0.85));
    p.ClearRect(x + 12, 8, 2, 96, Shaded(stone, 0.85));
    p.ClearRect(x, 0, 18, 6, Shaded(stone, 1.12));
    p.ClearRect(x, 104, 18, 6, Shaded(stone, 1.12));
    p.ClearRect(x, 110, 18, 18, Shaded(stone, 0.8));
    p.ClearRect(x, 112, 18, 1, Shaded(stone, 1.1));
    p.ClearRect(x, 125, 18, 1, Shaded(stone, 0.6));
}

void PaintPillarRightFace(Picture& p, int x) {
    const Rgba stone{168, 160, 152, 255};
    // The shaft, the same read from either end.
    p.ClearRect(x + 1, 0, 20, 110, stone);
    for (int k = 4; k < 20; k += 5) p.ClearRect(x + 1 + k, 8, 2, 94, Shaded(stone, 0.82));
    p.ClearRect(x + 1, 0, 20, 6, Shaded(stone, 1.1));
    p.ClearRect(x + 1, 104, 20, 6, Shaded(stone, 1.1));
    p.ClearRect(x + 19, 0, 2, 110, Shaded(stone, 0.7));
    // The foot, one texel wider, the same read from either end.
    p.ClearRect(x, 110, 21, 18, Shaded(stone, 0.78));
    p.ClearRect(x, 112, 21, 1, Shaded(stone, 1.05));
    p.ClearRect(x, 125, 21, 1, Shaded(stone, 1.05));
}

void PaintMallEnd(Picture& p) {
    if (p.width < 512 || p.height < 128) return;
    // The wall of the ground floor.
    for (int y = 0; y < 128; y++)
        for (int x = 0; x < 512; x++) p.Set(x, y, Shaded({150, 128, 136, 255}, 0.8 + 0.2 * y / 128.0));
    for (int y = 30; y < 104; y += 18) p.ClearRect(0, y, 512, 1, {120, 100, 108, 255});
    // The exit: glass doors with daylight behind them, and a green lamp.
    p.ClearRect(176, 26, 160, 78, {70, 70, 78, 255});
    for (int leaf = 0; leaf < 4; leaf++) {
        const int x = 180 + 39 * leaf;
        for (int y = 30; y < 104; y++) {
            const double t = (y - 30) / 74.0;
            p.ClearRect(x, y, 36, 1, {static_cast<uint8_t>(190 + 50 * t), static_cast<uint8_t>(226 + 20 * t), 255,
                                      255});
        }
        p.Line(x + 6, 32, x + 24, 102, 3, {255, 255, 255, 110});
        p.FillRect(leaf % 2 ? x + 3 : x + 30, 60, 3, 20, {150, 150, 160, 255});
    }
    p.FillEllipse(256, 20, 10, 4, {80, 230, 120, 255});
    p.FillEllipse(256, 20, 6, 2, {210, 255, 220, 255});
    // Lamps along the wall.
    for (int x = 40; x < 512; x += 96) {
        if (x > 170 && x < 340) continue;
        p.FillEllipse(x, 40, 8, 5, {255, 236, 170, 255});
        p.FillEllipse(x, 52, 16, 10, {255, 236, 170, 50});
    }
    // The girder along the top.
    p.ClearRect(0, 0, 512, 16, {84, 88, 100, 255});
    p.ClearRect(0, 0, 512, 3, {150, 156, 170, 255});
    p.ClearRect(0, 13, 512, 3, {54, 56, 66, 255});
    for (int x = 6; x < 512; x += 16) p.FillEllipse(x, 8, 1.5, 1.5, {170, 176, 190, 255});
    // The polished floor.
    for (int y = 104; y < 128; y++) p.ClearRect(0, y, 512, 1, Shaded({226, 214, 196, 255}, 1.0 - (y - 104) / 60.0));
    for (int x = 0; x < 512; x += 32) p.ClearRect(x, 104, 1, 24, {176, 164, 150, 255});
    p.ClearRect(0, 104, 512, 2, {250, 244, 232, 255});
    // The pillar.
    PaintPillarLeftFace(p, 384 + 70);
    PaintPillarRightFace(p, 384 + 87);
    PaintPillarLeftFace(p, 384 + 110);
}

}  // namespace

bool PaintMallRobotPicture(const std::string& name, Picture* out) {
    if (name != kRobotSheetName) return false;
    PaintRobotSheet(*out);
    return true;
}

void PaintMallPieces(const std::string& name, Picture& p) {
    if (name == "Mall_plattformar_tga.tga" && p.width >= 256 && p.height >= 256) PaintFloorSheet(p);
    if (name == "Mall_tga.tga") PaintMallPages(p);
    if (name == "Mall_plattdorrar_tga.tga") PaintDoorSheet(p);
    if (name == "Mall_end.tga") PaintMallEnd(p);
}
