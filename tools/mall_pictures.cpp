#include "tools/mall_pictures.h"

#include <string>

namespace {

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
    p.ClearRect(u, 73, 22, 22, Rgba{0, 0, 0, 0});
    p.FillRect(u + 9, 73, 4, 5, Rgba{70, 70, 76, 255});
    p.FillEllipse(u + 11, 85, 9, 7, Rgba{150, 152, 160, 255});
    p.FillEllipse(u + 5 + 3 * (frame % 5), 86, 3, 3, Rgba{220, 40, 40, 255});
}

// A hovering sentry: a round body, its eye and the glow under it.
void PaintSentry(Picture& p, int u, int frame) {
    p.ClearRect(u, 95, 38, 24, Rgba{0, 0, 0, 0});
    p.FillEllipse(u + 19, 105, 15, 9, Rgba{90, 110, 150, 255});
    p.FillEllipse(u + 26 - frame % 3, 104, 4, 3, Rgba{255, 230, 80, 255});
    p.FillRect(u + 12, 115, 14, 3, Rgba{120, 200, 255, 200});
}

}  // namespace

bool PaintMallPieces(const std::string& name, Picture& p) {
    if (name != "Mall_plattformar_tga.tga" || p.width < 256 || p.height < 256) return false;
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
    // Floor digits on lit panels, a warm row and a cool row.
    for (int row = 0; row < 2; row++)
        for (int d = 0; d < 10; d++) {
            const int u = 22 * d, v = 199 + 28 * row;
            p.ClearRect(u, v, 22, 28, row == 0 ? Rgba{60, 40, 30, 255} : Rgba{30, 40, 60, 255});
            DrawGlyphInBox(p, std::string(1, static_cast<char>('0' + d)), 22, kFaceBold, u + 2, v + 2, 18, 24,
                           v + 23, Rgba{255, 236, 180, 255}, true);
        }
    return true;
}
