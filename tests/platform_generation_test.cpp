// Stage generation: the spacing of every stage kind, the Gates' lane grid,
// the Mall's floors and the content kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "framework/settings.h"
#include "game/bonus/mall_floors.h"
#include "game/bonus/sentries.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/items/items.h"
#include "game/world/lane_grid.h"
#include "game/world/platform_generation.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"
#include "tests/run_harness.h"
#include "tests/run_player.h"

namespace {

HarnessRunSetup RunOf(int difficulty, int stage, uint32_t seed = 3) {
    HarnessRunSetup s;
    s.difficulty = difficulty;
    s.stage = stage;
    s.seed = seed;
    return s;
}

// The smallest and largest depth step between consecutive records from the
// first index on.
std::pair<double, double> GapRange(int from, int to) {
    double lo = 1e9, hi = -1e9;
    for (int i = from + 1; i < to; i++) {
        double gap = PlatformTable[i].depth - PlatformTable[i - 1].depth;
        lo = std::min(lo, gap);
        hi = std::max(hi, gap);
    }
    return {lo, hi};
}

TEST(PlatformGenerationTest, RegularGapsByDifficultyStageAndSpeed) {
    struct Case {
        const char* name;
        int difficulty, stage, speedIndex;
        HarnessMode mode;
        double lo, hi;
    } cases[] = {
        {"very easy at 25 percent", 0, 0, 0, HarnessMode::Regular, 85, 114},
        {"easy at 40 percent", 1, 2, 1, HarnessMode::Regular, 85, 114},
        {"very easy at 100 percent", 0, 0, 4, HarnessMode::Regular, 85, 164},
        {"hard at 25 percent keeps the full spread", 2, 1, 0, HarnessMode::Regular, 85, 164},
        {"the Mantle", 3, 3, 4, HarnessMode::Regular, 105, 184},
        {"the Mantle slowly", 0, 3, 0, HarnessMode::Regular, 105, 134},
        {"very hard in Hell at 200 percent", 3, 6, 7, HarnessMode::Regular, 85, 164},
        {"the Alps", 1, 0, 4, HarnessMode::Alps, 135, 254},
        {"Chaos", 1, 0, 4, HarnessMode::Chaos, 85, 85 + 129 + 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessRunSetup s = RunOf(c.difficulty, c.stage);
        s.speedIndex = c.speedIndex;
        s.mode = c.mode;
        HarnessStartRun(s);
        const PlatformRecord& first = PlatformTable[0];
        EXPECT_EQ(first.depth, 435.0);
        EXPECT_TRUE(first.flags & PlatformFirst);
        EXPECT_EQ(first.flags & ~PlatformFirst, PlatformPlain);
        auto [lo, hi] = GapRange(0, kPlatformTableSize);
        EXPECT_GE(lo, c.lo);
        EXPECT_LE(hi, c.hi);
        // Over 2700 draws both ends of a fixed spread are reached.
        if (c.mode == HarnessMode::Regular) {
            EXPECT_LE(lo, c.lo + 2);
            EXPECT_GE(hi, c.hi - 2);
        }
    }
}

TEST(PlatformGenerationTest, BonusStageLayouts) {
    struct Case {
        const char* name;
        int difficulty;
        bool selected;
        double second;  // gap to the second platform (0: like the others)
        double lo, hi;
    } cases[] = {
        {"the Game", 1, false, 300, 80, 129},
        {"the Game from the stage selection", 1, true, 300, 40, 79},
        {"Void", 2, false, 0, 40, 99},
        {"Heaven", 3, false, 400, 50, 349},
        {"Heaven from the stage selection", 3, true, 400, 50, 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessRunSetup s = RunOf(c.difficulty, 7);
        s.selectedStageRun = c.selected;
        HarnessStartRun(s);
        int from = 0;
        if (c.second > 0) {
            EXPECT_EQ(PlatformTable[1].depth - PlatformTable[0].depth, c.second);
            from = 1;
        }
        auto [lo, hi] = GapRange(from, kPlatformTableSize);
        EXPECT_GE(lo, c.lo);
        EXPECT_LE(hi, c.hi);
    }
}

TEST(PlatformGenerationTest, AFullTableTakesNothingMore) {
    HarnessStartRun(RunOf(1, 0));
    std::vector<PlatformRecord> before(PlatformTable, PlatformTable + kPlatformTableSize);
    uint32_t rand = Rand15State();
    EXPECT_EQ(GeneratePlatforms(0, kPlatformTableSize, 0.0, false), kPlatformTableSize);
    EXPECT_EQ(GeneratePlatforms(7, kPlatformTableSize + 5, 0.0, false), kPlatformTableSize);
    EXPECT_EQ(Rand15State(), rand);
    EXPECT_EQ(std::memcmp(before.data(), PlatformTable, sizeof PlatformTable), 0);
    // A generation near the end stops at the last record.
    EXPECT_EQ(GeneratePlatforms(0, 2690, 100.0, false), kPlatformTableSize);
    EXPECT_EQ(PlatformTable[2699].depth > PlatformTable[2690].depth, true);
}

TEST(PlatformGenerationTest, TheGatesLeaveAWayDownInEveryRow) {
    for (int d = 0; d < 4; d++) {
        for (int speed : {0, 4, 7}) {
            SCOPED_TRACE(testing::Message() << "difficulty " << d << " speed " << speed);
            HarnessRunSetup s = RunOf(d, 5, 11 + d);
            s.speedIndex = speed;
            HarnessStartRun(s);
            EXPECT_EQ(PlatformTable[0].x, 380.0);
            std::map<double, std::set<int>> rows;  // depth -> occupied columns
            std::set<std::pair<int, double>> cells;
            int onGrid = 0;
            for (const PlatformRecord& p : PlatformTable) {
                if (p.kind != 72 || (p.flags & PlatformFirst) || p.depth <= 0) continue;
                onGrid++;
                EXPECT_EQ(p.x, 158 + 40 * p.gridColumn);
                EXPECT_TRUE(cells.insert({p.gridColumn, p.depth}).second) << "two platforms in one cell";
                if (!(p.flags & PlatformTimed)) rows[p.depth].insert(p.gridColumn);
                EXPECT_EQ(GridPlatform(p.gridColumn, p.gridRow) != nullptr, true);
            }
            EXPECT_GT(onGrid, 100);
            for (const auto& [depth, columns] : rows) EXPECT_LT(columns.size(), 12u) << "row at " << depth;
        }
    }
}

TEST(PlatformGenerationTest, LaneSeedsAndGridTests) {
    HarnessStartRun(RunOf(2, 5));
    SeedPlatformLanes();
    for (int row = 0; row < kGridRows; row++) {
        int left = 0, right = 0, middle = 0;
        for (int c = 0; c < kGridColumns; c++) {
            if (!PlatformLanes[c * kGridRows + row]) continue;
            (c < 4 ? left : (c >= 8 ? right : middle))++;
        }
        EXPECT_EQ(left, 1);
        EXPECT_EQ(right, 1);
        EXPECT_EQ(middle, 0);
    }
    // An empty grid is free everywhere, also beyond its rows and columns.
    for (int row : {-2, -1, 0, 199, 200}) {
        for (int column : {0, 5, 11}) {
            EXPECT_TRUE(IsGridCellFree(column, row)) << column << "," << row;
        }
    }
    PlatformRecord laser{};
    laser.direction = 0;
    PlaceOnGrid(&laser, 3, 0);
    EXPECT_FALSE(IsGridCellFree(3, 0));
    EXPECT_FALSE(IsGridCellFree(4, 0));  // beside it
    EXPECT_FALSE(IsGridCellFree(5, 0));  // in its beam
    EXPECT_FALSE(IsGridCellFree(1, 0));
    laser.direction = 4;
    EXPECT_TRUE(IsGridCellFree(1, 0));   // shines right only
    EXPECT_FALSE(IsGridCellFree(5, 0));
    laser.direction = 1;
    EXPECT_TRUE(IsGridCellFree(5, 0));
    EXPECT_TRUE(IsGridCellFree(3, 1));

    // Shifters near the top and bottom rows.
    SeedPlatformLanes();
    std::memset(PlatformLanes, 0, sizeof PlatformLanes);
    for (int row = 0; row < kGridRows; row++) PlatformLanes[2 * kGridRows + row] = 1;
    EXPECT_TRUE(CanPlaceInGridColumn(3, 6, 0));
    EXPECT_TRUE(CanPlaceInGridColumn(3, 6, 199));
    EXPECT_FALSE(CanPlaceInGridColumn(4, 6, 5));   // no lane to the right
    EXPECT_FALSE(CanPlaceInGridColumn(4, 11, 5));
    EXPECT_FALSE(CanPlaceInGridColumn(1, 6, 5));   // no such side
    PlatformRecord shifter{};
    shifter.shiftState = 2;
    PlaceOnGrid(&shifter, 2, 1);
    EXPECT_FALSE(CanPlaceInGridColumn(3, 6, 2));
    EXPECT_FALSE(CanPlaceInGridColumn(3, 6, 3));
    EXPECT_TRUE(CanPlaceInGridColumn(3, 6, 4));
    EXPECT_TRUE(CanPlaceInGridColumn(3, 6, 0));   // a state-2 shifter after the row is no bar
    shifter.shiftState = 1;
    EXPECT_FALSE(CanPlaceInGridColumn(3, 6, 0));
}

// The floor pieces (and doors) of one floor, left to right.
std::vector<const PlatformRecord*> FloorPieces(int floor) {
    std::vector<const PlatformRecord*> pieces;
    for (const PlatformRecord& p : PlatformTable)
        if ((p.kind == 125 || (p.flags & PlatformDoor)) && p.variant == floor && p.depth == MallFloors[floor].depth)
            pieces.push_back(&p);
    std::sort(pieces.begin(), pieces.end(), [](auto a, auto b) { return a->x < b->x; });
    return pieces;
}

TEST(PlatformGenerationTest, MallFloorsFromTheBottomToTheTop) {
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "from the stage selection" : "from the start");
        HarnessRunSetup s = RunOf(0, 7, 21);
        s.selectedStageRun = selected;
        HarnessStartRun(s);
        EXPECT_EQ(MallFloor(-1), nullptr);
        EXPECT_EQ(MallFloor(kMallFloorCount), nullptr);
        ASSERT_NE(MallFloor(200), nullptr);
        EXPECT_EQ(MallFloors[0].holeCount, 2);
        EXPECT_EQ(MallFloors[0].holes[0], 2);
        EXPECT_EQ(MallFloors[0].holes[1], 9);
        int doors = 0, selfOpening = 0, keys = 0, machines = 0;
        for (int floor = 0; floor <= 200; floor++) {
            const MallFloorRecord& f = MallFloors[floor];
            // A machine stands only clear of shelves, on its floor and the one above.
            const bool clear = f.shopRowCount == 0 && (floor == 0 || MallFloors[floor - 1].shopRowCount == 0);
            EXPECT_EQ(f.machine, clear ? 1 : 0) << floor;
            machines += floor >= 4 && f.machine;
            EXPECT_EQ(f.depth, 481.0 + 124.0 * floor);
            EXPECT_EQ(f.number, 200 - floor);
            auto pieces = FloorPieces(floor);
            ASSERT_FALSE(pieces.empty()) << floor;
            if (floor >= 199) {
                ASSERT_EQ(pieces.size(), 1u);
                EXPECT_EQ(pieces[0]->x, 140.0);
                EXPECT_EQ(pieces[0]->width, 520);
                continue;
            }
            if (f.holeCount == 2) {
                EXPECT_GE(f.holes[1] - f.holes[0], 4) << floor;
            }
            for (size_t k = 1; k < pieces.size(); k++)
                EXPECT_LE(pieces[k - 1]->x + pieces[k - 1]->width, pieces[k]->x + 0.001) << "overlap on " << floor;
            if (f.door) {
                doors++;
                EXPECT_TRUE(f.door->flags & PlatformDoor);
                EXPECT_EQ(f.door->soundClass, floor);
                EXPECT_NE(f.door->kind, 104 + 7);
                if (f.door->variant == 1) selfOpening++;
            }
        }
        for (const ItemRecord& item : ItemTable) {
            if (item.kind != ITEM_KEY) continue;
            keys++;
            const MallFloorRecord* target = MallFloor(item.value);
            ASSERT_NE(target, nullptr);
            ASSERT_NE(target->door, nullptr);
            EXPECT_EQ(target->door->variant, 2);  // the key's door stays shut until the key is taken
        }
        EXPECT_GT(machines, 20);
        EXPECT_GT(doors, 10);
        EXPECT_GT(keys, 0);
        EXPECT_GT(selfOpening, 0) << "doors without a key open and shut by themselves";
        // Sentries patrol floors without goods, never the top ones.
        EXPECT_GT(SentryCount, 0);
        for (int i = 0; i < SentryCount; i++) {
            int floor = static_cast<int>((SentryTable[i].depth - 424.0) / 124.0);
            EXPECT_GE(floor, selected ? 2 : 10);
            EXPECT_LE(floor, 198);
            EXPECT_EQ(MallFloors[floor].door, nullptr);
            EXPECT_EQ(SentryTable[i].depth, 424.0 + 124.0 * floor);
        }
    }
}

TEST(PlatformGenerationTest, ContentKindsByStageCellsAndFlags) {
    HarnessStartRun(RunOf(1, 0));
    struct Case {
        const char* name;
        int stage, cells;
        uint32_t flags;
        std::set<int> kinds;
        int soundClass;  // -1: any
    } cases[] = {
        {"Belfry, one cell", 0, 1, PlatformPlain, {8}, 1},
        {"Belfry spikes", 0, 2, PlatformSpikes, {18, 6}, 1},
        {"Crypt, five cells", 1, 5, PlatformPlain, {7}, 1},
        {"Bedrock with tar keeps off its bare kinds", 2, 1, PlatformTar, {33, 35}, 5},
        {"Bedrock bare", 2, 1, PlatformPlain, {33, 73}, -1},
        {"Mantle, four cells", 3, 4, PlatformPlain, {58, 62, 63}, 1},
        {"Core", 4, 2, PlatformPlain, {49, 71}, 4},
        {"Core launcher", 4, 3, PlatformLauncher, {91}, 4},
        {"Core belt", 4, 3, PlatformBelt, {68}, 4},
        {"Gates", 5, 3, PlatformPlain, {72}, 2},
        {"Hell", 6, 2, PlatformPlain, {81, 82, 83}, 11},
        {"launcher elsewhere", 2, 5, PlatformLauncher, {78}, 3},
        {"belt elsewhere", 0, 2, PlatformBelt, {24}, 1},
        {"coffin", 3, 2, PlatformCoffin, {89}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 0; n < 60; n++) {
            PlatformRecord p{};
            p.stage = c.stage;
            p.cells = c.cells;
            p.flags = c.flags;
            ChoosePlatformContent(&p);
            EXPECT_TRUE(c.kinds.count(p.kind)) << p.kind;
            if (c.soundClass >= 0) {
                EXPECT_EQ(p.soundClass, c.soundClass);
            }
        }
    }
    // The wide Crypt platform is narrowed to four cells unless it is a belt.
    PlatformRecord wide{};
    wide.stage = 1;
    wide.cells = 5;
    wide.flags = PlatformPlain;
    ChoosePlatformContent(&wide);
    EXPECT_EQ(wide.cells, 4);
    EXPECT_EQ(wide.solidWidth, 160);
    // Tutorial runs alternate the neutral pair of the width.
    DemoRunActive = 1;
    ClearNeutralToggles();
    std::vector<int> kinds;
    for (int n = 0; n < 3; n++) {
        PlatformRecord p{};
        p.cells = 2;
        ChoosePlatformContent(&p);
        kinds.push_back(p.kind);
    }
    EXPECT_EQ(kinds, (std::vector<int>{117, 118, 117}));
    DemoRunActive = 0;
}

}  // namespace

