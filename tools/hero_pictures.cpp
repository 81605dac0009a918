// The art of the hero (Tobbin) and the heroine (Quessa), their items and the
// debris. Each figure is drawn into a cell picture of its own with a small
// pen that can turn and mirror, then placed at the texels the drawing reads.
// Sheets of 128-pixel frames take the drawing's 1/256 cell coordinates at
// half size; their 1/128 coordinates are pixels.
#include "tools/hero_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/hazards/debris_frames.h"
#include "render/actors/balloon_cells.h"
#include "render/actors/item_cells.h"
#include "render/bonus_sprite_cells.h"
#include "render/stage/creature_cells.h"
#include "render/stage/debris_cells.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Blends each channel linearly from a (t = 0) to b (t = 1), truncating toward zero and clamping to
// 0..255. Alpha blends too, so mixing two opaque colours stays opaque. Example: red 200 mixed
// toward 0 with t = 0.25 gives 200 + (0 - 200) * 0.25 = 150.
Rgba Mix(Rgba a, Rgba b, double t) {
    auto m = [&](int x, int y) { return uint8_t(std::clamp(int(x + (y - x) * t), 0, 255)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}
// f is the share of the colour kept. The target is black with the colour's own alpha, so alpha
// never changes. Example: Dark of a channel of 200 with f = 0.55 mixes by 0.45 and gives 110.
Rgba Dark(Rgba c, double f = 0.55) { return Mix(c, {0, 0, 0, c.a}, 1.0 - f); }
// Mixes toward white of the same alpha by t, so only the colour brightens; t = 0.6 takes a channel
// of 100 to 193.
Rgba Light(Rgba c, double t = 0.4) { return Mix(c, {255, 255, 255, c.a}, t); }
// Only the alpha changes. The int is narrowed to uint8_t without clamping, so callers keep it in
// 0..255. The bottle's highlight gives 90..210 and the bulb's glow 60..105.
Rgba Alpha(Rgba c, int a) { return {c.r, c.g, c.b, uint8_t(a)}; }

// A pen over a cell picture: unit coordinates (0..1 across, 0..1 down) of
// the cell, turned by an angle about the centre and optionally mirrored.
struct Pen {
    // Held by reference: a Pen must not outlive the picture it draws on. Pen{cell} leaves the
    // angle at 0 and turns mirroring off.
    Picture& p;
    double angle = 0.0;  // degrees, clockwise on the picture
    bool mirror = false;

    // Mirroring happens first, in unit space. The point is then made relative to the picture's
    // centre in pixels and turned about that centre. Example on a 64 x 85 cell: (0.25, 0.5)
    // becomes (16, 42.5). Mirrored, it becomes (48, 42.5). With angle 90 and no mirror it becomes
    // (32, 26.5): a point left of centre swings up, which is clockwise on screen because y grows
    // downward.
    void Map(double u, double v, double& x, double& y) const {
        if (mirror) u = 1.0 - u;
        const double cx = (u - 0.5) * p.width, cy = (v - 0.5) * p.height;
        const double a = angle * kPi / 180.0;
        x = p.width / 2.0 + cx * std::cos(a) - cy * std::sin(a);
        y = p.height / 2.0 + cx * std::sin(a) + cy * std::cos(a);
    }
    // Radii and thicknesses are fractions of the shorter side, so a disc stays round on a cell
    // that is not square.
    double Unit() const { return std::min(p.width, p.height); }
    // A disc of radius r (in units of the shorter side).
    void Disc(double u, double v, double r, Rgba c) const {
        // Only the centre goes through Map: a circle looks the same at any turn, so the radius
        // needs no rotation.
        double x, y;
        Map(u, v, x, y);
        p.FillEllipse(x, y, r * Unit(), r * Unit(), c);
    }
    // Unlike Disc, ru scales by the width and rv by the height, so an unturned oval's extent is a
    // fraction of each side.
    void Oval(double u, double v, double ru, double rv, Rgba c) const {
        // Ovals stay upright unless the pen turns: then a row of discs.
        if (angle == 0.0) {
            double x, y;
            Map(u, v, x, y);
            p.FillEllipse(x, y, ru * p.width, rv * p.height, c);
            return;
        }
        // When turned, the oval becomes nine discs of the smaller radius along its longer axis,
        // each placed in unit space and then turned by Disc. Example: ru 0.3 and rv 0.2 on 44 x 44
        // give 13.2 and 8.8 pixels, so r = 0.2 and the row is across. span = 0.1, so discs sit
        // from u - 0.1 to u + 0.1 every 0.025. The row still reaches u ± 0.3, as the ellipse
        // would.
        const double r = std::min(ru * p.width, rv * p.height) / Unit();
        const bool tall = rv * p.height > ru * p.width;
        const double span = tall ? rv - r * Unit() / p.height : ru - r * Unit() / p.width;
        for (int i = 0; i <= 8; ++i) {
            const double t = -span + 2 * span * i / 8.0;
            Disc(tall ? u : u + t, tall ? v + t : v, r, c);
        }
    }
    // A limb from one point to another, rounded at both ends.
    void Limb(double u0, double v0, double u1, double v1, double thick, Rgba c) const {
        // Thirteen discs of diameter thick, spaced a twelfth of the segment apart. Neighbours
        // overlap only while the segment is shorter than twelve times thick; beyond that the
        // stroke becomes a row of beads. The ends are rounded because the end discs sit on the end
        // points.
        const int steps = 12;
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            Disc(u0 + (u1 - u0) * t, v0 + (v1 - v0) * t, thick / 2, c);
        }
    }
    // Fills by even-odd ray crossing, so a self-crossing outline leaves holes. The loop needs at
    // least one point, and three to enclose anything. Points are mapped through the pen's turn and
    // mirror before testing.
    void Polygon(const std::vector<std::pair<double, double>>& pts, Rgba c) const {
        std::vector<std::pair<double, double>> q;
        // The sentinels make the first mapped point set the bounding box.
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (auto [u, v] : pts) {
            double x, y;
            Map(u, v, x, y);
            q.push_back({x, y});
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
        // The box is rounded outward so pixels the edges only partly cover are still tested.
        for (int j = int(std::floor(y0)); j <= int(std::ceil(y1)); ++j)
            for (int i = int(std::floor(x0)); i <= int(std::ceil(x1)); ++i) {
                int inside = 0;
                for (int s = 0; s < 4; ++s) {
                    // Four samples per pixel at quarter offsets: (0.25, 0.25), (0.75, 0.25),
                    // (0.25, 0.75) and (0.75, 0.75).
                    const double px = i + 0.25 + 0.5 * (s & 1), py = j + 0.25 + 0.5 * (s >> 1);
                    bool in = false;
                    // b trails a and starts at the last vertex, so the closing edge from the last
                    // point back to the first is tested too. An edge is used only when it
                    // straddles py, so its two y values differ and the division never divides by
                    // zero.
                    for (size_t a = 0, b = q.size() - 1; a < q.size(); b = a++)
                        if ((q[a].second > py) != (q[b].second > py) &&
                            px < (q[b].first - q[a].first) * (py - q[a].second) / (q[b].second - q[a].second) +
                                     q[a].first)
                            in = !in;
                    inside += in;
                }
                // Coverage becomes the blend weight: 1, 2, 3 or 4 samples inside give 63, 127, 191
                // or 255.
                if (inside) p.Blend(i, j, c, inside * 255 / 4);
            }
    }
    // A star of n points around (u, v).
    void Star(double u, double v, double outer, double inner, int n, double turn, Rgba c) const {
        std::vector<std::pair<double, double>> pts;
        const double sx = Unit() / double(p.width), sy = Unit() / double(p.height);
        for (int k = 0; k < 2 * n; ++k) {
            const double a = (turn - 90.0) * kPi / 180.0 + k * kPi / n;
            const double r = k % 2 ? inner : outer;
            pts.push_back({u + r * std::cos(a) * sx, v + r * std::sin(a) * sy});
        }
        Polygon(pts, c);
    }
};

// Copies a cell picture into the sheet with its top-left at (x, y),
// replacing what was there.
void Place(Picture& sheet, const Picture& cell, int x, int y) {
    // The whole target rectangle is cleared first. Then only pixels with non-zero alpha are
    // written, and Set replaces them rather than blending. So the sheet ends up showing the cell
    // exactly, transparent where the cell is. Pixels are read as four bytes each (r, g, b, a) in
    // rows.
    sheet.ClearRect(x, y, cell.width, cell.height, {0, 0, 0, 0});
    for (int j = 0; j < cell.height; ++j)
        for (int i = 0; i < cell.width; ++i) {
            const uint8_t* s = &cell.pixels[(size_t(j) * cell.width + i) * 4];
            if (s[3]) sheet.Set(x + i, y + j, {s[0], s[1], s[2], s[3]});
        }
}

// ---- The characters ----

struct Look {
    // The five colours used for the skin, the hair, the upper body, the legs and the feet.
    Rgba skin, hair, top, legs, boots;
    bool dress;      // Quessa's dress and long hair
    bool horns;      // the alternate form
};
// The three looks differ only in colours and the two flags. The dress flag draws a skirt and long
// hair; the horns flag adds two horns and yellow eyes.
const Look kTobbin = {{246, 204, 160, 255}, {236, 190, 70, 255}, {196, 84, 36, 255}, {92, 62, 40, 255},
                      {58, 38, 28, 255}, false, false};
const Look kQuessa = {{248, 214, 186, 255}, {150, 36, 56, 255}, {142, 56, 178, 255}, {70, 40, 90, 255},
                      {54, 30, 60, 255}, true, false};
const Look kAlternate = {{186, 40, 40, 255}, {40, 16, 20, 255}, {70, 22, 34, 255}, {110, 26, 30, 255},
                         {30, 10, 10, 255}, false, true};

// A pose: limb angles in degrees from hanging straight down (positive
// swings forward, towards the facing), the body's lean and a crouch.
struct Pose {
    // Aggregate initialisation fills these in order. Four numbers set only the limbs; a fifth sets
    // lean, a sixth crouch, a seventh eyesShut.
    double armFront, armBack, legFront, legBack;
    double lean = 0.0;    // forward tilt of the upper body, in cell units
    double crouch = 0.0;  // how far the hips drop, in cell units
    bool eyesShut = false;
};

// The figure faces left (the pen mirrors it to face right).
void PaintCharacter(const Pen& pen, const Look& look, const Pose& pose) {
    // The hips sit at v 0.60 and the neck at 0.32, both lowered by crouch. Lean shifts only the
    // neck toward the facing (smaller u), which tilts the body.
    const double hipV = 0.60 + pose.crouch, neckV = 0.32 + pose.crouch;
    const double hipU = 0.5, neckU = 0.5 - pose.lean;
    // Angle 0 points straight down, and positive angles swing toward smaller u. Example: 90
    // degrees with length 0.22 ends 0.22 left at the same height; 180 degrees points straight up,
    // so arm angles near 150..200 raise the arms.
    auto end = [](double u, double v, double degrees, double len, double& eu, double& ev) {
        const double a = degrees * kPi / 180.0;
        eu = u - std::sin(a) * len;  // forward is to the left
        ev = v + std::cos(a) * len;
    };
    const Rgba outline = Dark(look.top, 0.35);
    double eu, ev;
    // Back limbs first, darker.
    end(hipU + 0.05, hipV, pose.legBack, 0.34 - pose.crouch, eu, ev);
    pen.Limb(hipU + 0.05, hipV, eu, ev, 0.13, Dark(look.legs, 0.75));
    pen.Oval(eu - 0.04, ev, 0.08, 0.03, Dark(look.boots, 0.75));
    end(neckU + 0.05, neckV + 0.03, pose.armBack, 0.22, eu, ev);
    pen.Limb(neckU + 0.05, neckV + 0.03, eu, ev, 0.09, Dark(look.top, 0.75));
    pen.Disc(eu, ev, 0.045, Dark(look.skin, 0.8));
    // Body.
    pen.Limb(neckU, neckV + 0.02, hipU, hipV - 0.02, 0.26, outline);
    pen.Limb(neckU, neckV + 0.02, hipU, hipV - 0.02, 0.22, look.top);
    if (look.dress)
        pen.Polygon({{neckU - 0.1, hipV - 0.14}, {neckU + 0.12, hipV - 0.14}, {hipU + 0.24, hipV + 0.12},
                     {hipU - 0.24, hipV + 0.12}},
                    look.top);
    pen.Limb(hipU - 0.1, hipV - 0.02, hipU + 0.1, hipV - 0.02, 0.05, Dark(look.top, 0.6));  // belt
    // Front limbs.
    end(hipU - 0.04, hipV, pose.legFront, 0.34 - pose.crouch, eu, ev);
    pen.Limb(hipU - 0.04, hipV, eu, ev, 0.13, look.legs);
    pen.Oval(eu - 0.04, ev, 0.08, 0.03, look.boots);
    // Head.
    const double headU = neckU - 0.02, headV = neckV - 0.13;
    // The head uses the same trick as the body: a dark disc 0.02 larger under the skin disc gives
    // the outline.
    pen.Disc(headU, headV, 0.19, Dark(look.skin, 0.7));
    pen.Disc(headU, headV, 0.17, look.skin);
    if (look.dress) {
        pen.Polygon({{headU - 0.05, headV - 0.16}, {headU + 0.2, headV - 0.1}, {headU + 0.24, headV + 0.2},
                     {headU + 0.08, headV + 0.12}},
                    look.hair);
    } else {
        pen.Polygon({{headU - 0.16, headV - 0.02}, {headU - 0.1, headV - 0.16}, {headU + 0.12, headV - 0.17},
                     {headU + 0.18, headV + 0.04}, {headU + 0.08, headV - 0.03}},
                    look.hair);
    }
    if (look.horns) {
        pen.Polygon({{headU - 0.1, headV - 0.1}, {headU - 0.2, headV - 0.28}, {headU - 0.02, headV - 0.14}},
                    {236, 226, 196, 255});
        pen.Polygon({{headU + 0.06, headV - 0.12}, {headU + 0.12, headV - 0.3}, {headU + 0.14, headV - 0.08}},
                    {236, 226, 196, 255});
    }
    // The horned look gets yellow eyes; the others dark ones.
    const Rgba eye = look.horns ? Rgba{255, 230, 60, 255} : Rgba{30, 24, 36, 255};
    // Shut eyes are a short line across where the open eye's dot would be.
    if (pose.eyesShut)
        pen.Limb(headU - 0.11, headV - 0.01, headU - 0.05, headV - 0.01, 0.02, eye);
    else
        pen.Disc(headU - 0.08, headV - 0.02, 0.028, eye);
    pen.Limb(headU - 0.12, headV + 0.07, headU - 0.06, headV + 0.07, 0.018, Dark(look.skin, 0.5));  // mouth
    // Front arm over the body.
    end(neckU - 0.03, neckV + 0.03, pose.armFront, 0.22, eu, ev);
    pen.Limb(neckU - 0.03, neckV + 0.03, eu, ev, 0.09, Light(look.top, 0.15));
    pen.Disc(eu, ev, 0.045, look.skin);
}

// The pose of frame 0..25 of the character sheets: standing, a walking
// cycle, the fall, the tired stoop and the landing.
Pose FramePose(int frame) {
    // Frames 0 and 10 are the standing pose. Frames 1..9 run one walking cycle with phase frame *
    // 2pi / 9, so frame 9 comes back to sin = 0. Example: frame 2 gives s of about 0.985, the
    // front arm about 29.5 degrees and the front leg about -31.5.
    if (frame == 0 || frame == 10) return {8, -8, 3, -3};
    if (frame < 10) {  // walking
        const double s = std::sin(frame * 2 * kPi / 9.0);
        return {30 * s, -30 * s, -32 * s, 32 * s, 0.03};
    }
    if (frame < 18) {  // falling, arms up and flailing
        // Frames 11..17 run one flailing cycle of seven frames with the arms above the head.
        const double s = std::sin((frame - 11) * 2 * kPi / 7.0);
        return {150 + 20 * s, 200 - 20 * s, 20 + 10 * s, -25 - 10 * s};
    }
    if (frame <= 20) {  // catching breath
        // Frames 18..20 lean by 0.08, 0.10 and 0.12, and only frame 19 has the eyes shut.
        const double b = (frame - 18) * 0.02;
        return {-10, 10, 8, -8, 0.08 + b, 0.02, frame == 19};
    }
    // Frames 21 and on crouch by 0.02 per frame, capped at 0.1: frame 21 gives 0.02, frame 22
    // gives 0.04, frame 25 and later 0.1.
    const double c = 0.02 * (frame - 20);  // landing: knees give and come back
    return {40, -20, 35, -25, 0.05, std::min(c, 0.1)};
}

// Character sheets: cell 2f + half of a 128-pixel frame f is 64 x 85.
void PaintCharacterSheet(Picture& sheet, const Look& look, bool facingRight, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        Picture cell(64, 85);
        PaintCharacter(Pen{cell, 0.0, facingRight}, look, FramePose(frame));
        Place(sheet, cell, 128 * (frame / 2) + 64 * (frame % 2), 0);
    }
}

// The tired frames: bent over, hands on the knees, breath in the air.
void PaintPantingSheet(Picture& sheet, const Look& look, const int (&slotOf)[3], bool facingRight) {
    // Each pose k is drawn as frame 18 + k, so its half of the slot comes from that frame's parity
    // (18 and 20 left, 19 right). slotOf[k] picks the 128-pixel slot. Example: {0, 0, 1} puts the
    // three at x = 0, 64 and 128.
    for (int k = 0; k < 3; ++k) {
        Picture cell(64, 85);
        // The lean grows with k, and only the middle pose shuts the eyes.
        Pose pose{-35, -25, 10, -10, 0.1 + 0.03 * k, 0.04, k == 1};
        PaintCharacter(Pen{cell, 0.0, facingRight}, look, pose);
        // The breath puff uses the figure's mirroring too, so it stays in front of the face. It
        // grows and rises with k.
        Pen{cell, 0.0, facingRight}.Disc(0.12, 0.2 - 0.03 * k, 0.05 + 0.02 * k, {255, 255, 255, 150});
        const int frame = 18 + k;
        Place(sheet, cell, 128 * slotOf[k] + 64 * (frame % 2), 0);
    }
}

// Hurt and death cells, 70 x 70: a hit, a tumble, and lying still.
void PaintDeathCells(Picture& sheet) {
    // Six steps per figure row run across two halves of the sheet. Steps 0..2 go to x = 46, 116
    // and 186; steps 3..5 go to 256, 326 and 396. Row r sits at y = 70 * r.
    struct Row {
        const Look* look;
        bool facingRight;
    };
    const Row rows[3] = {{&kQuessa, false}, {&kTobbin, false}, {&kTobbin, true}};
    for (int sheetIndex = 0; sheetIndex < 2; ++sheetIndex)
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) {
                const int step = 3 * sheetIndex + k;  // frames 100 .. 105
                Picture cell(70, 70);
                // The turn is 0, 30, 60, then 90 for steps 3..5, so the figure tips over and then
                // lies flat.
                Pen pen{cell, std::min(90.0, 30.0 * step), rows[r].facingRight};
                // The front arm drops from 120 to 70 degrees over the six steps, and the eyes stay
                // shut from step 3.
                Pose pose{120.0 - 10.0 * step, 200, 30, -30, 0, 0, step >= 3};
                PaintCharacter(pen, *rows[r].look, pose);
                // The circling stars show only in the first three steps. They use an unturned pen,
                // so they stay upright while the figure turns, and each star turns 20 degrees per
                // step.
                if (step < 3)
                    for (int s = 0; s < 3; ++s)
                        Pen{cell}.Star(0.25 + 0.25 * s, 0.12, 0.07, 0.03, 5, 20.0 * (s + step), {255, 236, 80, 255});
                const int x = 256 * sheetIndex + (sheetIndex == 0 ? 46 : 0) + 70 * k;
                Place(sheet, cell, x, 70 * r);
            }
}

