/*
 * Every drawing path here ends in two quad emitters: EmitQuad takes corners already in OpenGL y
 * (up from the bottom), and EmitPixelQuad takes a top-left pixel counted from the top and flips it
 * with kCanvasHeight - y. BindTextureSlot looks a slot up in TextureNames and falls back to name
 * 0, which PrepareUntexturedTexture fills with white so untextured quads show the plain draw
 * colour. The textured helpers turn texel rectangles into texture fractions by dividing by 256 or
 * 128. Tiled pictures are drawn one 64 x 64 tile at a time, each tile with its own texture name.
 * The overlay, letterbox and sprite passes set their own colour and put it back to opaque white
 * afterwards.
 */
#include "render/primitives.h"

#include <algorithm>

#include "framework/settings.h"
#include "framework/window.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "platform/qgl.h"
#include "render/bonus_sprite_cells.h"
#include "render/colour.h"

namespace {

// Texel-to-fraction factors: texel 64 on a 256 sheet is 0.25, and on a 128 sheet it is 0.5.
constexpr double kTexel256 = 1.0 / 256.0;
constexpr double kTexel128 = 1.0 / 128.0;
constexpr int kTileSize = 64;
constexpr int kMaxTileColumns = 13;
// The names array of a tiled picture is indexed c * 10 + r, so a cap of 10 rows keeps r inside
// each column's stride.
constexpr int kMaxTileRows = 10;

// One quad with its corners in the order top-left, bottom-left,
// bottom-right, top-right; (s0, t0) is the texture's top-left.
void EmitQuad(double left, double top, double right, double bottom, double s0, double t0, double s1, double t1) {
    qglBegin(GL_QUADS);
    qglTexCoord2d(s0, t0);
    qglVertex2d(left, top);
    qglTexCoord2d(s0, t1);
    qglVertex2d(left, bottom);
    qglTexCoord2d(s1, t1);
    qglVertex2d(right, bottom);
    qglTexCoord2d(s1, t0);
    qglVertex2d(right, top);
    qglEnd();
}

// The same on whole pixels: top-left (x, y) counted from the top of the
// canvas, w x h.
void EmitPixelQuad(int x, int y, int w, int h, double s0, double t0, double s1, double t1) {
    qglBegin(GL_QUADS);
    qglTexCoord2d(s0, t0);
    // Example: y 100 and h 50 give OpenGL rows 500 at the top and 450 at the bottom.
    qglVertex2i(x, kCanvasHeight - y);
    qglTexCoord2d(s0, t1);
    qglVertex2i(x, kCanvasHeight - y - h);
    qglTexCoord2d(s1, t1);
    qglVertex2i(x + w, kCanvasHeight - y - h);
    qglTexCoord2d(s1, t0);
    qglVertex2i(x + w, kCanvasHeight - y);
    qglEnd();
}

void DrawTiles(const AnimationTextureSet* picture, int xOffset, int yOffset, int firstColumn, int columnEnd,
               int rowCount) {
    // A picture that was never loaded has no mask and no names.
    if (!picture || !picture->tileMask) return;
    // Each bound takes the smallest of the caller's end, the picture's own size and the cap, so
    // columnEnd 20 on a 15-column picture draws columns up to 12.
    const int columns = std::min({columnEnd, static_cast<int>(picture->columns), kMaxTileColumns});
    const int rows = std::min({rowCount, static_cast<int>(picture->rows), kMaxTileRows});
    qglPushMatrix();
    // A negative first column starts at 0.
    for (int c = std::max(firstColumn, 0); c < columns; c++) {
        for (int r = 0; r < rows; r++) {
            // The mask is row-major with a stride of picture->columns, while names are
            // column-major with a stride of 10. A zero entry means the tile is absent and is
            // skipped.
            if (picture->tileMask[r * picture->columns + c] == 0) continue;
            qglBindTexture(GL_TEXTURE_2D, picture->names[c * 10 + r]);
            const int left = kTileSize * c + xOffset;
            // Row 2 with yOffset 0 gives an OpenGL top of 600 - 128 = 472, so the quad runs down
            // to 408.
            const int top = kCanvasHeight - (kTileSize * r + yOffset);
            EmitQuad(left, top, left + kTileSize, top - kTileSize, 0.0, 0.0, 1.0, 1.0);
        }
    }
    qglPopMatrix();
}

}  // namespace

