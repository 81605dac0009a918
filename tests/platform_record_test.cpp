// Platform creation: the placement rows, the fixed platforms of the Gates and
// the bonus stages, the opening platform and the game-mode options.
#include <gtest/gtest.h>

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/world/platform_generation.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"
#include "tests/run_harness.h"

namespace {

// Each test starts from a fresh run made by HarnessStartRun with the default setup, and then sets
// the global indices and mode options it needs. p is one scratch record that every InitPlatform
// call in a test writes into.
class PlatformTest : public ::testing::Test {
protected:
    PlatformRecord p{};
    void SetUp() override { HarnessStartRun(HarnessRunSetup{}); }
    // Writes straight into the shared GameSettings, so an option set here holds for every later
    // call in the same test.
    void Mode(int option, int value) { GameSettings.gameModeOptions[option] = value; }
};

// Walks all 4 difficulties and 8 stages, checking the shape of every placement row that
// PlacementRowIndex reaches.
TEST_F(PlatformTest, EveryStageOfEveryDifficultyPlacesAType) {
    for (int d = 0; d < 4; d++) {
        for (int s = 0; s < 8; s++) {
            // The PLACE_COFFIN row is treated as each stage's last row. Its typeWeight must be
            // 100, so by the end of a stage's rows the type weights have reached 100.
            const PlacementRow& last = PlacementTable[PlacementRowIndex(d, s, PLACE_COFFIN)];
            EXPECT_EQ(last.typeWeight, 100) << d << " " << s;
            for (int t = 0; t < PLACE_TYPE_COUNT; t++) {
                const PlacementRow& row = PlacementTable[PlacementRowIndex(d, s, t)];
                // A row's typeFlag must equal PlacementFlags at the same type index, so the row
                // order and the flag table agree for every type.
                EXPECT_EQ(static_cast<uint32_t>(row.typeFlag), PlacementFlags[t]);
                // In every row the horizontal chance is at most the mover chance.
                EXPECT_LE(row.horizontalChance, row.moverChance);
            }
        }
    }
    // Rows given in full.
    const PlacementRow& easyPlain = PlacementTable[PlacementRowIndex(0, 0, PLACE_PLAIN)];
    EXPECT_EQ(easyPlain.typeWeight, 90);
    // The width entries rise toward 100: 5 at index 0, 70 at index 2 and 100 at index 4 in this
    // row.
    EXPECT_EQ(easyPlain.widths[0], 5);
    EXPECT_EQ(easyPlain.widths[2], 70);
    EXPECT_EQ(easyPlain.widths[4], 100);
    EXPECT_EQ(easyPlain.horizontalChance, 3);
    EXPECT_EQ(easyPlain.crumbleChance, 2);
    const PlacementRow& hardPlain = PlacementTable[PlacementRowIndex(3, 0, PLACE_PLAIN)];
    EXPECT_EQ(hardPlain.moverChance, 35);
    EXPECT_EQ(hardPlain.crumbleChance, 25);
    // On very hard, crumbling in plain rows rises from 25 at stage 0 to 50 at stage 6.
    EXPECT_EQ(PlacementTable[PlacementRowIndex(3, 6, PLACE_PLAIN)].crumbleChance, 50);
    // Shifters already reach a typeWeight of 100 in this row, like the coffin row does in every
    // stage.
    EXPECT_EQ(PlacementTable[PlacementRowIndex(3, 6, PLACE_SHIFTER)].typeWeight, 100);
    EXPECT_EQ(PlacementTable[PlacementRowIndex(2, 3, PLACE_MONSTER)].variantThreshold, 60);
    EXPECT_EQ(PlacementTable[PlacementRowIndex(2, 3, PLACE_PLAIN)].variantThreshold, 50);
    // Here the widths reach 100 at index 2, with a 0 at index 1 just before it.
    EXPECT_EQ(PlacementTable[PlacementRowIndex(1, 7, PLACE_PLAIN)].widths[1], 0);
    EXPECT_EQ(PlacementTable[PlacementRowIndex(1, 7, PLACE_PLAIN)].widths[2], 100);
}

// In stage 5 the platform kind, one-cell width, x and flags come from the ordinal alone. The
// opening platform at ordinal 0 is the exception: it is plain and sits at x 380.
TEST_F(PlatformTest, TheGatesFixedCells) {
    struct {
        int ordinal;
        bool opening;
        uint32_t flags;
        double x;
        double featureTimer;
    } cases[] = {
        {0, false, PlatformGateStart, 3 * 40 + 158, 0},
        {0, true, PlatformPlain, 380, 0},
        {1, false, PlatformPlain, 3 * 40 + 158, 0},
        {2, false, PlatformBoulderTrigger, 3 * 40 + 158, 0},
        {3, false, PlatformPlain | PlatformCrumbles, 3 * 40 + 158, 0},
        {4, false, PlatformArrowTrigger, 3 * 40 + 158, 0},
        {5, false, PlatformPlain | PlatformTimed, 3 * 40 + 158, 120.0},
    };
    // The Gates are selected by the global StageIndex and also by the stage argument 5 passed
    // below.
    StageIndex = 5;
    for (auto c : cases) {
        // The second argument 3 is the cell column. The expected x is 3 * 40 + 158 = 278, and the
        // depth 1000 is stored unchanged.
        InitPlatform(c.ordinal, 3, &p, 1000.0, 5, c.opening);
        EXPECT_EQ(p.flags, c.flags) << c.ordinal;
        EXPECT_EQ(p.kind, 72);
        EXPECT_EQ(p.cells, 1);
        EXPECT_EQ(p.width, 40);
        EXPECT_EQ(p.x, c.x);
        // Only the timed cell at ordinal 5 starts a feature timer, at 120.
        EXPECT_EQ(p.featureTimer, c.featureTimer);
        EXPECT_LT(p.variant, 10);
        // A fixed platform's depthLink points at its own depth field.
        EXPECT_EQ(p.depthLink, &p.depth);
        EXPECT_EQ(p.depth, 1000.0);
    }
    // The traps option strips the crumbling and the triggers of the Gates too.
    Mode(MODE_TRAPS, 2);
    InitPlatform(3, 3, &p, 1000.0, 5, false);
    EXPECT_EQ(p.flags, PlatformPlain);
    InitPlatform(2, 3, &p, 1000.0, 5, false);
    EXPECT_EQ(p.flags, PlatformPlain);
}

// The bonus stage draws a kind range, cell count, sound class and flag family per difficulty. Each
// case is run over many seeds, so that every random kind the stage draws is checked.
TEST_F(PlatformTest, BonusStagePlatforms) {
    struct Case {
        int difficulty;
        bool opening;
        int kindLow, kindHigh;
        int cells;
        int soundClass;
        uint32_t flagsMask;
        double x;  // < 0: any
    } cases[] = {
        {0, false, 32, 32, 0, 10, PlatformPlain, -1},
        {1, true, 93, 93, 2, 8, PlatformPlain, 357},
        {1, false, 94, 96, 2, 8, PlatformActor, -1},
        {2, true, 97, 99, 1, 9, PlatformPlain, 380},
        {2, false, 97, 99, 1, 9, PlatformMovesSideways | PlatformMovesUpDown, -1},
        {3, true, 100, 103, 2, 7, PlatformCloud, 360},
        {3, false, 100, 103, 2, 7, PlatformCloud, -1},
    };
    // Stage 7 is the bonus stage, both here and in the stage argument of InitPlatform below.
    StageIndex = 7;
    for (int option = 0; option < 3; option++) Mode(option, 3);  // the options never change a bonus platform
    for (const Case& c : cases) {
        DifficultyIndex = c.difficulty;
        // Seeds 1 to 29 each give a separate draw. The kind must stay in range and at least one
        // bit of the case's flag mask must be set on every draw.
        for (uint32_t seed = 1; seed < 30; seed++) {
            SeedRand15(seed);
            InitPlatform(1, 0, &p, 800.0, 7, c.opening);
            // The trace reads the difficulty then the opening bit, so 21 means difficulty 2,
            // opening platform.
            SCOPED_TRACE(c.difficulty * 10 + c.opening);
            EXPECT_GE(p.kind, c.kindLow);
            EXPECT_LE(p.kind, c.kindHigh);
            EXPECT_EQ(p.cells, c.cells);
            EXPECT_EQ(p.soundClass, c.soundClass);
            EXPECT_NE(p.flags & c.flagsMask, 0u);
            if (c.x >= 0) {
                EXPECT_EQ(p.x, c.x);
            }
        }
    }
}

// Whatever the difficulty, stage or mover option, the opening platform is plain and never moves.
// Its width and x depend only on the control scheme.
TEST_F(PlatformTest, TheOpeningPlatformIsPlainAndStill) {
    struct {
        int scheme;
        int cells;
        double x;
    } cases[] = {{1, 1, 380}, {2, 3, 340}, {7, 3, 380}};
    // Moving option 4 leaves movers in place elsewhere (see GameModesStripFeatures), so any mover
    // drawn for the opening platform would show here.
    Mode(MODE_MOVING, 4);
    for (auto c : cases) {
        // Scheme 1 gives one cell at 380; schemes 2 and 7 give three cells, at 340 and 380
        // respectively.
        ControlScheme = c.scheme;
        for (int d = 0; d < 4; d++) {
            DifficultyIndex = d;
            for (int stage = 0; stage < 7; stage++) {
                // Stage 5 is skipped because the Gates give the opening platform its own fixed
                // cell, checked in TheGatesFixedCells.
                if (stage == 5) continue;
                InitPlatform(0, 0, &p, 435.0, stage, true);
                EXPECT_EQ(p.flags, PlatformPlain);
                EXPECT_EQ(p.cells, c.cells);
                EXPECT_EQ(p.width, c.cells * 40);
                EXPECT_EQ(p.x, c.x);
                EXPECT_EQ(p.moveSpeed, 0.0);
            }
        }
    }
    // ControlScheme is global, so it is put back to 1 for the tests that follow.
    ControlScheme = 1;
}

TEST_F(PlatformTest, CreatedPlatformsKeepToTheirRows) {
    // Very easy in the Belfry places only plain, monster and spike platforms,
    // widths by the cells drawn and x inside the stage.
    DifficultyIndex = 0;
    bool sawMonster = false, sawSpikes = false;
    // Three thousand draws give the monster and spike types enough chances to appear at least once
    // each.
    for (int i = 0; i < 3000; i++) {
        InitPlatform(20, 0, &p, 2000.0, 0, false);
        uint32_t type = p.flags & (PlatformPlain | PlatformMonster | PlatformSpikes);
        EXPECT_NE(type, 0u) << p.flags;
        EXPECT_EQ(p.flags & (PlatformBelt | PlatformLauncher | PlatformLaser | PlatformTar | PlatformCoffin), 0u);
        EXPECT_EQ(p.width, p.cells * 40);
        // The platform must lie wholly between x 150 and 650: its left edge at 150 or more, its
        // right edge at 650 or less.
        EXPECT_GE(p.x, 150.0);
        EXPECT_LE(p.x + p.width, 650.0);
        if (p.flags & PlatformMonster) {
            sawMonster = true;
            // A fresh monster starts at phase -20.
            EXPECT_EQ(p.monsterPhase, -20);
            EXPECT_GE(p.monsterOffset, 30.0);
            // The monster offset lies between 30 and width - 31. For example, a 120-wide platform
            // allows 30 to 89, while a platform 60 or narrower pins it at 30.
            EXPECT_LE(p.monsterOffset, p.width <= 60 ? 30.0 : p.width - 31.0);
        }
        if (p.flags & PlatformSpikes) sawSpikes = true;
        EXPECT_EQ(p.spikeTimer, 0.0);  // no timed spikes on very easy
    }
    EXPECT_TRUE(sawMonster);
    EXPECT_TRUE(sawSpikes);
}

// Each case sets all three options and feeds a flag set straight to ApplyGameModesToPlatform. The
// traps levels strip more as they rise: 1 drops crumbling, 2 also drops objects and triggers, and
// 3 also drops spikes, lasers and belts.
TEST_F(PlatformTest, GameModesStripFeatures) {
    struct Case {
        const char* name;
        int traps, moving, monsters;
        uint32_t in;
        uint32_t out;
    } cases[] = {
        {"plain passes unchanged", 3, 3, 2, PlatformPlain, PlatformPlain},
        {"traps 1: no crumbling", 1, 0, 0, PlatformPlain | PlatformCrumbles, PlatformPlain},
        {"traps 1 keeps objects", 1, 0, 0, PlatformObject | PlatformCrumbles, PlatformObject},
        {"traps 2: no objects", 2, 0, 0, PlatformObject, PlatformPlain},
        {"traps 2: no triggers", 2, 0, 0, PlatformArrowTrigger, PlatformPlain},
        {"traps 2 keeps spikes", 2, 0, 0, PlatformSpikes, PlatformSpikes},
        {"traps 3: no spikes", 3, 0, 0, PlatformSpikes, PlatformPlain},
        {"traps 3: no lasers", 3, 0, 0, PlatformLaser, PlatformPlain},
        {"traps 3: belts become plain", 3, 0, 0, PlatformBelt, PlatformPlain},
        {"moving 3: vertical movers stop", 0, 3, 0, PlatformPlain | PlatformCrumbles | PlatformMovesUpDown,
         PlatformPlain | PlatformCrumbles},
        {"moving 2: shifters stop", 0, 2, 0, PlatformShifter, PlatformPlain},
        {"moving 3: horizontal movers stop", 0, 3, 0, PlatformMonster | PlatformMovesSideways, PlatformMonster},
        {"moving 4 leaves movers", 0, 4, 0, PlatformPlain | PlatformCrumbles | PlatformMovesSideways,
         PlatformPlain | PlatformCrumbles | PlatformMovesSideways},
        {"monsters 2: no monster", 0, 0, 2, PlatformPlain | PlatformMonster, PlatformPlain},
        {"monsters 3 keeps monsters", 0, 0, 3, PlatformMonster, PlatformMonster},
    };
    // Very hard, stage 0. Its plain rows have movers, which matters where an option turns a mover
    // around.
    DifficultyIndex = 3;
    StageIndex = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mode(MODE_TRAPS, c.traps);
        Mode(MODE_MOVING, c.moving);
        Mode(MODE_MONSTERS, c.monsters);
        // A fresh record for each case, so that no speed, flag or stage left over from the
        // previous case changes the result.
        p = PlatformRecord{};
        p.stage = 0;
        p.flags = c.in;
        ApplyGameModesToPlatform(&p);
        EXPECT_EQ(p.flags, c.out);
    }
}

