/*
 * Keeps each pool (wall segments, backdrop rows, items and platforms) to a window around the view.
 * Records inside the window are compacted to the front in order, the rest are freed to
 * kFreeSlotDepth, and new records are generated after the last kept one. CollectVisibleLists runs
 * every collector whose request is raised, and each collector clears its own request first.
 * Platform compaction stores every old index's new slot, or -1, in PlatformRelocation.
 * RelinkPlatformReferences must then run before new platforms fill the freed slots, so that
 * outside pointers follow their records. Once a stage bottom is placed, windows end at its limit
 * and new scenery starts 128 beyond it.
 */
#include "game/world/visible_lists.h"

#include "framework/positional_sound.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hazards/roaming_creatures.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/items/items.h"
#include "game/run/stage_bottom.h"
#include "game/world/collision_boxes.h"
#include "game/world/lane_grid.h"
#include "game/world/platform_generation.h"
#include "game/world/platform_extensions.h"
#include "game/world/platform_record.h"
#include "game/world/platform_update.h"
#include "game/world/stage_opening.h"
#include "game/world/world_step.h"
#include "platform/rand15.h"

VisibleListFlagsRecord VisibleListFlags;
int32_t WallEndRow, WallEndCell;
int32_t BackdropEndRow, BackdropEndSubRow;
uint8_t BackdropRowsLow, WallRowsLow;

namespace {

bool EndingPhase() { return StageGoalReached != 0; }
bool BottomPlaced() { return StageBottom != 0; }
// The int64 cast truncates towards zero, so 1234.7 becomes 1234 and -5.5 becomes -5.
double BottomLimit() { return static_cast<double>(static_cast<int64_t>(StageBottomLimit)); }

// Returns the index of the highest set bit among the low width bits, or -1 when none is set. For
// example, 0b0110 with width 4 gives 2.
int HighestBit(uint8_t bits, int width) {
    for (int b = width - 1; b >= 0; b--)
        if (bits & (1u << b)) return b;
    return -1;
}

// A regular stage's fixed platforms at its bottom: a row of its own
// three-cell platforms, or Hell's narrow ones before the goal.
void PlaceBottomRow(int* index, double depth) {
    if (StageIndex < 1 || StageIndex > 6) return;
    if (StageIndex == 6 && StageGoalReached) return;
    // If a floor platform already sits at exactly this depth among the kept records, no new row is
    // added. Repeated collections after the bottom is placed therefore keep one row.
    for (int i = 0; i < *index; i++)
        if (PlatformTable[i].depth == depth && PlatformTable[i].flags == PlatformFloor) return;
    // Hell gets 13 one-cell platforms at x 156..636, 40 apart. Other stages get four 120-wide
    // platforms at x 150, 280, 410 and 540.
    int count = StageIndex == 6 ? 13 : 4;
    BottomPlatformFirst = *index;
    BottomPlatformCount = 0;
    for (int k = 0; k < count && *index < kPlatformTableSize; k++) {
        PlatformRecord* p = &PlatformTable[(*index)++];
        InitPlatform(*index, 0, p, depth, StageIndex, false);
        p->flags = PlatformFloor;
        p->cells = StageIndex == 6 ? 1 : 3;
        p->width = p->cells * 40;
        p->x = StageIndex == 6 ? 156 + 40 * k : 150 + 130 * k;
        p->direction = 0;
        p->moveSpeed = 0.0;
        ChoosePlatformContent(p);
        BottomPlatformCount++;
    }
}

// The bottom row's records follow the compaction: the ones kept stay side by
// side, so the range starts at the first of them.
void RelinkBottomPlatforms() {
    // Compaction keeps order, so the surviving records of the row stay contiguous. Say the row
    // held 40..43, 40 was dropped and 41 moved to 12: the range becomes 12 with a count of 3. If
    // nothing survived, the range becomes 0 with a count of 0.
    int first = -1, kept = 0;
    for (int i = BottomPlatformFirst; i < BottomPlatformFirst + BottomPlatformCount; i++) {
        if (i < 0 || i >= kPlatformTableSize || PlatformRelocation[i] < 0) continue;
        if (first < 0) first = PlatformRelocation[i];
        kept++;
    }
    BottomPlatformFirst = first < 0 ? 0 : first;
    BottomPlatformCount = kept;
}

}  // namespace

