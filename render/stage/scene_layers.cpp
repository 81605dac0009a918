/*
 * Draws the in-stage overlays and hazards: the pause sign with its key hints, the start countdown,
 * the stage title sign, sparks, boulders, arrows and effect bursts. DrawPauseAndCountdown draws at
 * most one of the pause sign or the countdown, then tries the title sign, and tells all three
 * whether bonus signs get a dark first pass. Signs are texel rectangles on label textures placed
 * in screen pixels with y from the top; the quad helpers turn y into the GL canvas's y-up by
 * subtracting it from kCanvasHeight. In very high contrast the pause and countdown signs become
 * untextured blocks, the title sign is skipped, and hazards get red backing squares or tints
 * depending on blendMode.
 */
#include "render/stage/scene_layers.h"

#include <algorithm>
#include <cmath>

#include "framework/settings.h"
#include "frontend/tickets/ticket_state.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/game_state.h"
#include "game/hazards/boulders_arrows.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_step.h"
#include "game/run/run_controls.h"
#include "game/run/stage_bottom.h"
#include "game/run/stage_progress.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/sprite_quad.h"

namespace {

// One texel of a 256-texel sheet as a texture coordinate; for example 192 * kTexel is 0.75.
constexpr double kTexel = 1.0 / 256.0;
constexpr int kLabelSlot = 222;        // "Delrubriker_tga.tga": first of its seven textures
constexpr int kChaosTitleSlot = 9;     // "Bedrock_skeleton_tga.tga", its fourth texture
constexpr int kKeyHintSlot = 174;      // "Mantle_plattformar_tga.tga", its second texture
constexpr int kGatesSlot = 166;        // "Gates_tga.tga", two textures
constexpr int kSparkSlot = 32;         // "quessa1.tga", its fourth frame
constexpr int kBurstSlot = 219;        // "Mall_plattdorrar_tga.tga"
// The ControlScheme value for which key hints are left out and the very high contrast pause block
// moves up 100 pixels.
constexpr int kPointerScheme = 2;

// Label(1) is kLabelSlot itself and Label(7) is kLabelSlot + 6.
constexpr int Label(int n) { return kLabelSlot + n - 1; }  // the n-th label texture (1..7)

// The word PAUSED for very high contrast, one row of cells per string.
constexpr const char* kPausedBitmap[7] = {
    "####...####..#....#..####..#####.#####.", "#..##.##..##.#....#.##..##.#.....#...##",
    "#...#.#....#.#....#.###....#.....#....#", "####..######.#....#...###..####..#....#",
    "#.....#....#.#....#.....##.#.....#....#", "#.....#....#.##..##.##..##.#.....#...##",
    "#.....#....#..####...####..#####.#####.",
};

// A texel rectangle (u, v, w, h) on texture `slot`, with its top-left corner drawn at screen pixel
// (x, y).
struct Piece {
    int slot, u, v, w, h, x, y;
};

// An untextured square in screen coordinates (y from the top).
void ScreenBlock(double x0, double y0, double x1, double y1) {
    // Screen rows y0..y1 become canvas rows kCanvasHeight - y1 .. kCanvasHeight - y0, so the lower
    // canvas bound still comes first.
    DrawUntexturedQuad(x0, kCanvasHeight - y1, x1, kCanvasHeight - y0);
}

void DrawPiece(const Piece& p) { DrawTexturedQuad(p.slot, p.u, p.v, p.w, p.h, p.x, p.y); }

// The brownish first pass that the bonus stages but the Void give their
// signs, then the sign itself in `alpha`.
void DrawPieceTwice(const Piece& p, bool twice, double alpha) {
    if (twice) {
        SetDrawColor(0.3, 0.1, 0.0, 0.75 * alpha);
        DrawPiece(p);
    }
    // The colour is left at white with this alpha, so later pieces inherit it until something
    // resets it.
    SetDrawColor(1.0, 1.0, 1.0, alpha);
    DrawPiece(p);
}

// Pause hints fade in over the first two units and out over the last two.
double HintAlpha(double t) {
    // The caller only passes t in (0, 80]. For example t 79 gives 0.5, t 80 gives 0, t 1 gives
    // 0.5, and t from just above 2 up to 78 gives 1.
    if (t > 78.0) return std::min(1.0, (80.0 - t) * 0.5);
    if (t <= 2.0) return t * 0.5;
    return 1.0;
}

void DrawPauseSign(bool twice) {
    if (DemoRunActive) return;
    if (!VeryHighContrast()) {
        // The PAUSED label itself is always opaque; only the hints fade with PauseDim.
        DrawPieceTwice({Label(1), 0, 121, 256, 86, 274, 207}, twice, 1.0);
        const double t = PauseDim;
        if (t > 0.0 && t <= 80.0 && ControlScheme != kPointerScheme) {
            // Control settings 5 and 6 use the first layout: its middle piece comes from the
            // key-hint texture and both outer pieces sit 17 pixels further left (385 to 368, 417
            // to 400).
            const bool fewKeys = GameSettings.controlSetting == 5 || GameSettings.controlSetting == 6;
            const Piece fewKeyHints[3] = {{Label(1), 157, 212, 30, 28, 368, 313},
                                          {kKeyHintSlot, 184, 131, 54, 43, 314, 306},
                                          {Label(4), 169, 0, 87, 43, 400, 307}};
            const Piece keyHints[3] = {{Label(1), 157, 212, 30, 28, 385, 313},
                                       {Label(4), 157, 156, 92, 39, 292, 310},
                                       {Label(4), 169, 0, 87, 43, 417, 307}};
            // Both arrays have the same type, so the conditional picks one and the loop draws its
            // three pieces with the same fade.
            for (const Piece& p : fewKeys ? fewKeyHints : keyHints) DrawPieceTwice(p, twice, HintAlpha(t));
        }
        return;
    }
    // The whole very high contrast sign, backdrop and letters, moves up 100 pixels under the
    // pointer scheme.
    const double o = ControlScheme == kPointerScheme ? 100.0 : 0.0;
    SetDrawColor(0.0, 0.0, 0.0, 1.0);
    ScreenBlock(0, 150 - o, kCanvasWidth, 380 - o);
    // Each '#' of the 7 by 39 grid becomes a 28-pixel green square on an 18-pixel pitch, so
    // neighbours overlap by 10 pixels. An 18-pixel white square sits 5 pixels inside it; column 0
    // spans x 44..72 green and 49..67 white.
    for (int i = 0; i < 7; i++)
        for (int j = 0; j < 39; j++) {
            if (kPausedBitmap[i][j] != '#') continue;
            SetDrawColor(0.3, 1.0, 0.3, 1.0);
            ScreenBlock(44 + 18 * j, 195 + 18 * i - o, 72 + 18 * j, 224 + 18 * i - o);
            SetDrawColor(1.0, 1.0, 1.0, 1.0);
            ScreenBlock(49 + 18 * j, 200 + 18 * i - o, 67 + 18 * j, 218 + 18 * i - o);
        }
}

void DrawCountdown(bool twice) {
    // The fractional countdown is truncated and then shifted into 1..3. For example 1.4 gives 2,
    // 0.2 gives 1, and 5.0 clamps to 3.
    const int n = std::clamp(static_cast<int>(StartCountdown) + 1, 1, 3);
    if (!VeryHighContrast()) {
        static constexpr Piece kDigits[3] = {{Label(3), 186, 51, 20, 48, 513, 227},
                                             {Label(3), 206, 51, 25, 48, 511, 227},
                                             {Label(3), 231, 51, 25, 48, 511, 227}};
        DrawPieceTwice({Label(3), 0, 164, 256, 46, 265, 229}, twice, 1.0);
        // The backdrop piece is drawn first, then the piece for n from kDigits[n - 1].
        DrawPieceTwice(kDigits[n - 1], twice, 1.0);
        return;
    }
    if (n == 1) SetDrawColor(0.3, 1.0, 0.3, 1.0);
    if (n == 2) SetDrawColor(1.0, 1.0, 0.3, 1.0);
    if (n == 3) SetDrawColor(1.0, 0.3, 0.3, 1.0);
    // n squares of 100 pixels on a 120-pixel pitch: one green, two yellow or three red.
    for (int k = 0; k < n; k++) ScreenBlock(230 + 120 * k, 50, 330 + 120 * k, 150);
}

struct TitleSign {
    // Screen x of the shared prefix piece, which is drawn left of the main piece.
    int prefixX;  // 0: no prefix piece
    Piece main;
};

TitleSign ChooseTitleSign() {
    static constexpr TitleSign kStages[7] = {
        {286, {Label(1), 0, 208, 156, 46, 358, 229}}, {299, {Label(2), 127, 207, 128, 49, 371, 227}},
        {0, {Label(3), 0, 0, 196, 48, 303, 228}},     {0, {Label(4), 0, 0, 167, 48, 317, 228}},
        {308, {Label(2), 2, 206, 115, 50, 380, 227}}, {301, {Label(3), 0, 50, 128, 50, 373, 227}},
        {0, {Label(2), 92, 122, 163, 67, 318, 205}},
    };
    static constexpr TitleSign kBonus[4] = {
        {308, {Label(5), 140, 120, 115, 47, 380, 228}},
        {302, {Label(5), 130, 70, 122, 50, 374, 227}},
        {0, {Label(3), 151, 209, 105, 47, 347, 228}},
        {0, {Label(4), 0, 50, 256, 66, 272, 206}},
    };
    // Checked in order: demo or Alps, then chaos, then the bonus stage by the low two bits of
    // DifficultyIndex, then the regular stages. Indices above 6 reuse the last regular entry.
    if (DemoRunActive || AlpsMode) return {315, {Label(5), 0, 72, 99, 48, 385, 228}};
    if (ChaosMode) return {0, {kChaosTitleSlot, 0, 180, 197, 76, 300, 200}};
    if (StageIndex == kBonusStage) return kBonus[DifficultyIndex & 3];
    return kStages[std::clamp(StageIndex, 0, 6)];
}

// A piece grown by z about a point that the sign chooses: moved left by
// `shiftX` and up by half its own height growth.
void DrawPieceScaled(const Piece& p, double z, double shiftX, double alpha) {
    SetDrawColor(1.0, 1.0, 1.0, alpha);
    DrawTexturedQuadF(p.slot, p.u, p.v, p.w, p.h, p.x - shiftX, p.y - (p.h * z - p.h) / 2.0, z);
}

void DrawTitleSign(bool twice) {
    const double t = StageTitleTimer;
    const double bottomY = StageBottomDepth - StageScroll.wallDepth;
    // The bottom counts as near only for bottom type 2 whose top lies between 150 pixels above the
    // screen and 100 pixels above the hero.
    const bool bottomNear = StageBottom == 2 && bottomY > -150.0 && bottomY < HeroState.y - 100.0;
    if (t == 0.0 || GameOverFlag || StageGoalReached || VeryHighContrast()) return;
    // Outside that case, the sign shows only on the highest stage reached.
    if (StageIndex != HighestStage && !bottomNear) return;

    const TitleSign sign = ChooseTitleSign();
    const Piece prefix = {Label(2), 12, 120, 67, 40, sign.prefixX, 231};
    // Timeline: fade in over t 20..25, hold to 90, then grow and fade out until 100. At t 95, z is
    // 1.125 and alpha is 0.5.
    if (t > 20.0 && t < 100.0) {
        if (t > 90.0) {
            const double z = 1.0 + 2.5 * (t - 90.0) / 100.0, alpha = 1.0 - (t - 90.0) / 10.0;
            // With a prefix, both pieces shift by a quarter of the growth of (main.w - prefixX +
            // main.x). For stage 0 that is 156 - 286 + 358 = 228, so z 1.125 gives a shift of
            // 7.125. Without a prefix, the main piece grows about its own centre.
            const double shift = sign.prefixX ? (z - 1.0) * (sign.main.w - sign.prefixX + sign.main.x) / 4.0
                                              : (sign.main.w * z - sign.main.w) / 2.0;
            if (sign.prefixX) DrawPieceScaled(prefix, z, shift, alpha);
            DrawPieceScaled(sign.main, z, shift, alpha);
        } else {
            // The dark pass is held back during the fade-in, so the sign fades in white only.
            const bool steady = t > 25.0;
            const double alpha = steady ? 1.0 : (t - 20.0) / 5.0;
            if (sign.prefixX) DrawPieceTwice(prefix, twice && steady, alpha);
            DrawPieceTwice(sign.main, twice && steady, alpha);
        }
    }
    // The second word, lower at y 281, has its own timeline: fade in over t 0..5, hold to 40, then
    // grow to z 1.4 and fade out by 50. At t 45, z is 1.2 and alpha is 0.5.
    if (t > 0.0 && t < 50.0) {
        const Piece word = StageIndex == kBonusStage && DifficultyIndex == BONUS_GAME
                               ? Piece{Label(6), 80, 179, 166, 41, 317, 281}
                               : Piece{Label(3), 0, 215, 150, 40, 327, 281};
        if (t > 40.0) {
            const double z = 1.0 + 4.0 * (t - 40.0) / 100.0;
            SetDrawColor(1.0, 1.0, 1.0, 1.0 - (t - 40.0) / 10.0);
            DrawTexturedQuadF(word.slot, word.u, word.v, word.w, word.h, word.x - (word.w * z - word.w) / 2.0,
                              word.y - (word.h * z - word.h) / 2.0, z);
        } else {
            DrawPieceTwice(word, twice && t > 5.0, t > 5.0 ? 1.0 : t / 5.0);
        }
    }
}

}  // namespace

