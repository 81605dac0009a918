/*
 * Draws the player's figure each frame in whichever form the stage calls for. DrawHero picks the
 * case: the Heaven stage gets the balloon-hanging figure, a game over hides the figure outside a
 * few stages, and the Game stage gets only the field shirt. Otherwise it draws the bubble, then
 * the chaos alternate form or the regular character from the frame table, then the low-health
 * overlay. In very high contrast each form may lay an untextured block down first, and in blend
 * mode 2 it stops there. In the Mall, a porter from PorterToClip clips the figure, and
 * StepThroughPorter runs after the drawing. Canvas y is counted down, and Row turns it into OpenGL
 * rows.
 */
#include "render/actors/hero.h"

#include <algorithm>
#include <cmath>

#include "framework/positional_sound.h"
#include "framework/settings.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_step.h"
#include "game/run/stage_progress.h"
#include "game/scenes/scenes.h"
#include "game/world/platform_record.h"
#include "platform/qgl.h"
#include "render/actors/character_sheets.h"
#include "render/actors/field_players.h"
#include "render/actors/porter_clip.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/sprite_quad.h"

namespace {

// Sound number passed to PlayPositionalSound when a porter is entered or approached.
constexpr int kPorterSound = 66;
constexpr int kFrozenSurface = 6;  // landing-sound class of frozen ground

bool Mixed() { return GameSettings.blendMode == 1; }
bool Blocky() { return GameSettings.blendMode == 2; }
// In very high contrast, blend mode 1 lays a block under the sprite and blend mode 2 draws the
// block without it.
bool BlockFirst() { return VeryHighContrast() && (Mixed() || Blocky()); }
// Difficulties 0 and 3 draw the heroine's sheets and follow her rules; difficulties 1 and 2 draw
// the hero.
bool Heroine() { return DifficultyIndex == 0 || DifficultyIndex == 3; }
bool FacingRight() { return HeroFacing > 0; }

void SetStageLightColour() { SetDrawColor(StageLight[0], StageLight[1], StageLight[2], 1.0); }
void SetWhite() { SetDrawColor(1.0, 1.0, 1.0, 1.0); }

// The warning blink of the hurt frames' blocks: red, or transparent black.
void SetBlinkColour(double rate) {
    // The colour flips each time BlinkTimer * rate passes a whole number. With rate 0.5, timer 0
    // to 1.99 gives transparent black and 2 to 3.99 gives red, so the block changes every 2 timer
    // units; rate 0.25 changes every 4.
    if (static_cast<int64_t>(BlinkTimer * rate) & 1)
        SetDrawColor(1.0, 0.3, 0.3, 1.0);
    else
        SetDrawColor(0.0, 0.0, 0.0, 0.0);
}

// The first 1000 units of the items tutorial keep the hero fresh.
bool TutorialOpening() { return DemoRunActive && TutorialRunState.scriptIndex == 1 && TutorialRunState.clock <= 1000.0; }

// Health under 11 outside the ending makes the figure pant; the heroine pants even in the tutorial
// opening, the hero does not.
bool Tired() {
    if (HeroState.health >= 11.0 || EndingSequenceFlag) return false;
    return Heroine() || !TutorialOpening();
}

// The drawn y: the screen y with its offset, 3 higher for a small chaos hero.
double DrawnY() {
    double y = HeroState.y + HeroState.offsetY;
    if (ChaosMode && HeroScale < 0.7) y -= 3.0;
    return y;
}

// The OpenGL row of a canvas line.
int Row(double canvasY) { return static_cast<int>(std::floor(kCanvasHeight - canvasY)); }

// A quad whose bottom edge sits on `bottomRow` and reaches up by height,
// from left for width; u from u0 to u1 and v from v0 to v1 in 1/256.
void CellQuad(double left, double width, int bottomRow, double height, double u0, double v0, double u1, double v1) {
    // Each corner is cut toward zero to whole pixels, so a scaled width such as 64 * 0.9 = 57.6
    // loses its fraction.
    SpriteQuad(static_cast<int>(left), bottomRow, static_cast<int>(left + width),
               static_cast<int>(bottomRow + height), u0 / 256.0, v0 / 256.0, u1 / 256.0, v1 / 256.0);
}

void BlockQuad(double left, double width, int bottomRow, double height) {
    BindUntextured();
    SpriteQuad(static_cast<int>(left), bottomRow, static_cast<int>(left + width),
               static_cast<int>(bottomRow + height), 0.0, 0.0, 0.0, 0.0);
}

// A character cell picked from the frame table.
struct Cell {
    int slot;           // -1: nothing to draw
    double u0, v0, u1, v1;
    double left, width, height;
    int bottomRow;
};

// Every cell starts with slot -1 and its bottom row 91 below the drawn y. The hurt frames take 70
// x 70 cells of the two death sheets; the others take a 128 x 170 half of a character sheet, drawn
// 64 x 85 at scale 1.
Cell RegularCell(uint32_t frame, double x, double y, double s) {
    Cell c{-1, 0, 0, 0, 0, 0, 0, 0, Row(y + 91.0)};
    const bool right = FacingRight();
    if (frame >= kFirstHurtFrame) {
        const bool second = frame >= kSecondHurtSheetFrame;
        c.slot = kDeathSheetSlot + (second ? 1 : 0);
        // The first death sheet's cells start at u 46 and the second's at 0: kFirstHurtFrame + 1
        // gives u 116 to 186, and kSecondHurtSheetFrame + 2 gives u 140 to 210.
        c.u0 = second ? 70.0 * (frame - kSecondHurtSheetFrame) : 46.0 + 70.0 * (frame - kFirstHurtFrame);
        c.u1 = c.u0 + 70.0;
        // The heroine's death cells sit in row 0 and are mirrored by swapping u when she faces
        // right; the hero has one row per facing, 70 for left and 140 for right.
        if (Heroine()) {
            c.v0 = 0.0;
            c.left = right ? x + 17.0 * s : x - 40.0 * s;
            if (right) std::swap(c.u0, c.u1);
        } else {
            c.v0 = right ? 140.0 : 70.0;
            c.left = right ? x + 12.0 * s : x - 35.0 * s;
        }
        c.v1 = c.v0 + 70.0;
        c.width = c.height = 70.0 * s;
        return c;
    }
    // A frame past the sheets keeps slot -1, so DrawRegularCharacter skips the sprite but still
    // draws any block.
    if (frame >= 2 * kCharacterSheetSlots) return c;  // past the sheets' frames
    // Each sheet slot holds two frames side by side: frame 7 reads slot base + 3, u 128 to 256.
    const int half = static_cast<int>(frame % 2);
    c.u0 = 128.0 * half;
    c.u1 = c.u0 + 128.0;
    c.v0 = 0.0;
    c.v1 = 170.0;
    c.left = x - 9.0 * s;
    c.width = 64.0 * s;
    c.height = 85.0 * s;
    // Frames 18 to 20 can be swapped for panting cells; k is 0, 1 or 2 for them.
    const bool tiredFrame = frame >= 18 && frame <= 20;
    const int k = static_cast<int>(frame) - 18;
    if (Heroine()) {
        // The heroine pants from two slots: frames 18 and 19 read the first, frame 20 the second.
        c.slot = tiredFrame && Tired() ? kHeroinePantingSlot + (k == 2 ? 1 : 0)
                                       : kHeroineSheetSlot + static_cast<int>(frame / 2);
        if (right) std::swap(c.u0, c.u1);
        return c;
    }
    c.slot = (right ? kHeroRightSheetSlot : kHeroLeftSheetSlot) + static_cast<int>(frame / 2);
    if (tiredFrame) {
        if (Tired()) {
            // Facing right, frames 18, 19 and 20 read panting slots 0, 0 and 1; facing left, slots
            // 1, 2 and 2.
            static constexpr int kRightSlots[3] = {0, 0, 1};
            static constexpr int kLeftSlots[3] = {1, 2, 2};
            c.slot = kHeroPantingSlot + (right ? kRightSlots[k] : kLeftSlots[k]);
            // A panting hero moves a further 2 * s towards his back.
            c.left += right ? -2.0 * s : 2.0 * s;
        }
        // Frames 18 to 20 shift whether tired or not: 3 * s left when facing right, s right when
        // facing left. A tired hero facing right at scale 1 ends up 5 left of x - 9.
        c.left += right ? -3.0 * s : s;
    }
    return c;
}

void DrawCell(const Cell& c) {
    BindTextureSlot(c.slot);
    CellQuad(c.left, c.width, c.bottomRow, c.height, c.u0, c.v0, c.u1, c.v1);
}

// Draws a square 100 * s across from x - 28 * s, with its bottom 95 below the drawn y (99 for the
// chaos alternate form), and the optional green block under it.
void DrawBubble(double x, double y, double s) {
    const double d = ChaosMode && ChaosSurpriseHero ? -4.0 : 0.0;
    const int bottom = Row(y + d + 95.0);
    const double left = x - 28.0 * s, side = 100.0 * s;
    if (BlockFirst()) {
        SetDrawColor(0.3, 1.0, 0.3, 1.0);
        BlockQuad(left, side, bottom, side);
        SetWhite();
    }
    if (VeryHighContrast() && Blocky()) return;
    const int passes = VeryHighContrast() ? 4 : 1;  // repeated until opaque
    // The bubble is green in very high contrast with blend 0; otherwise it is white and fades in
    // with the timer: bubbleTimer 50 gives alpha 0.25, and 200 or more gives 1.
    if (VeryHighContrast() && !Mixed())
        SetDrawColor(0.3, 1.0, 0.3, 1.0);
    else
        SetDrawColor(1.0, 1.0, 1.0, std::min(HeroState.bubbleTimer, 200.0) / 200.0);
    BindTextureSlot(kItemSheetSlot);
    // Running u from 101 down to 0 mirrors the cell.
    for (int i = 0; i < passes; ++i) CellQuad(left, side, bottom, side, 101.0, 155.0, 0.0, 256.0);
    SetWhite();
}

// The heroine seen inside the porter's far door, clipped to the door.
void DrawInPorter(const PorterRecord& porter, double y) {
    // The heroine's far-door image is drawn between ClipBelowPorter and ClipAbovePorter; DrawHero
    // disables the scissor test after the main figure.
    ClipBelowPorter(porter);
    const double p = AcrossPorter(porter);
    if (BlockFirst()) {
        if (Mixed())
            SetStageLightColour();
        else
            SetWhite();
        BindUntextured();
        // The block spans AcrossPorter's x + 6 to x + 40, and from 7 to 87 below the drawn y.
        SpriteQuad(static_cast<int>(p + 6.0), Row(y + 87.0), static_cast<int>(p + 40.0), Row(y + 7.0), 0, 0, 0, 0);
    }
    HeroineCell c;
    // Nothing is drawn from the sheet when HeroineCellFor finds no cell for the current frame and
    // facing.
    if (!(VeryHighContrast() && Blocky()) && HeroineCellFor(HeroAnimFrame, FacingRight(), &c)) {
        SetStageLightColour();
        BindTextureSlot(c.slot);
        SpriteQuad(static_cast<int>(p + c.left), Row(y + c.top + c.height), static_cast<int>(p + c.left + c.width),
                   Row(y + c.top), c.u0 / 256.0, c.v0 / 256.0, c.u1 / 256.0, c.v1 / 256.0);
    }
    SetWhite();
    ClipAbovePorter(porter);
}

// After the drawing: the heroine passes through the porter when she has
// sunk into it, and the porter sounds once as she enters or comes close.
void StepThroughPorter(PorterRecord& porter) {
    // The porter's line in screen y lies 13 below its depth relative to the view. Screen y grows
    // downward, so the heroine is past the line when y - 3 exceeds it.
    const double line = porter.depth - StageScroll.viewDepth + 13.0;
    if (HeroState.y - 3.0 > line) {
        // Once past the line, she is held at the porter's across position and the porter is marked
        // busy.
        HeroState.x = AcrossPorter(porter);
        porter.busy = 1;
    }
    // second records that the sound has played, so each porter sounds only once.
    if (porter.second) return;
    // Near means within 60 above the line, and from 25 left to 40 right of the porter's x.
    const bool near = HeroState.y - 3.0 > line - 60.0 && HeroState.x > porter.x - 25.0 && HeroState.x < porter.x + 40.0;
    if (porter.busy || near) {
        porter.second = 1;
        PlayPositionalSound(kPorterSound, porter.x, porter.depth - StageScroll.viewDepth, 0.0, 500.0, 0.0, 1.0);
    }
}

// The alternate form of a chaos run; false when it stands on a pushable
// block and hangs from its balloons instead.
bool DrawAlternateForm(double x, double y, double s) {
    SetStageLightColour();
    // Standing on a platform of kinds 100 to 103 at a scale above 0.8 hands the drawing back to
    // DrawHero, which draws the hanging figure instead.
    if (HeroStanding && HeroPlatform && s > 0.8 && HeroPlatform->kind >= 100 && HeroPlatform->kind <= 103)
        return false;
    // At rest the cell is IdleCycle + 6, while moving it is IdleCycle, and while landing it is 16.
    // IdleCycle 3 at rest gives cell 9, read from slot kAlternateFormSlot + 4 at u 128 to 256.
    int n = IdleCycle + 6;
    // Steering on frozen ground counts as moving, even held at a standstill.
    const bool frozenSlide =
        FrozenState && HeroPlatform && HeroPlatform->soundClass == kFrozenSurface && HeroSteering;
    if (HeroState.speedX != 0.0 || frozenSlide) n = IdleCycle;
    if (HeroLandingCounter) n = 16;
    if (n < 0 || n >= 18) n = 6;  // the sheet holds cells 0..17
    if (BlockFirst()) {
        if (HeroAnimFrame > 99)
            SetBlinkColour(0.5);
        else
            SetStageLightColour();
        BlockQuad(x - 4.0, 54.0 * s, Row(y + 92.0), 100.0 * s);
    }
    if (!(VeryHighContrast() && Blocky())) {
        if (VeryHighContrast() && Mixed())
            SetWhite();
        else
            SetStageLightColour();
        double u0 = 128.0 * (n % 2), u1 = u0 + 128.0;
        // Facing right swaps u, which mirrors the cell.
        if (FacingRight()) std::swap(u0, u1);
        BindTextureSlot(kAlternateFormSlot + n / 2);
        CellQuad(x - 9.0 * s, 64.0 * s, Row(y + 91.0), 100.0 * s, u0, 0.0, u1, 200.0);
    }
    SetWhite();
    return true;
}

void DrawRegularCharacter(double x, double y, double s) {
    const uint32_t frame = HeroAnimFrame;
    const Cell cell = RegularCell(frame, x, y, s);
    const bool hurt = frame >= kFirstHurtFrame;
    if (BlockFirst()) {
        // A normal frame, or any frame in blend mode 2, gets a 34 * s by 83 * s block inside the
        // figure. A hurt frame in blend mode 1 instead blinks a block over the whole 70 * s death
        // cell at rate 0.25.
        if (!hurt || Blocky()) {
            if (hurt)
                SetBlinkColour(0.5);
            else
                SetStageLightColour();
            BlockQuad(x - 4.0 + 15.0 * s, 34.0 * s, Row(y + 89.0), 83.0 * s);
        } else {
            SetBlinkColour(0.25);
            BlockQuad(cell.left, cell.width, cell.bottomRow, cell.height);
        }
    }
    if (VeryHighContrast() && Blocky()) return;
    if (VeryHighContrast() && Mixed())
        SetWhite();
    else
        SetStageLightColour();
    // The heroine in move state 5 flickers black: bit 2 of BlinkTimer is set for 4 units out of
    // every 8.
    if (Heroine() && HeroMoveState == 5 && (static_cast<int64_t>(BlinkTimer) & 4)) SetDrawColor(0.0, 0.0, 0.0, 1.0);
    if (cell.slot >= 0) DrawCell(cell);
}

// The standing, slow-falling and fast-falling cells of the hanging figure:
// slot (0 A, 1 B) and cell.
struct HangCell {
    int sheet, cell;
};
// A cell number picks an 85 x 100 cell, three to a row, on sheet A or B.
constexpr HangCell kStandingCells[7] = {{1, 4}, {1, 3}, {1, 2}, {1, 1}, {1, 2}, {1, 3}, {1, 4}};
constexpr HangCell kSlowFallCells[12] = {{1, 1}, {0, 3}, {0, 4}, {0, 5}, {0, 4}, {0, 3},
                                         {1, 1}, {0, 3}, {0, 4}, {0, 5}, {0, 4}, {0, 3}};
constexpr HangCell kFastFallCells[7] = {{1, 4}, {0, 0}, {0, 1}, {0, 0}, {1, 4}, {0, 2}, {1, 0}};

}  // namespace

