/*
 * Draws the scrolling backdrop behind the stage and the two side walls from row tables: BackdropAt
 * cells and WallSegments, whose state bits say which sub-rows exist. Each row's tile byte picks a
 * tile set from its top three bits and a variant from its low five. The set and variant index a
 * variant table, which gives the sheet cell for each tile position. Rows are placed at their depth
 * minus the matching scroll depth and culled to the visible band. After a lost fall on difficulty
 * 1 or 2, set-0 tiles get randomly ragged corners. Both passes cache the bound slot, raise a flag
 * when deep rows come into view, and end by resetting the colour and popping the matrix.
 */
#include "render/stage/backdrop_walls.h"

#include <cmath>

#include "framework/options.h"
#include "framework/settings.h"
#include "framework/window.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/stage_bottom.h"
#include "game/world/stage_opening.h"
#include "game/world/visible_lists.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/stage/laser_beams.h"
#include "render/stage/mall.h"
#include "render/stage/stage_tiles.h"
#include "render/stage/void_tile_field.h"

namespace {

constexpr double kTexel = 1.0 / 256.0;
constexpr int kTileW = kBackdropTileWidth, kTileH = kBackdropTileHeight;
constexpr int kWallCellH = kWallTileHeight;

// Both helpers are read again inside the tile loops, so they reflect the globals at each tile.
bool OnFrontEndScreen() { return FrontEndScreen != 0; }
bool DemoOrAlps() { return DemoRunActive || AlpsMode; }
// One more pixel on the right of every tile while a scaled window blurs
// the seams.
bool WidenTiles() { return FrameworkOption(OPT_WINDOW_SCALING) != 0 && !FullScreenActive; }

// Demo and Alps runs always use set 11. Otherwise code 7 splits by difficulty: tile 0xE3 at
// difficulty 2 gives set 9.
int SetOfTile(uint8_t tile) {
    if (DemoOrAlps()) return 11;
    const int code = tile >> 5;
    return code == 7 ? 7 + (DifficultyIndex & 3) : code;
}

// A vertex at screen y (from the top), sent as whole pixels.
void Vertex(int x, double y) { qglVertex2i(x, static_cast<int>(std::floor(kCanvasHeight - y))); }

// A tile quad whose four corners may lie at their own heights: tops and
// bottoms are {left, right}; u runs from uLeft to uRight, v0 at the top.
void CornerQuad(int left, int right, const double top[2], const double bottom[2], double uLeft, double uRight,
                double v0, double v1) {
    qglBegin(GL_QUADS);
    qglTexCoord2d(uLeft, v0);
    Vertex(left, top[0]);
    qglTexCoord2d(uLeft, v1);
    Vertex(left, bottom[0]);
    qglTexCoord2d(uRight, v1);
    Vertex(right, bottom[1]);
    qglTexCoord2d(uRight, v0);
    Vertex(right, top[1]);
    qglEnd();
}

// The screen y of one corner of a tile pressed down by the sweep after a
// lost fall: its own y, or a point on a ragged line when it lies above it.
// Every corner draws its own random numbers.
double SweptCorner(double top, int spread) {
    // The threshold and the returned height each draw a fresh Rand15() % spread above
    // GameOverSweep - 50. Only corners above the threshold are pushed down; lower corners keep
    // their own y.
    if (top < GameOverSweep - 50.0 + Rand15() % spread) return GameOverSweep - 50.0 + Rand15() % spread;
    return top;
}

}  // namespace