// The figure hanging from its balloon strings, 85 x 100: arms up, legs
// swinging by the cell.
// A figure listed in `short` is drawn smaller, its feet above row 76.
void PaintHangingCells(Picture& sheet, const Look& look, int count, int shortCell) {
    // Cells go three to a row, at x = 85 * (c % 3) and y = 100 * (c / 3). shortCell of -1 matches
    // no cell.
    for (int c = 0; c < count; ++c) {
        Picture cell(85, 100);
        // The legs swing by 12 degrees per cell around cell 2: -24, -12, 0, 12, 24. The arms
        // follow at three tenths of that, near straight up.
        const double swing = (c - 2) * 12.0;
        Pose pose{170 + swing * 0.3, 190 - swing * 0.3, swing, -swing * 0.6};
        const bool small = c == shortCell;
        // The figure is drawn into its own smaller picture and then placed in the cell, so it can
        // be scaled and offset. The short one is 56 x 74 at (14, 2). For cell 4 (sheet origin 85,
        // 100) that covers rows 102..175.
        Picture body(small ? 56 : 64, small ? 74 : 85);
        PaintCharacter(Pen{body}, look, pose);
        Place(cell, body, small ? 14 : 10, small ? 2 : 14);
        Pen pen{cell};
        // The strings are drawn after the figure, so they lie over it, and run from the cell's top
        // edge to v 0.2.
        pen.Limb(0.36, 0.0, 0.38, 0.2, 0.012, {240, 240, 240, 255});  // strings
        pen.Limb(0.62, 0.0, 0.56, 0.2, 0.012, {240, 240, 240, 255});
        Place(sheet, cell, 85 * (c % 3), 100 * (c / 3));
    }
}

