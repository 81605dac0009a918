#include "tools/creature_pictures.h"

#include <algorithm>
#include <cmath>

namespace {

// The cells: 49 x 22 texels from u 159, one row of cells per wing beat;
// the warning look lies below the ordinary one on the second page, the
// high-contrast look on the fourth. Texel column 159 is also the last column
// of the vampire's take-off cell to the left, so the creatures keep clear
// of it and leave it as the vampire has it.
constexpr int kCellU = 159, kCellWidth = 49, kCellHeight = 22;
constexpr int kBeats = 3;
constexpr int kWarningRows = 66;
constexpr int kRegularPage = 1, kHighContrastPage = 3;

struct Look {
    Rgba body, wing, bone, face, eye;
    Rgba rim;  // alpha 0: no rim
};

constexpr Look kOrdinary{{58, 44, 78, 255}, {92, 60, 110, 235}, {40, 28, 54, 255}, {222, 214, 230, 255},
                         {255, 40, 40, 255}, {0, 0, 0, 0}};
constexpr Look kWarning{{176, 28, 58, 255}, {214, 60, 70, 235}, {110, 16, 36, 255}, {255, 222, 214, 255},
                        {255, 236, 60, 255}, {255, 210, 40, 200}};
constexpr Look kHighContrast{{255, 70, 60, 255}, {255, 120, 90, 255}, {120, 0, 0, 255}, {255, 255, 255, 255},
                             {0, 0, 0, 255}, {255, 255, 255, 255}};

// One creature facing right, its wings at the beat's height (0 up, 1 level,
// 2 down), kept within the top 20 rows: drawn facing left, the cell loses
// its two bottom rows. `grow` widens every shape for the rim pass.
void PaintShapes(Picture& c, const Look& look, int beat, double grow, bool rim) {
    const double bodyX = 23.0, bodyY = 11.0, shoulderY = 9.0;
    const double tipRise[kBeats] = {-7.5, -1.0, 5.5};
    const double rise = tipRise[std::clamp(beat, 0, kBeats - 1)];
    auto colour = [&](Rgba c) { return rim ? look.rim : c; };
    // The wings: a fan of membrane from the shoulder to the trailing edge,
    // then the bones over it.
    for (int side = -1; side <= 1; side += 2) {
        const double sx = bodyX + side * 3.0;
        const double tipX = bodyX + side * 21.0, tipY = shoulderY + rise;
        const double backX = bodyX + side * 9.0, backY = bodyY + 4.0 + rise * 0.3;
        for (double t = 0.0; t <= 1.0; t += 0.05) {
            const double ex = tipX + (backX - tipX) * t;
            const double ey = tipY + (backY - tipY) * t + std::sin(t * 3.14159 * 3.0) * 1.2;
            c.Line(sx, shoulderY, ex, ey, 1.6 + 2 * grow, colour(look.wing));
        }
        c.Line(sx, shoulderY, tipX, tipY, 1.4 + 2 * grow, colour(look.bone));
        c.Line(sx + side * 8.0, shoulderY + rise * 0.4, bodyX + side * 14.0, bodyY + 3.0 + rise * 0.45,
               1.0 + 2 * grow, colour(look.bone));
    }
    // Feet tucked under, the body, the head with its ears.
    c.Line(bodyX - 2.0, bodyY + 4.0, bodyX - 4.0, bodyY + 8.0, 1.2 + 2 * grow, colour(look.bone));
    c.Line(bodyX + 1.0, bodyY + 4.0, bodyX, bodyY + 8.0, 1.2 + 2 * grow, colour(look.bone));
    c.FillEllipse(bodyX, bodyY, 5.5 + grow, 4.5 + grow, colour(look.body));
    const double headX = bodyX + 5.5, headY = bodyY - 3.5;
    c.Line(headX - 2.0, headY - 1.0, headX - 3.0, headY - 6.0, 1.6 + 2 * grow, colour(look.body));
    c.Line(headX + 2.0, headY - 1.0, headX + 3.0, headY - 6.0, 1.6 + 2 * grow, colour(look.body));
    c.FillEllipse(headX, headY, 3.6 + grow, 3.2 + grow, colour(look.body));
    if (rim) return;
    c.FillEllipse(headX + 1.2, headY + 0.6, 2.3, 2.0, look.face);
    c.FillEllipse(headX + 0.6, headY, 0.8, 0.9, look.eye);
    c.FillEllipse(headX + 2.4, headY, 0.8, 0.9, look.eye);
    c.Line(headX + 1.0, headY + 2.0, headX + 1.0, headY + 3.0, 0.8, {255, 255, 255, 255});  // a fang
}

Picture PaintCreature(const Look& look, int beat) {
    Picture c(kCellWidth, kCellHeight);
    if (look.rim.a != 0) PaintShapes(c, look, beat, 1.0, true);
    PaintShapes(c, look, beat, 0.0, false);
    return c;
}

// Copies a cell to its place on the sheet, all but its first column.
void Place(Picture& sheet, int page, int v, const Picture& cell) {
    const int x0 = 256 * page + kCellU;
    for (int y = 0; y < cell.height; ++y)
        for (int x = 1; x < cell.width; ++x) {
            const uint8_t* s = &cell.pixels[(size_t(y) * cell.width + x) * 4];
            sheet.Set(x0 + x, v + y, {s[0], s[1], s[2], s[3]});
        }
}

}  // namespace

void PaintFlyingCreatureCells(const std::string& name, Picture& sheet) {
    if (name != "Mantle_cre_tga.tga" || sheet.width < 4 * 256 || sheet.height < 256) return;
    for (int beat = 0; beat < kBeats; ++beat) {
        const int v = kCellHeight * beat;
        Place(sheet, kRegularPage, v, PaintCreature(kOrdinary, beat));
        Place(sheet, kRegularPage, v + kWarningRows, PaintCreature(kWarning, beat));
        Place(sheet, kHighContrastPage, v, PaintCreature(kHighContrast, beat));
    }
}