void DrawHeroHeaven() {
    const double x = HeroState.x, y = DrawnY(), vx = HeroState.speedX;
    HangCell cell;
    bool mirrored;
    if (HeroStanding) {
        // Lean is clamped to ±12 and divided by 4 with truncation toward zero. -3.9 to 3.9 give
        // index 3, -4 to -7.9 give 2, 8 to 11.9 give 5, and 12 gives 6; indexes 0 to 2 are
        // mirrored.
        const double sway = std::clamp(HeroLean, -12.0, 12.0);
        const int index = std::clamp(static_cast<int>(sway) / 4 + 3, 0, 6);
        cell = kStandingCells[index];
        mirrored = index <= 2;
    } else if (vx > -2.0 && vx < 2.0) {
        const int index = HeroWalkFrame >= 0 && HeroWalkFrame < 12 ? HeroWalkFrame : 0;
        cell = kSlowFallCells[index];
        mirrored = index >= 6;
    } else {
        // The walk frame itself is reset here, so the next drawing also starts from 0.
        if (HeroWalkFrame > 6 || HeroWalkFrame < 0) HeroWalkFrame = 0;
        cell = kFastFallCells[HeroWalkFrame];
        mirrored = vx < 0.0;
    }
    // The figure hangs 100 rows down from the drawn y and spans 85 across from x - 20, unscaled.
    const int top = Row(y), bottom = top - 100;
    const int left = static_cast<int>(x - 20.0), right = static_cast<int>(x + 65.0);
    if (BlockFirst()) {
        if (Mixed())
            SetDrawColor(1.0, 0.3, 0.3, 1.0);
        else
            SetWhite();
        BindUntextured();
        SpriteQuad(left, bottom, right, top, 0, 0, 0, 0);
    }
    if (!(VeryHighContrast() && Blocky())) {
        if (ChaosMode && !VeryHighContrast())
            SetStageLightColour();
        else
            SetWhite();
        // For example, cell 4 reads u 85 to 170 and v 100 to 200.
        double u0 = 85.0 * (cell.cell % 3), u1 = u0 + 85.0;
        const double v0 = 100.0 * (cell.cell / 3);
        if (mirrored) std::swap(u0, u1);
        BindTextureSlot(cell.sheet == 0 ? kHeavenHangSlotA : kHeavenHangSlotB);
        SpriteQuad(left, bottom, right, top, u0 / 256.0, v0 / 256.0, u1 / 256.0, (v0 + 100.0) / 256.0);
    }
    SetWhite();
}