// ---- Items ----

const Rgba kGold = {250, 204, 60, 255};

// Sheet cell sizes are those the drawing reads; frames vary a little.
void PaintFood(const Pen& pen, int frame, bool apple) {
    // bob moves the whole item up and down by at most 0.03 of the cell height from frame to frame.
    const double bob = 0.03 * std::sin(frame * 1.1);
    if (apple) {
        pen.Disc(0.5, 0.58 + bob, 0.3, {200, 30, 40, 255});
        pen.Disc(0.42, 0.5 + bob, 0.09, {250, 120, 120, 255});
        pen.Limb(0.5, 0.3 + bob, 0.55, 0.18 + bob, 0.05, {100, 70, 30, 255});
        pen.Oval(0.64, 0.22 + bob, 0.1, 0.05, {70, 170, 60, 255});
        return;
    }
    pen.Limb(0.2, 0.75 + bob, 0.42, 0.55 + bob, 0.09, {240, 232, 210, 255});  // bone
    pen.Disc(0.17, 0.8 + bob, 0.06, {240, 232, 210, 255});
    pen.Disc(0.6, 0.42 + bob, 0.3, {130, 70, 30, 255});
    pen.Disc(0.6, 0.42 + bob, 0.25, {176, 96, 44, 255});
    pen.Disc(0.52, 0.34 + bob, 0.08, {220, 150, 90, 255});
}

void PaintBottle(const Pen& pen, int frame, Rgba liquid) {
    // shine runs from 0 to 1 and sets the highlight's alpha between 90 and 210.
    const double shine = 0.5 + 0.5 * std::sin(frame * 0.9);
    pen.Oval(0.5, 0.62, 0.26, 0.3, {210, 230, 240, 200});
    pen.Oval(0.5, 0.68, 0.22, 0.22, liquid);
    pen.Limb(0.5, 0.34, 0.5, 0.14, 0.14, {210, 230, 240, 220});
    pen.Oval(0.5, 0.1, 0.09, 0.05, {150, 100, 60, 255});
    pen.Oval(0.4, 0.55, 0.05, 0.12, Alpha({255, 255, 255, 255}, int(90 + 120 * shine)));
}

void PaintGift(const Pen& pen, int frame, bool good) {
    const Rgba box = good ? Rgba{60, 170, 80, 255} : Rgba{40, 30, 50, 255};
    const Rgba ribbon = good ? kGold : Rgba{210, 40, 40, 255};
    // Only the lid edge, the upper ribbon and the bow move with lift; the bottom stays at 0.9. A
    // negative lift presses the top down.
    const double lift = 0.04 * std::sin(frame * 0.7);
    pen.Polygon({{0.14, 0.36 - lift}, {0.86, 0.36 - lift}, {0.82, 0.9}, {0.18, 0.9}}, box);
    pen.Limb(0.5, 0.36 - lift, 0.5, 0.9, 0.12, ribbon);
    pen.Limb(0.14, 0.36 - lift, 0.86, 0.36 - lift, 0.1, ribbon);
    pen.Oval(0.38, 0.24 - lift, 0.12, 0.08, ribbon);
    pen.Oval(0.62, 0.24 - lift, 0.12, 0.08, ribbon);
}

void PaintEgg(const Pen& pen, int frame, bool good) {
    const Rgba shell = good ? Rgba{250, 230, 160, 255} : Rgba{70, 50, 60, 255};
    pen.Oval(0.5, 0.55, 0.36, 0.42, shell);
    const Rgba band = good ? Rgba{80, 170, 230, 255} : Rgba{170, 30, 30, 255};
    // The band slides down by 0.03 per frame.
    pen.Limb(0.16, 0.5 + 0.03 * frame, 0.84, 0.5 + 0.03 * frame, 0.07, band);
    if (good)
        for (int i = 0; i < 3; ++i) pen.Disc(0.3 + 0.2 * i, 0.7, 0.05, {240, 90, 150, 255});
    else
        pen.Polygon({{0.4, 0.2}, {0.5, 0.35}, {0.44, 0.45}, {0.56, 0.6}, {0.5, 0.45}, {0.56, 0.34}}, {20, 10, 10, 255});
}

// The discs and triangle scale about u 0.5, but their heights do not, so the lobes stay centred on
// row 0.4 at every size.
void PaintHeart(const Pen& pen, double size, Rgba c) {
    pen.Disc(0.5 - 0.17 * size, 0.4, 0.2 * size, c);
    pen.Disc(0.5 + 0.17 * size, 0.4, 0.2 * size, c);
    pen.Polygon({{0.5 - 0.36 * size, 0.46}, {0.5 + 0.36 * size, 0.46}, {0.5, 0.46 + 0.42 * size}}, c);
    pen.Disc(0.5 - 0.2 * size, 0.34, 0.06 * size, Light(c, 0.6));
}