// Only the on-screen size scales; the texel rectangle stays fixed. For example w 64 with sx 2
// gives a quad 128 pixels wide. Corners go top-left, bottom-left, bottom-right, top-right in
// screen terms.
void DrawTexturedQuadScaled(int slot, double u, double v, double w, double h, double x, double y, double sx,
                            double sy) {
    BindTextureSlot(slot);
    qglBegin(GL_QUADS);
    qglTexCoord2d(u * kTexel, v * kTexel);
    qglVertex2d(x, kCanvasHeight - y);
    qglTexCoord2d(u * kTexel, (v + h) * kTexel);
    qglVertex2d(x, kCanvasHeight - (y + h * sy));
    qglTexCoord2d((u + w) * kTexel, (v + h) * kTexel);
    qglVertex2d(x + w * sx, kCanvasHeight - (y + h * sy));
    qglTexCoord2d((u + w) * kTexel, v * kTexel);
    qglVertex2d(x + w * sx, kCanvasHeight - y);
    qglEnd();
}

void DrawPauseAndCountdown() {
    // Nothing is drawn in pointer-steering runs, or in demo runs with the tutorial sign turned
    // off.
    if (PointerSteeringRun || (DemoRunActive && TutorialSignOff)) return;
    const bool twice = StageIndex == kBonusStage && DifficultyIndex != BONUS_VOID;
    qglPushMatrix();
    // The pause sign takes precedence over the countdown and also needs the ticket screen closed.
    // The title sign is tried either way.
    if (PausedFlag && !GameOverFlag && TicketState == TICKET_CLOSED)
        DrawPauseSign(twice);
    else if (PauseCountdown && StartCountdown != 0.0 && !GameOverFlag)
        DrawCountdown(twice);
    DrawTitleSign(twice);
    // Reset to opaque white so the last sign's fade alpha does not tint later drawing.
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    qglPopMatrix();
}

