/*
 * Paints placeholder art for named sprite sheets by pasting small drawn cells at fixed texel
 * rectangles. MakeCells builds one table in which each cell names a picture, a page, a rectangle
 * and a painting function. PaintOverlayPieces builds that table once and treats the target as
 * square pages laid side by side. For each cell naming the picture, it paints a fresh transparent
 * picture of the cell's size and pastes it, so the cell's whole rectangle is replaced. Cells are
 * pasted in table order, so where two overlap the later one wins.
 */
#include "tools/overlay_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>


namespace {

// Each cell starts from this fully transparent colour, so any part a painter leaves untouched
// clears what lay under the cell when it is pasted.
constexpr Rgba kClear = {0, 0, 0, 0};

// One rectangle on one page of one picture: x and y are measured from the page's left edge, w and
// h give the size the painter draws into, and paint uses coordinates local to the cell.
struct Cell {
    const char* picture;
    int page;
    int x, y, w, h;
    std::function<void(Picture&)> paint;
};

// A devil seen from above, head towards the top of the cell; the wings beat
// over the eight frames.
void PaintDevil(Picture& c, int frame) {
    // Over frames 0 to 7, beat runs through one period of a sine, so the wing span swings between
    // 20 and 32 texels. Frame 2 gives beat 1, span 32 and wing tips raised to y 16; frame 6 gives
    // beat -1, span 20 and tips at y 28.
    const double cx = c.width / 2.0;
    const double beat = std::sin(frame * 3.141592 / 4.0);
    const Rgba wing = {120, 20, 30, 220}, body = {200, 40, 40, 255}, dark = {90, 10, 16, 255};
    const double span = 26.0 + 6.0 * beat;
    // side is -1 and then 1, mirroring each wing: a frame line to the tip, a trailing edge back
    // down, and four membrane strokes fanning out from the body.
    for (int side = -1; side <= 1; side += 2) {
        c.Line(cx, 34, cx + side * span, 22 - 6 * beat, 3.0, dark);
        c.Line(cx + side * span, 22 - 6 * beat, cx + side * (span - 6), 46, 2.0, dark);
        for (int k = 0; k < 4; k++)
            c.Line(cx, 34 + k * 3, cx + side * (span - 2 - 3 * k), 24 - 6 * beat + 6 * k, 2.5, wing);
    }
    c.FillEllipse(cx, 44, 10, 17, body);
    c.FillEllipse(cx, 22, 8, 8, body);
    c.Line(cx - 5, 17, cx - 9, 8, 2.0, {240, 220, 200, 255});
    c.Line(cx + 5, 17, cx + 9, 8, 2.0, {240, 220, 200, 255});
    c.FillEllipse(cx - 3, 21, 1.5, 1.5, {255, 230, 60, 255});
    c.FillEllipse(cx + 3, 21, 1.5, 1.5, {255, 230, 60, 255});
    // The tail swings sideways with the beat.
    c.Line(cx, 60, cx + 4 * beat, 72, 2.0, dark);
    c.FillEllipse(cx + 4 * beat, 74, 3, 3, dark);
}

// The arrow head, white so that the drawing's colour tints it; it points
// towards the right of the cell.
void PaintArrowHead(Picture& c) {
    for (int y = 0; y < c.height; y++)
        for (int x = 0; x < c.width; x++) {
            // half shrinks by half a texel per column. In the 19-texel cell, column 0 covers rows
            // 0 to 18 and column 18 covers only row 9, which puts the point at the middle of the
            // right edge.
            const double half = (c.width - 1 - x) * 0.5;
            if (std::fabs(y - 9.0) <= half) c.Set(x, y, {255, 255, 255, 255});
        }
}

// A small standing figure: body colour, a head and arms by the pose.
void PaintFigure(Picture& c, Rgba body, double pose, bool horns) {
    const double cx = c.width / 2.0, h = c.height;
    // dark is the body colour at half strength and is used for the limbs.
    const Rgba dark = {uint8_t(body.r / 2), uint8_t(body.g / 2), uint8_t(body.b / 2), 255};
    c.FillEllipse(cx, h * 0.6, c.width * 0.22, h * 0.28, body);
    c.FillEllipse(cx, h * 0.24, c.width * 0.14, h * 0.13, body);
    // lift raises one arm and lowers the other by up to a quarter of the height, so successive
    // poses swing the arms.
    const double lift = 0.25 * h * std::sin(pose);
    c.Line(cx - c.width * 0.2, h * 0.5, cx - c.width * 0.38, h * 0.62 - lift, 2.5, dark);
    c.Line(cx + c.width * 0.2, h * 0.5, cx + c.width * 0.38, h * 0.62 + lift, 2.5, dark);
    c.Line(cx - 4, h * 0.86, cx - 6, h - 1, 2.5, dark);
    c.Line(cx + 4, h * 0.86, cx + 6, h - 1, 2.5, dark);
    if (horns) {
        c.Line(cx - 4, h * 0.15, cx - 8, h * 0.02, 2.0, {240, 220, 200, 255});
        c.Line(cx + 4, h * 0.15, cx + 8, h * 0.02, 2.0, {240, 220, 200, 255});
    }
}

void PaintPuff(Picture& c, int k) {
    // Each later puff is bigger, higher and fainter. Puff 0 has radius 2 and alpha 200, four
    // texels above the bottom; puff 6 has radius 4.4 and alpha 80, nineteen texels above it.
    const double r = 2.0 + 0.4 * k;
    c.FillEllipse(c.width / 2.0, c.height - 4 - 2.5 * k, r, r, {200, 200, 210, uint8_t(200 - 20 * k)});
}

std::vector<Cell> MakeCells() {
    std::vector<Cell> cells;
    // Eight devil frames in three columns of 66 by 80 cells: frame f goes to column f mod 3 and
    // row f / 3, so frame 7 sits at (66, 160).
    for (int f = 0; f < 8; f++)
        cells.push_back({"Quessa_devils_tga.tga", 1, (f % 3) * 66, (f / 3) * 80, 66, 80,
                         [f](Picture& c) { PaintDevil(c, f); }});
    cells.push_back({"alps_tga.tga", 1, 138, 0, 19, 19, PaintArrowHead});
    // The closing card: the smoking figure, its puffs, the second figure's
    // breath and the embers.
    for (int n = 0; n < 8; n++) {
        // The smoker on page 0 and the horned figure on page 1 share a grid four cells across and
        // two down, with 32 by 38 cells on a 39-texel row pitch. The smoker's ember moves down one
        // texel per frame, cycling over three rows.
        cells.push_back({"QQcigarett_tga.tga", 0, 32 * (n % 4), 39 * (n / 4), 32, 38, [n](Picture& c) {
                             PaintFigure(c, {170, 60, 140, 255}, n * 0.8, false);
                             c.FillEllipse(26, 16 + (n % 3), 1.5, 1.5, {255, 140, 40, 255});
                         }});
        cells.push_back({"QQcigarett_tga.tga", 1, 32 * (n % 4), 39 * (n / 4), 32, 38,
                         [n](Picture& c) { PaintFigure(c, {150, 40, 40, 255}, n * 0.6, true); }});
    }
    for (int k = 0; k < 7; k++)
        cells.push_back({"QQcigarett_tga.tga", 0, 10 * k + 1, 80, 10, 26, [k](Picture& c) { PaintPuff(c, k); }});
    for (int s = 0; s < 4; s++)
        cells.push_back({"QQcigarett_tga.tga", 2, 16 * s, 0, 16, 16, [s](Picture& c) {
                             c.FillEllipse(8, 8, 2 + s, 2 + s, {255, uint8_t(200 - 40 * s), 60, 200});
                         }});
    // The ending's figures below the stage bottom: the waving one, the
    // player and the player's instrument.
    for (int f = 0; f < 4; f++)
        cells.push_back({"hellmontage.tga", 3, 40 * f + 33, 0, 40, 54,
                         [f](Picture& c) { PaintFigure(c, {60, 110, 220, 255}, f * 0.9, false); }});
    for (int k = 0; k < 7; k++)
        cells.push_back({"hellmontage.tga", 3, 30 * k + 33, 55, 30, 51,
                         [k](Picture& c) { PaintFigure(c, {220, 160, 60, 255}, k * 0.9, false); }});
    cells.push_back({"hellmontage.tga", 3, 194, 1, 41, 30, [](Picture& c) {
                         c.FillRect(2, 6, 37, 22, {90, 60, 40, 255});
                         c.FillEllipse(12, 17, 7, 7, {30, 30, 30, 255});
                         c.FillEllipse(29, 17, 7, 7, {30, 30, 30, 255});
                     }});
    // The heroine's finale.
    for (int f = 0; f < 4; f++)
        cells.push_back({"Baal3_tga.tga", 0, (f % 2) * 64, (f / 2) * 64, 64, 64,
                         [f](Picture& c) { PaintFigure(c, {170, 30, 30, 255}, f * 0.8, true); }});
    for (int p = 0; p < 2; p++)
        cells.push_back({"Baal_brag.tga", 0, 0, 64 * p, 128, 64, [p](Picture& c) {
                             for (int k = 0; k < 5; k++)
                                 c.FillEllipse(20 + 22 * k, 32 + (p ? 6 : -6) * ((k % 2) ? 1 : -1), 7, 7,
                                               {255, 120, 30, 200});
                         }});
    // Frames 0 to 3 fill a 2 by 2 grid on page 0, and frames 4 and 5 the top row of page 1; frame
    // 5, for example, goes to page 1 at (64, 0).
    for (int f = 0; f < 6; f++)
        cells.push_back({"Succubus_bar_tga.tga", f / 4, (f % 4 % 2) * 64, (f % 4 / 2) * 64, 64, 64,
                         [f](Picture& c) { PaintFigure(c, {210, 80, 160, 255}, f * 1.0, true); }});
    for (int f = 0; f < 4; f++)
        cells.push_back({"Succubus2_bar_tga.tga", 0, 64 * f, 0, 64, 64,
                         [f](Picture& c) { PaintFigure(c, {180, 60, 200, 255}, f * 1.2, true); }});
    // Same layout as the cells above, but eight frames fill both pages.
    for (int f = 0; f < 8; f++)
        cells.push_back({"Tentakelman_bar_tga.tga", f / 4, (f % 4 % 2) * 64, (f % 4 / 2) * 64, 64, 64,
                         [f](Picture& c) {
                             c.FillEllipse(32, 24, 14, 14, {60, 150, 90, 255});
                             for (int k = 0; k < 5; k++)
                                 c.Line(22 + 5 * k, 34, 18 + 7 * k + 4 * std::sin(f + k), 62, 3.0,
                                        {40, 120, 70, 255});
                         }});
    // The main figure: six pose columns by four animation rows, twelve
    // cells to a page, and the first figure's watching pose after them.
    for (int cell = 0; cell <= 24; cell++) {
        // c is the cell's index within its page, laid out four across and three down. Cell 13
        // lands on page 1 at (64, 0), and cell 24, the blue unhorned watcher, lands on page 2 at
        // (0, 0).
        const int c = cell % 12;
        cells.push_back({"Baal_combo.tga", cell / 12, (c % 4) * 64, (c / 4) * 64, 64, 64, [cell](Picture& p) {
                             const bool watcher = cell == 24;
                             PaintFigure(p, watcher ? Rgba{60, 110, 220, 255} : Rgba{150, 20, 24, 255},
                                         (cell % 6) * 0.7 + (cell / 6) * 0.3, !watcher);
                         }});
    }
    return cells;
}

}  // namespace

bool PaintOverlayPieces(const std::string& name, Picture& picture) {
    // Built on the first call and reused by every later call.
    static const std::vector<Cell> cells = MakeCells();
    // Pages are square and lie side by side.
    if (picture.height <= 0) return false;
    // A picture 512 wide and 256 high has two pages of 256, so a page-1 cell at x 138 is pasted at
    // 394.
    const int page = picture.height;
    const int pages = picture.width / page;
    bool painted = false;
    for (const Cell& cell : cells) {
        // Cells on a page past the picture's width are skipped.
        if (name != cell.picture || cell.page >= pages) continue;
        Picture art(cell.w, cell.h, kClear);
        // Each cell is painted afresh, so its output does not depend on what the sheet already
        // holds.
        cell.paint(art);
        picture.Paste(art, cell.page * page + cell.x, cell.y);
        painted = true;
    }
    return painted;
}
