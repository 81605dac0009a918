// The pools that follow the view: a headless scroll through every stage
// kind keeps each pool to its window, generates ahead, and leaves no
// reference pointing at a moved or freed platform.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/items/items.h"
#include "game/run/stage_bottom.h"
#include "game/world/lane_grid.h"
#include "game/world/platform_record.h"
#include "game/world/stage_opening.h"
#include "game/world/visible_lists.h"
#include "game/world/world_step.h"
#include "tests/run_harness.h"

namespace {

// Moves the view, wall and backdrop depths together. Each pool's window is then checked against
// its own depth.
void Scroll(double by) {
    StageScroll.viewDepth += by;
    StageScroll.wallDepth += by;
    StageScroll.backdropDepth += by;
}

// Raises all four request flags, so one CollectVisibleLists call handles every pool. The test then
// checks that the platform, item and wall flags were cleared.
void RaiseAllRequests() { VisibleListFlags = VisibleListFlagsRecord{1, 1, 1, 1}; }

// A free slot is marked by its depth alone.
bool Live(const PlatformRecord& p) { return p.depth != kFreeSlotDepth; }

// Markers written into work11. A platform can then be found by its contents after a collection has
// moved it to another slot.
constexpr int32_t kUnder = 4242, kFollower = 4343, kOrphan = 4444;

// Linear search of the live slots; returns the first match, or null.
PlatformRecord* Marked(int32_t marker) {
    for (PlatformRecord& p : PlatformTable)
        if (Live(p) && p.work11 == marker) return &p;
    return nullptr;
}

// A live platform between the two depths below the view top, or null.
PlatformRecord* PlatformBetween(double from, double to) {
    for (PlatformRecord& p : PlatformTable)
        if (Live(p) && p.depth > StageScroll.viewDepth + from && p.depth < StageScroll.viewDepth + to) return &p;
    return nullptr;
}

// Live platforms must be packed ahead of every free slot, lie no more than 200 above the view, and
// have a depthLink that is null or points into the table. Items get 100 of slack, walls 500 and
// backdrop rows 150.
void ExpectPoolsInTheirWindows(bool gates) {
    double view = StageScroll.viewDepth;
    bool freeSeen = false;
    double deepest = 0;
    // The Mall's floors stay where they were laid.
    for (const PlatformRecord& p : PlatformTable) {
        if (InBonusStage(BONUS_MALL)) break;
        if (!Live(p)) {
            freeSeen = true;
            continue;
        }
        ASSERT_FALSE(freeSeen) << "a live platform behind a freed slot";
        ASSERT_GT(p.depth, view - 200.0);
        ASSERT_TRUE(p.depthLink == nullptr || PlatformSlot(p.depthLink) >= 0);
        if (p.depth > deepest) deepest = p.depth;
    }
    // Callers pass true for the Gates and the Mall, which skips the check that platforms reach
    // more than 850 below the view.
    if (!gates) {
        EXPECT_GT(deepest, view + 850.0) << "nothing generated ahead";
    }
    // In the Game bonus stage, items are measured from the backdrop depth rather than the view.
    double itemTop = InBonusStage(BONUS_GAME) ? StageScroll.backdropDepth : view;
    bool keepsItems = !InBonusStage(BONUS_MALL) && !InBonusStage(BONUS_HEAVEN);
    for (const ItemRecord& item : ItemTable) {
        if (!keepsItems || item.depth == kFreeSlotDepth || item.kind == ITEM_NONE) continue;
        ASSERT_GT(item.depth, itemTop - 100.0);
    }
    for (const WallSegment& w : WallSegments) ASSERT_GT(w.depth - StageScroll.wallDepth, -500.0);
    for (int row = 0; row < kBackdropRowCount; row++)
        for (int c = 0; c < 4; c++) ASSERT_GT(BackdropAt(c, row).depth - StageScroll.backdropDepth, -150.0);
}

TEST(VisibleListsTest, AScrollThroughEveryStageKindKeepsThePoolsAndTheirReferences) {
    struct Case {
        const char* name;
        HarnessMode mode;
        int difficulty, stage;
    } cases[] = {
        {"the Belfry", HarnessMode::Regular, 1, 0}, {"Bedrock", HarnessMode::Regular, 3, 2},
        {"the Mantle", HarnessMode::Regular, 0, 3}, {"the Core", HarnessMode::Regular, 2, 4},
        {"the Gates", HarnessMode::Regular, 1, 5}, {"Hell", HarnessMode::Regular, 2, 6},
        {"Chaos", HarnessMode::Chaos, 1, 0},       {"the Alps", HarnessMode::Alps, 1, 0},
        {"the Mall", HarnessMode::Regular, 0, 7},  {"the Game", HarnessMode::Regular, 1, 7},
        {"Void", HarnessMode::Regular, 2, 7},      {"Heaven", HarnessMode::Regular, 3, 7},
    };
    // Each stage starts a fresh run with seed 9. The 300 steps of 40 to 44 units scroll 300 × 42 =
    // 12600 units.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessRunSetup s;
        s.mode = c.mode;
        s.difficulty = c.difficulty;
        s.stage = c.stage;
        s.seed = 9;
        HarnessStartRun(s);
        // Only the regular-mode case with stage index 5, "the Gates", counts as the Gates.
        bool gates = StageIndex == 5 && c.mode == HarnessMode::Regular;
        bool mall = InBonusStage(BONUS_MALL);
        for (int n = 0; n < 300; n++) {
            // The hero stands on a platform ahead that another one follows;
            // a third follows a platform about to leave the window, and on
            // odd steps the hero stands on that one.
            PlatformRecord* under = PlatformBetween(100, 500);
            PlatformRecord* follower = PlatformBetween(500, 700);
            PlatformRecord* orphan = PlatformBetween(700, 800);
            // After a scroll of at least 40, a platform that was at -160 is at -200 or higher,
            // beyond the 200-unit limit. The collection must therefore free it.
            PlatformRecord* leaving = PlatformBetween(-200, -160);
            // The collection may move a platform to another slot, but its depth must not change.
            double underDepth = under ? under->depth : 0;
            if (under) under->work11 = kUnder;
            if (follower && under) {
                follower->work11 = kFollower;
                // A depthLink into another platform's depth field. When that platform is moved,
                // the link must be re-aimed at its new slot.
                follower->depthLink = &under->depth;
            }
            if (orphan && leaving) {
                orphan->work11 = kOrphan;
                // The orphan follows a platform that is about to be freed, so after the collection
                // its link must be null.
                orphan->depthLink = &leaving->depth;
            }
            // On odd steps the hero stands on the freed platform, so HeroPlatform must become
            // null. Mall floors are never freed, so the Mall is left out.
            bool onLeaving = leaving && n % 2 && !mall;
            HeroPlatform = onLeaving ? leaving : under;
            LastRollerPlatform = under;

            Scroll(40.0 + n % 5);  // past the window's top for the leaving one
            RaiseAllRequests();
            CollectVisibleLists();
            ASSERT_NO_FATAL_FAILURE(ExpectPoolsInTheirWindows(gates || mall));
            EXPECT_EQ(VisibleListFlags.platforms + VisibleListFlags.items + VisibleListFlags.walls, 0);

            // Found by marker because the slots may have changed.
            PlatformRecord* u = Marked(kUnder);
            PlatformRecord* f = Marked(kFollower);
            PlatformRecord* o = Marked(kOrphan);
            if (under) {
                ASSERT_NE(u, nullptr) << "step " << n;
                EXPECT_EQ(u->depth, underDepth);
                EXPECT_EQ(HeroPlatform, onLeaving ? nullptr : u) << "step " << n;
                EXPECT_EQ(LastRollerPlatform, u) << "step " << n;
                if (f) {
                    EXPECT_EQ(f->depthLink, &u->depth) << "step " << n;
                }
            }
            // The Mall keeps its floors, so the orphan's target there is not freed.
            if (o && !mall) {
                EXPECT_EQ(o->depthLink, nullptr) << "step " << n;
            }
            // Every other platform still follows its own depth.
            for (PlatformRecord& p : PlatformTable) {
                // The Mall is skipped, as in the pool checks.
                if (!mall && Live(p) && &p != f && &p != o) {
                    ASSERT_EQ(p.depthLink, &p.depth);
                }
            }
            // The lane grid points at the platforms that stand in its cells.
            for (int col = 0; col < kGridColumns; col++) {
                for (int row = 0; row < kGridRows; row++) {
                    // Each grid cell's platform must be live and record that same column and row.
                    const PlatformRecord* p = GridPlatform(col, row);
                    if (p) {
                        ASSERT_TRUE(p->gridColumn == col && p->gridRow == row && Live(*p));
                    }
                }
            }
            // Clears the markers and links. Otherwise Marked, which returns the first match, could
            // find a stale marker on the next step.
            for (PlatformRecord* p : {u, f, o}) {
                if (!p) continue;
                p->work11 = 0;
                p->depthLink = &p->depth;
            }
        }
    }
}