// The bonus sheets' kinds, one 44 x 44 cell each.
enum BonusArt {
    kArtFreeze, kArtThaw, kArtToxins, kArtFirstAid, kArtSpeedUp, kArtSlowDown, kArtBulb, kArtDeath,
    kArtBadStar, kArtGoodStar, kArtBubble
};

// s is step / 4: steps 0..3 give 0 to 0.75, and the five-step kinds reach 1.0 at step 4. It drives
// every animated change below and stays within 0..1 for Mix.
void PaintBonus(const Pen& pen, BonusArt art, int step) {
    const double s = step * 0.25;
    switch (art) {
        case kArtFreeze:
            for (int k = 0; k < 3; ++k) {
                // Three bars 60 degrees apart make a six-armed flake that turns 15 * s degrees per
                // step.
                const double a = (k * 60.0 + 15.0 * s) * kPi / 180.0;
                pen.Limb(0.5 - 0.38 * std::cos(a), 0.5 - 0.38 * std::sin(a), 0.5 + 0.38 * std::cos(a),
                         0.5 + 0.38 * std::sin(a), 0.08, {170, 220, 255, 255});
            }
            pen.Disc(0.5, 0.5, 0.12, {240, 250, 255, 255});
            return;
        case kArtThaw:
            pen.Polygon({{0.5, 0.1 + 0.04 * s}, {0.75, 0.55}, {0.5, 0.9}, {0.25, 0.55}}, {255, 150, 40, 255});
            pen.Disc(0.5, 0.62, 0.22, {255, 150, 40, 255});
            pen.Disc(0.5, 0.66, 0.12, {255, 230, 120, 255});
            return;
        case kArtToxins:
            pen.Oval(0.5, 0.62, 0.3, 0.28, {90, 200, 60, 255});
            pen.Limb(0.5, 0.36, 0.5, 0.14, 0.14, {120, 140, 110, 255});
            pen.Disc(0.4, 0.55 - 0.05 * s, 0.06, {200, 255, 150, 255});
            pen.Disc(0.58, 0.7 - 0.08 * s, 0.05, {200, 255, 150, 255});
            pen.Disc(0.5, 0.64, 0.1, {30, 60, 20, 255});
            return;
        case kArtFirstAid: {
            const double g = 0.04 * s;
            pen.Polygon({{0.12 - g, 0.2 - g}, {0.88 + g, 0.2 - g}, {0.88 + g, 0.84 + g}, {0.12 - g, 0.84 + g}},
                        {245, 245, 245, 255});
            pen.Limb(0.5, 0.32, 0.5, 0.72, 0.16, {220, 30, 40, 255});
            pen.Limb(0.3, 0.52, 0.7, 0.52, 0.16, {220, 30, 40, 255});
            return;
        }
        case kArtSpeedUp:
            pen.Polygon({{0.58, 0.06}, {0.24, 0.56}, {0.48, 0.56}, {0.4, 0.94}, {0.78, 0.42}, {0.54, 0.42}},
                        Mix({255, 220, 40, 255}, {255, 255, 200, 255}, s));
            return;
        case kArtSlowDown:
            pen.Disc(0.58, 0.52, 0.26, {80, 110, 220, 255});
            pen.Disc(0.58, 0.52, 0.14, {150, 180, 255, 255});
            pen.Limb(0.12, 0.8, 0.86, 0.8, 0.1, {120, 150, 230, 255});
            pen.Limb(0.22, 0.8, 0.14 - 0.04 * s, 0.5, 0.05, {120, 150, 230, 255});
            return;
        case kArtBulb:
            pen.Disc(0.5, 0.42, 0.3 + 0.04 * s, Alpha({255, 255, 160, 255}, int(60 + 60 * s)));
            pen.Disc(0.5, 0.42, 0.26, Mix({200, 190, 120, 255}, {255, 250, 150, 255}, s));
            pen.Polygon({{0.36, 0.62}, {0.64, 0.62}, {0.6, 0.86}, {0.4, 0.86}}, {150, 150, 160, 255});
            return;
        case kArtDeath:
            pen.Disc(0.5, 0.44, 0.32, {236, 232, 220, 255});
            pen.Oval(0.5, 0.76, 0.2, 0.1, {236, 232, 220, 255});
            pen.Disc(0.38, 0.44, 0.09, {20, 10, 10, 255});
            pen.Disc(0.62, 0.44, 0.09, {20, 10, 10, 255});
            pen.Disc(0.38, 0.44, 0.03 + 0.02 * s, {255, 40, 40, 255});
            pen.Disc(0.62, 0.44, 0.03 + 0.02 * s, {255, 40, 40, 255});
            pen.Limb(0.44, 0.74, 0.56, 0.74, 0.03, {20, 10, 10, 255});
            return;
        case kArtBadStar:
            pen.Star(0.5, 0.5, 0.44, 0.2, 5, 10.0 * s, {60, 20, 70, 255});
            pen.Star(0.5, 0.5, 0.3, 0.13, 5, 10.0 * s, {150, 40, 60, 255});
            return;
        case kArtGoodStar:
            pen.Disc(0.5, 0.5, 0.4, Alpha({255, 240, 150, 255}, int(40 + 40 * s)));
            pen.Star(0.5, 0.52, 0.44, 0.2, 5, 0.0, {230, 150, 20, 255});
            pen.Star(0.5, 0.52, 0.36, 0.16, 5, 0.0, Mix(kGold, {255, 255, 220, 255}, s * 0.5));
            return;
        case kArtBubble:
            pen.Disc(0.5, 0.5, 0.38 + 0.03 * s, {150, 220, 255, 110});
            pen.Disc(0.5, 0.5, 0.3, {200, 240, 255, 60});
            pen.Disc(0.38, 0.36, 0.08, {255, 255, 255, 230});
            return;
    }
}

// The small bright pieces of the first sheet: a spark where a laser beam
// ends (kind 0) and tongues of fire (kinds 1 to 3 by size, kind 4 the low
// flame along a platform's edge). Shades differ by the frame.
void PaintFlamePiece(const Pen& pen, int kind, int frame) {
    // frame / 2.0 takes the shades from the first colour at frame 0 to the second at frame 2.
    const Rgba outer = Mix({250, 110, 30, 255}, {255, 70, 40, 255}, frame / 2.0);
    const Rgba middle = Mix({255, 190, 50, 255}, {255, 220, 90, 255}, frame / 2.0);
    const Rgba core = {255, 250, 210, 255};
    if (kind == 0) {
        pen.Star(0.5, 0.5, 0.48, 0.16, 4, 20.0 * frame, middle);
        pen.Disc(0.5, 0.5, 0.16, core);
        return;
    }
    if (kind == 4) {  // a row of low tongues
        for (int k = 0; k < 4; ++k) {
            // Four tongues at u 0.14, 0.38, 0.62 and 0.86. Their tips cycle through 0.1, 0.2 and
            // 0.3 with (k + frame) % 3, so neighbours flicker out of step. The inner tongue's tip
            // sits 0.3 lower.
            const double u = 0.14 + 0.24 * k, top = 0.1 + 0.1 * ((k + frame) % 3);
            pen.Polygon({{u - 0.13, 1.0}, {u + 0.13, 1.0}, {u + 0.02, top}}, outer);
            pen.Polygon({{u - 0.07, 1.0}, {u + 0.07, 1.0}, {u + 0.01, top + 0.3}}, middle);
        }
        return;
    }
    // The tip leans by frame: 0.42 at frame 0, 0.5 at frame 1, 0.58 at frame 2.
    const double lean = (frame - 1) * 0.08;
    pen.Polygon({{0.1, 0.82}, {0.3, 0.4}, {0.5 + lean, 0.02}, {0.7, 0.4}, {0.9, 0.82}, {0.5, 1.0}}, outer);
    pen.Polygon({{0.24, 0.84}, {0.4, 0.5}, {0.52 + lean, 0.26}, {0.62, 0.5}, {0.76, 0.84}, {0.5, 0.98}}, middle);
    pen.Oval(0.5, 0.8, 0.14, 0.14, core);
}

void PaintBonusCell(Picture& sheet, int x, int y, BonusArt art, int step) {
    Picture cell(44, 44);
    PaintBonus(Pen{cell}, art, step);
    Place(sheet, cell, x, y);
}