void DrawLowHealthOverlay() {
    const double health = HeroState.health;
    // The overlay is skipped in hurt frames, while paused or over, outside move state 0, above
    // health 10, in the ending, when shrunk below 0.95, and during the tutorial opening.
    if (HeroAnimFrame >= kFirstHurtFrame || PausedFlag || GameOverFlag || HeroMoveState != 0 || health > 10.0 ||
        EndingSequenceFlag || HeroScale < 0.95 || TutorialOpening())
        return;
    struct OverlayCell {
        int slot, u, v;
    };
    // The four panting cells are 32 x 32 on right-facing sheets 10 and 11, picked by
    // GameStepState.pantingFrame; a frame outside 0 to 3 draws nothing.
    static constexpr OverlayCell kCells[4] = {
        {kHeroRightSheetSlot + 10, 64, 96},
        {kHeroRightSheetSlot + 10, 96, 96},
        {kHeroRightSheetSlot + 11, 0, 96},
        {kHeroRightSheetSlot + 11, 32, 96},
    };
    const int frame = GameStepState.pantingFrame;
    if (frame < 0 || frame > 3) return;
    const bool right = FacingRight();
    const double offset = Heroine() ? (right ? -17.0 : 30.0) : (right ? -15.0 : 28.0);
    const double h = health / 10.0;
    // Green and blue follow health / 10, so health 5 tints (1, 0.5, 0.5) and health 0 gives pure
    // red.
    SetDrawColor(1.0, h, h, 1.0);
    const OverlayCell& c = kCells[frame];
    DrawTexturedQuad128(c.slot, c.u, c.v, 32, 32, static_cast<int>(HeroState.x + offset),
                        static_cast<int>(HeroState.y - 4.0), right ? 1 : 0);
    SetWhite();
}

