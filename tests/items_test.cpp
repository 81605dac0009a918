// Item placement: the kind tables, the game-mode options, Chaos, the bonus
// stages and the spacing along a stage.
#include <gtest/gtest.h>

#include <set>

#include "framework/settings.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/items/holiday_theme.h"
#include "game/items/items.h"
#include "game/world/platform_generation.h"
#include "game/world/platform_record.h"
#include "game/world/stage_opening.h"
#include "tests/run_harness.h"

namespace {

// The seed is fixed at 5 so every run sees the same random draws. itemsOption goes into gameModes
// slot 3 and damageOption into slot 5, and both default to 0.
HarnessRunSetup RunOf(int difficulty, int stage, int itemsOption = 0, int damageOption = 0) {
    HarnessRunSetup s;
    s.difficulty = difficulty;
    s.stage = stage;
    s.seed = 5;
    s.gameModes[3] = itemsOption;
    s.gameModes[5] = damageOption;
    return s;
}

// The kinds that many placements at the depth give.
std::set<int> KindsPlaced(double depth = 2000.0, int requested = -1) {
    // Each call makes 3000 draws at one depth and keeps the distinct kinds. requested is passed to
    // InitItem unchanged, and the tests pass -1 when they ask for no particular kind.
    std::set<int> kinds;
    for (int n = 0; n < 3000; n++) {
        ItemRecord item;
        InitItem(&item, depth, requested);
        kinds.insert(item.kind);
    }
    return kinds;
}

TEST(ItemsTest, EveryKindRowAddsUpToAHundred) {
    HarnessStartRun(RunOf(1, 0));
    // Each of the 32 rows holds 11 entries, and the last one is expected to be the total of 100.
    // Row r's total sits at index r*11+10, so row 2's is at 32.
    for (int row = 0; row < 32; row++) EXPECT_EQ(ItemKindTable[row * 11 + 10], 100) << row;
    // Kind 4 (freeze and thaw) only in the last stages.
    EXPECT_EQ(ContentWeights[(6 + 8 * 3) * 11 + 4], 35);
    // ContentWeights uses the same 11-wide rows, with the row given by stage plus 8 times
    // difficulty. Stage 6 at difficulty 3 is row 30, index 334, weight 35 for kind 4. Stage 2 at
    // difficulty 0 is row 2, index 26, weight 0.
    EXPECT_EQ(ContentWeights[(2 + 8 * 0) * 11 + 4], 0);
}

TEST(ItemsTest, GameModeOptionsChooseTheKinds) {
    struct Case {
        const char* name;
        int difficulty, stage, items, damage;
        std::set<int> allowed;
    } cases[] = {
        {"no bad", 3, 4, 2, 0, {0, 1, 2, 3, 4, 5}},
        {"no death", 3, 4, 1, 0, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10}},
        {"damage turns healing into harm", 3, 4, 0, 4, {2, 4, 5, 6, 7, 8, 10}},
        {"no good", 3, 4, 4, 0, {4, 6, 7, 8, 9}},
        {"none in Hell keeps freeze and thaw", 0, 6, 3, 0, {4, 18}},
    };
    // Each case starts its own run, so options from the previous case do not linger. The allowed
    // set is only an upper bound: a kind that never turns up still passes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessStartRun(RunOf(c.difficulty, c.stage, c.items, c.damage));
        for (int kind : KindsPlaced()) EXPECT_TRUE(c.allowed.count(kind)) << kind;
    }
    // None: the stages 0..5 place empty slots far above the stage.
    HarnessStartRun(RunOf(1, 2, 3));
    ItemRecord item;
    // With items option 3 on stage 2, one draw comes back empty and is parked at depth -1000.
    // Every ItemTable entry filled when the run started is empty too.
    InitItem(&item, 2000.0, -1);
    EXPECT_EQ(item.kind, ITEM_NONE);
    EXPECT_EQ(item.depth, -1000.0);
    for (const ItemRecord& placed : ItemTable) EXPECT_EQ(placed.kind, ITEM_NONE);
    // A requested kind stays what it is, options and theme aside.
    HarnessStartRun(RunOf(1, 6, 2, 4));
    HolidayTheme = HOLIDAY_PUMPKINS;
    PumpkinBudget = 1000;
    EXPECT_EQ(KindsPlaced(2000.0, ITEM_DEATH), std::set<int>{ITEM_DEATH});
    HolidayTheme = HOLIDAY_NONE;
}

