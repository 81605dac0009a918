/*
 * Finds the Mall porter that hides part of the heroine, sets scissor bands around its doors, and
 * picks her sprite cell for an animation frame. PorterToClip picks the porter or returns null.
 * ClipBelowPorter turns the scissor test on and ClipAbovePorter only moves the box, so the below
 * call must come first. The test then stays on until something else disables it.
 */
#include "render/actors/porter_clip.h"

#include <algorithm>
#include <utility>

#include "framework/canvas_projection.h"
#include "game/bonus/mall_floors.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "platform/qgl.h"
#include "render/actors/character_sheets.h"
#include "render/primitives.h"

namespace {

// Converts a band of the canvas (OpenGL rows bottom..top) to window pixels.
void ScissorRows(double bottom, double top) {
    // The box always spans the whole canvas width, starting at -LetterboxOffset.x. When top is
    // below bottom the height is clamped to 0, which clips everything.
    qglScissor(static_cast<GLint>(-LetterboxOffset.x), static_cast<GLint>(bottom * CanvasScale.y - LetterboxOffset.y),
               static_cast<GLsizei>(kCanvasWidth * CanvasScale.x),
               static_cast<GLsizei>(std::max(0.0, (top - bottom) * CanvasScale.y)));
}

// Middle of the porter's doorway; for x 100 and span 60 it is 160.
double PorterCentreX(const PorterRecord& porter) { return porter.x + 30.0 + porter.span / 2.0; }

// The porter's depth on the screen.
double ScreenY(const PorterRecord& porter) { return porter.depth - StageScroll.viewDepth; }

}  // namespace

PorterRecord* PorterToClip() {
    // Slot 0 and any index at or past kPorterCount never clip.
    if (ActivePorter <= 0 || ActivePorter >= kPorterCount) return nullptr;
    PorterRecord& porter = Porters[ActivePorter];
    // A busy porter clips nothing, so the heroine is drawn unclipped.
    return porter.busy ? nullptr : &porter;
}

double AcrossPorter(const PorterRecord& porter) {
    // Moves the hero by one span to the other side of the centre. With x 100, span 60 and the hero
    // at 200 (right of 160), the result is 140.
    return HeroState.x > PorterCentreX(porter) ? HeroState.x - porter.span : HeroState.x + porter.span;
}

void ClipBelowPorter(const PorterRecord& porter) {
    qglEnable(GL_SCISSOR_TEST);
    // Canvas depth grows downward, so it is flipped into OpenGL rows. The band runs up to 30 rows
    // below the porter's screen depth.
    ScissorRows(0.0, kCanvasHeight - (ScreenY(porter) + 30.0));
}

// Starts 17 rows below the porter's depth. The 13 rows between this band and the one below belong
// to neither band.
void ClipAbovePorter(const PorterRecord& porter) { ScissorRows(kCanvasHeight - (ScreenY(porter) + 17.0), kCanvasHeight); }

bool HeroineCellFor(uint32_t frame, bool facingRight, HeroineCell* cell) {
    if (frame < kFirstHurtFrame) {
        // Two cells share each sheet slot, so later frames have no cell.
        if (frame >= 2 * kCharacterSheetSlots) return false;
        *cell = {kHeroineSheetSlot + static_cast<int>(frame / 2), 128.0 * (frame % 2), 0.0, 0.0, 170.0,
                 -9.0, 6.0, 64.0, 85.0};
        // The cell is 128 texels wide: frame 5 is slot +2, texels 128..256.
        cell->u1 = cell->u0 + 128.0;
    } else {
        const bool second = frame >= kSecondHurtSheetFrame;
        // Hurt cells are 70 texels wide, and the first hurt sheet starts at texel 46. The first
        // hurt frame + 1 gives u0 = 116.
        const double u0 = second ? 70.0 * (frame - kSecondHurtSheetFrame) : 46.0 + 70.0 * (frame - kFirstHurtFrame);
        *cell = {kDeathSheetSlot + (second ? 1 : 0), u0, 0.0, u0 + 70.0, 70.0, facingRight ? 17.0 : -40.0, 21.0, 70.0,
                 70.0};
    }
    // Mirroring only swaps the texel edges; the quad keeps its place.
    if (facingRight) std::swap(cell->u0, cell->u1);
    return true;
}
