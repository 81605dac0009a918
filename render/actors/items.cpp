/*
 * Draws one collectable item at its place below the camera depth. DrawItem moves the matrix to the
 * item's point, flipping y for OpenGL. In very high contrast it may lay an untextured 44 x 44
 * block in a colour set per kind, and in high contrast it tints the sprite on blink phases.
 * DrawSprite then picks the sheet, cell, mirroring and rotation from the kind and frame. Texel
 * cells are divided by a sheet size of 256 or 128 to give texture coordinates, and frame tables
 * are read through At, which clamps the index. DrawItemExtras draws a faint 0.3-alpha copy beside
 * the item, and each call pushes and pops the matrix, so rotations do not carry over.
 */
#include "render/actors/items.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "game/items/holiday_theme.h"
#include "game/items/items.h"
#include "game/run/game_step.h"
#include "platform/qgl.h"
#include "render/actors/balloon_cells.h"
#include "render/actors/field_cells.h"
#include "render/actors/character_sheets.h"
#include "render/actors/item_cells.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/sprite_quad.h"

namespace {

// Converts degrees to radians, with pi to six decimals.
constexpr double kDegrees = 3.141592 / 180.0;

// Frame sequences: the frame field indexes them.
constexpr int kA4[] = {0, 1, 2, 1};
// kA4 and kB8 swing out and back; kC15 plays sprites 0 to 3 and back, then rests on sprite 0 for
// eight frames; kD8 rocks between sprites 2 and 4.
constexpr int kB8[] = {0, 1, 2, 3, 4, 3, 2, 1};
constexpr int kC15[] = {0, 1, 2, 3, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int kD8[] = {2, 3, 4, 3, 2, 3, 4, 3};
constexpr int kE10[] = {0, 1, 2, 3, 4, 4, 4, 2, 0, 0};
constexpr int kF12[] = {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1};
// Goods and grass frames pick a column 50 wide from here, and column 0 is drawn over them as the
// second layer.
constexpr int kG8[] = {50, 100, 150, 200, 200, 150, 100, 50};  // texel columns
// The key's ten frames: for each, a column, a row, a cell height (34 or 22) and a drop that lowers
// the 22-tall cells by 5.
constexpr int kKeyColumn[] = {0, 40, 40, 80, 80, 120, 160, 160, 200, 200};
constexpr int kKeyRow[] = {200, 200, 234, 234, 200, 200, 200, 234, 234, 200};
constexpr int kKeyHeight[] = {34, 34, 22, 22, 34, 34, 34, 22, 22, 34};
constexpr int kKeyDrop[] = {0, 0, 5, 5, 0, 0, 0, 5, 5, 0};
// Heart columns, spread over the three holiday sheets that DrawSprite picks by frame.
constexpr int kHeartColumn[] = {0, 50, 100, 150, 200, 0, 200, 0, 49, 99, 149, 199};
// Byte colours, divided by 256 when used, so 255 gives 0.996.
constexpr int kBalloonColours[][3] = {{237, 28, 36}, {247, 148, 29}, {255, 244, 104}, {57, 180, 74},
                                      {0, 169, 157}, {0, 84, 166},  {146, 39, 143}};
constexpr int kGoodsTints[][3] = {{216, 238, 246}, {250, 190, 210}, {243, 221, 245}, {244, 240, 204},
                                  {218, 246, 216}, {246, 224, 225}, {194, 234, 227}, {255, 255, 255}};

struct Rgb {
    double r, g, b;
};
constexpr Rgb kGreen = {0.3, 1.0, 0.3};
constexpr Rgb kYellow = {1.0, 1.0, 0.3};
constexpr Rgb kWhite = {1.0, 1.0, 1.0};
constexpr Rgb kMagenta = {1.0, 0.3, 1.0};
constexpr Rgb kRed = {1.0, 0.3, 0.3};
constexpr Rgb kOrange = {1.0, 0.75, 0.0};
constexpr Rgb kBlue = {0.4, 0.4, 1.0};
constexpr Rgb kDeepBlue = {0.3, 0.3, 1.0};
constexpr Rgb kCyan = {0.3, 1.0, 1.0};
// Very high contrast colours of the ten fruit kinds, indexed by frameCount.
constexpr Rgb kFruitColours[10] = {{0.3, 1.0, 0.3}, {0.3, 0.3, 1.0}, {1.0, 1.0, 0.3}, {1.0, 0.3, 1.0},
                                   {0.3, 1.0, 1.0}, {1.0, 0.7, 0.0}, {1.0, 0.0, 0.7}, {0.0, 1.0, 0.7},
                                   {0.7, 0.0, 1.0}, {0.7, 1.0, 0.0}};

// Clamps the index into the table: frame 9 on kA4 reads index 3, and a negative frame reads index
// 0.
template <size_t N>
int At(const int (&table)[N], int index) {
    return table[std::clamp(index, 0, static_cast<int>(N) - 1)];
}

void SetColour(Rgb c, double alpha = 1.0) { SetDrawColor(c.r, c.g, c.b, alpha); }
void SetWhite() { SetDrawColor(1.0, 1.0, 1.0, 1.0); }

// A sprite quad around the translated point: the cell (u, v) w x h of a
// sheet of `size` texels, on the quad from `left` to `right` and from
// `below` under the point to `above` over it.
struct SpriteCell {
    int slot;
    double u, v, w, h;
    double size;  // 256 or 128
};

// below is negated because the quad lies around the translated point with y up: below 20 and above
// 20 give a 40-tall quad centred on it. Mirroring swaps the u ends.
void DrawCell(const SpriteCell& c, double left, double right, double below, double above, bool mirrored) {
    double u0 = c.u / c.size, u1 = (c.u + c.w) / c.size;
    if (mirrored) std::swap(u0, u1);
    BindTextureSlot(c.slot);
    SpriteQuadD(left, -below, right, above, u0, c.v / c.size, u1, (c.v + c.h) / c.size);
}

// The block colour of very high contrast; false when the block hides while
// the run blinks. A fruit past the ten kinds keeps the colour it has.
bool SetBlockColour(const ItemRecord& item) {
    // With BlinkPhase set, most kinds hide their block, while eggs, hearts, bulbs, maxi-mini and
    // pumpkins stay shown in a second colour.
    const bool blink = BlinkPhase != 0;
    switch (item.kind) {
        case ITEM_FOOD:
        case ITEM_DRINK: SetColour(kGreen); return !blink;
        case ITEM_GOOD_EGG: SetColour(blink ? kYellow : kGreen); return true;
        case ITEM_HEART: SetColour(blink ? kWhite : kGreen); return true;
        case ITEM_GOODS:
            // Goods with frameCount 10 are drawn as grass and get green like food.
            SetColour(item.frameCount == 10 ? kGreen : kMagenta);
            return !blink;
        case ITEM_FREEZE:
        case ITEM_BALLOON: SetColour(kMagenta); return !blink;
        case ITEM_BUBBLE:
        case ITEM_NONE: SetColour(kWhite); return !blink;
        case ITEM_SPEED_UP:
        case ITEM_SUN: SetColour(kYellow); return !blink;
        case ITEM_DEATH: SetColour(kRed); return !blink;
        case ITEM_BAD_EGG: SetColour(blink ? kYellow : kOrange); return true;
        case ITEM_TOXINS: SetColour(kOrange); return !blink;
        case ITEM_SLOW_DOWN:
        case ITEM_BALL:
        case ITEM_KEY: SetColour(kBlue); return !blink;
        case ITEM_BULB: SetColour(blink ? kGreen : kDeepBlue); return true;
        case ITEM_MAXI_MINI: SetColour(blink ? kYellow : kMagenta); return true;
        case ITEM_PUMPKIN: SetColour(blink ? kCyan : kOrange); return true;
        case ITEM_FRUIT:
            if (item.frameCount < 0 || item.frameCount > 9) return true;
            SetColour(kFruitColours[item.frameCount]);
            return !blink;
        default: return true;
    }
}

// High contrast blink tints: reddish for death, bad eggs and toxins, yellowish for freeze,
// speed-up, slow-down, ball, sun, maxi-mini and pumpkin, and green for the rest.
void SetHighContrastTint(int kind) {
    switch (kind) {
        case ITEM_DEATH:
        case ITEM_BAD_EGG:
        case ITEM_TOXINS: SetDrawColor(1.0, 0.4, 0.4, 1.0); return;
        case ITEM_FREEZE:
        case ITEM_SPEED_UP:
        case ITEM_SLOW_DOWN:
        case ITEM_BALL:
        case ITEM_SUN:
        case ITEM_MAXI_MINI:
        case ITEM_PUMPKIN: SetDrawColor(0.8, 0.8, 0.2, 1.0); return;
        default: SetDrawColor(0.4, 1.0, 0.4, 1.0); return;
    }
}

// Holiday sprites replace the usual ones only while the theme matches and no demo run is active.
bool HolidayArt(int theme) { return HolidayTheme == theme && !DemoRunActive; }

// The goods picture: the package in the colour in force (white, or the
// contrast tint), then its wrapping tinted over it.
void DrawGoods(const ItemRecord& item, double left, double right, double below, double above, double alpha,
               bool mirrored) {
    // frameCount picks one of five 50-texel rows and the frame picks a column from kG8; both
    // layers share the row.
    const int row = 50 * std::clamp(item.frameCount, 0, 4);
    DrawCell({kMallItemSheetSlot, double(At(kG8, item.frame)), double(row), 50, 50, 256}, left, right, below, above,
             mirrored);
    // drift picks one of eight tints, drawn at the caller's alpha: 1 in the item and 0.3 in the
    // extras.
    const int* tint = kGoodsTints[std::clamp(static_cast<int>(item.drift), 0, 7)];
    SetDrawColor(tint[0] / 256.0, tint[1] / 256.0, tint[2] / 256.0, alpha);
    DrawCell({kMallItemSheetSlot, 0, double(row), 50, 50, 256}, left, right, below, above, mirrored);
}

void DrawGrass(const ItemRecord& item, double left, double right, double below, double above) {
    // The grass is always mirrored: first the animated column, then column 0, both 50 x 55 from
    // row 201, both in the colour in force.
    DrawCell({kHeavenHangSlotB, double(At(kG8, item.frame)), 201, 50, 55, 256}, left, right, below, above, true);
    DrawCell({kHeavenHangSlotB, 0, 201, 50, 55, 256}, left, right, below, above, true);
}

void Rotate(double degrees) { qglRotated(degrees, 0.0, 0.0, 1.0); }

// A bonus-sheet sprite 44 x 44 around the point.
void DrawBonus(int sheet, int u, int v, bool mirrored) {
    DrawCell({kBonusItemSheetSlot + sheet, double(u), double(v), 44, 44, 256}, -22, 22, 22, 22, mirrored);
}

// The sprites of frames 4 and up of the four-step sheets are their mirror
// images, one pixel to the right.
void DrawFourStep(int sheet, int u, int v, int frame) {
    // Frames 4 and up shift the matrix by 1, and DrawItem's pop undoes the shift.
    const bool later = frame > 3;
    if (later) qglTranslated(1.0, 0.0, 0.0);
    DrawBonus(sheet, u, v, later);
}

void DrawSun(const ItemRecord& item) {
    // Alpha pulses between 0.5 and 1 at half the angle: angle 180 gives sin 90° and full alpha,
    // while angle 0 or 360 gives 0.5.
    const double alpha = 0.5 + std::fabs(0.5 * std::sin(item.angle / 2.0 * kDegrees));
    SetDrawColor(1.0, 1.0, 1.0, alpha);
    // Draws three layers: the halo at that alpha, the rays turned by the angle inside their own
    // push and pop, then the opaque white core.
    DrawCell({kVoidSheetSlot, 201, 196, 53, 60, 256}, -26, 27, 30, 30, true);
    qglPushMatrix();
    Rotate(item.angle);
    DrawCell({kVoidSheetSlot, 200, 147, 56, 50, 256}, -27, 29, 20, 30, true);
    qglPopMatrix();
    SetWhite();
    DrawCell({kVoidSheetSlot, 211, 109, 34, 34, 256}, -17, 17, 17, 17, true);
}

// In very high contrast the balloon is white over a blend-mode-1 block and magenta otherwise. In
// high contrast a blink phase makes it green; otherwise frame 0 to 6 picks its colour at alpha
// 0.9.
void SetBalloonColour(const ItemRecord& item, bool blockDrawn) {
    const int contrast = GameSettings.contrastMode;
    if (contrast == kContrastVeryHigh) {
        if (GameSettings.blendMode == 1 && blockDrawn)
            SetWhite();
        else
            SetColour(kMagenta);
        return;
    }
    if (contrast == kContrastHigh && BlinkPhase) {
        SetDrawColor(0.4, 1.0, 0.4, 1.0);
        return;
    }
    const int* c = kBalloonColours[std::clamp(item.frame, 0, 6)];
    SetDrawColor(c[0] / 256.0, c[1] / 256.0, c[2] / 256.0, 0.9);
}

void DrawSprite(const ItemRecord& item, bool blockDrawn) {
    const int f = item.frame;
    // Difficulties 1 and 2 take the first food and drink art; the other difficulties take the
    // second.
    const bool tobbin = DifficultyIndex == 1 || DifficultyIndex == 2;
    switch (item.kind) {
        case ITEM_FOOD:
            if (tobbin) {
                const SheetCell cell = FoodCell(f);
                DrawCell({cell.slot, double(cell.u), double(cell.v), 40, 40, 256}, -20, 20, 20, 20, true);
            } else {
                // This food art is a column of 33 x 40 cells at u 223, one row per frame, with the
                // frame unclamped.
                DrawCell({kBonusItemSheetSlot + 1, 223, 40.0 * f, 33, 40, 256}, -16, 17, 20, 20, true);
            }
            return;
        case ITEM_DRINK:
            if (tobbin) {
                // kF12 plays drink sprites 0 to 6 and back. They lie three to a row of 44 from
                // (104, 80), so sprite 4 is at u 148, v 124.
                const int n = At(kF12, f);
                DrawCell({kItemSheetSlot, 104.0 + 44 * (n % 3), 80.0 + 44 * (n / 3), 44, 44, 256}, -22, 22, 22, 22,
                         false);
            } else {
                // Three 42-wide cells per 128 sheet, with the sheet given by frame / 3 clamped:
                // frame 7 reads sheet 2 at u 42.
                DrawCell({kHeroineSheetSlot + std::clamp(f / 3, 0, kCharacterSheetSlots - 1), 42.0 * (f % 3), 85, 42,
                          43, 128},
                         -21, 21, 22, 21, true);
            }
            return;
        case ITEM_GOOD_EGG:
        case ITEM_BAD_EGG: {
            const bool good = item.kind == ITEM_GOOD_EGG;
            // Gifts lie five to a row in 50-texel cells, the good ones from row 100. Holiday eggs
            // rock ±20° with the angle, and plain eggs turn with it on bonus sheet 1, in row 88
            // when good and 44 when bad.
            if (HolidayArt(HOLIDAY_GIFTS)) {
                DrawCell({kHolidaySheetSlot, 50.0 * (f % 5), (good ? 100.0 : 0.0) + 50 * (f / 5), 50, 50, 256}, -25,
                         25, 25, 25, false);
            } else if (HolidayArt(HOLIDAY_EGGS)) {
                Rotate(20.0 * std::sin(item.angle * kDegrees));
                DrawCell({kHolidaySheetSlot, (good ? 90.0 : 0.0) + 30 * f, 201, 30, 40, 256}, -15, 15, 20, 20, false);
            } else {
                Rotate(item.angle);
                DrawBonus(1, 44 * At(kB8, f), good ? 88 : 44, false);
            }
            return;
        }
        case ITEM_HEART:
            if (HolidayArt(HOLIDAY_HEARTS)) {
                // Frames up to 4 use sheet 0, frames 5 and 6 sheet 1, and later frames sheet 2.
                const int sheet = f <= 4 ? 0 : (f <= 6 ? 1 : 2);
                DrawCell({kComboSheetSlot + sheet, double(At(kHeartColumn, f)), 205, 50, 44, 256}, -25, 25, 22, 22,
                         false);
            } else {
                DrawFourStep(0, 44 * At(kC15, f), 88, f);
            }
            return;
        case ITEM_FREEZE:
            Rotate(item.angle);
            // While FrozenState is set, the item reads row 176 of bonus sheet 1 instead of row 0
            // of sheet 0.
            if (FrozenState)
                DrawFourStep(1, 44 * At(kC15, f), 176, f);
            else
                DrawFourStep(0, 44 * At(kC15, f), 0, f);
            return;
        case ITEM_BUBBLE: DrawBonus(1, 44 * At(kD8, f), 132, false); return;
        case ITEM_SPEED_UP: DrawBonus(0, 44 * At(kA4, f), 132, false); return;
        case ITEM_DEATH: DrawBonus(1, 44 * At(kB8, f), 0, false); return;
        case ITEM_TOXINS: DrawFourStep(0, 44 * At(kC15, f), 44, f); return;
        case ITEM_SLOW_DOWN: DrawBonus(0, 44 * At(kA4, f), 176, false); return;
        case ITEM_BALL:
            // A ball with value set stands at 90° whatever its angle. Its cell comes from the
            // field sheet's seven-frame item layout, with f unclamped.
            Rotate(item.value != 0 ? 90.0 : item.angle);
            DrawCell({kFieldFiguresSlot, double(field_cells::BallItemCellU(f)), double(field_cells::BallItemCellV(f)),
                      field_cells::kBallItemW, field_cells::kBallItemH, 256},
                     -12, 12, 16, 16, true);
            return;
        case ITEM_SUN: DrawSun(item); return;
        case ITEM_BULB: DrawBonus(0, 176, 44 * At(kC15, f), false); return;
        case ITEM_BALLOON: {
            // The colour is set before the frameCount check, so a balloon outside cells 0 to 3
            // draws nothing and DrawItem's SetWhite resets the colour.
            SetBalloonColour(item, blockDrawn);
            if (item.frameCount < 0 || item.frameCount > 3) return;
            const BalloonCellCorner& cell = kBalloonCells[item.frameCount];
            // This is the same sway as DrawItem's block. The quad both turns and shifts by it, so
            // sway 10 spans -5 to 25 before turning.
            const double sway = 20.0 * std::sin(item.frameTimer);
            Rotate(sway);
            DrawCell({kHeavenHangSlotB, double(cell.u), double(cell.v), kBalloonCellWidth, kBalloonCellHeight, 256},
                     std::trunc(sway - 15.0), std::trunc(sway + 15.0), 20, 20, false);
            return;
        }
        case ITEM_KEY: {
            // top is how far the cell reaches above the point, and h - top how far below. Frame 0
            // spans 17 each way; frame 2 (height 22, drop 5) spans 12 above and 10 below. The key
            // is mirrored at angle 0.
            const int h = At(kKeyHeight, f);
            const double top = 17.0 - At(kKeyDrop, f);
            DrawCell({kMallItemSheetSlot, double(At(kKeyColumn, f)), double(At(kKeyRow, f)), 40, double(h), 256}, -20,
                     20, h - top, top, item.angle == 0.0);
            return;
        }
        case ITEM_GOODS:
            // frameCount 10 draws grass in place of goods; goods face by their angle and are
            // mirrored at 0.
            if (item.frameCount == 10)
                DrawGrass(item, -25, 25, 28, 27);
            else
                DrawGoods(item, -25, 25, 25, 25, 1.0, item.angle == 0.0);
            return;
        case ITEM_MAXI_MINI: {
            // kE10 maps the frame to sprite n from 0 to 4, two to a 128 sheet from slot + 8: n 3
            // reads slot + 9 at u 44.
            const int n = At(kE10, f);
            DrawCell({kHeroineSheetSlot + 8 + n / 2, 44.0 * (n % 2), 85, 44, 43, 128}, -22, 22, 22, 21, true);
            return;
        }
        case ITEM_PUMPKIN:
            // Two 42 x 42 cells per sheet at u 0 and 64, on sheet f / 2 clamped to 0 to 4.
            DrawCell({kHeroExtraAnimSlot + 1 + std::clamp(f / 2, 0, 4), 64.0 * (f % 2), 86, 42, 42, 128}, -21, 21, 21,
                     21, false);
            return;
        case ITEM_FRUIT: {
            // Fruit kinds 0 to 9 lie four to a sheet from slot + 8: kind 9 reads slot + 10 at u
            // 32.
            const int sub = std::clamp(item.frameCount, 0, 9);
            DrawCell({kHeroRightSheetSlot + 8 + sub / 4, 32.0 * (sub % 4), 96, 32, 32, 128}, -16, 16, 16, 16, true);
            return;
        }
        default: return;
    }
}

}  // namespace

void DrawItem(const ItemRecord& item, double cameraDepth) {
    // Kinds outside ITEM_FOOD to ITEM_FRUIT draw nothing and leave the matrix and colour
    // untouched.
    if (item.kind < ITEM_FOOD || item.kind > ITEM_FRUIT) return;
    const int contrast = GameSettings.contrastMode;
    const int blend = GameSettings.blendMode;
    double px = std::trunc(item.x);
    double py = std::trunc(item.depth - cameraDepth);
    if (item.kind == ITEM_BUBBLE) {
        // A bubble wobbles up to 2 across with cos(drift / 2 degrees) and up to 4 up and down with
        // sin(drift degrees); its y is left untruncated.
        px = std::trunc(item.x + 2.0 * std::cos(item.drift / 2.0 * kDegrees));
        py = (item.depth - cameraDepth) - 4.0 * std::sin(item.drift * kDegrees);
    }
    qglPushMatrix();
    // Depth below the camera is canvas y counted down; kCanvasHeight - py turns it into OpenGL y,
    // counted up.
    qglTranslated(px, kCanvasHeight - py, 0.0);

    bool blockDrawn = false;
    // SetBlockColour runs even in blend mode 0, where no block is drawn. Its colour stays in force
    // and tints the sprite, except where DrawSprite sets its own.
    if (contrast == kContrastVeryHigh) {
        const bool show = SetBlockColour(item);
        if (blend != 0 && show) {
            BindUntextured();
            // A balloon's 40-wide block follows its sway sideways and turns with it only in blend
            // mode 1; blend mode 2 keeps it upright.
            if (item.kind == ITEM_BALLOON) {
                const double sway = 20.0 * std::sin(item.frameTimer);
                qglPushMatrix();
                if (blend == 1) qglRotated(sway, 0.0, 0.0, 1.0);
                SpriteQuadD(std::trunc(sway - 19.0), -22, std::trunc(sway + 21.0), 22, 0, 0, 0, 0);
                qglPopMatrix();
            } else {
                SpriteQuadD(-22, -22, 22, 22, 0, 0, 0, 0);
            }
            SetWhite();
            blockDrawn = true;
        }
    }
    if (contrast == kContrastHigh && BlinkPhase) SetHighContrastTint(item.kind);
    // Very high contrast in blend mode 2 shows only the block.
    if (!(contrast == kContrastVeryHigh && blend == 2)) DrawSprite(item, blockDrawn);
    SetWhite();
    qglPopMatrix();
}

void DrawItemExtras(const ItemRecord& item, double cameraDepth) {
    // The copy sits 1/20 of the way towards x 400 and 4 higher: an item at x 200 is copied at 210,
    // and one at 600 at 590.
    const double x = std::trunc(item.x + (400.0 - item.x) / 20.0);
    const double y = std::trunc(item.depth - cameraDepth) - 4.0;
    qglPushMatrix();
    qglTranslated(x, kCanvasHeight - y, 0.0);
    const bool facing = item.angle == 0.0;
    if (item.kind == ITEM_GOODS && item.frameCount == 10) {
        SetDrawColor(1.0, 1.0, 1.0, 0.3);
        DrawGrass(item, -22, 23, 25, 24);
    } else if (item.kind == ITEM_KEY) {
        const int f = item.frame;
        const int h = At(kKeyHeight, f);
        // top comes out 15 for drop 0 and 10 for drop 5, so a 34-tall frame spans 15 above and 19
        // below, and a 22-tall frame 10 above and 12 below.
        const double top = -std::trunc(At(kKeyDrop, f) - 15.3);  // above the point
        SetDrawColor(1.0, 1.0, 1.0, 0.3);
        DrawCell({kMallItemSheetSlot, double(At(kKeyColumn, f)), double(At(kKeyRow, f)), 40, double(h), 256}, -18, 18,
                 h - top, top, facing);
    } else {
        SetDrawColor(1.0, 1.0, 1.0, 0.3);
        // Any other kind, goods included, gets the goods picture with its tint at alpha 0.3.
        DrawGoods(item, -22, 23, 22, 22, 0.3, facing);
    }
    SetWhite();
    qglPopMatrix();
}