namespace {

int GatesLanePlatforms() {
    int n = 0;
    for (const PlatformRecord& p : PlatformTable)
        if ((p.flags & PlatformGateStart) && p.stage == 5 && p.depth > 0) n++;
    return n;
}

// The most Gates platforms seen sliding at once over the frames.
int MostGatesSlidersAtOnce(int frames) {
    int most = 0;
    for (int f = 0; f < frames && HarnessFrame(17.0); f++) {
        int sliding = 0;
        for (const PlatformRecord& p : PlatformTable)
            if ((p.flags & PlatformGateStart) && p.stage == 5 && p.shiftState != 0) sliding++;
        most = std::max(most, sliding);
    }
    return most;
}

}  // namespace

// The open sections of the Gates are laid with lane platforms, which slide
// from cell to cell, many of them at a time, whether the run starts in the
// Gates or comes down into them from the Core.
TEST(PlatformGenerationTest, TheGatesLanePlatformsSlideManyAtATime) {
    for (int d = 0; d < 4; d++) {
        SCOPED_TRACE(testing::Message() << "difficulty " << d);
        HarnessStartRun(RunOf(d, 5, 21));
        EXPECT_GT(GatesLanePlatforms(), 100) << "starting in the Gates";

        HarnessStartRun(RunOf(d, 4, 21));
        HarnessEndMusicSection();
        for (int f = 0; f < 3000 && StageIndex == 4; f++) HarnessFrame(17.0);
        ASSERT_EQ(StageIndex, 5);
        EXPECT_GT(GatesLanePlatforms(), 100) << "coming down from the Core";
        EXPECT_GE(MostGatesSlidersAtOnce(1500), 2) << "coming down from the Core";
    }
}

