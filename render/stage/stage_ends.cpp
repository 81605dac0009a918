/*
 * Draws the bottom end of a stage: the intro picture above the start of stage 0, the bottom
 * picture, boulders resting on the bottom, the bottom platforms, the floor side pieces and a row
 * of ruins during a game over. The bottom picture is passage tiles on stages 1..6, or a montage
 * once the goal is reached or the ending runs. BottomY places the bottom's top edge on screen from
 * the wall scroll, and most pieces draw only while BottomInView holds. The ScreenQuad helpers take
 * y from the top and snap vertices to whole pixels. Stage 7 draws nothing here, and very high
 * contrast swaps pictures for plain bands.
 */
#include "render/stage/stage_ends.h"

#include <cmath>

#include "framework/settings.h"
#include "framework/textures.h"
#include "game/game_state.h"
#include "game/hazards/boulders_arrows.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/screen_fades.h"
#include "game/run/stage_bottom.h"
#include "game/scenes/scenes.h"
#include "game/world/platform_record.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/stage/platforms.h"
#include "render/stage/scene_layers.h"

namespace {

constexpr int kIntroPicture = 5;         // "Intro_tga.tga" among the front-end pictures
constexpr int kPassageFirstSlot = 175;   // "1-2_tga.tga"; each passage has seven textures
constexpr int kMontageFirstSlot = 123;   // "hellmontage.tga", four textures
constexpr int kRuinFirstSlot = 237;      // "Ruin.tga", eleven textures
constexpr double kTexel128 = 1.0 / 128.0;
constexpr double kTexel256 = 1.0 / 256.0;

double BottomY() { return StageBottomDepth - StageScroll.wallDepth; }
// Only bottom type 2 counts, with its top between 130 pixels above the screen and `lowest`.
bool BottomInView(double lowest) {
    const double y = BottomY();
    return StageBottom == 2 && y > -130.0 && y < lowest;
}
bool PassageStage() { return StageIndex >= 1 && StageIndex <= 6; }
// Each passage stage owns seven slots from stage 1 on; stage 3, texture 6 is kPassageFirstSlot +
// 20.
int PassageSlot(int texture) { return kPassageFirstSlot + 7 * (StageIndex - 1) + texture; }

// A vertex at screen y (from the top), on whole pixels.
void Vertex(double x, double y) {
    // x truncates, while y is floored after the flip so negative rows round down.
    qglVertex2i(static_cast<int>(x), static_cast<int>(std::floor(kCanvasHeight - y)));
}

// A textured quad from (x0, y0) to (x1, y1), y from the top, with the
// texture's (s0, t0) at the top left.
void ScreenQuad(double x0, double y0, double x1, double y1, double s0, double t0, double s1, double t1) {
    qglBegin(GL_QUADS);
    qglTexCoord2d(s0, t0);
    Vertex(x0, y0);
    qglTexCoord2d(s0, t1);
    Vertex(x0, y1);
    qglTexCoord2d(s1, t1);
    Vertex(x1, y1);
    qglTexCoord2d(s1, t0);
    Vertex(x1, y0);
    qglEnd();
}

void UntexturedBand(double x0, double y0, double x1, double y1) {
    BindUntextured();
    ScreenQuad(x0, y0, x1, y1, 0.0, 0.0, 1.0, 1.0);
}

void DrawBottomPicture() {
    const double y = BottomY();
    qglPushMatrix();
    if (!StageGoalReached && !EndingActive) {
        // Very high contrast tints the tiles green with blend 0, white otherwise; other modes keep
        // the current colour.
        if (GameSettings.contrastMode == kContrastVeryHigh) {
            if (GameSettings.blendMode == 0)
                SetDrawColor(0.3, 1.0, 0.3, 1.0);
            else
                SetDrawColor(1.0, 1.0, 1.0, 1.0);
        }
        if (PassageStage()) {
            for (int i = 0; i < 7; i++) {
                BindTextureSlot(PassageSlot(i));
                ScreenQuad(128 * i, y, 128 * i + 128, y + 128, 0.0, 0.0, 1.0, 1.0);
            }
        }
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
    } else {
        // After the goal or during the ending, four 256-pixel montage tiles replace the seven
        // 128-pixel passage tiles.
        for (int i = 0; i < 4; i++) {
            BindTextureSlot(kMontageFirstSlot + i);
            ScreenQuad(256 * i, y, 256 * i + 256, y + 256, 0.0, 0.0, 1.0, 1.0);
        }
        if (FrozenState) {
            // Ice along the top edge of the montage.
            BindTextureSlot(kMontageFirstSlot + 3);
            for (int i = 0; i < 4; i++)
                ScreenQuad(223 * i, y, 223 * i + 223, y + 29, 33 * kTexel256, (30 * i + 136) * kTexel256, 1.0,
                           (30 * i + 165) * kTexel256);
        }
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    qglPopMatrix();
}

}  // namespace

void DrawIntroPicture() {
    // The picture offset follows the view: viewDepth -300 gives 1 - 300 = -299.
    DrawTiledImagePart(&AnimationTextureSets[kIntroPicture], 0,
                       static_cast<int>(1.0 - (StageScroll.viewDepth + 600.0)), 0, 13, 11);
}

void DrawStageEnds() {
    if (StageIndex == 7) return;
    const bool veryHigh = GameSettings.contrastMode == kContrastVeryHigh;
    const double viewDepth = StageScroll.viewDepth;
    bool pictureSkipped = false;
    if (veryHigh) {
        // With blend 0, a black band 552 by 128 pixels goes behind the bottom area.
        if (GameSettings.blendMode == 0 && BottomInView(610.0)) {
            const double y = BottomY();
            SetDrawColor(0.0, 0.0, 0.0, 1.0);
            UntexturedBand(124, y, 676, y + 128);
            SetDrawColor(1.0, 1.0, 1.0, 1.0);
        }
        // Blend 2, or stage 6, skips pictures and boulders; the bottom platforms still draw.
        pictureSkipped = GameSettings.blendMode == 2 || StageIndex == 6;
    }
    if (!pictureSkipped) {
        // Above the start of stage 0, outside cinematics, only the intro picture shows, and the
        // bottom platforms are skipped too.
        if (!CinematicActive && viewDepth < 0.0 && StageIndex == 0) {
            if (!veryHigh) DrawIntroPicture();
            return;
        }
        if (BottomInView(610.0)) DrawBottomPicture();
        // DrawBoulders draws every active boulder, so it runs once if any rests on the bottom; the
        // break keeps it from drawing them again.
        for (const Boulder& b : Boulders)
            if (b.active && b.onBottom) {
                DrawBoulders();
                break;
            }
    }
    // A negative first index is clamped to 0, but the end bound still uses the raw value: first -2
    // with count 5 visits 0..2.
    const int first = BottomPlatformFirst < 0 ? 0 : BottomPlatformFirst;
    for (int i = first; i < BottomPlatformFirst + BottomPlatformCount && i < kPlatformTableSize; i++) {
        PlatformRecord& p = PlatformTable[i];
        // Only platforms from 100 above the view to 900 below it are drawn.
        if (p.depth > viewDepth - 100.0 && p.depth < viewDepth + 900.0) DrawPlatform(p, viewDepth);
    }
}

void DrawStageFloor() {
    if (StageIndex == 7) return;
    const double y = BottomY();
    // Very high contrast draws two white 30-pixel side bands, whether or not the bottom is in
    // view.
    if (GameSettings.contrastMode == kContrastVeryHigh) {
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
        qglPushMatrix();
        UntexturedBand(124, y, 154, y + 128);
        UntexturedBand(646, y, 676, y + 128);
        qglPopMatrix();
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
        return;
    }
    if (StageGoalReached || EndingActive || !BottomInView(610.0) || !PassageStage()) return;
    struct FloorPieces {
        int leftX0, leftX1, leftU0, leftU1, rightX0, rightX1, rightU0, rightU1;
    };
    static constexpr FloorPieces kPieces[6] = {
        {124, 164, 33, 73, 656, 696, 74, 114}, {124, 151, 34, 61, 648, 676, 66, 94},
        {124, 152, 33, 61, 648, 676, 66, 94},  {124, 152, 33, 61, 648, 676, 66, 94},
        {124, 152, 33, 61, 648, 676, 66, 94},  {124, 164, 33, 73, 636, 676, 74, 114},
    };
    // PassageStage has already ensured StageIndex is 1..6.
    const FloorPieces& f = kPieces[StageIndex - 1];
    qglPushMatrix();
    BindTextureSlot(PassageSlot(6));
    // Texture u is given in texels of the passage's 128-texel last texture.
    ScreenQuad(f.leftX0, y, f.leftX1, y + 128, f.leftU0 * kTexel128, 0.0, f.leftU1 * kTexel128, 1.0);
    ScreenQuad(f.rightX0, y, f.rightX1, y + 128, f.rightU0 * kTexel128, 0.0, f.rightU1 * kTexel128, 1.0);
    qglPopMatrix();
}

void DrawRuinsOverlay() {
    if (GameSettings.contrastMode == kContrastVeryHigh || StageIndex != 1) return;
    if (DifficultyIndex != 1 && DifficultyIndex != 2) return;
    if (!BottomInView(700.0) || !GameOverFlag) return;
    const double y = BottomY();
    // The ruins appear only once GameOverSweep passes 5 pixels below the bottom's top.
    if (!(y + 5.0 < GameOverSweep)) return;
    const double lower = y + 5.0;
    qglPushMatrix();
    // SceneColor channels are scaled by 256 to tint the ruins.
    SetDrawColor(SceneColor.current[0] / 256.0, SceneColor.current[1] / 256.0, SceneColor.current[2] / 256.0,
                 1.0);
    for (int i = 0; i < 11; i++) {
        BindTextureSlot(kRuinFirstSlot + i);
        // Eleven 64-pixel tiles from x 77 to 781, each 63 pixels tall and showing 63 of its 64
        // texel rows. A 5-pixel band then caps them.
        ScreenQuad(77 + 64 * i, lower - 63, 77 + 64 * i + 64, lower, 0.0, 0.0, 1.0, 63.0 / 64.0);
    }
    UntexturedBand(75, lower - 68, 779, lower - 63);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    qglPopMatrix();
}