TEST(ItemsTest, BonusStagesChaosAndTheAlps) {
    struct Case {
        const char* name;
        HarnessMode mode;
        int difficulty, stage, items;
        std::set<int> allowed;
    } cases[] = {
        {"the Mall", HarnessMode::Regular, 0, 7, 3, {ITEM_GOODS}},
        {"the Game", HarnessMode::Regular, 1, 7, 3, {ITEM_BALL}},
        {"Void", HarnessMode::Regular, 2, 7, 3, {ITEM_SUN}},
        {"Heaven", HarnessMode::Regular, 3, 7, 3, {ITEM_BALLOON}},
        {"the Alps", HarnessMode::Alps, 1, 0, 3, {ITEM_FRUIT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessRunSetup s = RunOf(c.difficulty, c.stage, c.items);
        s.mode = c.mode;
        HarnessStartRun(s);
        // Unlike the option cases, this needs set equality. Each stage-7 bonus stage and the Alps
        // give exactly one kind, even with items option 3.
        EXPECT_EQ(KindsPlaced(), c.allowed);
    }
    HarnessRunSetup chaos = RunOf(1, 0);
    chaos.mode = HarnessMode::Chaos;
    HarnessStartRun(chaos);
    std::set<int> kinds = KindsPlaced();
    for (int never : {ITEM_BALL, ITEM_SUN, ITEM_KEY, ITEM_NONE, ITEM_PUMPKIN, ITEM_FRUIT}) EXPECT_FALSE(kinds.count(never));
    EXPECT_TRUE(kinds.count(ITEM_BULB));
}

TEST(ItemsTest, AtMostOneBulbAStageAndOnlyForABrokenLamp) {
    for (bool broken : {false, true}) {
        HarnessStartRun(RunOf(3, 2));
        // A nonzero entry at index 2, the stage of this run, is the broken case. Clearing
        // BulbPlacedFlag makes the count start fresh in both passes.
        GameSettings.brokenLamps[2] = broken ? 4 : 0;
        BulbPlacedFlag = 0;
        int bulbs = 0;
        for (int n = 0; n < 3000; n++) {
            ItemRecord item;
            // Depths alternate between 900 and 1100, so draws are tried on both sides of 1000. Any
            // bulb must come out deeper than 1000.
            InitItem(&item, n % 2 ? 900.0 : 1100.0, -1);
            if (item.kind == ITEM_BULB) {
                bulbs++;
                EXPECT_GT(item.depth, 1000.0);
            }
        }
        EXPECT_EQ(bulbs, broken ? 1 : 0);
    }
}

TEST(ItemsTest, ItemsAreSpacedAlongTheStageOutsideTheFirstScreen) {
    for (int d = 0; d < 4; d++) {
        HarnessStartRun(RunOf(d, 1));
        double previous = 0.0;
        for (int i = 0; i < kItemTableSize; i++) {
            const ItemRecord& item = ItemTable[i];
            double top = StageScroll.viewDepth;
            // Nothing may lie in the band from 100 above the view depth to 650 below it. For a
            // view depth of 0, that band is -100 to 650.
            EXPECT_FALSE(item.depth > top - 100 && item.depth < top + 650) << i;
            EXPECT_GE(item.x, 175.0);
            EXPECT_LE(item.x, 609.0);
            if (i > 0) {
                // A gap of at least ItemSpacing[d] and under twice it also keeps the table in
                // increasing depth order.
                EXPECT_GE(item.depth - previous, ItemSpacing[d]);
                EXPECT_LT(item.depth - previous, 2 * ItemSpacing[d]);
            }
            previous = item.depth;
        }
    }
}

// The Mall's goods rest on the floor they were placed for, within reach of
// its pieces (at most a hole's edge):
// none hangs above the start out of reach, so none sinks into the level line
// before the hero can walk to it.
TEST(ItemsTest, TheMallsGoodsRestOnTheirOwnFloor) {
    for (bool selected : {false, true}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << (selected ? ", from the stage selection" : ""));
            HarnessRunSetup s = RunOf(0, 7);
            s.seed = seed;
            s.selectedStageRun = selected;
            HarnessStartRun(s);
            int goods = 0;
            for (const ItemRecord& item : ItemTable) {
                // Goods at depth 0 or above the stage are skipped. value is taken as the index
                // into MallFloors.
                if (item.kind != ITEM_GOODS || item.depth <= 0.0) continue;
                goods++;
                const MallFloorRecord& floor = MallFloors[item.value];
                EXPECT_DOUBLE_EQ(floor.depth - item.depth, 25.0) << "goods of floor " << item.value;
                bool onFloor = false;
                for (int i = 0; i < PlatformCount; i++) {
                    const PlatformRecord& p = PlatformTable[i];
                    // Only kind-125 platforms whose variant matches the floor count. The 15-unit
                    // margin on each side lets goods at a hole's edge pass.
                    if (p.kind == 125 && p.variant == item.value && p.x - 15.0 <= item.x && item.x <= p.x + p.width + 15.0)
                        onFloor = true;
                }
                EXPECT_TRUE(onFloor) << "goods of floor " << item.value << " at x " << item.x << " out of reach";
            }
            EXPECT_GT(goods, 50);
            // Left alone, the hero rides the first floor up: the first
            // second and a half sinks nothing into the line.
            for (int n = 0; n < 100; n++) HarnessFrame(17.0);
            EXPECT_EQ(RisingLevel[0], 20.0);
        }
    }
}

}  // namespace