TEST_F(PlatformTest, ModeOptionsTurnMoversAroundWhereTheRowAllows) {
    DifficultyIndex = 3;
    StageIndex = 0;
    // Moving platforms at 1: a vertical mover moves sideways where plain rows have movers.
    Mode(MODE_MOVING, 1);
    p = PlatformRecord{};
    p.flags = PlatformPlain | PlatformCrumbles | PlatformMovesUpDown;
    ApplyGameModesToPlatform(&p);
    EXPECT_EQ(p.flags, PlatformPlain | PlatformCrumbles | PlatformMovesSideways);
    // A vertical mover turned sideways gets a speed between 1 and 5 and a positive period.
    EXPECT_GE(p.moveSpeed, 1.0);
    EXPECT_LE(p.moveSpeed, 5.0);
    EXPECT_GT(p.movePeriod, 0.0);
    // Moving platforms at 2: a horizontal mover moves up and down instead.
    Mode(MODE_MOVING, 2);
    p = PlatformRecord{};
    p.flags = PlatformPlain | PlatformCrumbles | PlatformMovesSideways;
    ApplyGameModesToPlatform(&p);
    EXPECT_EQ(p.flags, PlatformPlain | PlatformCrumbles | PlatformMovesUpDown);
    // Turned vertical, the mover gets speed 1 and direction 1.
    EXPECT_EQ(p.moveSpeed, 1.0);
    EXPECT_EQ(p.direction, 1);
    // Spike rows have no movers: the mover just stops.
    p = PlatformRecord{};
    p.flags = PlatformSpikes | PlatformMovesSideways;
    ApplyGameModesToPlatform(&p);
    EXPECT_EQ(p.flags, PlatformSpikes);
}

