/*
 * Draws the Void's two tile planes from VoidTileField as one quad batch on the Void sheet. Each
 * plane is shifted by its own VoidFieldOffsets entry and tinted with VoidFieldColor scaled by
 * SceneBrightness.
 */
#include "render/stage/void_tile_field.h"

#include <algorithm>
#include <cmath>

#include "game/bonus/void_tiles.h"
#include "game/game_state.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/primitives.h"

namespace {
constexpr int kVoidSheetSlot = 165;
constexpr double kTexel = 1.0 / 256.0;
}  // namespace

void DrawVoidTileField() {
    qglPushMatrix();
    // The texture is bound before qglBegin because a texture cannot be bound inside a begin/end
    // pair.
    BindTextureSlot(kVoidSheetSlot);
    qglBegin(GL_QUADS);
    const double m = std::min(SceneBrightness, 1.0);
    // Red and green scale down with the brightness, while blue keeps at least 0.1171875 of its
    // value.
    const double n = std::clamp(SceneBrightness, 0.1171875, 1.0);
    for (int plane = 0; plane < 2; plane++) {
        SetDrawColor(VoidFieldColor[0] / 256.0 * m, VoidFieldColor[1] / 256.0 * m, VoidFieldColor[2] / 256.0 * n,
                     1.0);
        const double yOffset = VoidFieldOffsets[plane].y, xOffset = VoidFieldOffsets[plane].x;
        for (int c = 0; c < kVoidColumns; c++) {
            // Columns are 33 px apart, and the first starts 33 px left of the origin before the x
            // offset is added.
            const int left = 33 * c - 33 + static_cast<int>(xOffset);
            for (int r = 0; r < kVoidColumnTiles; r++) {
                const int code = VoidTileField[plane][c][r];
                const int lower = 631 - 31 * r - static_cast<int>(std::floor(yOffset));
                // Codes run six to a sheet row in cells 34 x 32 apart: code 8 is column 2, row 1,
                // at texel u 68, v 32.
                const double u = 34.0 * (code % 6) * kTexel, v = 32.0 * (code / 6) * kTexel;
                // The sheet's rows run upwards on the screen here.
                qglTexCoord2d(u, v + 31 * kTexel);
                qglVertex2i(left, lower + 31);
                qglTexCoord2d(u, v);
                qglVertex2i(left, lower);
                qglTexCoord2d(u + 33 * kTexel, v);
                qglVertex2i(left + 33, lower);
                qglTexCoord2d(u + 33 * kTexel, v + 31 * kTexel);
                qglVertex2i(left + 33, lower + 31);
            }
        }
    }
    qglColor4d(1.0, 1.0, 1.0, 1.0);
    qglEnd();
    qglPopMatrix();
}
