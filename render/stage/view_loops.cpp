/*
 * Draws what lies near the camera depth in each frame. Platforms, items and item extras are culled
 * by a depth window around StageScroll.viewDepth and passed to their own drawers, while debris,
 * junk, falling objects and steam puffs are drawn from their record arrays whenever active. The
 * platform and item loops also raise a VisibleListFlags entry when an entry past a fixed index is
 * drawn in certain modes. Each routine that tints or fades sets the draw colour back to opaque
 * white before it returns.
 */
#include "render/stage/view_loops.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hazards/boulders_arrows.h"
#include "game/hazards/debris_particles.h"
#include "game/hazards/falling_debris.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/items/items.h"
#include "game/world/platform_record.h"
#include "game/world/visible_lists.h"
#include "render/actors/character_sheets.h"
#include "render/actors/items.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/sprite_quad.h"
#include "render/stage/creature_cells.h"
#include "render/stage/debris_pieces.h"
#include "render/stage/platforms.h"

namespace {

// Drawing an entry with an index above these sets the matching VisibleListFlags entry.
constexpr int kPlatformsLowIndex = 2600;
constexpr int kItemsLowIndex = 135;

// Flips a y measured up from the canvas bottom into a screen row counted from the top, rounding
// down: y 10.7 gives row kCanvasHeight - 11.
int Row(double canvasY) { return static_cast<int>(std::floor(kCanvasHeight - canvasY)); }

void DrawFallingObject(const FallingObject& object) {
    // Only class 1 (the dino) and class 2 (the goat) have pictures; any other class draws nothing.
    if (object.cls != 1 && object.cls != 2) return;
    const int x0 = static_cast<int>(object.x);
    // Facings 1 and 4 show the cell as drawn; every other facing swaps u0 and u1 below, which
    // mirrors it.
    const bool mirrored = !(object.facing == 1 || object.facing == 4);
    const int blend = GameSettings.blendMode;
    // A negative frame is read as frame 0.
    const int f = std::max(0, object.frame);
    int slot, w, above, below;
    double u, v, cellW, cellH;
    if (object.cls == 2) {
        const SheetCell cell = FallingGoatCell(f);
        slot = cell.slot;
        u = cell.u;
        v = cell.v;
        cellW = cellH = 60.0;
        w = 60;
        above = 52;
        below = 8;
        // Very high contrast tints the goat orange. With blending on, an untextured orange box
        // covering the sprite's rectangle is drawn first. In blend mode 2 that box is all that is
        // drawn; in mode 1 the colour goes back to white and the sprite is drawn on top. With
        // blending off, the orange tints the sprite itself.
        if (VeryHighContrast()) {
            SetDrawColor(1.0, 0.75, 0.0, 1.0);
            if (blend != 0) {
                BindUntextured();
                SpriteQuad(x0, Row(object.y + below), x0 + w, Row(object.y - above), 0, 0, 0, 0);
                SetDrawColor(1.0, 1.0, 1.0, 1.0);
                if (blend == 2) return;
            }
        }
    } else {
        // The falling jumper is the dino that leapt off its platform.
        const SheetCell cell = DinoCell(f);
        slot = cell.slot;
        u = cell.u;
        v = cell.v;
        cellW = cell.w;
        cellH = cell.h;
        w = 80;
        above = 57;
        below = 1;
        if (VeryHighContrast()) SetDrawColor(1.0, 0.3, 0.3, 1.0);
    }
    // Texel positions are divided by 256, the sheet size. The goat's 60 x 60 cell fills a 60-wide
    // quad; the dino's cell, whatever its size, fills an 80 x 58 quad.
    double u0 = u / 256.0, u1 = (u + cellW) / 256.0;
    if (mirrored) std::swap(u0, u1);
    BindTextureSlot(slot);
    SpriteQuad(x0, Row(object.y + below), x0 + w, Row(object.y - above), u0, v / 256.0, u1, (v + cellH) / 256.0);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

}  // namespace

void DrawVisiblePlatforms() {
    const double camera = StageScroll.viewDepth;
    // In the Game and Heaven the whole table is scanned instead of only the first PlatformCount
    // entries, and the window is shorter: 100 behind to 650 ahead of the camera.
    if (InBonusStage(BONUS_GAME) || InBonusStage(BONUS_HEAVEN)) {
        for (int i = 0; i < kPlatformTableSize; ++i) {
            PlatformRecord& p = PlatformTable[i];
            if (!(p.depth > camera - 100.0 && p.depth < camera + 650.0)) continue;
            DrawPlatform(p, camera);
            if (i > kPlatformsLowIndex) VisibleListFlags.platforms = 1;
        }
        return;
    }
    // The count is clamped so a bad PlatformCount cannot run past the table; the window here
    // reaches 900 ahead.
    const int count = std::clamp(PlatformCount, 0, kPlatformTableSize);
    for (int i = 0; i < count; ++i) {
        PlatformRecord& p = PlatformTable[i];
        if (p.depth > camera - 100.0 && p.depth < camera + 900.0) DrawPlatform(p, camera);
    }
}

void DrawVisibleItems() {
    const bool game = InBonusStage(BONUS_GAME);
    const bool listsRunLow =
        (StageIndex == kBonusStage && !InBonusStage(BONUS_MALL)) || ChaosMode || AlpsMode;
    // The cast truncates both depths, so a depth of 123.9 is tested and drawn as 123.
    const double camera = static_cast<int>(StageScroll.viewDepth);
    const double backdrop = static_cast<int>(StageScroll.backdropDepth);
    for (int i = 0; i < kItemTableSize; ++i) {
        const ItemRecord& item = ItemTable[i];
        // In the Game the items lie on the field; the ball follows the view.
        const double r = game && item.value != 1 ? backdrop : camera;
        if (!(item.depth > r - 100.0 && item.depth < r + 850.0)) continue;
        DrawItem(item, r);
        // The flag is raised only in the listsRunLow modes: the bonus stage outside the Mall,
        // Chaos mode and the Alps.
        if (i > kItemsLowIndex && listsRunLow) VisibleListFlags.items = 1;
    }
}

void DrawVisibleItemExtras() {
    // This uses the same window as the items but always the unrounded view depth, also in the
    // Game.
    const double camera = StageScroll.viewDepth;
    for (const ItemRecord& item : ItemTable)
        if (item.depth > camera - 100.0 && item.depth < camera + 850.0) DrawItemExtras(item, camera);
}

// DrawDebrisPiece gets 1 only here, for particles; falling debris and junk pass 0.
void DrawDebrisParticles() {
    for (const DebrisRecord& d : DebrisParticles)
        if (d.active) DrawDebrisPiece(&d, 1);
}

void DrawDebrisObjects() {
    // DrawingFallingDebris is 1 only while the falling debris is drawn and goes back to 0
    // afterwards, so nothing between these two lines may return early.
    DrawingFallingDebris = 1;
    for (const DebrisRecord& d : FallingDebris)
        if (d.active) DrawDebrisPiece(&d, 0);
    DrawingFallingDebris = 0;
}

void DrawJunk() {
    if (StageIndex == kBonusStage) return;
    // In very high contrast with blending on, the junk gets a red backing band spanning x 154 to
    // 646. During the goal, cinematics and scripted scenes nothing is drawn at all, pieces
    // included.
    if (VeryHighContrast() && GameSettings.blendMode != 0) {
        if (StageGoalReached || CinematicActive || ScriptedSceneActive) return;
        // The band runs from the highest active piece to 28 below the lowest, never ending above y
        // 20. For pieces at y 100 and 200, top is 100 and bottom is 228.
        int top = kCanvasHeight, bottom = 20;
        bool any = false;
        for (const DebrisRecord& d : JunkRecords) {
            if (!d.active) continue;
            any = true;
            top = std::min(top, static_cast<int>(d.y));
            bottom = std::max(bottom, static_cast<int>(d.y) + 28);
        }
        if (top < 0) top = 0;
        // Blend mode 2 keeps only a strip 20 high at the top: 100 to 120 in that example.
        if (GameSettings.blendMode == 2) bottom = top + 20;
        if (any) {
            SetDrawColor(1.0, 0.3, 0.3, 1.0);
            BindUntextured();
            SpriteQuad(154, kCanvasHeight - bottom, 646, kCanvasHeight - top, 0, 0, 0, 0);
            SetDrawColor(1.0, 1.0, 1.0, 1.0);
        }
    }
    for (const DebrisRecord& d : JunkRecords)
        if (d.active) DrawDebrisPiece(&d, 0);
}

void DrawFallingObjects() {
    for (const FallingObject& object : FallingObjects) DrawFallingObject(object);
}

void DrawSteamPuffs() {
    const double camera = StageScroll.viewDepth;
    for (const SteamPuff& puff : SteamPuffs) {
        if (!puff.active) continue;
        // Frames past 3 reuse the last picture. Frame 4 fades it with alpha 1 - timer/10, so timer
        // 4 gives 0.6.
        const int f = std::clamp(puff.frame, 0, 3);
        if (puff.frame == 4) SetDrawColor(1.0, 1.0, 1.0, 1.0 - puff.timer / 10.0);
        const int top = Row(puff.depth - camera);
        BindTextureSlot(kSteamSheetSlot);
        // Each puff is 54 x 26 pixels with its bottom on the puff's depth row; the frames lie side
        // by side in the sheet's bottom 26 texel rows, 230 to 256.
        SpriteQuad(puff.x, top - 26, puff.x + 54, top, 54.0 * f / 256.0, 230.0 / 256.0, (54.0 * f + 54.0) / 256.0,
                   1.0);
        if (puff.frame == 4) SetDrawColor(1.0, 1.0, 1.0, 1.0);
    }
}
