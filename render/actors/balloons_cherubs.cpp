/*
 * Draws heaven's balloons and cherubs with immediate-mode GL. For each active balloon, a string
 * quad is drawn rotated from the balloon towards the hand point. The balloon's cell from the sheet
 * follows, tinted by its colour index and turned by the string angle plus part of its tilt. Each
 * cherub is sized by how far it is from its entry side, takes its wing picture from its frame
 * counter, and is mirrored when it flies right. Under very high contrast, blend modes other than 0
 * add solid quads, and mode 2 draws them in place of the pictures.
 */
#include "render/actors/balloons_cherubs.h"

#include <cmath>
#include <utility>

#include "framework/settings.h"
#include "game/bonus/balloons.h"
#include "game/hazards/cherubs.h"
#include "platform/qgl.h"
#include "render/actors/balloon_cells.h"
#include "render/colour.h"
#include "render/primitives.h"

namespace {

constexpr int kBalloonSheetSlot = 171;  // "Heaven_snubbar_2.tga"
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979;

struct Rgb {
    int r, g, b;
};
constexpr Rgb kBalloonColours[7] = {{237, 28, 36}, {247, 148, 29}, {255, 244, 104}, {57, 180, 74},
                                    {0, 169, 157}, {0, 84, 166},   {146, 39, 143}};

// The balloon's picture: whole, or one of three burst pictures; false for a
// burst balloon with no picture.
bool BalloonCell(const BalloonSlot& b, BalloonCellCorner* cell) {
    // Only pop frames 1..3 have pictures. For example, a popping balloon at popFrame 4 returns
    // false and is not drawn.
    const int picture = b.popping ? b.popFrame : 0;
    if (b.popping && (picture < 1 || picture > 3)) return false;
    *cell = kBalloonCells[picture];
    return true;
}

// The balloon's quad in the current frame (y up), its cell upright: the top
// of the cell at y1, the knot at y0.
void BalloonQuad(double x0, double y0, double x1, double y1, const BalloonCellCorner& cell) {
    // The sheet is 256 texels square. Cell (176, 105) maps to u 0.6875..0.8047 and v
    // 0.4102..0.5664.
    const double u0 = cell.u / 256.0, u1 = (cell.u + kBalloonCellWidth) / 256.0;
    const double v0 = cell.v / 256.0, v1 = (cell.v + kBalloonCellHeight) / 256.0;
    qglBegin(GL_QUADS);
    qglTexCoord2d(u0, v0);
    // The cell's top texel row goes to y1, so the picture stands upright in the y-up frame.
    qglVertex2d(x0, y1);
    qglTexCoord2d(u0, v1);
    qglVertex2d(x0, y0);
    qglTexCoord2d(u1, v1);
    qglVertex2d(x1, y0);
    qglTexCoord2d(u1, v0);
    qglVertex2d(x1, y1);
    qglEnd();
}

void DrawBalloon(const BalloonHand& hand, const BalloonSlot& b) {
    const double dx = hand.x - b.x;
    double dy = hand.y - b.y;
    if (dy == 0.0) dy = 0.000000001;
    // Turning the frame by -a points its x axis from the balloon to the hand
    // (screen rows grow downwards, the frame's y upwards).
    const double a = std::atan2(dy, dx) * kDegreesPerRadian;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Game y counts down from the top, while the canvas frame counts up, hence the flip.
    const double screenY = kCanvasHeight - b.y;

    if (!b.popping) {
        qglPushMatrix();
        qglTranslated(b.x, screenY, 0.0);
        qglRotated(-a, 0.0, 0.0, 1.0);
        BindUntextured();
        if (VeryHighContrast()) {
            SetDrawColor(1.0, 1.0, 1.0, 1.0);
            // The string runs along the rotated x axis from the balloon, for its full length, to
            // the hand. It is 4 wide in very high contrast and 1 wide otherwise.
            DrawUntexturedQuad(0.0, -2.0, length, 2.0);
        } else {
            SetDrawColor(0.3, 0.3, 0.3, 0.4);
            DrawUntexturedQuad(0.0, -0.5, length, 0.5);
        }
        qglPopMatrix();
    }

    qglPushMatrix();
    qglTranslated(b.x, screenY, 0.0);
    // The balloon turns with the string plus 70% of its tilt.
    qglRotated(-(0.7 * b.tilt + a), 0.0, 0.0, 1.0);
    const int blend = GameSettings.blendMode;
    if (VeryHighContrast() && blend != 0) {
        BindUntextured();
        SetDrawColor(0.5, 0.5, 1.0, 1.0);
        DrawUntexturedQuad(-20.0, -5.0, 20.0, 35.0);
    }
    BalloonCellCorner cell{};
    if (!(VeryHighContrast() && blend == 2) && BalloonCell(b, &cell)) {
        if (VeryHighContrast() && blend == 1) {
            SetDrawColor(1.0, 1.0, 1.0, 1.0);
        } else if (VeryHighContrast()) {
            SetDrawColor(0.5, 0.5, 1.0, 1.0);
        } else {
            // A colour index outside 0..6 falls back to the first colour.
            const Rgb& c = kBalloonColours[b.colour >= 0 && b.colour < 7 ? b.colour : 0];
            SetDrawColor(c.r / 256.0, c.g / 256.0, c.b / 256.0, 0.9);
        }
        BindTextureSlot(kBalloonSheetSlot);
        BalloonQuad(-15.0, -5.0, 15.0, 35.0, cell);
    }
    qglPopMatrix();
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

}  // namespace

void DrawBalloons(const BalloonHand* hand) {
    for (const BalloonSlot& b : hand->slots)
        if (b.active) DrawBalloon(*hand, b);
}

namespace {

constexpr int kCherubSheetSlot = 170;  // "Heaven_snubbar_1.tga"
// The wing beat runs down and back up through five pictures.
constexpr int kWingCycle[8] = {0, 1, 2, 3, 4, 3, 2, 1};

}  // namespace

void DrawCherubs(uint8_t all) {
    const int blend = GameSettings.blendMode;
    for (const Cherub& c : Cherubs) {
        // A cherub with zero speed has no direction to face or scale by, so it is skipped.
        if (!c.active || c.speedX == 0.0) continue;
        const bool right = c.speedX >= 0.0;
        // Without `all` only the cherubs still short of the middle are drawn.
        if (!all && (right ? c.x >= 400.0 : c.x <= 400.0)) continue;
        // The scale shrinks as the cherub crosses. A right-moving cherub has k 2.3 at x 0, 1.3 at
        // x 350 and 0.3 at x 700, and left-moving ones mirror this; at k 2.3 the quad is about 101
        // x 105.
        const double k = (right ? 700.0 - c.x : c.x) / 350.0 + 0.3;
        const int x0 = static_cast<int>(c.x - 22.0 * k), x1 = static_cast<int>(c.x + 22.0 * k);
        const int top = static_cast<int>(c.y - 23.0 * k), bottom = static_cast<int>(c.y + 23.0 * k);
        if (VeryHighContrast() && blend != 0) {
            BindUntextured();
            SetDrawColor(1.0, 0.3, 0.3, 1.0);
            DrawUntexturedQuad(x0, kCanvasHeight - bottom, x1, kCanvasHeight - top);
        }
        if (VeryHighContrast() && blend == 2) continue;
        if (VeryHighContrast())
            SetDrawColor(1.0, 0.3, 0.3, 1.0);
        else
            SetDrawColor(1.0, 1.0, 1.0, 1.0);
        // The low three bits of the frame step through the 8-entry cycle.
        const int cell = kWingCycle[c.frame & 7];
        // Wing pictures are 45 texels wide in a row, so picture 3 spans u 135/256..180/256.
        double u0 = 45.0 * cell / 256.0, u1 = (45.0 * cell + 45.0) / 256.0;
        // Swapping u0 and u1 mirrors the picture for a cherub flying right.
        if (right) std::swap(u0, u1);
        // The cherub row runs from texel 212 to the bottom of the sheet.
        const double v0 = 212.0 / 256.0, v1 = 1.0;
        BindTextureSlot(kCherubSheetSlot);
        qglBegin(GL_QUADS);
        qglTexCoord2d(u0, v0);
        qglVertex2i(x0, kCanvasHeight - top);
        qglTexCoord2d(u0, v1);
        qglVertex2i(x0, kCanvasHeight - bottom);
        qglTexCoord2d(u1, v1);
        qglVertex2i(x1, kCanvasHeight - bottom);
        qglTexCoord2d(u1, v0);
        qglVertex2i(x1, kCanvasHeight - top);
        qglEnd();
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}