// The sheet is replaced by a blank one of the same size, so nothing loaded survives. x below 256
// is the first sheet, from 256 the second. Four-step kinds fill rows 0, 44 and 88 and column 176.
// Three-step kinds fill rows 132 and 176. Cells are placed in order, so where two overlap the
// later one wins.
void PaintBonusSheets(Picture& sheet) {
    sheet = Picture(sheet.width, sheet.height);
    for (int k = 0; k < 4; ++k) {  // four-step kinds of the first sheet
        PaintBonusCell(sheet, 44 * k, 0, kArtFreeze, k);
        PaintBonusCell(sheet, 44 * k, 44, kArtToxins, k);
        PaintBonusCell(sheet, 44 * k, 88, kArtFirstAid, k);
        PaintBonusCell(sheet, 176, 44 * k, kArtBulb, k);
        PaintBonusCell(sheet, 256 + 44 * k, 176, kArtThaw, k);
    }
    for (int k = 0; k < 3; ++k) {
        PaintBonusCell(sheet, 44 * k, 132, kArtSpeedUp, k);
        PaintBonusCell(sheet, 44 * k, 176, kArtSlowDown, k);
    }
    for (int k = 0; k < 5; ++k) {  // the second sheet
        PaintBonusCell(sheet, 256 + 44 * k, 0, kArtDeath, k);
        PaintBonusCell(sheet, 256 + 44 * k, 44, kArtBadStar, k);
        PaintBonusCell(sheet, 256 + 44 * k, 88, kArtGoodStar, k);
        // The bubble fills columns 2..4 of row 132 with steps 0..2.
        if (k >= 2) PaintBonusCell(sheet, 256 + 44 * k, 132, kArtBubble, k - 2);
    }
    for (int kind = 0; kind < kBonusSpriteKinds; ++kind)
        for (int f = 0; f < kBonusSpriteFrames; ++f) {
            const SheetCell c = BonusSpriteCell(kind, f);
            Picture cell(c.w, c.h);
            PaintFlamePiece(Pen{cell}, kind, f);
            Place(sheet, cell, c.u, c.v);
        }
    // The apples run down column 479 of the second sheet in 40-pixel rows: frame 5 sits at y 200.
    for (int f = 0; f < 6; ++f) {  // Quessa's apples
        Picture cell(33, 40);
        PaintFood(Pen{cell}, f, true);
        Place(sheet, cell, 256 + 223, 40 * f);
    }
}

void PaintItemSheet(Picture& sheet) {
    // Starts from a blank sheet of the same size, as the bonus sheets do.
    sheet = Picture(sheet.width, sheet.height);
    for (int f = 0; f < kFoodFrames; ++f) {
        const SheetCell c = FoodCell(f);
        Picture cell(c.w, c.h);
        PaintFood(Pen{cell}, f, false);
        Place(sheet, cell, c.u, c.v);
    }
    for (int n = 0; n < 7; ++n) {
        Picture cell(44, 44);
        PaintBottle(Pen{cell}, n, {120, 60, 30, 230});
        // Seven bottles three to a row from (104, 80): n = 6 lands at (104, 168).
        Place(sheet, cell, 104 + 44 * (n % 3), 80 + 44 * (n / 3));
    }
    // The protective bubble, 101 x 101.
    Picture bubble(101, 101);
    Pen pen{bubble};
    pen.Disc(0.5, 0.5, 0.49, {140, 210, 255, 70});
    pen.Disc(0.5, 0.5, 0.45, {200, 240, 255, 40});
    pen.Disc(0.3, 0.28, 0.08, {255, 255, 255, 200});
    pen.Disc(0.72, 0.74, 0.04, {255, 255, 255, 140});
    Place(sheet, bubble, 0, 155);
}

void PaintHolidaySheet(Picture& sheet) {
    sheet = Picture(sheet.width, sheet.height);
    // Each frame's gifts go five to a row: the bad ones in rows 0 and 50, the good ones in rows
    // 100 and 150.
    for (int f = 0; f < 10; ++f) {
        Picture bad(50, 50), good(50, 50);
        PaintGift(Pen{bad}, f, false);
        PaintGift(Pen{good}, f, true);
        Place(sheet, bad, 50 * (f % 5), 50 * (f / 5));
        Place(sheet, good, 50 * (f % 5), 100 + 50 * (f / 5));
    }
    for (int f = 0; f < 3; ++f) {
        Picture bad(30, 40), good(30, 40);
        PaintEgg(Pen{bad}, f, false);
        PaintEgg(Pen{good}, f, true);
        // The three bad eggs take x 0..60 and the good ones x 90..150, all at row 201.
        Place(sheet, bad, 30 * f, 201);
        Place(sheet, good, 90 + 30 * f, 201);
    }
}

// The fruit of the Alps and the bonus stages, by kind 0..9.
void PaintFruit(const Pen& pen, int kind) {
    // Any kind from 9 up falls to the peach.
    const Rgba leaf = {70, 170, 60, 255};
    switch (kind) {
        case 0:  // cherries
            pen.Limb(0.5, 0.15, 0.3, 0.6, 0.04, {90, 120, 40, 255});
            pen.Limb(0.5, 0.15, 0.7, 0.62, 0.04, {90, 120, 40, 255});
            pen.Disc(0.3, 0.68, 0.18, {200, 20, 40, 255});
            pen.Disc(0.7, 0.7, 0.18, {200, 20, 40, 255});
            return;
        case 1:  // banana
            pen.Polygon({{0.15, 0.3}, {0.35, 0.75}, {0.85, 0.72}, {0.9, 0.6}, {0.45, 0.6}}, {250, 220, 60, 255});
            return;
        case 2:  // grapes
            // i % 3 picks the column and i / 3 the row; the second row is shifted 0.07 right to
            // nest the grapes.
            for (int i = 0; i < 6; ++i) pen.Disc(0.35 + 0.15 * (i % 3) + 0.07 * (i / 3), 0.4 + 0.16 * (i / 3), 0.13,
                                                 {120, 50, 150, 255});
            pen.Disc(0.5, 0.78, 0.13, {120, 50, 150, 255});
            return;
        case 3:  // orange
            pen.Disc(0.5, 0.55, 0.38, {250, 150, 30, 255});
            pen.Oval(0.56, 0.16, 0.1, 0.05, leaf);
            return;
        case 4:  // pear
            pen.Disc(0.5, 0.66, 0.3, {190, 210, 70, 255});
            pen.Disc(0.5, 0.38, 0.18, {190, 210, 70, 255});
            pen.Limb(0.5, 0.2, 0.55, 0.08, 0.05, {100, 70, 30, 255});
            return;
        case 5:  // strawberry
            pen.Polygon({{0.15, 0.35}, {0.85, 0.35}, {0.5, 0.92}}, {230, 40, 60, 255});
            pen.Disc(0.5, 0.4, 0.26, {230, 40, 60, 255});
            pen.Oval(0.5, 0.2, 0.28, 0.08, leaf);
            return;
        case 6:  // plum
            pen.Oval(0.5, 0.56, 0.34, 0.38, {110, 40, 110, 255});
            pen.Disc(0.4, 0.42, 0.07, {190, 120, 190, 255});
            return;
        case 7:  // lemon
            pen.Oval(0.5, 0.55, 0.42, 0.3, {255, 240, 70, 255});
            return;
        case 8:  // watermelon slice
            pen.Polygon({{0.08, 0.3}, {0.92, 0.3}, {0.5, 0.9}}, {60, 160, 60, 255});
            pen.Polygon({{0.16, 0.34}, {0.84, 0.34}, {0.5, 0.82}}, {240, 70, 80, 255});
            pen.Disc(0.42, 0.45, 0.04, {20, 20, 20, 255});
            pen.Disc(0.58, 0.45, 0.04, {20, 20, 20, 255});
            return;
        default:  // peach
            pen.Disc(0.5, 0.56, 0.38, {255, 180, 130, 255});
            pen.Disc(0.38, 0.46, 0.14, {255, 120, 100, 200});
            pen.Oval(0.6, 0.16, 0.1, 0.05, leaf);
            return;
    }
}

// The small marks of a hero short of breath (tinted red as health falls).
void PaintLowHealthMarks(Picture& sheet, int x, int y, int step) {
    Picture cell(32, 32);
    Pen pen{cell};
    for (int i = 0; i < 3; ++i) {
        // Each drop sits 0.2 lower than the last, and all three move down by 0.05 per step.
        const double v = 0.3 + 0.2 * i + 0.05 * step;
        pen.Polygon({{0.3 + 0.2 * i, v - 0.14}, {0.4 + 0.2 * i, v + 0.06}, {0.2 + 0.2 * i, v + 0.06}},
                    {240, 248, 255, 230});
        pen.Disc(0.3 + 0.2 * i, v + 0.08, 0.1, {240, 248, 255, 230});
    }
    Place(sheet, cell, x, y);
}

void PaintSun(Picture& sheet) {
    // The sun is three separate cells placed at fixed texels: a soft halo, a ring of rays and the
    // core.
    Picture halo(53, 60), rays(56, 50), core(34, 34);
    Pen{halo}.Disc(0.5, 0.5, 0.5, {255, 230, 120, 110});
    Pen{halo}.Disc(0.5, 0.5, 0.36, {255, 240, 170, 120});
    // Twelve rays every 30 degrees, from radius 0.2 out to 0.48 of the cell.
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6;
        Pen{rays}.Limb(0.5 + 0.2 * std::cos(a), 0.5 + 0.2 * std::sin(a), 0.5 + 0.48 * std::cos(a),
                       0.5 + 0.48 * std::sin(a), 0.06, {255, 210, 60, 220});
    }
    Pen{core}.Disc(0.5, 0.5, 0.48, {255, 170, 30, 255});
    Pen{core}.Disc(0.5, 0.5, 0.38, {255, 236, 120, 255});
    Place(sheet, halo, 201, 196);
    Place(sheet, rays, 200, 147);
    Place(sheet, core, 211, 109);
}