void RelinkPlatformReferences() {
    for (PlatformRecord& p : PlatformTable)
        if (p.depthLink) p.depthLink = RelocatedPlatformField(p.depthLink);
    for (PlatformRecord*& cell : PlatformGridCells) cell = RelocatedPlatform(cell);
    HeroPlatform = RelocatedPlatform(HeroPlatform);
    LastRollerPlatform = RelocatedPlatform(LastRollerPlatform);
    CoffinPlatform = RelocatedPlatform(CoffinPlatform);
    RelinkPlatformExtensions();
    for (int i = 0; i < HitBoxCount && i < kHitBoxCapacity; i++)
        HitBoxOwnerPlatform[i] = RelocatedPlatform(HitBoxOwnerPlatform[i]);
    for (MallFloorRecord& f : MallFloors) f.door = RelocatedPlatform(f.door);
    // The owner pointer is relocated first. When it is set and its depth field is non-zero, that
    // field is relocated through the new owner.
    auto relinkLoop = [](LoopSoundSlot& slot) {
        slot.owner = RelocatedPlatformField(slot.owner);
        if (slot.owner && slot.owner->depth) slot.owner->depth = RelocatedPlatformField(slot.owner->depth);
    };
    for (LoopSoundSlot& slot : LoopSoundSlots) relinkLoop(slot);
    for (LoopSoundSlot& slot : LoopSoundOverflow) relinkLoop(slot);
    RelinkRoamingCreatures();
    RelinkBottomPlatforms();
}

void CollectVisibleLists() {
    // The drawing found its rows running towards the end of their lists.
    if (BackdropRowsLow) VisibleListFlags.backdrop = 1;
    if (WallRowsLow) VisibleListFlags.walls = 1;
    if (VisibleListFlags.backdrop) CollectVisibleBackdrop();
    if (VisibleListFlags.walls) CollectVisibleWalls();
    if (VisibleListFlags.platforms) CollectVisiblePlatforms();
    if (VisibleListFlags.items) CollectVisibleItems();
}

void CollectVisibleWalls() {
    VisibleListFlags.walls = 0;
    WallRowsLow = 0;
    if (EndingPhase()) return;
    double layer = StageScroll.wallDepth;
    // A segment is kept while its depth, measured from the wall layer, lies between -500 and 850,
    // or between -500 and the distance to the bottom limit once a bottom is placed. With the layer
    // at 1000, a segment at 1600 stays and one at 400 is freed.
    double bottom = BottomPlaced() ? BottomLimit() - layer : 850.0;
    int kept = 0;
    WallEndRow = 0;
    WallEndCell = -1;
    for (int i = 0; i < kWallSegmentCount; i++) {
        double d = WallSegments[i].depth - layer;
        if (!(d > -500.0 && d < bottom)) continue;
        if (i != kept) {
            WallSegments[kept] = WallSegments[i];
            WallSegments[i].depth = kFreeSlotDepth;
        }
        // WallEndRow ends as the last kept segment whose tile code has no style bits, or 0.
        // WallEndCell ends as the highest presence bit among the kept segments, or -1.
        if ((WallSegments[kept].tile & 0xE0) == 0) WallEndRow = kept;
        int bit = HighestBit(WallSegments[kept].state, 8);
        if (bit > WallEndCell) WallEndCell = bit;
        kept++;
    }
    for (int i = kept; i < kWallSegmentCount; i++) WallSegments[i].depth = kFreeSlotDepth;
    // New segments start 400 after the last kept one, or 128 past the bottom limit once a bottom
    // is placed, or at depth 0 when nothing was kept.
    double start = BottomPlaced() ? BottomLimit() + 128.0 : (kept > 0 ? WallSegments[kept - 1].depth + 400.0 : 0.0);
    GenerateWallRows(kept, start);
}