namespace {

struct GatesFall {
    int frames = 0;
    int framesNoneBelow = 0;  // frames with no platform still to come below the view
    int mostSlotsUsed = 0;    // the most platform records in use at once
    double fallen = 0.0;      // how far the view went down in the Gates
    int widest = 0;           // the widest Gates platform seen, in pixels
};

// Slots not in use lie parked or freed above the stage's top.
int PlatformSlotsUsed() {
    int used = 0;
    for (int i = 0; i < kPlatformTableSize; i++)
        if (PlatformTable[i].depth > 0.0) used = i + 1;
    return used;
}

bool PlatformBelowView() {
    for (const PlatformRecord& p : PlatformTable)
        if (!p.removed && p.width > 0 && p.depth - StageScroll.viewDepth > 600.0) return true;
    return false;
}

// Falls through the Gates at the speed-up level given until the stage music
// hands the fall over to Hell. The subject is the platforms ahead of the
// view, not the play: the hero is held in the view and kept healthy so that
// the fall lasts the whole stage.
GatesFall FallThroughTheGates(int difficulty, int speedUpLevel) {
    HarnessRunSetup s = RunOf(difficulty, 5, 54);
    s.musicRuns = true;
    HarnessStartRun(s);
    GatesFall fall;
    double start = StageScroll.viewDepth;
    while (StageIndex == 5 && fall.frames < 20000) {
        SpeedItemLevels[0] = speedUpLevel;  // as taking speed-up items leaves it
        KeepHeroInView();
        HeroState.health = kFullHealth;
        if (!HarnessFrame(34.0) || StageIndex != 5) break;
        fall.frames++;
        fall.mostSlotsUsed = std::max(fall.mostSlotsUsed, PlatformSlotsUsed());
        if (!PlatformBelowView()) fall.framesNoneBelow++;
        for (const PlatformRecord& p : PlatformTable)
            if (p.kind == 72 && p.depth > 0.0) fall.widest = std::max(fall.widest, static_cast<int>(p.width));
    }
    fall.fallen = StageScroll.viewDepth - start;
    return fall;
}

}  // namespace