void PaintBalloonCells(Picture& sheet) {
    for (int stage = 0; stage < 4; ++stage) {
        Picture cell(kBalloonCellWidth, kBalloonCellHeight);
        Pen pen{cell};
        const Rgba skin = {245, 245, 245, 255};  // tinted by the balloon's colour
        // Stage 0 is the whole balloon. Stages 1..3 scatter five shreds at radius 0.22, 0.32 and
        // 0.42, the ring also turning by one radian per stage.
        if (stage == 0) {
            pen.Oval(0.5, 0.38, 0.44, 0.36, skin);
            pen.Disc(0.36, 0.26, 0.08, {255, 255, 255, 255});
            pen.Polygon({{0.44, 0.74}, {0.56, 0.74}, {0.5, 0.8}}, skin);
            pen.Limb(0.5, 0.8, 0.46, 1.0, 0.03, {200, 200, 200, 255});
        } else {  // bursting: shreds flying apart
            for (int k = 0; k < 5; ++k) {
                const double a = k * 2 * kPi / 5 + stage;
                const double r = 0.12 + 0.1 * stage;
                pen.Oval(0.5 + r * std::cos(a), 0.4 + r * std::sin(a), 0.1, 0.06, skin);
            }
        }
        Place(sheet, cell, kBalloonCells[stage].u, kBalloonCells[stage].v);
    }
}

// Goods: a package by its row (the kind of goods) and its wrapping, drawn
// white so that the goods tint colours it.
constexpr int kGoodsColumns[4] = {50, 100, 150, 200};
void PaintGoods(Picture& sheet) {
    const Rgba kinds[5] = {{220, 90, 60, 255}, {70, 140, 220, 255}, {240, 200, 60, 255}, {120, 190, 90, 255},
                           {180, 110, 200, 255}};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k) {
            Picture cell(50, 50);
            Pen pen{cell};
            // Each column tilts the package's top and bottom edges by 0.03 more, in opposite
            // directions at the two sides.
            const double tilt = 0.03 * k;
            pen.Polygon({{0.14, 0.3 + tilt}, {0.86, 0.3 - tilt}, {0.86, 0.86 - tilt}, {0.14, 0.86 + tilt}},
                        kinds[row]);
            pen.Disc(0.5, 0.58, 0.14, Light(kinds[row], 0.5));
            Place(sheet, cell, kGoodsColumns[k], 50 * row);
        }
        Picture wrap(50, 50);
        Pen pen{wrap};
        pen.Limb(0.5, 0.3, 0.5, 0.86, 0.1, {250, 250, 250, 255});
        pen.Oval(0.38, 0.22, 0.12, 0.08, {250, 250, 250, 255});
        pen.Oval(0.62, 0.22, 0.12, 0.08, {250, 250, 250, 255});
        // The white wrapping for each row goes in column 0, left of the four packages.
        Place(sheet, wrap, 0, 50 * row);
    }
}

void PaintKeys(Picture& sheet) {
    static const int kColumn[] = {0, 40, 80, 120, 160, 200};
    for (int k = 0; k < 6; ++k) {
        for (int turned = 0; turned < 2; ++turned) {
            // Cell heights differ (34 at row 200, 22 at row 234). Sizes are in units of the
            // shorter side, which is the height here, so the turned cells use larger fractions.
            const int h = turned ? 22 : 34;
            Picture cell(40, h);
            Pen pen{cell};
            pen.Disc(0.25, 0.5, turned ? 0.36 : 0.26, kGold);
            pen.Disc(0.25, 0.5, turned ? 0.16 : 0.12, {0, 0, 0, 0});
            pen.Limb(0.4, 0.5, 0.92, 0.5, turned ? 0.16 : 0.12, kGold);
            pen.Limb(0.78, 0.5, 0.78, 0.78, 0.1, kGold);
            Place(sheet, cell, kColumn[k], turned ? 234 : 200);
        }
    }
}

void PaintGrass(Picture& sheet) {
    for (int k = 0; k < 5; ++k) {
        Picture cell(50, 55);
        Pen pen{cell};
        for (int b = 0; b < 7; ++b) {
            // Seven blades at u 0.15..0.87. The tips lean by a sine of blade and tuft, and the
            // green's red channel grows by 10 per blade.
            const double u = 0.15 + 0.12 * b, lean = 0.05 * std::sin(b + k);
            pen.Limb(u, 0.95, u + lean, 0.35 + 0.05 * (b % 3), 0.08, {uint8_t(70 + 10 * b), 170, 60, 255});
        }
        // Tuft 0 goes to x 0 and tufts 1..4 to the goods columns 50..200, all at row 201.
        Place(sheet, cell, k == 0 ? 0 : kGoodsColumns[k - 1], 201);
    }
    // The flowers over the tuft (the second layer).
    Picture flowers(50, 55);
    for (int f = 0; f < 3; ++f) Pen{flowers}.Disc(0.25 + 0.25 * f, 0.4 + 0.1 * (f % 2), 0.08, {250, 250, 250, 255});
    Place(sheet, flowers, 0, 201);
}

// ---- Debris ----

// A piece of debris, its look by kind, turned by the frame.
void PaintDebris(Picture& cell, int kind, int frame) {
    // The pen turns 45 degrees per frame, so the piece tumbles as the frames play.
    Pen pen{cell, frame * 45.0};
    const Rgba stone = {140, 130, 120, 255}, wood = {150, 100, 50, 255}, bone = {230, 224, 200, 255};
    switch (kind) {
        case 3:
        case 4:  // planks
            pen.Limb(0.12, 0.5, 0.88, 0.5, 0.28, wood);
            pen.Limb(0.2, 0.46, 0.8, 0.46, 0.04, Dark(wood, 0.7));
            return;
        case 7:
        case 8:  // bones
            pen.Limb(0.22, 0.5, 0.78, 0.5, 0.2, bone);
            pen.Disc(0.18, 0.38, 0.14, bone);
            pen.Disc(0.18, 0.62, 0.14, bone);
            pen.Disc(0.82, 0.38, 0.14, bone);
            pen.Disc(0.82, 0.62, 0.14, bone);
            return;
        case 10:  // a brick
            pen.Polygon({{0.15, 0.3}, {0.85, 0.3}, {0.85, 0.72}, {0.15, 0.72}}, {170, 70, 50, 255});
            return;
        case 17:
        case 18:  // roof tiles
        case 21:
        case 22:
            pen.Polygon({{0.1, 0.6}, {0.5, 0.25}, {0.9, 0.6}, {0.5, 0.75}},
                        kind < 21 ? Rgba{120, 60, 50, 255} : Rgba{150, 160, 170, 255});
            return;
        case 23:  // a barrel
            pen.Oval(0.5, 0.5, 0.3, 0.42, {130, 80, 40, 255});
            pen.Limb(0.22, 0.35, 0.78, 0.35, 0.05, {60, 60, 60, 255});
            pen.Limb(0.22, 0.65, 0.78, 0.65, 0.05, {60, 60, 60, 255});
            return;
        case 24:  // a crate
            pen.Polygon({{0.2, 0.1}, {0.8, 0.1}, {0.8, 0.9}, {0.2, 0.9}}, wood);
            pen.Limb(0.2, 0.1, 0.8, 0.9, 0.08, Dark(wood, 0.7));
            return;
        case 26:
        case 27:  // embers and lava lumps
            pen.Disc(0.5, 0.5, 0.34, kind == 26 ? Rgba{230, 90, 30, 255} : Rgba{90, 40, 30, 255});
            pen.Disc(0.45, 0.45, 0.14, {255, 200, 80, 255});
            return;
        case 28:  // a coffin lid
            pen.Polygon({{0.3, 0.08}, {0.7, 0.08}, {0.82, 0.3}, {0.66, 0.92}, {0.34, 0.92}, {0.18, 0.3}},
                        {90, 60, 40, 255});
            pen.Limb(0.5, 0.25, 0.5, 0.6, 0.06, {200, 180, 120, 255});
            pen.Limb(0.38, 0.36, 0.62, 0.36, 0.06, {200, 180, 120, 255});
            return;
        default: {  // rocks and rubble, big and small
            // Unlisted kinds are rocks. kind % 3 picks a brown or grey target, and kind % 5 how
            // far toward it. Example: kind 5 mixes by 0, plain stone; kind 6 mixes 0.2 toward
            // brown.
            const Rgba c = Mix(stone, kind % 3 == 0 ? Rgba{150, 110, 80, 255} : Rgba{110, 110, 130, 255},
                               (kind % 5) / 5.0);
            pen.Polygon({{0.2, 0.3}, {0.45, 0.12}, {0.8, 0.22}, {0.9, 0.6}, {0.62, 0.88}, {0.25, 0.8}, {0.1, 0.55}}, c);
            pen.Polygon({{0.3, 0.32}, {0.48, 0.2}, {0.6, 0.3}, {0.42, 0.45}}, Light(c, 0.3));
            return;
        }
    }
}