void CollectVisibleBackdrop() {
    VisibleListFlags.backdrop = 0;
    BackdropRowsLow = 0;
    if (EndingPhase()) return;
    double layer = StageScroll.backdropDepth;
    double bottom = BottomPlaced() ? BottomLimit() - layer : 850.0;
    int kept = 0;
    int highest = -1;
    BackdropEndRow = 0;
    for (int row = 0; row < kBackdropRowCount; row++) {
        double d = BackdropAt(0, row).depth - layer;
        // Column 0's depth decides for the whole row, and the row's four cells move together.
        if (!(d > -150.0 && d < bottom)) continue;
        for (int c = 0; c < 4; c++) {
            if (row != kept) {
                BackdropAt(c, kept) = BackdropAt(c, row);
                BackdropAt(c, row).depth = kFreeSlotDepth;
            }
            int bit = HighestBit(BackdropAt(c, kept).state, 4);
            if (bit > highest) highest = bit;
        }
        if ((BackdropAt(0, kept).tile & 0xE0) == 0) BackdropEndRow = kept;
        kept++;
    }
    for (int row = kept; row < kBackdropRowCount; row++)
        for (int c = 0; c < 4; c++) BackdropAt(c, row).depth = kFreeSlotDepth;
    // The end of the backdrop is the sub-row before the highest one seen.
    BackdropEndSubRow = highest - 1;
    // When the highest bit was 0 or none was seen, the sub-row wraps to 3 and the end row steps
    // back one. For example, row 5 with highest bit 0 becomes row 4, sub-row 3.
    if (BackdropEndSubRow < 0) {
        BackdropEndSubRow = 3;
        if (BackdropEndRow > 0) BackdropEndRow--;
    }
    double start =
        BottomPlaced() ? BottomLimit() + 128.0 : (kept > 0 ? BackdropAt(0, kept - 1).depth + 124.0 : 0.0);
    GenerateBackdropRows(kept, start);
}

void CollectVisibleItems() {
    VisibleListFlags.items = 0;
    // The pumpkin budget is reset with the same formula as at the stage start. Mall and Heaven
    // items are left untouched, and the Game bonus measures its window from the backdrop layer.
    PumpkinBudget = (DifficultyIndex & 3) + 2 + StageIndex;
    bool bonus = StageIndex == kBonusStage;
    int bonusKind = DifficultyIndex & 3;
    if (bonus && (bonusKind == BONUS_MALL || bonusKind == BONUS_HEAVEN)) return;
    bool game = bonus && bonusKind == BONUS_GAME;
    double t = game ? StageScroll.backdropDepth : StageScroll.viewDepth;

    if (EndingPhase()) {
        // During the ending, items deeper than the window are only freed; nothing is compacted or
        // added.
        for (ItemRecord& item : ItemTable)
            if (item.depth > t + 650.0) item.depth = kFreeSlotDepth;
        return;
    }
    int kept = 0;
    for (int i = 0; i < kItemTableSize; i++) {
        double d = ItemTable[i].depth;
        if (!(d > t - 100.0 && d < t + 625.0)) continue;
        if (i != kept) {
            ItemTable[kept] = ItemTable[i];
            ItemTable[i].depth = kFreeSlotDepth;
        }
        kept++;
    }
    for (int i = kept; i < kItemTableSize; i++) ItemTable[i].depth = kFreeSlotDepth;

    double depth;
    if (kept == 0) {
        // With nothing kept, one item is placed just past the window in a bonus stage, else
        // 228..527 below the view. Later items are spaced from it.
        depth = bonus ? t + 650.0 : t + 228.0 + Rand15() % 300;
        InitItem(&ItemTable[kept++], depth, -1);
    } else {
        depth = ItemTable[kept - 1].depth;
    }
    int gap = 300, spread = 1500;
    if (StageIndex == 6) spread = 200;
    if (game) gap = 60, spread = 300;
    for (int i = kept; i < kItemTableSize; i++) {
        depth += gap + Rand15() % spread;
        // A depth landing inside the window is pushed 3000 deeper. With t = 1000, a last kept item
        // at 1100 and a draw of 300 + 0, the result is 1400, which becomes 4400.
        if (depth > t - 100.0 && depth < t + 650.0) depth += 3000.0;
        InitItem(&ItemTable[i], depth, -1);
    }
}