TEST_F(PlatformTest, OptionsChangeNothingInDemoRunsOrTheBonusStage) {
    Mode(MODE_TRAPS, 3);
    Mode(MODE_MONSTERS, 2);
    for (int which = 0; which < 2; which++) {
        // The first pass is a demo run in stage 0. The second is a normal run in the bonus stage
        // 7. Neither strips anything, even with traps 3 and monsters 2.
        DemoRunActive = which == 0;
        StageIndex = which == 0 ? 0 : 7;
        p = PlatformRecord{};
        p.flags = PlatformMonster | PlatformCrumbles;
        ApplyGameModesToPlatform(&p);
        EXPECT_EQ(p.flags, PlatformMonster | PlatformCrumbles);
    }
    // DemoRunActive is global and is cleared for later tests.
    DemoRunActive = 0;
}

TEST_F(PlatformTest, ObjectsOnlyOnKindsThatCarryThem) {
    EXPECT_TRUE(KindCanCarryObject(1));
    EXPECT_TRUE(KindCanCarryObject(88));
    EXPECT_FALSE(KindCanCarryObject(4));
    EXPECT_FALSE(KindCanCarryObject(115));
    EXPECT_FALSE(KindCanCarryObject(127));
    // Hell on very hard places many objects; a kind that cannot carry one makes the platform plain.
    DifficultyIndex = 3;
    // Five hundred very-hard platforms in stage 6. Every one that still carries an object must
    // have a kind that can carry it.
    for (int i = 0; i < 500; i++) {
        InitPlatform(20, 0, &p, 2000.0, 6, false);
        if (p.flags & PlatformObject) {
            EXPECT_TRUE(KindCanCarryObject(p.kind)) << p.kind;
        }
    }
}

TEST_F(PlatformTest, ChaosNeverUsesTheGatesStyle) {
    // ChaosMode is global and is cleared again at the end of this test.
    ChaosMode = 1;
    for (int i = 0; i < 300; i++) {
        InitPlatform(20, 0, &p, 2000.0, 5, false);
        // With chaos on, asking for stage 5 gives a platform styled as another stage below 7,
        // never as the Gates.
        EXPECT_NE(p.stage, 5);
        EXPECT_LT(p.stage, 7);
    }
    ChaosMode = 0;
}

}  // namespace
