/*
 * Draws the roaming flying creatures, with their solid blocks in very high contrast, and the
 * Mall's faint far layer. In that layer, sentries and the heroine are pulled a tenth of the way
 * toward the screen middle and drawn at 0.3 alpha. The heroine is drawn twice when a porter clips
 * her. The clipped copy uses the x carried across the porter and the band below its doors. The
 * copy at her real x uses the band above, or no scissor at all when there is no porter. Each
 * function leaves the draw colour opaque white.
 */
#include "render/actors/roaming_creatures.h"

#include <algorithm>
#include <cmath>

#include "framework/settings.h"
#include "game/bonus/mall_floors.h"
#include "game/bonus/sentries.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_step.h"
#include "game/run/stage_progress.h"
#include "platform/qgl.h"
#include "render/actors/porter_clip.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/sprite_quad.h"
#include "render/stage/platform_sprites.h"
#include "render/stage/platforms.h"

namespace {

// A flying creature's look: 4 is the warning look with cells of its own.
constexpr int32_t kWarningLook = 4;
// The Mall's far layer: a tenth of the way closer to the middle of the
// screen, at 0.9 of the size, faint.
constexpr double kFarPullDivisor = 10.0;
constexpr double kFarScale = 0.9;
constexpr double kFarAlpha = 0.3;

// Exact white takes SetDrawColor's shortcut, so no colour scheme changes it.
void SetWhite() { SetDrawColor(1.0, 1.0, 1.0, 1.0); }

// The heroine's figure at 0.9 of its size, seen behind the Mall's glass.
void DrawFarHeroine(double x, double y) {
    HeroineCell c;
    // Frames without a cell draw nothing.
    if (!HeroineCellFor(HeroAnimFrame, HeroFacing > 0, &c)) return;
    // Flips the canvas y into OpenGL rows, then shrinks the cell's offsets to 0.9 along with its
    // size.
    const double top = std::floor(kCanvasHeight - y) - kFarScale * c.top;
    const double left = x + kFarScale * c.left;
    BindTextureSlot(c.slot);
    SpriteQuadD(left, top - kFarScale * c.height, left + kFarScale * c.width, top, c.u0 / 256.0, c.v0 / 256.0,
                c.u1 / 256.0, c.v1 / 256.0);
}

}  // namespace

// The creature is drawn as a 49-by-22 box, 24 left of its x and 11 rows each side of its middle
// row.
void DrawRoamingCreature(const RoamingCreature& creature) {
    const bool veryHigh = GameSettings.contrastMode == kContrastVeryHigh;
    const bool warning = creature.variant == kWarningLook;
    const int left = static_cast<int>(std::trunc(creature.x - 24.0));
    const int middle = static_cast<int>(std::floor(kCanvasHeight - creature.y));
    const int bottom = middle - 11, top = middle + 11;

    if (veryHigh) {
        // Only the warning look blinks, switching between yellow and red while BlinkPhase is set.
        if (warning && BlinkPhase)
            SetDrawColor(1.0, 1.0, 0.3, 1.0);
        else
            SetDrawColor(1.0, 0.3, 0.3, 1.0);
        // Blend mode 0 draws no block, mode 2 draws only the block, and any other mode draws the
        // block under the sprite.
        if (GameSettings.blendMode != 0) {
            BindUntextured();
            SpriteQuad(left, bottom, left + 49, top, 0, 0, 0, 0);
        }
        if (GameSettings.blendMode == 2) {  // blocky: the block alone
            SetWhite();
            return;
        }
    }
    // Moving right it shows its cell as drawn; otherwise mirrored, two rows
    // shorter.
    const bool right = creature.speedX > 0.0;
    // Cells are 22 rows apart, and warning cells start 66 rows lower. Warning frame 1 gives v0 =
    // 88.
    const double v0 = 22.0 * creature.frame + (warning ? 66.0 : 0.0);
    const double v1 = v0 + (right ? 22.0 : 20.0);
    const double u0 = right ? 159.0 : 208.0, u1 = right ? 208.0 : 159.0;
    // Warning cells exist only on the regular sheet, so they ignore the contrast mode.
    const bool regularSheet = GameSettings.contrastMode == kContrastRegular || warning;
    BindTextureSlot(kMantleCreatureFirstSlot + (regularSheet ? 1 : 3));
    SpriteQuad(left, bottom, left + 49, top, u0 / 256.0, v0 / 256.0, u1 / 256.0, v1 / 256.0);
    SetWhite();
}

void DrawSentriesBackPass() {
    SetDrawColor(1.0, 1.0, 1.0, kFarAlpha);
    // A count below zero or past the table size is clamped into the table.
    const int count = std::clamp(SentryCount, 0, kSentryTableSize);
    for (int i = 0; i < count; i++) {
        const SentryRecord& s = SentryTable[i];
        const double d = s.depth - StageScroll.viewDepth + SentryHoverOffset(s, i);
        // Sentries outside screen depths -100..650 are skipped.
        if (!(-100.0 < d && d < 650.0)) continue;
        // Pulled a tenth of the way toward 385. A sentry at x 85 lands at 115.
        const double x = std::trunc(s.x + (385.0 - s.x) / kFarPullDivisor);
        const double top = std::floor(kCanvasHeight - d) + 10.8 + 5.0;
        // A negative frame uses the first cell.
        const double u = 38.0 * std::max(s.frame, 0);
        DrawSheetRect(kMallPlatformSlot, 256, u, 95, u + 38, 119, x - 13.5, top - 21.6, x + 20.7, top,
                      s.speedX < 0.0);
    }
    SetWhite();
}

void DrawHeroInPorter() {
    // Move states 1 and 3 draw no far heroine.
    if (HeroMoveState == 1 || HeroMoveState == 3) return;
    const double y = HeroState.y + HeroState.offsetY - 4.0;
    // A non-zero override is written into HeroFacing itself, so the change lasts beyond this draw.
    if (FacingOverride != 0) HeroFacing = FacingOverride;

    PorterRecord* porter = PorterToClip();
    if (porter) {
        // Move state 5 draws the copy carried across the porter in black.
        if (HeroMoveState == 5)
            SetDrawColor(0.0, 0.0, 0.0, kFarAlpha);
        else
            SetDrawColor(1.0, 1.0, 1.0, kFarAlpha);
        ClipBelowPorter(*porter);
        const double p = AcrossPorter(*porter);
        // The heroine's x carried across the porter is pulled toward 380, not 385.
        DrawFarHeroine(p + (380.0 - p) / kFarPullDivisor, y);
        ClipAbovePorter(*porter);
    }
    // The copy at her real x is tinted by the stage light. It is clipped to the band above the
    // doors when a porter exists.
    SetDrawColor(StageLight[0], StageLight[1], StageLight[2], kFarAlpha);
    DrawFarHeroine(HeroState.x + (380.0 - HeroState.x) / kFarPullDivisor, y);
    // Only a porter turned the scissor test on, so only then is it turned off.
    if (porter) qglDisable(GL_SCISSOR_TEST);
    SetWhite();
}
