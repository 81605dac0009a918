/*
 * Draws the debris shards and the dust puff from records kept elsewhere, and changes none of those
 * records. Shards go out as one batch of quads cut from five cells of one sheet, scaled and
 * optionally mirrored. The puff is one quad from a strip of 40-texel frames. Both flip y, measured
 * from the top, against kCanvasHeight.
 */
#include "render/effects/shards_dust.h"

#include <cmath>

#include "game/game_state.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/primitives.h"

namespace {

constexpr double kTexel = 1.0 / 256.0;
constexpr int kShardSlot = 139;  // "kista_tga.tga", its second texture
constexpr int kDustSlot = 10;    // "Bedrock_skeleton_tga.tga", its fifth texture

struct ShardCell {
    int u, v, w, h;
};
constexpr ShardCell kShardCells[5] = {
    {0, 90, 105, 60}, {0, 149, 104, 47}, {12, 198, 85, 50}, {129, 163, 86, 51}, {139, 215, 72, 41},
};

}  // namespace

void DrawDebrisShards() {
    if (!DebrisShardsActive || StageIndex >= 7) return;
    qglPushMatrix();
    BindTextureSlot(kShardSlot);
    qglBegin(GL_QUADS);
    for (const DebrisShard& s : DebrisShards) {
        if (s.life <= 0.0 || s.piece < 0 || s.piece > 4) continue;
        const ShardCell& cell = kShardCells[s.piece];
        // Cells are drawn at 0.3 scale about the shard's centre: piece 0, at 105 x 60 texels,
        // becomes 31.5 x 18 px.
        const double w = cell.w * 0.3, h = cell.h * 0.3;
        const int left = static_cast<int>(s.x - w / 2), right = static_cast<int>(s.x + w / 2);
        const int bottom = static_cast<int>(kCanvasHeight - s.y - h / 2);
        const int top = static_cast<int>(kCanvasHeight - s.y + h / 2);
        double u0 = cell.u * kTexel, u1 = (cell.u + cell.w) * kTexel;
        double v0 = cell.v * kTexel, v1 = (cell.v + cell.h) * kTexel;
        // The two mirror bits: left to right, and the right way up.
        if (s.mirror[0]) std::swap(u0, u1);
        // This swap happens when mirror[1] is zero, so a set bit keeps v0 on the top vertex.
        if (!s.mirror[1]) std::swap(v0, v1);
        // life is used directly as the alpha.
        SetDrawColor(1.0, 1.0, 1.0, s.life);
        qglTexCoord2d(u0, v0);
        qglVertex2i(left, top);
        qglTexCoord2d(u0, v1);
        qglVertex2i(left, bottom);
        qglTexCoord2d(u1, v1);
        qglVertex2i(right, bottom);
        qglTexCoord2d(u1, v0);
        qglVertex2i(right, top);
    }
    qglEnd();
    qglColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    qglPopMatrix();
}

void DrawDustPuff() {
    if (!DustPuff.active) return;
    BindTextureSlot(kDustSlot);
    // The puff's top edge, in whole pixels below the top of the view.
    const int t = static_cast<int>(std::trunc(DustPuff.depth - StageScroll.viewDepth));
    // Frame n takes texels 40n..40n+40, so frame 2 uses u 80..120; rows 190..207 match the 17 px
    // height.
    double u0 = 40.0 * DustPuff.frame * kTexel, u1 = u0 + 40 * kTexel;
    if (DustPuff.mirrored) std::swap(u0, u1);
    const double v0 = 190 * kTexel, v1 = 207 * kTexel;
    qglBegin(GL_QUADS);
    qglTexCoord2d(u0, v0);
    qglVertex2i(DustPuff.x, kCanvasHeight - t);
    qglTexCoord2d(u0, v1);
    qglVertex2i(DustPuff.x, kCanvasHeight - (t + 17));
    qglTexCoord2d(u1, v1);
    qglVertex2i(DustPuff.x + 40, kCanvasHeight - (t + 17));
    qglTexCoord2d(u1, v0);
    qglVertex2i(DustPuff.x + 40, kCanvasHeight - t);
    qglEnd();
}