void StartBedrock() {
    HarnessRunSetup s;
    s.difficulty = 1;
    s.stage = 2;
    HarnessStartRun(s);
}

TEST(VisibleListsTest, ItemsOutsideTheBandAndInTheEndingPhase) {
    StartBedrock();
    // No item near the view: one item comes 228..527 below its top, and the
    // rest follow out of the visible band.
    Scroll(5000.0);
    // Every item is pushed to 1e7, far past the view, so the collection has to place new ones.
    for (ItemRecord& item : ItemTable) item.depth = 1e7;
    double top = StageScroll.viewDepth;
    VisibleListFlags.items = 1;
    CollectVisibleLists();
    EXPECT_GE(ItemTable[0].depth, top + 228.0);
    EXPECT_LE(ItemTable[0].depth, top + 527.0);
    for (int i = 1; i < kItemTableSize; i++) {
        EXPECT_FALSE(ItemTable[i].depth > top - 100 && ItemTable[i].depth < top + 650) << i;
        // Depths rise strictly with slot index.
        EXPECT_GT(ItemTable[i].depth, ItemTable[i - 1].depth);
    }
    // Once the goal is reached items ahead go, the others stay where they are.
    ItemTable[0].depth = top + 300.0;
    ItemTable[1].depth = top + 700.0;
    // Of these, only the item at +700 is freed; +300 and -500 stay.
    ItemTable[2].depth = top - 500.0;
    StageGoalReached = 1;
    VisibleListFlags.items = 1;
    CollectVisibleLists();
    EXPECT_EQ(ItemTable[0].depth, top + 300.0);
    EXPECT_EQ(ItemTable[1].depth, kFreeSlotDepth);
    EXPECT_EQ(ItemTable[2].depth, top - 500.0);
    // The goal flag is global, so it is cleared for the tests that follow.
    StageGoalReached = 0;
}

