/*
 * Gives platforms extension blocks drawn from a fixed pool, listed in PlatformExtensions and
 * linked both ways through the block's owner and the platform's extension. AttachPlatformExtension
 * makes the block on its first call for a platform, starts an inactive piece at its family's start
 * x, then counts down the piece's period and calls ChangePiece each time it runs out.
 * PrunePlatformExtensions frees blocks whose owner is gone, no longer points back or lies more
 * than 50 below the view depth, and compacts the list. RelinkPlatformExtensions updates owners
 * after platforms move, and FreePlatformExtensions clears everything.
 */
#include "game/world/platform_extensions.h"

#include <cstring>

#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/run/game_frame.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

PlatformExtension* PlatformExtensions[kMaxPlatformExtensions];
int32_t PlatformExtensionCount;

namespace {

// The blocks themselves live in a fixed pool; the list points into it.
PlatformExtension BlockPool[kMaxPlatformExtensions];
bool BlockInUse[kMaxPlatformExtensions];

// Takes the first free pool slot, zeroes it and sets its owner; null once all
// kMaxPlatformExtensions slots are taken.
PlatformExtension* NewBlock(PlatformRecord* owner) {
    for (int i = 0; i < kMaxPlatformExtensions; i++) {
        if (BlockInUse[i]) continue;
        BlockInUse[i] = true;
        std::memset(&BlockPool[i], 0, sizeof BlockPool[i]);
        BlockPool[i].owner = owner;
        return &BlockPool[i];
    }
    return nullptr;
}

void FreeBlock(PlatformExtension* block) {
    // The back link is cleared only if it still points here, so a platform already linked to
    // another block keeps that link.
    if (block->owner && block->owner->extension == block) block->owner->extension = nullptr;
    block->owner = nullptr;
    // The slot comes from pointer difference, so the block must lie in BlockPool.
    BlockInUse[block - BlockPool] = false;
}

// Where a family starts a piece that is not active.
double StartX(const PlatformRecord* p, int family, int index, int width) {
    switch (family) {
    case 0:
        // Family 0 spaces pieces 10 apart: index 0 at x+5, index 2 at x+25.
        return p->x + 10.0 * (index + 1) - 5.0;
    case 1:
        // Ends at 20 in from each edge, others random between; width 40 or less puts all at x+20,
        // which also keeps the modulo below off zero. Width 100, index 2: x+20..x+79.
        if (index == 0 || width <= 40) return p->x + 20.0;
        if (index == 1) return p->x + width - 20.0;
        return p->x + 20.0 + Rand15() % (width - 40);
    default:
        return p->x + 25.0 + 20.0 * index;
    }
}

// A change of the piece, once per period: it grows or shrinks towards its
// cap, picks a new cap on reaching it, fades out at the cap and sways.
void ChangePiece(ExtensionPiece* piece, int family, double step) {
    if (piece->level < piece->levelCap) {
        piece->level += step;
        if (piece->level > piece->levelCap) piece->level = piece->levelCap;
    } else if (piece->level > piece->levelCap) {
        piece->level -= step;
        if (piece->level < piece->levelCap) piece->level = piece->levelCap;
    }
    if (piece->level == piece->levelCap) {
        // Family 0 picks cap 3 or 0, family 1 picks 0..2, family 2 keeps its cap.
        if (family == 0) piece->levelCap = Rand15() % 2 ? 3 : 0;
        if (family == 1) piece->levelCap = static_cast<uint8_t>(Rand15() % 3);
        // fadeTimer drops by one per reached cap; once spent, the cap is forced to 0 and the piece
        // goes inactive when its level reaches 0.
        if (piece->fadeTimer > 0.0) {
            piece->fadeTimer -= 1.0;
        } else {
            piece->levelCap = 0;  // faded: it dies down
            if (piece->level <= 0.0) piece->active = 0;
        }
    }
    piece->shade = static_cast<uint8_t>(Rand15() % 3);
    piece->mirror = static_cast<uint8_t>(Rand15() % 2);
    int reach = static_cast<int>(piece->level);
    // Sway moves by a random amount below the whole level, so a level under 1 does not move it.
    int sway = piece->sway + piece->swayDirection * (reach > 0 ? Rand15() % reach : 0);
    if (sway > 21) sway = 21;
    if (sway < -21) sway = -21;
    piece->sway = static_cast<int8_t>(sway);
    if (sway == 21 || sway == -21 || Rand15() % 2 == 0) piece->swayDirection = static_cast<int8_t>(-piece->swayDirection);
}

}  // namespace

