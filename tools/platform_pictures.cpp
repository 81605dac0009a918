/*
 * Paints the pictures of platform pieces and the small creatures they carry onto named texture
 * sheets, using the drawing primitives of `Picture`. On the first call, `AddCells` builds one
 * static list of cells, each holding a slot, a rectangle and a painter. A call to
 * `PaintPlatformPieces` looks up the sheet by name among the texture groups and picks the cells
 * whose slot falls on one of its pages. It paints each chosen cell into a fresh picture of the
 * cell's size, then copies it to the cell's page offset, wrapping horizontally within that page.
 * The list keeps its insertion order, so where two cells share pixels the later one wins.
 */
#include "tools/platform_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "framework/texture_tables.h"
#include "game/world/platform_record.h"
#include "render/stage/creature_cells.h"
#include "render/stage/platform_sprites.h"
#include "render/stage/spike_figure_cells.h"

namespace {

// Scales each colour channel by f, clamps the result to 0..255 and sets the given alpha. For
// example, body {120, 130, 160} with f 0.6 gives {72, 78, 96}. Factors above 1 brighten a channel
// until it saturates at 255.
Rgba Mix(Rgba c, double f, uint8_t alpha = 255) {
    auto k = [&](int v) { return uint8_t(std::clamp(v * f, 0.0, 255.0)); };
    return {k(c.r), k(c.g), k(c.b), alpha};
}

// A cell is painted on a picture of its own size and then copied in whole,
// so nothing spills into the neighbouring cells.
using CellPainter = std::function<void(Picture&)>;
// `slot` is matched against the sheet's slots to choose a page. `x` and `y` place the cell within
// that page, and `w` and `h` size the picture that `paint` receives.
struct Cell {
    int slot;
    int x, y, w, h;
    CellPainter paint;
};

// A cell running past the right edge of its page goes on at the page's
// left edge, where the drawing's repeating texture reads it.
void CopyCell(Picture& sheet, const Picture& cell, int pageX, int pageWidth, int x, int y) {
    // Only the column wraps; rows are copied as they are. For example, with `pageWidth` 256, `x`
    // 250 and a 10-wide cell, column i = 6 lands at `pageX` + 0. Source pixels are read as four
    // RGBA bytes each, row after row.
    for (int j = 0; j < cell.height; ++j)
        for (int i = 0; i < cell.width; ++i) {
            // Index of pixel (i, j) in the cell's pixel buffer: row j times the width plus i,
            // times four bytes.
            const uint8_t* s = &cell.pixels[(size_t(j) * cell.width + i) * 4];
            sheet.Set(pageX + (x + i) % pageWidth, y + j, {s[0], s[1], s[2], s[3]});
        }
}

// ---- Ledges ----

enum Material { kStone, kCrypt, kRock, kMetal, kMagma, kGate, kObsidian, kIce, kTurf, kCrystal, kSnow };

// `body` fills the ledge, `top` colours the lit lip and whatever stands on it, and `dark` gives
// the joints and the shaded right edge.
struct Palette {
    Rgba body, top, dark;
};
// `kSnow` has no case of its own, so it, and any other value, gets the default palette.
Palette PaletteOf(Material m) {
    switch (m) {
    case kStone: return {{120, 130, 160, 255}, {176, 186, 214, 255}, {62, 66, 92, 255}};
    case kCrypt: return {{104, 126, 100, 255}, {150, 176, 140, 255}, {48, 62, 50, 255}};
    case kRock: return {{150, 108, 68, 255}, {196, 156, 108, 255}, {80, 54, 32, 255}};
    case kMetal: return {{92, 150, 160, 255}, {170, 216, 222, 255}, {40, 70, 80, 255}};
    case kMagma: return {{96, 52, 40, 255}, {150, 84, 56, 255}, {48, 24, 20, 255}};
    case kGate: return {{120, 80, 150, 255}, {176, 136, 206, 255}, {60, 36, 80, 255}};
    case kObsidian: return {{70, 30, 34, 255}, {140, 60, 60, 255}, {30, 10, 14, 255}};
    case kIce: return {{150, 196, 236, 255}, {220, 240, 255, 255}, {80, 120, 170, 255}};
    case kTurf: return {{120, 84, 50, 255}, {90, 190, 80, 255}, {64, 44, 26, 255}};
    case kCrystal: return {{90, 60, 150, 255}, {190, 150, 255, 255}, {40, 24, 80, 255}};
    // Default palette: grey body with a near-white top.
    default: return {{130, 124, 120, 255}, {244, 248, 255, 255}, {70, 66, 64, 255}};
    }
}

// A ledge whose walking surface lies `lift` rows below the top of the cell:
// a lit lip, a body of courses with joints and a rough underside; what
// stands above the surface depends on the material.
void PaintLedge(Picture& c, int lift, Material m, int seed) {
    const Palette pal = PaletteOf(m);
    const int w = c.width, h = c.height;
    // The surface is kept at least two rows from either edge, so `depth` is never below 2. For
    // example, h 24 with lift 8 gives surface 8 and depth 16.
    const int surface = std::clamp(lift, 2, h - 2);
    const int depth = h - surface;
    // Underside: the body narrows towards its bottom.
    for (int y = surface; y < h; ++y) {
        // t runs from 0 at the surface towards 1 at the bottom row. The inset only starts growing
        // once t passes 0.55, plus one pixel on every third row for roughness. At t = 1 with w 64
        // the inset is int(0.45 * 64 * 0.35) = 10. Brightness falls from 1.05 to 0.6 of the body
        // colour.
        const double t = double(y - surface) / std::max(1, depth);
        const int inset = int(std::max(0.0, t - 0.55) * w * 0.35 + ((y + seed) % 3 == 0 ? 1 : 0));
        const Rgba row = Mix(pal.body, 1.05 - 0.45 * t);
        c.FillRect(inset, y, w - 2 * inset, 1, row);
    }
    // Courses and joints.
    const int course = std::max(5, depth / 3);
    // Horizontal joints, half transparent, every `course` rows below the surface. `course` is at
    // least 5; a depth of 30 gives 10.
    for (int y = surface + course; y < h - 2; y += course) c.FillRect(2, y, w - 4, 1, Mix(pal.dark, 1.0, 150));
    // Vertical joints are 18 pixels apart. Alternate courses are shifted by 9 pixels to stagger
    // the bond, and the whole pattern is shifted by `seed` % 5. Each joint's height is capped so
    // it stays inside the cell.
    for (int y = surface, row = 0; y < h - 3; y += course, ++row)
        for (int x = 6 + (row % 2) * 9 + seed % 5; x < w - 3; x += 18)
            c.FillRect(x, y + 1, 1, std::min(course - 1, h - y - 2), Mix(pal.dark, 1.0, 150));
    // The lip.
    c.FillRect(0, surface, w, 3, pal.top);
    // A shadow row under the three-row lip, then a lit left edge and a dark right edge down half
    // the depth.
    c.FillRect(0, surface + 3, w, 1, Mix(pal.dark, 1.0, 200));
    c.FillRect(0, surface, 1, depth / 2, Mix(pal.top, 0.9));
    c.FillRect(w - 1, surface, 1, depth / 2, Mix(pal.dark, 1.0));
    // Above the surface.
    for (int x = 3 + seed % 7; x < w - 3; x += 9 + (x + seed) % 5) {
        switch (m) {
        // Grass blades are at most 4 rows tall and never rise above row 0. Snow caps are likewise
        // limited by the rows above the surface.
        case kTurf: c.Line(x, surface, x + 1, surface - std::min(4, surface), 1.2, pal.top); break;
        case kSnow: c.FillEllipse(x, surface, 5, std::min(3, surface), pal.top); break;
        case kCrystal:
            c.Line(x, surface, x + 1, std::max(0, surface - 6), 2.0, Mix(pal.top, 1.1));
            break;
        // Magma embers, obsidian cracks and ice streaks sit inside the body rather than on top of
        // it.
        case kMagma: c.FillEllipse(x, surface + depth / 2, 2, 1.5, {255, 150, 40, 255}); break;
        case kObsidian:
            c.Line(x, surface + 2, x + 2, surface + depth - 3, 1.0, {255, 120, 30, 220});
            break;
        case kIce: c.Line(x, surface + 4, x + 3, surface + depth - 3, 1.0, {255, 255, 255, 200}); break;
        case kRock: c.FillEllipse(x, surface - 1, 2, 1.5, Mix(pal.body, 0.8)); break;
        case kCrypt: c.FillEllipse(x, surface + depth / 2, 1.5, 1.5, {200, 220, 120, 180}); break;
        case kMetal: c.FillEllipse(x, surface + 2, 1.2, 1.2, Mix(pal.dark, 1.0)); break;
        default: break;
        }
    }
}

// A cloud: soft puffs, brighter above.
void PaintCloud(Picture& c, int seed) {
    const int w = c.width, h = c.height;
    // Six grey puffs spread from 15% to 85% of the width. Their heights cycle over three levels,
    // offset by `seed`, so different seeds give different outlines.
    for (int k = 0; k < 6; ++k) {
        const double x = w * (0.15 + 0.14 * k), y = h * (0.55 - 0.12 * ((k + seed) % 3));
        c.FillEllipse(x, y, w * 0.16, h * 0.3, {214, 224, 240, 255});
    }
    // A broad lighter base, then a white highlight set higher, for the brighter top.
    c.FillEllipse(w * 0.5, h * 0.62, w * 0.46, h * 0.3, {236, 242, 252, 255});
    c.FillEllipse(w * 0.45, h * 0.45, w * 0.3, h * 0.2, {255, 255, 255, 255});
}

// A conveyor: a dark belt round two drums; the tread marks move with the frame.
void PaintBelt(Picture& c, int lift, int frame, Rgba frameColour) {
    // `top` is clamped to 0..h-6 so that the six-row chevron of each tread mark fits inside the
    // cell. For example, lift 10 gives top 8.
    const int w = c.width, h = c.height, top = std::clamp(lift - 2, 0, h - 6);
    c.FillRect(2, top, w - 4, h - top, {40, 38, 44, 255});
    // The two drums are centred h/2 in from each end, with a radius of half the belt's visible
    // height.
    c.FillEllipse(h / 2.0, top + (h - top) / 2.0, (h - top) / 2.0, (h - top) / 2.0, frameColour);
    c.FillEllipse(w - h / 2.0, top + (h - top) / 2.0, (h - top) / 2.0, (h - top) / 2.0, frameColour);
    c.FillRect(h / 2, top + 2, w - h, h - top - 4, Mix(frameColour, 0.6));
    // The tread offset is (frame * 3) % 8: frames 0, 1, 2 and 3 give 0, 3, 6 and 1. Marks 8 pixels
    // apart therefore appear to move 3 pixels per frame.
    for (int x = (frame * 3) % 8; x < w - 4; x += 8) {
        c.Line(x + 2, top, x + 5, top + 3, 1.2, {200, 200, 90, 255});
        c.Line(x + 5, top + 3, x + 2, top + 6, 1.2, {200, 200, 90, 255});
    }
    c.FillRect(2, top, w - 4, 1, {110, 110, 120, 255});
}

// A launcher: a plate on a coiled spring, squeezed by `press` (0..3).
void PaintSpring(Picture& c, int lift, int press, Material m) {
    const Palette pal = PaletteOf(m);
    const int w = c.width, h = c.height;
    // Each `press` step lowers the plate by two rows. For example, lift 20 with press 3 gives
    // plate 20; the clamp keeps the plate above the base.
    const int plate = std::clamp(lift - 6 + press * 2, 0, h - 8);
    const int base = h - 5;
    for (int k = 0; k < 5; ++k) {
        // The coil between the plate's underside and the base is split into five turns. Each turn
        // is a zigzag drawn out and back, with a lighter outgoing stroke.
        const double y0 = plate + 5 + (base - plate - 5) * k / 5.0, y1 = plate + 5 + (base - plate - 5) * (k + 1) / 5.0;
        c.Line(w * 0.3, y0, w * 0.7, (y0 + y1) / 2, 2.0, {200, 200, 210, 255});
        c.Line(w * 0.7, (y0 + y1) / 2, w * 0.3, y1, 2.0, {150, 150, 160, 255});
    }
    c.FillRect(w / 6, base, w * 2 / 3, 5, pal.dark);
    c.FillRect(0, plate, w, 5, pal.body);
    c.FillRect(0, plate, w, 2, pal.top);
    c.FillRect(w / 2 - 3, plate - 3, 6, 3, {255, 90, 200, 255});  // a warning stud
}

// A ribcage that springs: the Bedrock's bone launchers.
void PaintBones(Picture& c, int lift, int press) {
    const int w = c.width, h = c.height;
    const Rgba bone = {236, 226, 200, 255}, shade = {170, 156, 128, 255};
    // The bar drops three rows per `press` step and is clamped so the ribs keep at least ten rows.
    const int top = std::clamp(lift - 4 + press * 3, 0, h - 10);
    c.FillRect(0, top, w, 5, bone);
    c.FillRect(0, top + 4, w, 1, shade);
    for (int x = 6; x < w - 4; x += 12) {
        // Ribs run every 12 pixels from under the bar to six rows above the bottom. Their feet
        // shift right by `press`.
        c.Line(x, top + 5, x - 4 + press, h - 6, 3.0, bone);
        c.Line(x + 1, top + 5, x - 3 + press, h - 6, 1.0, shade);
    }
    c.FillEllipse(w - 10, top + 2, 8, 6, bone);  // a skull at the end
    c.FillEllipse(w - 12, top + 2, 2, 2, {40, 30, 30, 255});
    c.FillEllipse(w - 7, top + 2, 2, 2, {40, 30, 30, 255});
}

// A coffin whose lid opens with n (0 shut .. 7 wide open).
void PaintCoffin(Picture& c, int n) {
    const int w = c.width, h = c.height;
    const Rgba wood = {120, 72, 40, 255}, dark = {64, 36, 20, 255}, light = {168, 112, 64, 255};
    const int top = h / 2;  // the surface
    c.FillRect(8, top, w - 16, h / 2 - 4, wood);
    c.Outline(8, top, w - 16, h / 2 - 4, 2, dark);
    c.FillRect(8, top, w - 16, 2, light);
    c.FillRect(w / 2 - 2, top + 6, 4, h / 2 - 16, {200, 180, 120, 255});
    c.FillRect(w / 2 - 9, top + 12, 18, 4, {200, 180, 120, 255});
    // The lid hinged at the left end.
    const double a = n * 3.141592 / 14.0;
    const double lx = 8 + std::cos(a) * (w - 16), ly = top - std::sin(a) * (w - 16) * 0.45;
    c.Line(8, top - 1, lx, ly - 1, 5.0, dark);
    c.Line(8, top - 2, lx, ly - 2, 3.0, light);
}

// A piston lift of the Core: a plate on a rod that rises with the frame.
void PaintPiston(Picture& c, int lift, int frame) {
    const int w = c.width, h = c.height;
    // The plate rises one row per frame from four rows above `lift`. The rod fills everything
    // below the plate.
    const int plate = std::clamp(lift - 4 - frame, 0, h - 10);
    c.FillRect(w / 2 - 5, plate, 10, h - plate, {120, 130, 140, 255});
    c.FillRect(w / 2 - 3, plate, 2, h - plate, {200, 210, 220, 255});
    c.FillRect(4, h - 8, w - 8, 8, {60, 70, 80, 255});
    c.FillRect(0, plate, w, 6, {92, 150, 160, 255});
    c.FillRect(0, plate, w, 2, {180, 230, 236, 255});
    for (int x = 6; x < w - 4; x += 14) c.FillEllipse(x, plate + 3, 1.5, 1.5, {40, 70, 80, 255});
}

// A shop shutter: one leaf of a Mall door.
void PaintShutter(Picture& c) {
    const int w = c.width, h = c.height;
    c.FillRect(0, 0, w, h, {210, 200, 214, 255});
    for (int y = 2; y < h; y += 4) c.FillRect(0, y, w, 1, {150, 130, 160, 255});
    c.Outline(0, 0, w, h, 1, {224, 120, 184, 255});
    c.FillRect(w / 2 - 1, h - 5, 3, 3, {90, 70, 90, 255});
}

// The kind ranges are tested in order. For example, kinds 12..22 are crypt, and kinds not in any
// range, such as 23..32, fall through to `kSnow`. `frozenSheet` chooses ice over obsidian for
// kinds 79..88 only.
Material MaterialOfKind(int kind, bool frozenSheet) {
    if (kind <= 11) return kStone;
    if (kind <= 22) return kCrypt;
    if ((kind >= 33 && kind <= 46) || (kind >= 73 && kind <= 77)) return kRock;
    if ((kind >= 47 && kind <= 53) || kind == 71) return kMetal;
    if ((kind >= 54 && kind <= 65) || kind == 126) return kMagma;
    if (kind == 72) return kGate;
    if (kind >= 79 && kind <= 88) return frozenSheet ? kIce : kObsidian;
    if (kind >= 93 && kind <= 96) return kTurf;
    if (kind >= 97 && kind <= 99) return kCrystal;
    return kSnow;
}

// ---- Figures and creatures ----

struct Figure {
    Rgba body, head, eye;
    bool horns = false, tail = false, wings = false, cloak = false;
    // Positive `stride` spreads the feet apart and swings the arms in opposite directions.
    double stride = 0;  // -1..1, the legs' swing
    // Each unit of `lean` shifts the body's centre right by a tenth of the cell width.
    double lean = 0;
};

// A small creature standing on the bottom of its cell: legs, body, head,
// eyes; horns, wings, cloak and tail as it has them.
void PaintCreature(Picture& c, const Figure& f) {
    const double w = c.width, h = c.height;
    // Legs start at 68% of the height and end on the last row, so the figure stands on the bottom
    // of its cell.
    const double cx = w / 2 + f.lean * w * 0.1;
    const double legTop = h * 0.68, foot = h - 1;
    const Rgba dark = Mix(f.body, 0.5);
    if (f.wings) {
        c.FillEllipse(cx - w * 0.3, h * 0.45, w * 0.22, h * 0.12, Mix(f.body, 0.7));
        c.FillEllipse(cx + w * 0.3, h * 0.45, w * 0.22, h * 0.12, Mix(f.body, 0.7));
    }
    // Each foot moves by `stride` * 0.12 of the width, in opposite directions. Leg thickness is 9%
    // of the width but never under 2 pixels.
    c.Line(cx - w * 0.08, legTop, cx - w * 0.1 - f.stride * w * 0.12, foot, std::max(2.0, w * 0.09), dark);
    c.Line(cx + w * 0.08, legTop, cx + w * 0.1 + f.stride * w * 0.12, foot, std::max(2.0, w * 0.09), dark);
    if (f.cloak) c.FillEllipse(cx, h * 0.55, w * 0.34, h * 0.22, {30, 20, 40, 255});
    c.FillEllipse(cx, h * 0.52, w * 0.22, h * 0.2, f.body);
    c.Line(cx - w * 0.2, h * 0.45, cx - w * 0.34, h * 0.58 + f.stride * h * 0.05, std::max(1.5, w * 0.06), f.body);
    c.Line(cx + w * 0.2, h * 0.45, cx + w * 0.34, h * 0.58 - f.stride * h * 0.05, std::max(1.5, w * 0.06), f.body);
    if (f.tail) c.Line(cx - w * 0.15, h * 0.62, cx - w * 0.42, h * 0.5, 1.5, dark);
    // The head radius is the smaller of 17% of the width and 13% of the height. The horns and eyes
    // scale with it.
    const double hr = std::min(w * 0.17, h * 0.13);
    c.FillEllipse(cx, h * 0.26, hr, hr, f.head);
    if (f.horns) {
        c.Line(cx - hr * 0.6, h * 0.26 - hr * 0.7, cx - hr * 1.2, h * 0.26 - hr * 1.8, 2.0, {60, 30, 30, 255});
        c.Line(cx + hr * 0.6, h * 0.26 - hr * 0.7, cx + hr * 1.2, h * 0.26 - hr * 1.8, 2.0, {60, 30, 30, 255});
    }
    // Facing right; the drawing mirrors it.
    c.FillEllipse(cx + hr * 0.2, h * 0.25, hr * 0.22, hr * 0.25, f.eye);
    c.FillEllipse(cx + hr * 0.65, h * 0.25, hr * 0.2, hr * 0.23, f.eye);
}

void PaintRat(Picture& c, int frame) {
    const double w = c.width, h = c.height;
    // The rat's tail tip drops one row per frame. Its legs shift 2 pixels on odd frames.
    c.Line(w * 0.12, h * 0.6, 1, h * 0.3 + frame, 1.2, {160, 120, 130, 255});
    c.FillEllipse(w * 0.45, h * 0.6, w * 0.28, h * 0.33, {120, 110, 110, 255});
    c.FillEllipse(w * 0.75, h * 0.55, w * 0.13, h * 0.25, {140, 128, 128, 255});
    c.FillEllipse(w * 0.7, h * 0.25, w * 0.06, h * 0.15, {200, 150, 160, 255});
    c.FillEllipse(w * 0.82, h * 0.5, 1.2, 1.2, {20, 10, 10, 255});
    c.Line(w * 0.35 + frame % 2 * 2, h * 0.85, w * 0.32, h - 1, 1.2, {80, 70, 70, 255});
    c.Line(w * 0.58 - frame % 2 * 2, h * 0.85, w * 0.6, h - 1, 1.2, {80, 70, 70, 255});
}

void PaintDino(Picture& c, int frame) {
    const double w = c.width, h = c.height;
    const Rgba green = {90, 160, 70, 255}, dark = {50, 100, 40, 255};
    c.Line(w * 0.3, h * 0.55, w * 0.02, h * 0.7, 6.0, green);  // tail
    c.FillEllipse(w * 0.45, h * 0.58, w * 0.25, h * 0.2, green);
    c.Line(w * 0.62, h * 0.5, w * 0.74, h * 0.25, 7.0, green);  // neck
    c.FillEllipse(w * 0.8, h * 0.22, w * 0.12, h * 0.1, green);
    c.FillEllipse(w * 0.84, h * 0.19, 2, 2, {250, 240, 60, 255});
    // The step offset cycles -5, 0, 5 over frames 0, 1 and 2, moving the two legs in opposite
    // directions.
    const double s = (frame % 3 - 1) * 5.0;
    c.Line(w * 0.38, h * 0.7, w * 0.36 + s, h - 1, 5.0, dark);
    c.Line(w * 0.55, h * 0.7, w * 0.57 - s, h - 1, 5.0, dark);
    for (int k = 0; k < 4; ++k) c.FillEllipse(w * (0.32 + 0.08 * k), h * 0.4, 2.5, 3, {220, 120, 40, 255});
}

void PaintGoat(Picture& c, int frame) {
    const double w = c.width, h = c.height;
    const Rgba fur = {236, 230, 214, 255}, dark = {120, 110, 96, 255};
    c.FillEllipse(w * 0.45, h * 0.55, w * 0.28, h * 0.16, fur);
    // All four legs swing together, 4 pixels forward on odd frames and 4 back on even ones.
    const double s = (frame % 2 ? 4.0 : -4.0);
    for (double x : {0.25, 0.35, 0.55, 0.65}) c.Line(w * x, h * 0.65, w * x + s, h - 2, 2.5, dark);
    c.Line(w * 0.68, h * 0.5, w * 0.78, h * 0.3, 5.0, fur);
    c.FillEllipse(w * 0.82, h * 0.3, w * 0.09, h * 0.08, fur);
    c.Line(w * 0.8, h * 0.24, w * 0.7, h * 0.1, 2.0, {110, 90, 70, 255});
    c.FillEllipse(w * 0.85, h * 0.28, 1.5, 1.5, {30, 20, 10, 255});
    c.Line(w * 0.86, h * 0.37, w * 0.86, h * 0.45, 1.5, {200, 196, 180, 255});  // beard
}

void PaintWalker(Picture& c, int frame, bool roller) {
    const double w = c.width, h = c.height;
    const Rgba steel = {150, 170, 180, 255}, dark = {60, 70, 80, 255};
    if (roller) {
        // The spoke turns 0.9 radians per frame.
        const double a = frame * 0.9;
        c.FillEllipse(w * 0.5, h * 0.62, w * 0.3, h * 0.3, steel);
        c.FillEllipse(w * 0.5, h * 0.62, w * 0.22, h * 0.22, dark);
        c.Line(w * 0.5, h * 0.62, w * 0.5 + std::cos(a) * w * 0.22, h * 0.62 + std::sin(a) * h * 0.22, 3.0, steel);
        c.FillEllipse(w * 0.5, h * 0.25, w * 0.14, h * 0.1, {240, 90, 200, 255});
        return;
    }
    // The offset cycles -4.5, -1.5, 1.5, 4.5 over frames 0..3.
    const double s = (frame % 4 - 1.5) * 3;
    c.Line(w * 0.4, h * 0.6, w * 0.36 + s, h - 2, 5.0, dark);
    c.Line(w * 0.6, h * 0.6, w * 0.64 - s, h - 2, 5.0, dark);
    c.FillRect(int(w * 0.22), int(h * 0.25), int(w * 0.56), int(h * 0.38), steel);
    c.Outline(int(w * 0.22), int(h * 0.25), int(w * 0.56), int(h * 0.38), 2, dark);
    c.FillRect(int(w * 0.62), int(h * 0.25), int(w * 0.3), int(h * 0.08), dark);  // the gun
    c.FillEllipse(w * 0.5, h * 0.36, w * 0.08, h * 0.06, {255, 60, 60, 255});
}

void PaintEmitter(Picture& c, int direction, int frame) {
    const double w = c.width, h = c.height;
    c.FillRect(int(w * 0.2), int(h * 0.3), int(w * 0.6), int(h * 0.4), {90, 100, 120, 255});
    c.Outline(int(w * 0.2), int(h * 0.3), int(w * 0.6), int(h * 0.4), 2, {40, 44, 56, 255});
    // The lens alternates between light and deep red on odd and even frames. Direction 0 puts it
    // low, 1 puts it high, and any other value puts a lens on each side.
    const Rgba lens = frame % 2 ? Rgba{255, 120, 120, 255} : Rgba{255, 40, 40, 255};
    if (direction == 0) c.FillEllipse(w * 0.5, h * 0.75, w * 0.1, h * 0.08, lens);
    else if (direction == 1) c.FillEllipse(w * 0.5, h * 0.25, w * 0.1, h * 0.08, lens);
    else {
        c.FillEllipse(w * 0.15, h * 0.5, w * 0.08, h * 0.1, lens);
        c.FillEllipse(w * 0.85, h * 0.5, w * 0.08, h * 0.1, lens);
    }
}

void PaintSpikes(Picture& c, int raise, bool back) {
    const double w = c.width, h = c.height;
    const Rgba steel = back ? Rgba{120, 124, 136, 255} : Rgba{200, 204, 214, 255};
    // The tip's row is h * (0.05 + 0.22 * raise): 5% down at raise 0, and 22% of the height lower
    // per step. The back row is darker and shifted 6 pixels right.
    const double tipY = h * (0.05 + 0.22 * raise);
    for (int k = 0; k < 6; ++k) {
        const double x = w * (0.1 + 0.16 * k) + (back ? 6 : 0);
        c.Line(x, h - 1, x, tipY + 4, 3.0, Mix(steel, 0.7));
        c.Line(x - 3, tipY + 6, x, tipY, 1.5, steel);
        c.Line(x + 3, tipY + 6, x, tipY, 1.5, steel);
    }
}

void PaintBoneSpikes(Picture& c, bool back) {
    const double w = c.width, h = c.height;
    const Rgba bone = back ? Rgba{190, 178, 150, 255} : Rgba{240, 232, 210, 255};
    for (int k = 0; k < 5; ++k) {
        const double x = w * (0.12 + 0.19 * k) + (back ? 5 : 0);
        // Each bone spike is two slanted strokes meeting at 10% of the height. The back row is
        // duller and shifted 5 pixels.
        c.Line(x - 4, h - 1, x, h * 0.1, 3.0, bone);
        c.Line(x + 4, h - 1, x, h * 0.1, 3.0, bone);
    }
}

void PaintTar(Picture& c, int lift) {
    const double w = c.width, h = c.height;
    const Rgba tar = {24, 20, 22, 240}, shine = {110, 100, 110, 255};
    // The tar line is clamped into the cell. A band six rows deep starts two rows above it, with
    // drips and a shine every 13 pixels.
    const int s = std::clamp(lift, 0, c.height - 1);
    c.FillRect(0, s - 2, int(w), 6, tar);
    for (int x = 5; x < w - 4; x += 13) {
        c.FillEllipse(x, s + 4, 3, 3 + x % 4, tar);
        c.Line(x + 3, s, x + 3, std::min(h - 1.0, s + 8.0 + x % 9), 2.0, tar);
        c.FillEllipse(x + 5, s - 1, 1.5, 1, shine);
    }
}

// ---- The cell lists ----

Figure VampireLook(int state, bool airborne, bool biting) {
    Figure f;
    // State 4 gets a red body and a paler head; every other state uses the dark colours. The cloak
    // is always on, wings show when airborne, and the figure leans while biting.
    f.body = state == 4 ? Rgba{170, 30, 60, 255} : Rgba{50, 40, 70, 255};
    f.head = state == 4 ? Rgba{250, 220, 220, 255} : Rgba{220, 220, 230, 255};
    f.eye = {255, 40, 40, 255};
    f.cloak = true;
    f.wings = airborne;
    f.lean = biting ? 0.6 : 0.0;
    return f;
}

// Cells are appended in the order they are later copied. Where two cells overlap on a page,
// whatever comes later here overwrites the earlier one.
void AddCells(std::vector<Cell>& cells) {
    // Every body sprite, for every frame, state and look it can take.
    ForEachPlatformBodySprite([&cells](const PlatformBodyUse& use) {
        const int kind = use.kind, frame = use.frame, lid = use.lid;
        const PlatformSprite& s = use.sprite;
        const int lift = int(s.lift);
        const bool belt = (kind >= 23 && kind <= 27) || (kind >= 66 && kind <= 70);
        const bool launcher = (kind >= 28 && kind <= 31) || kind == 78;
        // A launcher sprite 70 or more rows tall is drawn as the ribcage rather than the spring.
        const bool boneLauncher = s.h >= 70 && launcher;
        // Only launchers use `press`, with the frame clamped to 0..3; everything else gets 0.
        const int press = (kind >= 28 && kind <= 31) || kind == 78 ? std::clamp(frame, 0, 3) : 0;
        CellPainter paint;
        if (kind >= 100 && kind <= 103) paint = [kind](Picture& c) { PaintCloud(c, kind); };
        else if (belt)
            paint = [lift, frame, kind](Picture& c) {
                // Belts of kinds 66 and above take the metal body colour; the others take the
                // stone body colour.
                PaintBelt(c, lift, frame, kind >= 66 ? Rgba{92, 150, 160, 255} : Rgba{120, 130, 160, 255});
            };
        else if (boneLauncher) paint = [lift, press](Picture& c) { PaintBones(c, lift, press); };
        else if (launcher)
            paint = [lift, press, kind](Picture& c) { PaintSpring(c, lift, press, MaterialOfKind(kind > 31 ? 40 : 5, false)); };
        else if (kind == 89) paint = [lid](Picture& c) { PaintCoffin(c, lid); };
        else if (kind >= 90 && kind <= 92) paint = [lift, frame](Picture& c) { PaintPiston(c, lift, frame); };
        else {
            // The ledge is frozen only on the slot just after `kHellPlatformSlot`.
            const Material m = MaterialOfKind(kind, s.slot == kHellPlatformSlot + 1);
            paint = [lift, m, kind](Picture& c) { PaintLedge(c, lift, m, kind); };
        }
        // Painted as wide as the platform is drawn, which
        // can be a few texels wider than the sprite.
        const int w = std::max(int(s.w), PlatformDrawnWidth(s.w));
        // The sprite's u and v give the cell's position on its page.
        cells.push_back({s.slot, int(s.u), int(s.v), w, int(s.h), paint});
    });
    // Tar, and the Mantle's glow.
    for (int kind = 33; kind <= 46; ++kind) {
        PlatformSprite t;
        // Kinds without a tar sprite are skipped. Each kind that has one gets two cells: one at v
        // and one `kFrontTarRows` further down.
        if (!TarSpriteFor(kind, &t)) continue;
        const int lift = int(t.lift);
        for (double rows : {0.0, kFrontTarRows})  // the tar under the hero and in front of him
            cells.push_back({t.slot, int(t.u), int(t.v + rows), int(t.w), int(t.h), [lift](Picture& c) { PaintTar(c, lift); }});
    }
    for (int kind = 54; kind <= 65; ++kind) {
        const MantleGlow* g = MantleGlowFor(kind);
        // Each glow on `kMantleSheet1Slot` is a translucent orange ellipse filling the cell, with
        // a brighter one a third of its size at the centre.
        cells.push_back({kMantleSheet1Slot, int(g->u), int(g->v), int(g->w), int(g->h), [](Picture& c) {
                             c.FillEllipse(c.width / 2.0, c.height / 2.0, c.width / 2.0, c.height / 2.0, {255, 190, 120, 160});
                             c.FillEllipse(c.width / 2.0, c.height / 2.0, c.width / 3.0, c.height / 3.0, {255, 240, 200, 220});
                         }});
    }
    // The Mall's door leaves.
    for (int kind = 104; kind <= 114; ++kind)
        for (int frame = 0; frame <= 4; ++frame)
            for (const MallDoorPiece& d : {MallDoorFirstPiece(kind, frame), MallDoorSecondPiece(kind, frame)})
                if (d.width > 0) cells.push_back({kMallDoorSlot, int(d.u), int(d.v), int(d.width), 20, PaintShutter});
    // Spikes: poles and their back row, and the bone look.
    for (int frame = 0; frame < kPoleSpikeFrames; ++frame)
        for (bool back : {false, true}) {
            const SheetCell at = PoleSpikeCell(frame, back);
            // `frame` doubles as PaintSpikes' `raise`, so later frames draw lower tips.
            cells.push_back({at.slot, at.u, at.v, at.w, at.h, [frame, back](Picture& c) { PaintSpikes(c, frame, back); }});
        }
    for (bool back : {false, true}) {
        const SheetCell at = BoneSpikeCell(back);
        cells.push_back({at.slot, at.u, at.v, at.w, at.h, [back](Picture& c) { PaintBoneSpikes(c, back); }});
    }
    // The small figures a platform carries: the first set's four steps
    // (frames 0..3), the second set's eight frames and the last sets' twelve.
    for (int s = 0; s < 4; ++s) {
        const SheetCell at = FigureCell(0, s);
        cells.push_back({at.slot, at.u, at.v, at.w, at.h, [s](Picture& c) {
                             Figure f{{90, 70, 60, 255}, {200, 170, 140, 255}, {255, 240, 80, 255}};
                             f.horns = true;
                             // (s - 1.5) / 1.5 maps steps 0..3 to -1, -1/3, 1/3 and 1, a full
                             // swing from one side to the other.
                             f.stride = (s - 1.5) / 1.5;
                             PaintCreature(c, f);
                         }});
    }
    for (int f = 0; f < 8; ++f) {
        const SheetCell at = FigureCell(1, f);
        cells.push_back({at.slot, at.u, at.v, at.w, at.h, [f](Picture& c) {
                             // A snapping plant: jaws open and shut with the frame.
                             const double open = std::abs(4 - f) * 0.12;
                             c.Line(15, 29, 15, 16, 3.0, {60, 130, 50, 255});
                             c.FillEllipse(15, 12 - open * 10, 10, 5, {180, 40, 60, 255});
                             c.FillEllipse(15, 14 + open * 10, 10, 5, {160, 30, 50, 255});
                             for (int k = 0; k < 4; ++k) c.FillEllipse(9 + 4 * k, 14, 1, 2, {255, 255, 255, 255});
                         }});
    }
    for (int f = 0; f < 12; ++f) {
        const SheetCell at = FigureCell(2, f);
        cells.push_back({at.slot, at.u, at.v, at.w, at.h, [f](Picture& c) {
                             // A jet of steam and sparks.
                             for (int k = 0; k < 5; ++k)
                                 c.FillEllipse(10 + ((k + f) % 3 - 1) * 3, 30 - k * 6, 4 + k, 4 + k * 0.5, {220, 230, 240, 170});
                             c.FillEllipse(10, 8, 2, 2, {255, 220, 80, 255});
                         }});
    }
    // Creatures.
    for (int f = 0; f < kRunnerFrames; ++f) {
        const SheetCell at = RunnerCell(f);
        cells.push_back({at.slot, at.u, at.v, at.w, at.h, [f](Picture& c) { PaintRat(c, f); }});
    }
    // The bones walking (frames 0..6), then leaning in their pose cells.
    Figure bones{{230, 224, 204, 255}, {240, 236, 220, 255}, {30, 20, 20, 255}};
    for (int f = 0; f < kBonesFrames + kBonesPoseFrames; ++f) {
        const bool pose = f >= kBonesFrames;
        // Indices from `kBonesFrames` onwards address the pose cells, numbered from 0 again.
        const SheetCell at = BonesCell(pose ? f - kBonesFrames : f, pose);
        Figure look = bones;
        // `stride` cycles -0.6, 0 and 0.6 with the frame.
        look.stride = (f % 3 - 1) * 0.6;
        look.lean = pose ? 0.5 : 0.0;
        cells.push_back({at.slot, at.u, at.v, at.w, at.h, [look](Picture& c) { PaintCreature(c, look); }});
    }
    Figure mummy{{200, 190, 150, 255}, {210, 200, 160, 255}, {255, 60, 60, 255}};
    for (int f = 0; f < kMummyFrames; ++f) {
        const SheetCell at = MummyCell(f);
        Figure look = mummy;
        look.stride = (f % 3 - 1) * 0.5;
        cells.push_back({at.slot, at.u, at.v, at.w, at.h, [look](Picture& c) {
                             PaintCreature(c, look);
                             // Bandage stripes every 7 rows from row 20, drawn over the creature.
                             for (int y = 20; y < c.height - 4; y += 7) c.FillRect(8, y, 24, 1, {150, 140, 110, 255});
                         }});
    }
    for (int f = 0; f < kDinoFrames; ++f) {
        const SheetCell at = DinoCell(f);
        cells.push_back({at.slot, at.u, at.v, at.w, at.h, [f](Picture& c) { PaintDino(c, f); }});
    }
    // The vampires: every cell the drawing reads, airborne first so that the
    // last landing frame keeps the walking step it shares a cell with.
    struct VampireUse {
        VampirePose pose;
        int frames;
        bool landing;
    };
    // The same cell can serve two uses. Since later cells overwrite earlier ones, the walking
    // entries, listed last, decide what is drawn there.
    const VampireUse uses[] = {{VampirePose::Airborne, 3, false},   {VampirePose::Airborne, 4, true},
                               {VampirePose::Alternative, 1, false}, {VampirePose::AlternativeLate, 1, false},
                               {VampirePose::Walking, kVampireWalkFrames, false}};
    for (const VampireUse& use : uses)
        for (int state = 0; state < kVampireStates; ++state)
            for (int f = 0; f < use.frames; ++f) {
                const SheetCell at = VampireCell(state, use.pose, f, use.landing);
                const bool biting = use.pose == VampirePose::Alternative || use.pose == VampirePose::AlternativeLate;
                Figure look = VampireLook(state, use.pose == VampirePose::Airborne, biting);
                // `stride` comes from the cell's column rather than the frame. For example, u 80
                // gives (80 / 40) % 3 = 2, and so a stride of 0.6.
                look.stride = ((at.u / 40) % 3 - 1) * 0.6;
                // The height is cut so that no cell runs past row 256. For example, v 240 with h
                // 32 keeps 16 rows.
                cells.push_back({at.slot, at.u, at.v, at.w, std::min(at.h, 256 - at.v), [look](Picture& c) { PaintCreature(c, look); }});
            }
    for (bool roller : {false, true})
        for (int f = 0; f < (roller ? kRollerFrames : kWalkerFrames); ++f) {
            const SheetCell at = CoreCreatureCell(roller, f);
            cells.push_back({at.slot, at.u, at.v, at.w, at.h, [f, roller](Picture& c) { PaintWalker(c, f, roller); }});
        }
    for (int dir = 0; dir < 3; ++dir)
        for (int f = 0; f < kEmitterFrames; ++f) {
            const SheetCell at = EmitterCell(dir, f);
            cells.push_back({at.slot, at.u, at.v, at.w, at.h, [dir, f](Picture& c) { PaintEmitter(c, dir, f); }});
        }
    // Hell: succubi on the first sheet, and on the second's upper half;
    // satyrs on the lower halves of the second and third.
    for (int f = 0; f < 8; ++f) {
        Figure satyr{{150, 90, 60, 255}, {200, 140, 110, 255}, {255, 220, 40, 255}};
        satyr.horns = satyr.tail = true;
        satyr.stride = (f % 3 - 1) * 0.6;
        // Each frame adds one satyr cell, where `HellCreatureCell` takes true, and one succubus
        // cell, where it takes false.
        const SheetCell s = HellCreatureCell(true, f);
        cells.push_back({s.slot, s.u, s.v, s.w, s.h, [satyr](Picture& c) { PaintCreature(c, satyr); }});
        Figure succubus{{180, 40, 110, 255}, {240, 190, 200, 255}, {255, 255, 255, 255}};
        succubus.wings = succubus.horns = true;
        succubus.stride = (f % 3 - 1) * 0.4;
        const SheetCell u = HellCreatureCell(false, f);
        cells.push_back({u.slot, u.u, u.v, u.w, u.h, [succubus](Picture& c) { PaintCreature(c, succubus); }});
    }
    for (int f = 0; f < kStandingGoatFrames; ++f) {
        const SheetCell at = StandingGoatCell(f);
        cells.push_back({at.slot, at.u, at.v, at.w, at.h, [f](Picture& c) { PaintGoat(c, f); }});
    }
    // The four crumbs that break off crumbling platforms: stone chips on the
    // third page of the first platform sheet.
    const int crumbs[4][4] = {{107, 63, 6, 5}, {107, 71, 7, 6}, {105, 80, 11, 7}, {107, 89, 7, 7}};
    for (const auto& k : crumbs)
        cells.push_back({101, k[0], k[1], k[2], k[3], [](Picture& c) {
                             // A dark chip, with a lighter face a third of its size, offset one
                             // pixel up and left.
                             c.FillEllipse(c.width / 2.0, c.height / 2.0, c.width / 2.0, c.height / 2.0, {118, 108, 96, 255});
                             c.FillEllipse(c.width / 2.0 - 1, c.height / 2.0 - 1, c.width / 3.0, c.height / 3.0,
                                           {168, 156, 140, 255});
                         }});
}

// Searches the base group, then the late group, then each unlock group in order. The first picture
// whose name matches is returned; if none matches, the result is null.
const TexturePicture* FindPicture(const std::string& name) {
    const TextureGroup* groups[2 + kUnlockTextureGroupCount] = {&BaseTextureGroup, &LateTextureGroup};
    for (int i = 0; i < kUnlockTextureGroupCount; ++i) groups[2 + i] = &UnlockTextureGroups[i];
    for (const TextureGroup* g : groups)
        for (int i = 0; i < g->count; ++i)
            if (name == g->pictures[i].name) return &g->pictures[i];
    return nullptr;
}

}  // namespace