void PrepareUntexturedTexture() {
    static const uint8_t white[4] = {255, 255, 255, 255};
    qglBindTexture(GL_TEXTURE_2D, 0);
    // The default minifying filter in GL expects mipmaps. Setting GL_NEAREST makes this
    // single-level texture complete, so it actually samples white.
    qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    qglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

void BindTextureSlot(int slot) {
    // A negative slot, or one at or past kTextureSlotCount, binds name 0 and so draws in the flat
    // colour.
    const GLuint name = (slot >= 0 && slot < kTextureSlotCount) ? TextureNames[slot] : 0;
    qglBindTexture(GL_TEXTURE_2D, name);
}

void BindUntextured() { qglBindTexture(GL_TEXTURE_2D, 0); }

void DrawUntexturedQuad(double x0, double y0, double x1, double y1) {
    BindUntextured();
    // EmitQuad takes (left, top, right, bottom), so y1 is the upper edge. For example, (0, 0, 800,
    // 600) covers the whole canvas.
    EmitQuad(x0, y1, x1, y0, 0.0, 0.0, 1.0, 1.0);
}

void DrawTexturedQuad(int slot, int u, int v, int w, int h, int x, int y) {
    qglPushMatrix();
    BindTextureSlot(slot);
    // Example: u 32, v 64, w 16, h 16 give s 0.125..0.1875 and t 0.25..0.3125.
    EmitPixelQuad(x, y, w, h, u * kTexel256, v * kTexel256, (u + w) * kTexel256, (v + h) * kTexel256);
    qglPopMatrix();
}

void DrawTexturedQuad128(int slot, int u, int v, int w, int h, int x, int y, uint8_t mirror) {
    double s0 = u * kTexel128, s1 = (u + w) * kTexel128;
    // With mirror set, the left edge samples the right side of the cell.
    if (mirror) std::swap(s0, s1);
    qglPushMatrix();
    BindTextureSlot(slot);
    EmitPixelQuad(x, y, w, h, s0, v * kTexel128, s1, (v + h) * kTexel128);
    qglPopMatrix();
}

void DrawTexturedQuadF(int slot, double u, double v, double w, double h, double x, double y, double scale) {
    qglPushMatrix();
    BindTextureSlot(slot);
    // Scale changes only the size on screen. With scale 2, a 16 x 16 texel cell covers 32 x 32
    // pixels.
    const double top = kCanvasHeight - y;
    EmitQuad(x, top, x + w * scale, top - h * scale, u * kTexel256, v * kTexel256, (u + w) * kTexel256,
             (v + h) * kTexel256);
    qglPopMatrix();
}

void DrawBonusSprite(const BeamSpark& sprite, int style, double y) {
    // In very high contrast with blend mode 2, no bonus sprite is drawn.
    if (GameSettings.contrastMode == kContrastVeryHigh && GameSettings.blendMode == 2) return;

    // Kinds in (-1, 5) truncate toward zero: 4.7 becomes 4 and -0.5 becomes 0. Anything outside
    // that range becomes -1.
    const int kind = (sprite.kind > -1.0 && sprite.kind < 5.0) ? static_cast<int>(sprite.kind) : -1;
    const SheetCell cell = BonusSpriteCell(kind, sprite.frame);
    const int w = cell.w, h = cell.h;
    const int u0 = cell.u, u1 = cell.u + cell.w, v0 = cell.v, v1 = cell.v + cell.h;
    const int lift = kind == 4 ? (sprite.lift ? 5 : 3) : 0;

    qglPushMatrix();
    // Translating first and then rotating turns the sprite about the middle of its bottom edge.
    // The lift moves only kind 4 down by 3 or 5 pixels.
    qglTranslated(sprite.x, kCanvasHeight - (y + lift), 0.0);
    qglRotated(sprite.rotation, 0.0, 0.0, 1.0);
    if (GameSettings.contrastMode == kContrastVeryHigh)
        SetDrawColor(1.0, 0.3, 0.3, 1.0);
    else if (style == 0)
        SetDrawColor(0.8, 0.8, 0.8, 0.6);
    else
        SetDrawColor(1.0, 1.0, 1.0, 0.5);
    BindTextureSlot(kBonusSheetSlot);
    // For w 7, half is 3, so the quad spans -3..4.
    const int half = w / 2;  // w is never negative, so this rounds down
    double left = -half, right = w - half;
    if (sprite.mirror) std::swap(left, right);
    // In local space the sprite rises h units above its base point.
    EmitQuad(left, h, right, 0, u0 * kTexel256, v0 * kTexel256, u1 * kTexel256, v1 * kTexel256);
    qglColor4d(1.0, 1.0, 1.0, 1.0);
    qglPopMatrix();
}

void DrawTiledImage(const AnimationTextureSet* picture) {
    if (!picture) return;
    // The picture's own size is passed in, and DrawTiles still caps it at 13 x 10 tiles.
    DrawTiles(picture, 0, 0, 0, picture->columns, picture->rows);
}

void DrawTiledImagePart(const AnimationTextureSet* picture, int xOffset, int yOffset, int firstColumn,
                        int columnEnd, int rowCount) {
    DrawTiles(picture, xOffset, yOffset, firstColumn, columnEnd, rowCount);
}

void FreeAnimationTextures() {
    for (AnimationTextureSet& set : AnimationTextureSets) {
        if (!set.loaded) continue;
        // Only loaded sets are freed, and clearing the flag means a second call deletes nothing.
        qglDeleteTextures(kTiledPictureNames, set.names);
        set.loaded = 0;
    }
}

void DrawScreenOverlays() {
    if (DimOverlay) {
        qglPushMatrix();
        // A red-tinted wash over the whole canvas, faded by DimOverlayAlpha.
        SetDrawColor(0.2265625, 0.0, 0.0, DimOverlayAlpha);
        DrawUntexturedQuad(0, 0, kCanvasWidth, kCanvasHeight);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
        qglPopMatrix();
    }
    if (ExitFade.state != 0) {
        qglPushMatrix();
        SetDrawColor(0.0, 0.0, 0.0, ExitFade.level);
        // A boxed fade darkens only OpenGL x 90..710, y 150..500. In very high contrast it always
        // covers the whole canvas.
        if (ExitFadeBoxed && GameSettings.contrastMode < kContrastVeryHigh)
            DrawUntexturedQuad(90, 150, 710, 500);
        else
            DrawUntexturedQuad(0, 0, kCanvasWidth, kCanvasHeight);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
        qglPopMatrix();
    }
}

void DrawLetterbox() {
    // Nothing is drawn in windowed mode, or when the screen matches the 800 x 600 canvas.
    if (!FullScreenActive || (ScreenWidth == kCanvasWidth && ScreenHeight == kCanvasHeight)) return;
    // The screen extends beyond the canvas on every side in the canvas
    // projection; static_cast truncates toward zero.
    const int dx = static_cast<int>((kCanvasWidth - ScreenWidth) * 0.5);
    const int dy = static_cast<int>((kCanvasHeight - ScreenHeight) * 0.5);
    const int right = ScreenWidth - static_cast<int>((ScreenWidth - kCanvasWidth) * 0.5);
    // Example at 1024 x 768: dx -112, dy -84, right 912, top 684, so the side bars fill x -112..0
    // and 800..912.
    const int top = ScreenHeight - static_cast<int>((ScreenHeight - kCanvasHeight) * 0.5);
    SetDrawColor(0.0, 0.0, 0.0, 1.0);
    DrawUntexturedQuad(dx, dy, 0, top);
    DrawUntexturedQuad(kCanvasWidth, dy, right, top);
    // The bottom and top bars span x -5..805, filling y dy..0 and 600..top.
    DrawUntexturedQuad(-5, dy, 805, 0);
    DrawUntexturedQuad(-5, kCanvasHeight, 805, top);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}