// Draws every debris cell that lies on the named sheet (first slot given).
void PaintDebrisCells(Picture& sheet, int firstSlot, int frameSize) {
    // Piece rectangles count in 1/256 of a frame, so scale turns them into pixels. With 128-pixel
    // frames, u0 = 100 becomes 50.
    const double scale = frameSize / 256.0;
    for (int kind = 1; kind <= 28; ++kind)
        for (int f = 0; f < DebrisFrameCount(kind); ++f) {
            const DebrisCell c = DebrisPieceCell(kind, f);
            // Skips pieces whose slot lies before this sheet's first slot or starts past its right
            // edge.
            if (c.slot < firstSlot || (c.slot - firstSlot) * frameSize >= sheet.width) continue;
            const int x = (c.slot - firstSlot) * frameSize + int(c.u0 * scale);
            const int y = int(c.v0 * scale);
            // Width and height are at least 1, so a piece too small after scaling still gets a
            // one-pixel cell.
            const int w = std::max(1, int((c.u1 - c.u0) * scale));
            const int h = std::max(1, int((c.v1 - c.v0) * scale));
            Picture cell(w, h);
            PaintDebris(cell, kind, f);
            Place(sheet, cell, x, y);
        }
}

// Falling monsters: a goat (60 x 60, six frames) and a jumper (80 x 58).
void PaintTumblingGoat(Picture& cell, int f) {
    // The turn runs from -35 to +35 degrees over frames 0..5, 14 degrees a frame.
    Pen pen{cell, (f - 2.5) * 14.0};
    const Rgba fur = {235, 228, 210, 255};
    pen.Oval(0.5, 0.5, 0.3, 0.2, fur);
    pen.Disc(0.22, 0.36, 0.12, fur);
    pen.Polygon({{0.16, 0.26}, {0.06, 0.1}, {0.22, 0.22}}, {120, 100, 80, 255});
    pen.Disc(0.18, 0.35, 0.03, {20, 20, 20, 255});
    for (int l = 0; l < 4; ++l)
        pen.Limb(0.32 + 0.12 * l, 0.62, 0.3 + 0.12 * l + 0.05 * std::sin(f + l), 0.86, 0.06, Dark(fur, 0.6));
}

// A goat facing the player, for the cells a standing and a falling goat
// share: it reads the same drawn either way round.
void PaintFacingGoat(Picture& cell, int f) {
    Pen pen{cell};
    const Rgba fur = {235, 228, 210, 255}, horn = {120, 100, 80, 255};
    for (int l = 0; l < 4; ++l) {
        // Each leg swings by a sine of frame and leg, so neighbouring legs move out of step.
        const double u = 0.24 + 0.17 * l, swing = 0.04 * std::sin(f * 1.7 + l);
        pen.Limb(u, 0.6, u + swing, 0.96, 0.08, Dark(fur, 0.6));
    }
    pen.Oval(0.5, 0.58, 0.36, 0.2, fur);
    pen.Polygon({{0.36, 0.24}, {0.2, 0.04}, {0.42, 0.18}}, horn);
    pen.Polygon({{0.64, 0.24}, {0.8, 0.04}, {0.58, 0.18}}, horn);
    pen.Oval(0.5, 0.36, 0.16, 0.2, fur);
    pen.Disc(0.43, 0.32, 0.035, {20, 20, 20, 255});
    pen.Disc(0.57, 0.32, 0.035, {20, 20, 20, 255});
    pen.Limb(0.5, 0.52, 0.5, 0.64, 0.05, {200, 196, 180, 255});  // beard
}

// Overlap must be strict: cells that only touch at an edge do not meet. Example: a from u 0 with w
// 60 and b from u 60 do not meet, since 60 < 60 fails.
bool CellsMeet(const SheetCell& a, const SheetCell& b) {
    return a.u < b.u + b.w && b.u < a.u + a.w && a.v < b.v + b.h && b.v < a.v + a.h;
}

// The falling goats' cells, and the standing goats' where they lie: the two
// layouts cover some of the same texels, so where a falling and a standing
// cell meet over a square of at least 40 texels one goat is drawn into that
// square, which both cells then show whole; the rest of those cells stays
// clear.
void PaintGoats(Picture& sheet) {
    // Falling cells that meet no standing cell get the tumbling goat. Each falling cell that meets
    // one is not drawn here; it and every standing cell it meets are recorded. Duplicates in the
    // list are harmless, since clearing twice changes nothing. Standing cells that meet no falling
    // cell keep what the sheet already had.
    std::vector<SheetCell> shared;
    for (int f = 0; f < kFallingGoatFrames; ++f) {
        const SheetCell c = FallingGoatCell(f);
        bool meets = false;
        for (int s = 0; s < kStandingGoatFrames; ++s)
            if (CellsMeet(c, StandingGoatCell(s))) {
                meets = true;
                shared.push_back(StandingGoatCell(s));
            }
        if (meets) {
            shared.push_back(c);
            continue;
        }
        Picture cell(c.w, c.h);
        PaintTumblingGoat(cell, f);
        Place(sheet, cell, c.u, c.v);
    }
    // Clearing all recorded cells first leaves them empty except where an overlap square is drawn
    // below.
    for (const SheetCell& c : shared) sheet.ClearRect(c.u, c.v, c.w, c.h, {0, 0, 0, 0});
    for (int f = 0; f < kFallingGoatFrames; ++f)
        for (int s = 0; s < kStandingGoatFrames; ++s) {
            const SheetCell a = FallingGoatCell(f), b = StandingGoatCell(s);
            const int u0 = std::max(a.u, b.u), v0 = std::max(a.v, b.v);
            // The overlap rectangle of the two cells. Example: falling (0, 0, 60, 60) and standing
            // (20, 10, 60, 60) give u0 20, v0 10, w 40, h 50, so a 40 x 50 facing goat goes at
            // (20, 10).
            const int w = std::min(a.u + a.w, b.u + b.w) - u0, h = std::min(a.v + a.h, b.v + b.h) - v0;
            if (w < 40 || h < 40) continue;
            Picture cell(w, h);
            PaintFacingGoat(cell, f + s);
            Place(sheet, cell, u0, v0);
        }
}

void PaintSteam(Picture& sheet) {
    for (int f = 0; f < 4; ++f) {
        Picture cell(54, 26);
        Pen pen{cell};
        // Puffs grow from 0.6 to 1.05 of their size over four frames while alpha fades from 200 to
        // 125.
        const double grow = 0.6 + 0.15 * f;
        for (int k = 0; k < 4; ++k)
            pen.Oval(0.2 + 0.2 * k, 0.6 - 0.05 * (k % 2), 0.14 * grow, 0.34 * grow, {235, 240, 245, uint8_t(200 - 25 * f)});
        Place(sheet, cell, 54 * f, 230);
    }
}

bool Is(const std::string& name, const char* want) { return name == want; }

}  // namespace

