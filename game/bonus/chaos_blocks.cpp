/*
 * Breaks Chaos blocks that touch other boxes. Each live block's platform box is tested against
 * every other box of the step except items and balloons. Any contact destroys the block, and also
 * the touched box's platform when that is a live block. The break pieces then drift by real time.
 */
#include "game/bonus/chaos_blocks.h"

#include "game/hero/camera.h"
#include "game/run/game_frame.h"
#include "game/world/background_objects.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_breaking.h"
#include "game/world/platform_record.h"

namespace {

bool LiveBlock(const PlatformRecord* p) { return p && !p->removed && IsChaosBlockKind(p->kind); }

void DestroyBlock(PlatformRecord* p) {
    // The break is counted at the block's screen position; moving it to depth -600 and marking it
    // removed makes LiveBlock false for it in later outer passes.
    CountBrokenPlatform(p->x - 40.0, p->depth - 20.0 - StageScroll.viewDepth);
    p->depth = -600.0;
    p->removed = 1;
}

}  // namespace

void CollideChaosBlocks(double dt) {
    int count = HitBoxCount;
    for (int i = 0; i < count; i++) {
        PlatformRecord* block = HitBoxOwnerPlatform[i];
        if (HitBoxKinds[i] != HITBOX_PLATFORM || !LiveBlock(block)) continue;
        // The block stays in the test once broken: every further box it
        // touches breaks it, and counts it, again.
        for (int j = 0; j < count; j++) {
            int32_t kind = HitBoxKinds[j];
            if (j == i || kind == HITBOX_ITEM || kind == HITBOX_BALLOON) continue;
            if (!BoxesMeet(HitBoxes[i], HitBoxes[j])) continue;
            PlatformRecord* other = HitBoxOwnerPlatform[j];
            if (kind == HITBOX_PLATFORM && LiveBlock(other)) DestroyBlock(other);
            DestroyBlock(block);
        }
    }

    DriftBreakPieces(RealTime(dt));
}