void DrawSparks() {
    for (const Spark& s : Sparks) {
        if (!s.active) continue;
        qglPushMatrix();
        // The spark is moved to its point and turned by its angle about z, so the 32 by 10 quad
        // around the origin shows texels u 0..64, v 170..190.
        qglTranslated(s.x, kCanvasHeight - s.y, 0.0);
        qglRotated(s.angle, 0.0, 0.0, 1.0);
        BindTextureSlot(kSparkSlot);
        qglBegin(GL_QUADS);
        qglTexCoord2d(0.0, 170 * kTexel);
        qglVertex2d(-16, 5);
        qglTexCoord2d(0.0, 190 * kTexel);
        qglVertex2d(-16, -5);
        qglTexCoord2d(64 * kTexel, 190 * kTexel);
        qglVertex2d(16, -5);
        qglTexCoord2d(64 * kTexel, 170 * kTexel);
        qglVertex2d(16, 5);
        qglEnd();
        qglPopMatrix();
    }
}

void DrawBoulders() {
    const bool veryHigh = VeryHighContrast();
    const int blend = GameSettings.blendMode;
    for (const Boulder& b : Boulders) {
        if (!b.active) continue;
        // Positions are truncated to whole pixels, and depth is made relative to the view, 10
        // pixels higher than arrows.
        const double sx = std::trunc(b.x), sy = std::trunc(b.depth) - StageScroll.viewDepth - 10.0;
        qglPushMatrix();
        qglTranslated(sx, kCanvasHeight - sy, 0.0);
        // With blend 1 or 2, a solid red 96-pixel square goes behind the sprite. Blend 2 then
        // skips the sprite, so only the square remains.
        if (veryHigh && blend != 0) {
            SetDrawColor(1.0, 0.3, 0.3, 1.0);
            DrawUntexturedQuad(-48, -48, 48, 48);
            SetDrawColor(1.0, 1.0, 1.0, 1.0);
        }
        if (!(veryHigh && blend == 2)) {
            // With blend 0 the sprite itself is tinted red instead. High contrast tints it lighter
            // red only while BlinkPhase is set.
            if (veryHigh && blend == 0)
                SetDrawColor(1.0, 0.3, 0.3, 1.0);
            else if (GameSettings.contrastMode == kContrastHigh && BlinkPhase)
                SetDrawColor(1.0, 0.4, 0.4, 1.0);
            else
                qglColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            // Rotations accumulate, so the second layer ends up turned by -angle + (angle -
            // wobble) = -wobble. It is also drawn 2 pixels further right than the first.
            qglRotated(-b.angle, 0.0, 0.0, 1.0);
            BindTextureSlot(kGatesSlot);
            SpriteQuadD(-48, -48, 48, 48, 192 * kTexel, 192 * kTexel, 1.0, 1.0);
            qglRotated(b.angle - b.wobble, 0.0, 0.0, 1.0);
            BindTextureSlot(kGatesSlot + 1);
            SpriteQuadD(-46, -48, 50, 48, 192 * kTexel, 192 * kTexel, 1.0, 1.0);
        }
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
        qglPopMatrix();
    }
}