void CollectVisiblePlatforms() {
    VisibleListFlags.platforms = 0;
    bool bonus = StageIndex == kBonusStage;
    if (bonus && (DifficultyIndex & 3) == BONUS_MALL) return;
    if (EndingPhase() && StageIndex != 6) return;
    double view = StageScroll.viewDepth;
    // Before a bottom is placed the window ends where the bonus stage's does.
    double limit = (!bonus && BottomPlaced()) ? BottomLimit() : view + 850.0;
    double windowEnd = limit - 70.0;

    int kept = 0;
    double deepest = view;
    for (int i = 0; i < kPlatformTableSize; i++) {
        PlatformRecord& p = PlatformTable[i];
        bool inside = p.depth > view - 200.0 && p.depth < windowEnd;
        if (!inside) {
            // Dropped records get -1 and kept records their new index. RelinkPlatformReferences
            // relies on this before any slot is reused.
            PlatformRelocation[i] = -1;
            continue;
        }
        PlatformRelocation[i] = static_cast<int16_t>(kept);
        if (i != kept) PlatformTable[kept] = p;
        PlatformTable[kept].removed = 0;
        if (PlatformTable[kept].depth > deepest) deepest = PlatformTable[kept].depth;
        kept++;
    }
    for (int i = kept; i < kPlatformTableSize; i++) {
        PlatformTable[i].removed = 1;
        PlatformTable[i].depth = kFreeSlotDepth;
    }
    RelinkPlatformReferences();

    int index = kept;
    bool regular = !bonus && !ChaosMode && !AlpsMode;
    if (regular && StageIndex != 6) {
        // Rows 120 apart run from the deeper of deepest + 120 and view + 620 up to the window end.
        // With the view at 1000 and deepest at 1500, the window ends at 1780, so rows go at 1620
        // and 1740.
        double depth = deepest + 120.0;
        if (depth < view + 620.0) depth = view + 620.0;
        for (; depth < windowEnd && index < kPlatformTableSize; depth += 120.0) {
            PlatformRecord* p = &PlatformTable[index];
            InitPlatform(index, 0, p, depth, StageIndex, false);
            index++;
        }
    }
    // The bottom row is laid at the limit, after the fill, so it takes the slots that follow.
    if (!bonus && BottomPlaced()) PlaceBottomRow(&index, limit);

    // The Gates' lane rows leave slots unused, so the slots after the kept
    // ones are freed before the rows are laid; the ending of the last stage
    // lays nothing more.
    if (StageIndex == 5 || (StageIndex == 6 && EndingPhase())) {
        for (int i = index; i < kPlatformTableSize; i++) {
            PlatformTable[i].depth = kFreeSlotDepth;
            PlatformTable[i].removed = 1;
        }
        PlatformCount = kPlatformTableSize;
        if (StageIndex == 6) return;
    }
    double next;
    // Generation resumes past the limit: 50..99 beyond it in a bonus stage, exactly 206 beyond it
    // on stages 3, 4 and 6, else 228..277 beyond it.
    if (bonus) next = limit + 50 + Rand15() % 50;
    else if (StageIndex == 3 || StageIndex == 4 || StageIndex == 6) next = limit + 206.0;
    else next = limit + 228 + Rand15() % 50;
    GeneratePlatforms(bonus ? kBonusStage : StageIndex, index, next, false);
    PlatformCount = kPlatformTableSize;
}