// Returns false when the name is not found, and also when no cell falls on the sheet's pages.
// Returns true once at least one cell has been copied.
bool PaintPlatformPieces(const std::string& name, Picture& picture) {
    // Built once, on the first call; later calls reuse the same list.
    static std::vector<Cell> cells;
    if (cells.empty()) AddCells(cells);
    const TexturePicture* t = FindPicture(name);
    if (!t) return false;
    // Sheets that hold nothing but platforms and creatures start clear; the
    // others keep what the other layers painted around these cells.
    static const char* const kOwnSheets[] = {"Core_conveyor.tga", "hellplatform_tga.tga", "core1.tga",
                                             "Crypt_cre_tga.tga", "Mantle_cre_tga.tga",   "hellvarelser_tga.tga"};
    for (const char* own : kOwnSheets)
        if (name == own) picture.ClearRect(0, 0, picture.width, picture.height, {0, 0, 0, 0});
    // A sheet with `frameCount` 0 counts as a single page as wide as the picture. Otherwise each
    // of its pages is `frameSize` wide.
    const int pages = std::max(1, t->frameCount);
    const int page = t->frameCount ? t->frameSize : picture.width;
    bool painted = false;
    for (const Cell& cell : cells) {
        // `k` is the page index. For example, with `firstSlot` 100 and `frameSize` 128, a cell of
        // slot 101 at x 107 lands at column 128 + 107 = 235. Cells for other sheets, and empty
        // cells, are skipped.
        const int k = cell.slot - t->firstSlot;
        if (k < 0 || k >= pages || cell.w <= 0 || cell.h <= 0) continue;
        Picture art(cell.w, cell.h);
        cell.paint(art);
        // The cell is painted at the origin of its own picture. `CopyCell` then moves it by the
        // page offset plus the cell's x and y, wrapping any overhang within the page.
        CopyCell(picture, art, k * page, page, cell.x, cell.y);
        painted = true;
    }
    return painted;
}