void DrawHero() {
    // The figure is not drawn in ending walk state 2 once its clock runs, nor in move states 1 and
    // 3.
    if (EndingWalkState == 2 && EndingClock != 0.0) return;
    if (HeroMoveState == 1 || HeroMoveState == 3) return;
    const bool game = InBonusStage(BONUS_GAME);
    const bool heaven = InBonusStage(BONUS_HEAVEN);
    const bool mall = InBonusStage(BONUS_MALL);
    // While the game-over sweep lies more than 80 below the figure's y, it is drawn only in
    // Heaven, in the Game stage, and in a Mall whose goal is reached.
    if (GameOverFlag && HeroState.y + 80.0 < GameOverSweep) {
        if (heaven) {
            DrawHeroHeaven();
            return;
        }
        if (!game && !(mall && StageGoalReached)) return;
    } else if (heaven) {
        DrawHeroHeaven();
        return;
    }
    // Set before the form is chosen, so every form below reads the forced facing.
    if (FacingOverride != 0) HeroFacing = FacingOverride;

    const double x = HeroState.x, y = DrawnY(), s = HeroScale;
    // The Game stage draws only the shirt here; the legs, arms and ball come from
    // DrawFieldPlayers.
    if (game) {
        DrawFieldHeroShirt(x, y);
        return;
    }
    if (HeroState.bubbleTimer != 0.0) DrawBubble(x, y, s);

    qglPushMatrix();
    PorterRecord* porter = nullptr;
    // With a porter to clip against, the heroine is first drawn inside its door, and the scissor
    // test is turned off after the figure.
    if (mall && (porter = PorterToClip())) DrawInPorter(*porter, y);
    if (ChaosMode && ChaosSurpriseHero) {
        const bool drawn = DrawAlternateForm(x, y, s);
        qglPopMatrix();
        if (porter) qglDisable(GL_SCISSOR_TEST);
        // A form that declined, standing on a pushable block, is drawn as the hanging figure
        // instead.
        if (!drawn) DrawHeroHeaven();
        return;
    }
    DrawRegularCharacter(x, y, s);
    SetWhite();
    DrawLowHealthOverlay();
    if (porter) {
        qglDisable(GL_SCISSOR_TEST);
        StepThroughPorter(*porter);
    }
    qglPopMatrix();
}