// Picks the drawing by exact file name; an unmatched name leaves p untouched. Most branches first
// reset p to a blank of the same size, or their helper does. The Baal_combo, Void, Mall_bonus,
// tobbin_extraanim, Quessa_devils and pneumo branches instead draw over what p already holds,
// clearing only the cells they place.
void PaintHeroArt(const std::string& name, Picture& p) {
    if (Is(name, "anim1_a.tga") || Is(name, "anim3_a.tga") || Is(name, "quessa1.tga")) {
        p = Picture(p.width, p.height);
        const bool heroine = Is(name, "quessa1.tga");
        // All 26 poses of FramePose; only anim3_a.tga faces right.
        PaintCharacterSheet(p, heroine ? kQuessa : kTobbin, Is(name, "anim3_a.tga"), 26);
        if (Is(name, "anim1_a.tga")) PaintDebrisCells(p, kHeroLeftSheetSlot, 128);
        if (Is(name, "anim3_a.tga")) {
            for (int kind = 0; kind < 10; ++kind) {
                Picture cell(32, 32);
                PaintFruit(Pen{cell}, kind);
                // Fruit kind k goes to slot 8 + k / 4 at 32 * (k % 4), row 96. Kinds 8 and 9 land
                // at 1280 and 1312, and the four low-health marks take the rest of slots 10 and
                // 11.
                Place(p, cell, 128 * (8 + kind / 4) + 32 * (kind % 4), 96);
            }
            PaintLowHealthMarks(p, 128 * 10 + 64, 96, 0);
            PaintLowHealthMarks(p, 128 * 10 + 96, 96, 1);
            PaintLowHealthMarks(p, 128 * 11, 96, 2);
            PaintLowHealthMarks(p, 128 * 11 + 32, 96, 3);
        }
        if (heroine) {
            for (int f = 0; f < 24; ++f) {  // her drinks: a potion
                Picture cell(42, 43);
                PaintBottle(Pen{cell}, f, {200, 60, 140, 230});
                // Three potions per slot: f = 7 lands at 256 + 42 = 298, row 85, and f = 23 fills
                // slot 7.
                Place(p, cell, 128 * (f / 3) + 42 * (f % 3), 85);
            }
            for (int n = 0; n < 5; ++n) {  // the maxi/mini mushroom, growing
                Picture cell(44, 43);
                Pen pen{cell};
                const double s = 0.7 + 0.08 * n;
                pen.Oval(0.5, 0.4, 0.44 * s, 0.26 * s, {220, 40, 40, 255});
                pen.Disc(0.36, 0.34, 0.06, {255, 255, 255, 255});
                pen.Disc(0.62, 0.3, 0.05, {255, 255, 255, 255});
                pen.Limb(0.5, 0.5, 0.5, 0.9, 0.2 * s, {245, 235, 210, 255});
                // The mushroom follows the potions, in slots 8..10: n = 4 lands at 1280.
                Place(p, cell, 128 * (8 + n / 2) + 44 * (n % 2), 85);
            }
        }
    } else if (Is(name, "anim2.tga")) {
        p = Picture(p.width, p.height);
        PaintDebrisCells(p, kHeroExtraSheetSlot, 128);
    } else if (Is(name, "tobbin_panting.tga")) {
        p = Picture(p.width, p.height);
        // One sheet holds both facings: the right-facing poses go to slots 0, 0, 1 and the
        // left-facing ones to slots 1, 2, 2, with the half in each slot set by the frame's parity.
        PaintPantingSheet(p, kTobbin, {0, 0, 1}, true);
        PaintPantingSheet(p, kTobbin, {1, 2, 2}, false);
    } else if (Is(name, "quessa_panting.tga")) {
        p = Picture(p.width, p.height);
        PaintPantingSheet(p, kQuessa, {0, 0, 1}, false);
    } else if (Is(name, "Death_cha_tga.tga")) {
        p = Picture(p.width, p.height);
        PaintDeathCells(p);
    } else if (Is(name, "Baal_tga.tga")) {
        p = Picture(p.width, p.height);
        for (int n = 0; n < 18; ++n) {
            Picture cell(64, 100);
            // The 18 cells reuse FramePose: cells 0..5 walk (frames 1..6), cells 6..11 stand
            // (frame 0), and cells 12..17 flail (frames 12..17). The exception is cell 16, which
            // takes frame 22, a landing crouch of 0.04.
            Pose pose = n == 16 ? FramePose(22) : FramePose(n < 6 ? n + 1 : (n < 12 ? 0 : n));
            PaintCharacter(Pen{cell}, kAlternate, pose);
            Place(p, cell, 128 * (n / 2) + 64 * (n % 2), 0);
        }
    } else if (Is(name, "Heaven_snubbar_1.tga")) {
        p = Picture(p.width, p.height);
        PaintHangingCells(p, kQuessa, 6, -1);
    } else if (Is(name, "Heaven_snubbar_2.tga")) {
        p = Picture(p.width, p.height);
        // The fifth cell's figure stays above row 176, clear of the balloons.
        PaintHangingCells(p, kQuessa, 5, 4);
        PaintBalloonCells(p);
        PaintGrass(p);
    } else if (Is(name, "Mat_itm_tga.tga")) {
        PaintItemSheet(p);
    } else if (Is(name, "bonusar.tga")) {
        PaintBonusSheets(p);
    } else if (Is(name, "Easteregg_tga.tga")) {
        PaintHolidaySheet(p);
    } else if (Is(name, "Baal_combo.tga")) {
        // Column within the sheet for each of the twelve hearts.
        static const int kHeartColumn[] = {0, 50, 100, 150, 200, 0, 200, 0, 49, 99, 149, 199};
        for (int f = 0; f < 12; ++f) {
            Picture cell(50, 44);
            PaintHeart(Pen{cell}, 0.8 + 0.05 * (f % 5), {220, 30, 70, 255});
            // Hearts 0..4 go to the first sheet, 5..6 to the second and 7..11 to the third.
            // Example: f = 9 lands at 512 + 99 = 611, row 205, with size 0.8 + 0.05 * 4 = 1.0.
            const int sheet = f <= 4 ? 0 : (f <= 6 ? 1 : 2);
            Place(p, cell, 256 * sheet + kHeartColumn[f], 205);
        }
    } else if (Is(name, "Void_tga.tga")) {
        PaintSun(p);
    } else if (Is(name, "Mall_bonus_tga.tga")) {
        PaintGoods(p);
        PaintKeys(p);
    } else if (Is(name, "tobbin_extraanim.tga")) {
        for (int f = 0; f < 10; ++f) {
            Picture cell(42, 42);
            Pen pen{cell};
            pen.Oval(0.5, 0.56, 0.44, 0.38, {240, 130, 20, 255});
            pen.Limb(0.5, 0.2, 0.54, 0.06, 0.08, {90, 110, 40, 255});
            // The glow cycles through three shades with f % 3.
            const Rgba glow = Mix({255, 220, 60, 255}, {255, 160, 40, 255}, (f % 3) / 2.0);
            pen.Polygon({{0.28, 0.42}, {0.4, 0.42}, {0.34, 0.32}}, glow);
            pen.Polygon({{0.6, 0.42}, {0.72, 0.42}, {0.66, 0.32}}, glow);
            pen.Polygon({{0.26, 0.62}, {0.74, 0.62}, {0.62, 0.74}, {0.38, 0.74}}, glow);
            // Two frames per slot starting at slot 1, row 86: f = 9 lands at 128 * 5 + 64 = 704.
            Place(p, cell, 128 * (1 + f / 2) + 64 * (f % 2), 86);
        }
    } else if (Is(name, "Quessa_devils_tga.tga")) {
        // Frames here are 256 pixels, so the piece coordinates are used unscaled.
        PaintDebrisCells(p, kDevilSheetSlot, 256);
    } else if (Is(name, "pneumo1.tga")) {
        PaintSteam(p);
    } else if (Is(name, "pneumo2.tga")) {
        PaintGoats(p);
    }
}

// ---- The story figures ----

void PaintStoryFigure(Picture& cell, bool heroine, StoryPose pose, int step, bool facingRight) {
    // s is 1 on odd steps and 0 on even ones, so most poses flip between two looks.
    const double s = step % 2 ? 1.0 : 0.0;
    // Starts from the standing pose of FramePose(0) before the switch sets the chosen pose.
    Pose p{8, -8, 3, -3};
    switch (pose) {
        case StoryPose::Talking: p = {35 + 25 * s, -10 + 5 * s, 3, -3, 0.01}; break;
        case StoryPose::Pointing: p = {92 + 6 * s, -12, 6, -4, 0.03 + 0.01 * s}; break;
        case StoryPose::Startled: p = {150, 205, 14, -16, -0.04}; break;
        case StoryPose::Cheering: p = {165 + 10 * s, 195 - 10 * s, 14 * s, -14 * s, -0.02, 0.04 * (1 - s)}; break;
        case StoryPose::Downcast: p = {-4, 4, 3, -3, 0.1 + 0.02 * s, 0.01, s > 0}; break;
        case StoryPose::Kneeling: p = {-10, 10, 85, -15, 0.08, 0.12, true}; break;
        case StoryPose::Shrugging: p = {55 + 15 * s, -55 - 15 * s, 3, -3, -0.01}; break;
        case StoryPose::LookingAround: p = {150, -10, 4, -4, 0.04 * s - 0.02}; break;
        case StoryPose::Waving: p = {165 - 30 * s, -10, 3, -3}; break;
        case StoryPose::Reaching: p = {120 + 10 * s, 5 * s, 6, -6, 0.06}; break;
        // Only the front leg moves, lifting from 3 to 18 degrees on odd steps.
        case StoryPose::TappingFoot: p = {-35, 35, 3 + 15.0 * (step % 2), -3, 0.0}; break;
        // Sighing runs a four-step cycle: the lean grows by 0.02 a step, and the eyes shut on
        // steps 1 and 2.
        case StoryPose::Sighing: p = {0, 0, 3, -3, 0.03 + 0.02 * (step % 4), 0.0, step == 1 || step == 2}; break;
        case StoryPose::Sitting: p = {30 + 10 * s, -20, 90, 80, 0.02, 0.18}; break;
    }
    PaintCharacter(Pen{cell, 0.0, facingRight}, heroine ? kQuessa : kTobbin, p);
}