ExtensionPiece* ExtensionFamilyPiece(PlatformExtension* block, int family, int index) {
    // Null for a null block or a family or index out of range.
    if (!block || family < 0 || family > 2 || index < 0 || index >= kExtensionFamilySize[family]) return nullptr;
    return &block->pieces[kExtensionFamilyStart[family] + index];
}

void InitExtensionPiece(ExtensionPiece* piece, int family, double x) {
    if (piece->active) return;
    piece->x = x;
    piece->mirror = static_cast<uint8_t>(Rand15() % 2);
    piece->level = 0.0;
    piece->sway = 0;
    // Direction is -1, 0 or 1; period 4..7.
    piece->swayDirection = static_cast<int8_t>(Rand15() % 3 - 1);
    piece->period = static_cast<int8_t>(4 + Rand15() % 4);
    piece->periodTimer = piece->period;
    piece->active = 1;
    switch (family) {
    case 0:
        piece->levelCap = static_cast<uint8_t>(2 + Rand15() % 2);
        piece->fadeTimer = 20 + Rand15() % 20;
        break;
    case 1:
        piece->levelCap = static_cast<uint8_t>(Rand15() % 4);
        piece->fadeTimer = 25 + Rand15() % 25;
        break;
    default:
        // Family 2 starts at full level 4.
        piece->levelCap = 4;
        piece->level = 4.0;
        piece->fadeTimer = 20 + Rand15() % 20;
        break;
    }
}

// Span for kinds 79..88, 0 for any other kind.
int32_t ExtensionPieceSpan(int32_t kind) {
    switch (kind) {
        case 79: case 80: return 52;
        case 81: return 83;
        case 82: return 92;
        case 83: return 94;
        case 84: return 130;
        case 85: return 133;
        case 86: case 87: return 173;
        case 88: return 212;
        default: return 0;
    }
}

void AttachPlatformExtension(PlatformRecord* p, int32_t width, int32_t index, int32_t family, double dt) {
    if (StageGoalReached) return;
    // SpeedIndex is masked to 0..7 to index the speed factors.
    double step = dt * GameSpeedFactors[SpeedIndex & 7];
    if (!p->extension) {
        // With the list or pool full the piece is skipped this step.
        if (PlatformExtensionCount >= kMaxPlatformExtensions) return;
        PlatformExtension* block = NewBlock(p);
        if (!block) return;
        PlatformExtensions[PlatformExtensionCount++] = block;
        p->extension = block;
    }
    ExtensionPiece* piece = ExtensionFamilyPiece(p->extension, family, index);
    if (!piece) return;
    if (!piece->active) InitExtensionPiece(piece, family, StartX(p, family, index, width));

    piece->periodTimer -= step;
    if (piece->periodTimer > 0.0) return;
    // Family 0 keeps the overshoot, others restart: period 5, timer -0.3 gives 4.7 versus 5.
    if (family == 0)
        piece->periodTimer += piece->period;
    else
        piece->periodTimer = piece->period;
    // The level changes by this step's scaled time.
    ChangePiece(piece, family, step);
}

void FreePlatformExtensions() {
    for (int i = 0; i < PlatformExtensionCount; i++)
        if (PlatformExtensions[i]) FreeBlock(PlatformExtensions[i]);
    // Every slot and pool flag is cleared, not only those below the count.
    for (PlatformExtension*& slot : PlatformExtensions) slot = nullptr;
    for (bool& used : BlockInUse) used = false;
    PlatformExtensionCount = 0;
}

void PrunePlatformExtensions() {
    int kept = 0;
    for (int i = 0; i < PlatformExtensionCount; i++) {
        PlatformExtension* block = PlatformExtensions[i];
        if (!block) continue;
        const PlatformRecord* owner = block->owner;
        // Example: viewDepth 300 frees an owner at depth 249 but keeps one at 250.
        bool gone = !owner || owner->extension != block || owner->depth < StageScroll.viewDepth - 50.0;
        if (gone) {
            FreeBlock(block);
            continue;
        }
        PlatformExtensions[kept++] = block;
    }
    // Slots past the kept count are nulled so no stale pointers stay.
    for (int i = kept; i < PlatformExtensionCount; i++) PlatformExtensions[i] = nullptr;
    PlatformExtensionCount = kept;
}

void RelinkPlatformExtensions() {
    for (int i = 0; i < PlatformExtensionCount; i++)
        if (PlatformExtensions[i]) PlatformExtensions[i]->owner = RelocatedPlatform(PlatformExtensions[i]->owner);
}
