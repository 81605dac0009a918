#include "tools/story_pictures.h"

#include <cmath>

#include "render/actors/dialogue_bubbles.h"
#include "tools/hero_pictures.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kSheet = 128;
constexpr int kCellWidth = 64, kCellHeight = 85;

// One figure cell of a story sheet: which cell (two to a sheet, from the
// left), who in which pose, and the way the figure faces.
struct StoryCellArt {
    int cell;
    bool heroine;
    StoryPose pose;
    int step;
    bool facingRight;
};

// The cells the scenes' figures read. Tobbin's own sheets hold each pose
// once facing left (the first half of the sheets) and once facing right;
// Quessa's face left and are turned by the drawing.
const StoryCellArt kTobbinExtra[] = {
    {0, false, StoryPose::Talking, 0, false},  {1, false, StoryPose::Talking, 1, false},
    {2, false, StoryPose::Pointing, 0, false}, {3, false, StoryPose::Pointing, 1, false},
    {4, false, StoryPose::Startled, 0, false}, {5, false, StoryPose::Cheering, 0, false},
    {6, false, StoryPose::Talking, 0, true},   {7, false, StoryPose::Talking, 1, true},
    {8, false, StoryPose::Pointing, 0, true},  {9, false, StoryPose::Pointing, 1, true},
    {10, false, StoryPose::Startled, 0, true}, {11, false, StoryPose::Cheering, 0, true},
};
const StoryCellArt kTobbinSad[] = {
    {0, false, StoryPose::Downcast, 0, false}, {1, false, StoryPose::Downcast, 1, false},
    {2, false, StoryPose::Downcast, 0, true},  {3, false, StoryPose::Downcast, 1, true},
};
const StoryCellArt kQuessaClick[] = {
    {0, true, StoryPose::Talking, 0, false},
    {1, true, StoryPose::Talking, 1, false},
    {2, true, StoryPose::Pointing, 0, false},
    {3, true, StoryPose::Pointing, 1, false},
};
const StoryCellArt kQuessaShrug[] = {
    {0, true, StoryPose::Shrugging, 0, false},
    {1, true, StoryPose::Shrugging, 1, false},
    {2, true, StoryPose::LookingAround, 0, false},
    {3, true, StoryPose::LookingAround, 1, false},
};
const StoryCellArt kQuessaUp[] = {
    {0, true, StoryPose::Waving, 0, false},   {1, true, StoryPose::Waving, 1, false},
    {2, true, StoryPose::Cheering, 0, false}, {3, true, StoryPose::Cheering, 1, false},
    {4, true, StoryPose::Reaching, 0, false}, {5, true, StoryPose::Reaching, 1, false},
};
const StoryCellArt kQuessaWait[] = {
    {0, true, StoryPose::TappingFoot, 0, false}, {1, true, StoryPose::TappingFoot, 1, false},
    {2, true, StoryPose::TappingFoot, 2, false}, {3, true, StoryPose::TappingFoot, 3, false},
    {4, true, StoryPose::Sighing, 0, false},     {5, true, StoryPose::Sighing, 1, false},
    {6, true, StoryPose::Sighing, 2, false},     {7, true, StoryPose::Sighing, 3, false},
    {8, true, StoryPose::Sitting, 0, false},     {9, true, StoryPose::Sitting, 1, false},
};

template <size_t N>
void PaintCells(Picture& sheet, const StoryCellArt (&cells)[N]) {
    for (const StoryCellArt& c : cells) {
        const int x = kSheet * (c.cell / 2) + kCellWidth * (c.cell % 2);
        if (x + kCellWidth > sheet.width) continue;
        Picture art(kCellWidth, kCellHeight);
        PaintStoryFigure(art, c.heroine, c.pose, c.step, c.facingRight);
        sheet.Paste(art, x, 0);
    }
}

// Surprise: an upright spike with a ball beneath, bright with a dark rim.
void PaintSurprise(Picture& p) {
    const Rgba rim = {70, 40, 10, 255}, fill = {255, 214, 40, 255}, shine = {255, 250, 200, 255};
    p.Line(9.5, 4, 9.5, 27, 9.0, rim);
    p.Line(9.5, 5, 9.5, 26, 6.0, fill);
    p.Line(8.0, 6, 8.0, 18, 1.5, shine);
    p.FillEllipse(9.5, 35, 5.0, 5.0, rim);
    p.FillEllipse(9.5, 35, 3.5, 3.5, fill);
}

// Annoyance, frame f of eight: a dark cloud that churns, with a spark that
// flickers under it.
void PaintAnnoyance(Picture& p, int f) {
    const Rgba dark = {60, 56, 72, 235}, light = {110, 104, 126, 235};
    for (int k = 0; k < 4; k++) {
        const double a = (f * 45.0 + k * 90.0) * kPi / 180.0;
        p.FillEllipse(16 + 8 * std::cos(a), 11 + 3 * std::sin(a), 8, 6, dark);
    }
    p.FillEllipse(16, 10, 9, 6, light);
    if (f % 2 == 0) {
        p.Line(14, 15, 18, 19, 2.0, {255, 90, 40, 255});
        p.Line(18, 19, 15, 23, 2.0, {255, 200, 60, 255});
    }
}

// The puff that pops beside it, largest in frame 0.
void PaintPuff(Picture& p, int n) {
    const double r = 6.0 - 1.5 * n;
    p.FillEllipse(8, 8, r, r, {220, 60, 50, 230});
    p.FillEllipse(7, 7, r * 0.45, r * 0.45, {255, 170, 150, 230});
}

