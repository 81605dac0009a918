/*
 * Draws one debris record as a quad. DebrisPieceCell picks the sheet cell from the record's kind
 * and frame. The canvas position (y down) is turned into OpenGL rows (y up) and shifted for a
 * cinematic, a scripted scene or a demo run. The contrast settings then choose a warning block, a
 * red-tinted sprite or the plain sprite.
 */
#include "render/stage/debris_pieces.h"

#include <cmath>
#include <utility>

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hazards/debris_record.h"
#include "game/scenes/scenes.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/sprite_quad.h"

uint8_t DrawingFallingDebris;

void DrawDebrisPiece(const DebrisRecord* record, uint8_t fade) {
    if (!record) return;
    const DebrisCell cell = DebrisPieceCell(record->kind, record->frame);
    if (cell.slot < 0) return;
    // Only kind 28 can be drawn turned; a turned record of any other kind is not drawn at all.
    const bool turned = record->turned != 0.0;
    if (turned && record->kind != 28) return;
    const bool veryHigh = GameSettings.contrastMode == kContrastVeryHigh;
    const int blend = GameSettings.blendMode;

    const int left = static_cast<int>(record->x) - cell.w / 2;
    // Canvas y grows downward, so the quad is centred on the record: for y 100 and h 40 the top
    // row is kCanvasHeight - 100 + 20.
    double top = std::floor(kCanvasHeight - record->y) + cell.h / 2;
    if (CinematicActive)
        top -= CinematicCameraOffset;
    else if (ScriptedSceneActive)
        top += kCanvasHeight;
    if (DemoRunActive) top -= veryHigh ? 10.0 : 100.0;
    const int topRow = static_cast<int>(top);
    const int bottomRow = topRow - cell.h;

    if (veryHigh && blend != 0 && DrawingFallingDebris) {
        SetDrawColor(1.0, 0.3, 0.3, 1.0);
        BindUntextured();
        SpriteQuad(left, bottomRow, left + cell.w, topRow, 0, 0, 0, 0);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
    }
    // Blend mode 2 in very high contrast shows only the warning block, never the sprite.
    if (veryHigh && blend == 2) return;
    if (fade && !veryHigh)
        SetDrawColor(0.7, 0.7, 0.7, record->alpha);
    else if (veryHigh && blend == 0)
        SetDrawColor(1.0, 0.3, 0.3, 1.0);
    double v0 = cell.v0 / 256.0, v1 = cell.v1 / 256.0;
    // Swapping the v range flips the cell upside down.
    if (turned) std::swap(v0, v1);
    BindTextureSlot(cell.slot);
    SpriteQuad(left, bottomRow, left + cell.w, topRow, cell.u0 / 256.0, v0, cell.u1 / 256.0, v1);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}
