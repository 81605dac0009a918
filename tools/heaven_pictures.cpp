#include "tools/heaven_pictures.h"

#include <cmath>

namespace {

// A cherub seen from the side: round body and head, a little bow, and the
// wing raised to the beat's height (0 up .. 4 down).
void PaintCherub(Picture& p, int u, int v, int beat) {
    p.ClearRect(u, v, 45, 44, {0, 0, 0, 0});
    const Rgba skin = {250, 214, 186, 255}, hair = {240, 200, 90, 255}, wing = {250, 250, 255, 235};
    const double cx = u + 24, cy = v + 26;
    const double lift = -12.0 + 6.0 * beat;
    p.FillEllipse(cx - 6, cy + lift * 0.5 - 4, 12, 5 + std::fabs(lift) * 0.2, wing);
    p.FillEllipse(cx, cy + 4, 8, 9, skin);
    p.FillEllipse(cx + 6, cy - 8, 7, 7, skin);
    p.FillEllipse(cx + 5, cy - 13, 6, 3, hair);
    p.FillEllipse(cx + 9, cy - 9, 1.2, 1.2, {40, 30, 30, 255});
    p.Line(cx - 4, cy + 12, cx - 7, cy + 17, 2.5, skin);
    p.Line(cx + 4, cy + 12, cx + 6, cy + 17, 2.5, skin);
    p.Line(cx + 12, cy - 2, cx + 18, cy + 6, 1.2, {150, 100, 50, 255});
}

}  // namespace

void PaintHeavenCells(const std::string& name, Picture& sheet) {
    if (name == "Heaven_snubbar_1.tga" && sheet.width >= 256 && sheet.height >= 256) {
        for (int beat = 0; beat < 5; beat++) PaintCherub(sheet, 45 * beat, 212, beat);
    }
}
