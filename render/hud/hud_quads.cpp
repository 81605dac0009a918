/*
 * Draws HUD quads in canvas coordinates with y counted from the top, turning each y into the GL's
 * bottom-up y by subtracting it from kCanvasHeight.
 */
#include "render/hud/hud_quads.h"

#include "platform/qgl.h"
#include "render/primitives.h"

void DrawSheetQuad(int slot, double u, double v, double w, double h, double left, double top, double right,
                   double bottom) {
    // Texel positions are divided by 256, so every sheet is read as 256 texels square.
    constexpr double kTexel = 1.0 / 256.0;
    BindTextureSlot(slot);
    qglBegin(GL_QUADS);
    // The corners go top-left, bottom-left, bottom-right, top-right.
    qglTexCoord2d(u * kTexel, v * kTexel);
    qglVertex2d(left, kCanvasHeight - top);
    qglTexCoord2d(u * kTexel, (v + h) * kTexel);
    qglVertex2d(left, kCanvasHeight - bottom);
    qglTexCoord2d((u + w) * kTexel, (v + h) * kTexel);
    qglVertex2d(right, kCanvasHeight - bottom);
    qglTexCoord2d((u + w) * kTexel, v * kTexel);
    qglVertex2d(right, kCanvasHeight - top);
    qglEnd();
}

void DrawBox(double left, double top, double right, double bottom) {
    DrawUntexturedQuad(left, kCanvasHeight - bottom, right, kCanvasHeight - top);
}

void DrawStandingBox(double left, double right, double lift, double height) {
    // Computed column heights may be zero or negative; those draw nothing.
    if (height <= 0.0) return;
    DrawUntexturedQuad(left, lift, right, lift + height);
}