void DrawBackdrop() {
    const bool veryHigh = VeryHighContrast();
    const bool bonusRun = StageIndex == kBonusStage && !OnFrontEndScreen() && !DemoOrAlps();
    const bool mall = StageIndex == kBonusStage && DifficultyIndex == BONUS_MALL;
    // The mall draws no backdrop at all in very high contrast.
    if (mall && veryHigh) return;
    if (OnFrontEndScreen() && BackdropStage == 7 && !DemoOrAlps()) {
        DrawVoidTileField();
        return;
    }
    // In a bonus run, the mall adds its background and still draws tiles, Void draws only its tile
    // field, and Heaven draws no backdrop.
    if (bonusRun) {
        if (DifficultyIndex == BONUS_MALL) DrawMallBackground();
        if (DifficultyIndex == BONUS_VOID) {
            DrawVoidTileField();
            return;
        }
        if (DifficultyIndex == BONUS_HEAVEN) return;
    }

    qglPushMatrix();
    // The frozen tint stays unless the front-end or high-contrast branches below set another
    // colour for a tile.
    const bool frozenTint = FrozenState && !ChaosMode;
    if (frozenTint) SetDrawColor(0.6, 0.9, 1.0, 1.0);
    const bool high = GameSettings.contrastMode == kContrastHigh;
    const bool mallRails = mall && high;
    // With mall rails the cull allows rows down to 733 instead of 605.
    const double bottomBound = mallRails ? 733.0 : 605.0;
    const bool watchLow = StageIndex == kBonusStage || ChaosMode || AlpsMode;
    const int widen = WidenTiles() ? 1 : 0;
    const bool sweepOn = GameOverSweep != 0.0 && (DifficultyIndex == 1 || DifficultyIndex == 2) && !DemoOrAlps();
    // Starting at -2 makes the first tile bind its slot.
    int boundSlot = -2;

    for (int j = 0; j < kBackdropRowCount; j++) {
        for (int k = 0; k < 4; k++) {
            const BackdropCell& row = BackdropAt(k, j);
            const int set = SetOfTile(row.tile);
            const int variant = row.tile & 31;
            for (int c = 0; c < 16; c++) {
                // Each cell holds 16 tiles: s = c / 4 is the sub-row, gated by its state bit, and
                // q counts 0..15 across the four groups. Example: c 6 with k 2 gives s 1, q 10.
                const int s = c / 4, q = 4 * k + c % 4;
                if (!(row.state & (1 << s))) continue;
                const double y = row.depth + kTileH * s - StageScroll.backdropDepth;
                if (!(y > -35.0 && y < bottomBound)) continue;
                // A visible row past index 275 in a bonus, chaos or Alps run sets the flag.
                if (watchLow && j > 275) BackdropRowsLow = 1;

                const SheetCell sprite =
                    BackdropTileCell(set, BackdropTileVariants[(set * kTileVariants + variant) * 16 + c]);
                if (sprite.slot != boundSlot) {
                    BindTextureSlot(sprite.slot);
                    boundSlot = sprite.slot;
                }
                if (OnFrontEndScreen()) {
                    if (DemoRunActive)
                        qglColor4f(1.0f, 1.0f, 1.0f, 1.0f);
                    else if (BackdropStage == 2 || BackdropStage == 6)
                        SetDrawColor(0.9, 0.9, 0.9, 1.0);
                    else if (BackdropStage == 4)
                        SetDrawColor(0.5, 0.5, 0.5, 1.0);
                    else
                        SetDrawColor(0.8, 0.8, 0.85, 1.0);
                }
                if (high) {
                    if (set == 4)
                        SetDrawColor(0.3, 0.5, 0.5, 1.0);
                    else if (mall)
                        s == 3 ? SetDrawColor(0.5, 0.5, 0.5, 1.0) : qglColor4f(1.0f, 1.0f, 1.0f, 1.0f);
                }

                // The quad is always 33 pixels wide, or 34 when widened, while the texture cut
                // stays kTileW texels.
                const int x0 = 136 + kTileW * q, x1 = 169 + kTileW * q + widen;
                const double u = sprite.u * kTexel, v = sprite.v * kTexel;
                double top[2] = {y, y}, bottom[2] = {y + kTileH, y + kTileH};  // left, right
                // Without a stage bottom every row counts. Otherwise only rows above the end row
                // count, plus the end row's sub-rows before BackdropEndSubRow.
                const bool beforeEnd =
                    StageBottom == 0 || j < BackdropEndRow || (j == BackdropEndRow && s < BackdropEndSubRow);
                if (sweepOn && set == 0 && beforeEnd) {
                    // The four corners are swept separately, and each bottom adds kTileH to its
                    // own swept value. The tile skews and its height varies.
                    top[0] = SweptCorner(y, 70);
                    bottom[0] = SweptCorner(y, 70) + kTileH;
                    bottom[1] = SweptCorner(y, 70) + kTileH;
                    top[1] = SweptCorner(y, 70);
                }
                CornerQuad(x0, x1, top, bottom, u, u + kTileW * kTexel, v, v + kTileH * kTexel);

                // This runs once per cell, after its last tile. Binding name 0 and clearing the
                // cache forces the next textured tile to rebind.
                if (mallRails && c == 15) {
                    // Dark rails between the shop fronts and, under the
                    // last group, a grey shelf across the playfield.
                    qglPopMatrix();
                    qglPushMatrix();
                    BindUntextured();
                    boundSlot = -2;
                    SetDrawColor(0.0, 0.0, 0.1, 1.0);
                    const double rowTop = row.depth - StageScroll.backdropDepth;
                    for (int rail : {136, 202}) {
                        // One-pixel rails at x 136 + 132k and 202 + 132k (268 and 334 for k 1),
                        // reaching 89 rows down from the row's top.
                        const int left = rail + 132 * k;
                        DrawUntexturedQuad(left, std::floor(kCanvasHeight - rowTop - 89),
                                           left + 1 + widen, std::floor(kCanvasHeight - rowTop));
                    }
                    // The shelf spans x 150..650 and sits 88..93 rows below the row top, drawn
                    // only under the fourth group.
                    if (k == 3) {
                        SetDrawColor(0.4, 0.4, 0.4, 1.0);
                        DrawUntexturedQuad(150, std::floor(kCanvasHeight - rowTop - 93), 650 + widen,
                                           std::floor(kCanvasHeight - rowTop - 88));
                    }
                    boundSlot = -2;
                }
            }
        }
    }
    qglColor4d(1.0, 1.0, 1.0, 1.0);
    qglPopMatrix();
}