// A shrug, frame n of three: a curled hook over a dot, rocking.
void PaintShrug(Picture& p, int n) {
    const double tilt = (n - 1) * 0.25, cx = 15, cy = 9;
    const Rgba ink = {120, 200, 255, 255}, rim = {20, 50, 90, 255};
    auto point = [&](double a, double r, double& x, double& y) {
        x = cx + r * std::cos(a + tilt);
        y = cy + r * std::sin(a + tilt);
    };
    for (int pass = 0; pass < 2; pass++) {
        const double w = pass == 0 ? 4.5 : 2.5;
        const Rgba c = pass == 0 ? rim : ink;
        double x0, y0, x1, y1;
        for (int k = 0; k < 10; k++) {
            point(kPi * (0.9 + 0.13 * k), 5.0, x0, y0);
            point(kPi * (0.9 + 0.13 * (k + 1)), 5.0, x1, y1);
            p.Line(x0, y0, x1, y1, w, c);
        }
        p.Line(x1, y1, cx + 2 * tilt, 17, w, c);
        p.FillEllipse(cx + 2 * tilt, 21.5, w * 0.6, w * 0.6, c);
    }
}

void PaintIcon(Picture& sheet, int x, int y, int w, int h, void (*paint)(Picture&, int), int frame) {
    Picture art(w, h);
    paint(art, frame);
    sheet.Paste(art, x, y);
}

bool Is(const std::string& name, const char* want) { return name == want; }

// A dialogue bubble: a white body with a dark rim and rounded corners, the
// line's words in dark ink, row under row, and a tail from the body's
// bottom towards the speaker. Painted on its own picture, so nothing
// reaches the cells beside it.
Picture PaintBubble(const BubbleCell& cell) {
    const Rgba paper = {252, 250, 240, 255}, rim = {40, 34, 30, 255}, ink = {20, 16, 14, 255};
    Picture p(cell.w, cell.h);
    const int bodyH = cell.h - kBubbleTail;
    p.FillRect(0, 1, cell.w, bodyH - 2, rim);
    p.FillRect(1, 0, cell.w - 2, bodyH, rim);
    p.FillRect(1, 1, cell.w - 2, bodyH - 2, paper);
    // The tail: a wedge from the body's bottom edge down to the cell's
    // bottom, leaning outwards on the speaker's side.
    const double base = cell.tailLeft ? 5.0 : cell.w - 12.0;
    const double tip = cell.tailLeft ? 1.0 : cell.w - 2.0;
    for (int r = 0; r < kBubbleTail; r++) {
        const double t = (r + 1.0) / kBubbleTail;
        const int x0 = static_cast<int>(base + (tip - base) * t);
        const int x1 = static_cast<int>(base + 7.0 + (tip - base - 7.0) * t);
        const int from = x0 < x1 ? x0 : x1, to = x0 < x1 ? x1 : x0;
        p.FillRect(from, bodyH - 1 + r, to - from + 1, 1, rim);
        if (to - from >= 2 && r < kBubbleTail - 1) p.FillRect(from + 1, bodyH - 1 + r, to - from - 1, 1, paper);
    }
    const int textW = cell.w - 2 * kBubblePad;
    for (int r = 0; r < cell.rows; r++) {
        const int baseline = kBubblePad + (r + 1) * kBubbleRowHeight - 2;
        DrawTextCentred(p, cell.w / 2, baseline, cell.row[r], kBubbleRowHeight, ink, kFaceSans, textW);
    }
    return p;
}

void PaintDialogueBubbles(Picture& sheet) {
    for (int key = 1; key < kBubbleLineKeys; key++)
        if (const BubbleCell* cell = DialogueBubbleCell(key))
            sheet.Paste(PaintBubble(*cell), kBubblePageSize * cell->page + cell->u, cell->v);
}

// Clears the figure rows of every sheet, where the cells are drawn.
void ClearFigureRows(Picture& sheet) { sheet.ClearRect(0, 0, sheet.width, kCellHeight, {0, 0, 0, 0}); }

}  // namespace

void PaintStoryArt(const std::string& name, Picture& sheet) {
    if (Is(name, "tobbin_extraanim.tga")) {
        ClearFigureRows(sheet);
        PaintCells(sheet, kTobbinExtra);
        Picture art(19, 42);
        PaintSurprise(art);
        sheet.Paste(art, 0, 86);
    } else if (Is(name, "tobbin_extraledsen.tga")) {
        ClearFigureRows(sheet);
        PaintCells(sheet, kTobbinSad);
    } else if (Is(name, "quessa_knapper.tga")) {
        sheet = Picture(sheet.width, sheet.height);
        PaintCells(sheet, kQuessaClick);
        for (int f = 0; f < 8; f++) PaintIcon(sheet, kSheet * (f / 4) + 32 * (f % 4), 86, 32, 25, PaintAnnoyance, f);
        for (int n = 0; n < 3; n++) PaintIcon(sheet, 16 * n, 113, 16, 15, PaintPuff, n);
    } else if (Is(name, "quessa_rycker.tga")) {
        sheet = Picture(sheet.width, sheet.height);
        PaintCells(sheet, kQuessaShrug);
        for (int n = 0; n < 3; n++) PaintIcon(sheet, 30 * n, 86, 30, 25, PaintShrug, n);
    } else if (Is(name, "Quessa_upp.tga")) {
        sheet = Picture(sheet.width, sheet.height);
        PaintCells(sheet, kQuessaUp);
    } else if (Is(name, "Quessa_rycker_axlar.tga")) {
        sheet = Picture(sheet.width, sheet.height);
        PaintCells(sheet, kQuessaWait);
    } else if (Is(name, "Dialog_tga.tga")) {
        sheet = Picture(sheet.width, sheet.height);
        PaintDialogueBubbles(sheet);
    }
}