// Two speed-up items carry the view down the Gates faster than their lane
// rows were laid for; platforms still come up from below in every frame until
// the fall is handed over to Hell, each a single cell like the Gates' one
// picture. A fall at the view's own speed never runs low, so its table holds
// the lane rows alone.
TEST(PlatformGenerationTest, ASpedUpFallFindsPlatformsBelowTheViewThroughTheGates) {
    for (int d : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << d);
        HarnessStartRun(RunOf(d, 5, 54));
        int rowSlots = PlatformSlotsUsed();

        GatesFall plain = FallThroughTheGates(d, 0);
        EXPECT_EQ(StageIndex, 6);
        EXPECT_EQ(plain.framesNoneBelow, 0);
        EXPECT_EQ(plain.mostSlotsUsed, rowSlots) << "platforms laid beyond the lane rows";

        GatesFall fast = FallThroughTheGates(d, 2);
        EXPECT_EQ(StageIndex, 6) << "after " << fast.frames << " frames";
        EXPECT_GT(fast.fallen, plain.fallen + 2000.0);
        EXPECT_EQ(fast.framesNoneBelow, 0) << "of " << fast.frames << " frames";
        // The Gates' one picture is a single cell: so is every platform.
        EXPECT_EQ(fast.widest, 40);
    }
}