void DrawWalls() {
    const bool veryHigh = VeryHighContrast();
    if (StageIndex == kBonusStage && DifficultyIndex == BONUS_VOID && !DemoRunActive) return;
    if (OnFrontEndScreen() && BackdropStage == 7 && InFrontEnd) return;
    if (veryHigh && StageIndex < kBonusStage && EndingSequenceFlag) return;

    qglPushMatrix();
    if (FrozenState && !ChaosMode) SetDrawColor(0.7, 0.9, 1.0, 1.0);
    // In very high contrast the walls become plain white strips, so texturing is dropped once for
    // the whole pass.
    if (veryHigh) BindUntextured();
    const bool watchLow =
        (StageIndex == kBonusStage && DifficultyIndex != BONUS_MALL) || ChaosMode || AlpsMode;
    const bool sweepOn = GameOverSweep != 0.0 && !veryHigh && (DifficultyIndex == 1 || DifficultyIndex == 2) &&
                         !DemoOrAlps();
    // In the Game bonus the right wall takes its picture from kFieldSecondSlot and is not
    // mirrored.
    const bool gameRightWall = StageIndex == kBonusStage && DifficultyIndex == BONUS_GAME && !DemoOrAlps() &&
                               !OnFrontEndScreen();
    int boundSlot = -2;

    for (int r = 0; r < kWallSegmentCount; r++) {
        const WallSegment& row = WallSegments[r];
        const int set = SetOfTile(row.tile);
        const int variant = row.tile & 31;
        // The variant the right wall uses: 31 - variant, so variant 3 becomes 28. Set 6 shifts
        // instead, so variant 27 becomes 3.
        const int mirrored = set == 6 ? (variant + 6) % 30 : 31 - variant;
        // Set-0 walls are narrow pieces starting 78 pixels in from the edge.
        const bool narrow = set == 0;
        const int width = WallTileWidth(set);
        for (int i = 0; i < 8; i++) {
            if (!(row.state & (1 << i))) continue;
            const double y = row.depth + kWallCellH * i - StageScroll.wallDepth;
            // Walls cull at -55..605, a taller band than the backdrop's -35 because wall cells
            // differ in height.
            if (!(y > -55.0 && y < 605.0)) continue;
            if (watchLow && r > 255) WallRowsLow = 1;
            // At a stage bottom, the end cell is left unswept.
            const bool swept = sweepOn && set == 0 && !(StageBottom && r == WallEndRow && i == WallEndCell);

            for (int side = 0; side < 2; side++) {
                if (veryHigh) {
                    SetDrawColor(1.0, 1.0, 1.0, 1.0);
                    // Strips are 30 pixels wide, at x 124..154 and 646..676.
                    const int left = side == 0 ? 124 : 646;
                    qglBegin(GL_QUADS);
                    Vertex(left, y);
                    Vertex(left, y + kWallCellH);
                    Vertex(left + 30, y + kWallCellH);
                    Vertex(left + 30, y);
                    qglEnd();
                    qglColor4f(1.0f, 1.0f, 1.0f, 1.0f);
                    continue;
                }
                const int tileVariant = side == 0 ? variant : mirrored;
                const SheetCell sprite =
                    WallTileCell(set, WallTileVariants[(set * kTileVariants + tileVariant) * 8 + i]);
                int slot = sprite.slot;
                if (side == 1 && gameRightWall) slot = kFieldSecondSlot;
                if (slot != boundSlot) {
                    BindTextureSlot(slot);
                    boundSlot = slot;
                }
                int x0 = narrow ? 78 : 0;
                if (OnFrontEndScreen()) {
                    SetStageTint(1);
                    // On front-end screens the left piece moves 5 pixels outward and the right
                    // piece 4.
                    x0 -= side == 0 ? 5 : 4;
                }
                const double u0 = sprite.u * kTexel;
                const double u1 = u0 + width * kTexel;
                const double v0 = sprite.v * kTexel, v1 = v0 + kWallCellH * kTexel;
                // Left piece: u0 at its left edge. Right piece: mirrored
                // about the screen (u0 at the outer edge), except the Game's
                // own right wall.
                int left = x0, right = x0 + width;
                double uLeft = u0, uRight = u1;
                if (side == 1) {
                    // The right piece sits mirrored about the canvas: with x0 78 and width W it
                    // spans 722 - W..722.
                    left = kCanvasWidth - x0 - width;
                    right = kCanvasWidth - x0;
                    // Swapping u flips the cell so its u0 edge faces outward.
                    if (!gameRightWall) std::swap(uLeft, uRight);
                }
                double top[2] = {y, y}, bottom[2] = {y + kWallCellH, y + kWallCellH};
                if (swept) {
                    // Walls sweep with a spread of 50, against 70 for the backdrop.
                    top[0] = SweptCorner(y, 50);
                    bottom[0] = SweptCorner(y, 50) + kWallCellH;
                    bottom[1] = SweptCorner(y, 50) + kWallCellH;
                    top[1] = SweptCorner(y, 50);
                }
                CornerQuad(left, right, top, bottom, uLeft, uRight, v0, v1);
            }
        }
    }
    qglColor4d(1.0, 1.0, 1.0, 1.0);
    qglPopMatrix();
}