void DrawArrows() {
    const bool veryHigh = VeryHighContrast();
    const int blend = GameSettings.blendMode;
    for (const Arrow& a : Arrows) {
        if (!a.active) continue;
        // Arrows get no 10-pixel lift, unlike boulders.
        const double sx = std::trunc(a.x), sy = std::trunc(a.depth) - StageScroll.viewDepth;
        qglPushMatrix();
        qglTranslated(sx, kCanvasHeight - sy, 0.0);
        if (veryHigh && blend != 0) {
            SetDrawColor(1.0, 0.3, 0.3, 1.0);
            DrawUntexturedQuad(-27, -6, 30, 7);
        }
        if (!(veryHigh && blend == 2)) {
            if (veryHigh && blend == 0)
                SetDrawColor(1.0, 0.3, 0.3, 1.0);
            else
                SetDrawColor(1.0, 1.0, 1.0, 1.0);
            // The cell is stored sideways: v runs along the arrow.
            double tail = 199 * kTexel, head = 1.0;
            // For leftward arrows v runs from 1 down to 199/256 along x, which flips the arrow to
            // point the other way.
            if (a.speedX < 0) std::swap(tail, head);
            BindTextureSlot(kGatesSlot + 1);
            qglBegin(GL_QUADS);
            qglTexCoord2d(0.0, tail);
            qglVertex2d(-27, 7);
            qglTexCoord2d(13 * kTexel, tail);
            qglVertex2d(-27, -6);
            qglTexCoord2d(13 * kTexel, head);
            qglVertex2d(30, -6);
            qglTexCoord2d(0.0, head);
            qglVertex2d(30, 7);
            qglEnd();
        }
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
        qglPopMatrix();
    }
}

void DrawEffectBursts() {
    // With very high contrast and blend 2, no burst is drawn at all.
    if (VeryHighContrast() && GameSettings.blendMode == 2) return;
    for (const EffectBurst& b : EffectBursts) {
        if (!b.active) continue;
        const double sy = b.depth - StageScroll.viewDepth;
        // Frames are 25-texel cells along u; frame 3 starts at 75 texels.
        double u0 = 25.0 * b.frame * kTexel, u1 = u0 + 25 * kTexel;
        // The spawn's third variant picks the row, its mirror turns the
        // burst half round.
        double v0 = 25.0 * (b.flipped + 8) * kTexel, v1 = v0 + 25 * kTexel;
        // Swapping both u and v turns the cell half round rather than mirroring it.
        if (b.mirrorX) {
            std::swap(u0, u1);
            std::swap(v0, v1);
        }
        qglPushMatrix();
        BindTextureSlot(kBurstSlot);
        // A 25-pixel square from x - 12 to x + 13 around the burst's point.
        SpriteQuadD(b.x - 12, kCanvasHeight - (sy + 13), b.x + 13, kCanvasHeight - (sy - 12), u0, v0, u1, v1);
        qglPopMatrix();
    }
}