TEST(VisibleListsTest, RowsDrawnNearTheEndOfTheirListsAreCollected) {
    StartBedrock();
    Scroll(3000.0);
    // All request flags are off, so the two low-row flags alone drive this collection. Both are
    // cleared by it.
    VisibleListFlags = VisibleListFlagsRecord{};
    BackdropRowsLow = WallRowsLow = 1;
    CollectVisibleLists();
    EXPECT_EQ(BackdropRowsLow, 0);
    EXPECT_EQ(WallRowsLow, 0);
    EXPECT_GT(WallSegments[0].depth - StageScroll.wallDepth, -500.0);
    EXPECT_GT(BackdropAt(0, 0).depth - StageScroll.backdropDepth, -150.0);
}

TEST(VisibleListsTest, APlacedBottomEndsThePoolsAndItsRowIsPlacedOnce) {
    StartBedrock();
    Scroll(2000.0);
    StageBottom = 1;
    // The floor row is expected at view + 700, 0.4 short of the limit.
    StageBottomLimit = StageScroll.viewDepth + 700.4;
    double limit = StageScroll.viewDepth + 700.0;
    // Two collections, but the count of 4 below shows the row is placed once.
    for (int n = 0; n < 2; n++) {
        RaiseAllRequests();
        CollectVisibleLists();
    }
    int bottomRow = 0;
    bool pastLimit = false;
    for (const PlatformRecord& p : PlatformTable) {
        if (!Live(p)) continue;
        // Any other live platform from 70 above the limit to 206 below it is flagged.
        if (p.flags == PlatformFloor && p.depth == limit) bottomRow++;
        else if (p.depth >= limit - 70 && p.depth < limit + 206) pastLimit = true;
    }
    EXPECT_EQ(bottomRow, 4);
    EXPECT_FALSE(pastLimit) << "platforms between the window's end and the stage below";
    // The scenery goes on below the bottom.
    EXPECT_EQ(WallSegments[0].depth > StageScroll.wallDepth - 500, true);
    // StageBottom is global and is cleared for later tests.
    StageBottom = 0;
}

TEST(VisibleListsTest, TheBottomRowIsTheRangeTheStageEndRedrawsInFront) {
    StartBedrock();
    Scroll(2000.0);
    StageBottom = 1;
    // Truncated so the limit equals the depth the floors get exactly.
    StageBottomLimit = std::trunc(StageScroll.viewDepth + 700.0);
    RaiseAllRequests();
    CollectVisibleLists();
    ASSERT_EQ(BottomPlatformCount, 4);
    // BottomPlatformFirst and BottomPlatformCount must name exactly the four floors.
    for (int i = BottomPlatformFirst; i < BottomPlatformFirst + BottomPlatformCount; i++) {
        EXPECT_EQ(PlatformTable[i].flags, PlatformFloor) << i;
        EXPECT_EQ(PlatformTable[i].depth, StageBottomLimit) << i;
    }
    // Once the bottom has passed, a compaction frees its row and the range
    // must not name the platforms that move into those slots.
    StageBottom = 0;
    Scroll(1000.0);
    RaiseAllRequests();
    CollectVisibleLists();
    // After 1000 more units with no bottom, the range is emptied.
    EXPECT_EQ(BottomPlatformCount, 0);

    StageBottom = 1;
    RaiseAllRequests();
    CollectVisibleLists();
    ASSERT_GT(BottomPlatformCount, 0);
    // A new start clears the range even while StageBottom is still set.
    StartBedrock();
    EXPECT_EQ(BottomPlatformCount, 0) << "a new start has no bottom row";
    StageBottom = 0;
}

}  // namespace
