// The gates at the bottom of a stage: closing in a scene, opening at the bottom.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/run/game_frame.h"
#include "game/run/stage_bottom.h"
#include "game/scenes/ending_gates.h"

namespace {

// Each test starts with the gates cleared, speed index 4, no scene, no cinematic, no stage bottom
// and a zeroed scroll record; teardown puts back the speed index, the scene flag and the bottom
// state.
struct EndingGatesTest : ::testing::Test {
    void SetUp() override {
        SpeedIndex = 4;
        ScriptedSceneActive = 0;
        CinematicActive = 0;
        StageBottom = 0;
        StageBottomDepth = 0.0;
        StageScroll = {};
        ClearEndingGates();
    }
    void TearDown() override {
        SpeedIndex = 4;
        ScriptedSceneActive = 0;
        StageBottom = 0;
    }
    // The open position that a closing starts from: the first values at -100 and +100, the second
    // values both at 186.
    static void SetApart() {
        EndingGates[0] = -100.0;
        EndingGates[1] = 186.0;
        EndingGates[2] = 100.0;
        EndingGates[3] = 186.0;
    }
};

TEST_F(EndingGatesTest, CloseInTheSameRealTimeAtEverySpeed) {
    // 100 percent takes 100 steps, 200 percent (half a unit a step) 200.
    for (auto [speedIndex, steps] : {std::pair{4, 100}, std::pair{7, 200}}) {
        SCOPED_TRACE(speedIndex);
        SpeedIndex = speedIndex;
        SetApart();
        ScriptedSceneActive = 1;
        // One step short of the end, both gates are still off the middle; the final step brings
        // them exactly to 0.
        for (int i = 0; i < steps - 1; ++i) UpdateEndingGates(1.0);
        EXPECT_GT(EndingGates[2], 0.0);
        EXPECT_LT(EndingGates[0], 0.0);
        UpdateEndingGates(1.0);
        EXPECT_NEAR(EndingGates[0], 0.0, 1e-9);
        EXPECT_NEAR(EndingGates[2], 0.0, 1e-9);
    }
}

// At one unit per time unit, 60 units bring -100 to -40 and 186 to 186 - 1.86 x 60 = 74.4. Another
// 60 would carry -40 past the middle to +20, but it stops at 0, and further updates leave all four
// values there.
TEST_F(EndingGatesTest, ClosingStopsExactlyAtTheMiddle) {
    SetApart();
    ScriptedSceneActive = 1;
    UpdateEndingGates(60.0);
    EXPECT_DOUBLE_EQ(EndingGates[0], -40.0);
    EXPECT_DOUBLE_EQ(EndingGates[1], 186.0 - 1.86 * 60.0);
    EXPECT_DOUBLE_EQ(EndingGates[2], 40.0);
    UpdateEndingGates(60.0);
    for (double v : EndingGates) EXPECT_EQ(v, 0.0);
    UpdateEndingGates(60.0);
    for (double v : EndingGates) EXPECT_EQ(v, 0.0);
}

// A cinematic holds the gates even in a scene. With the cinematic off, a view depth of -200 holds
// them too.
TEST_F(EndingGatesTest, NoClosingInACinematicOrOnceTheViewIsDeep) {
    ScriptedSceneActive = 1;
    CinematicActive = 1;
    SetApart();
    UpdateEndingGates(10.0);
    EXPECT_EQ(EndingGates[0], -100.0);
    CinematicActive = 0;
    StageScroll.viewDepth = -200.0;
    UpdateEndingGates(10.0);
    EXPECT_EQ(EndingGates[2], 100.0);
    CinematicActive = 0;
}

// Bottom state 2 opens the gates from cleared: 99.5 units give -99.5 and 1.86 x 99.5 = 185.07.
TEST_F(EndingGatesTest, OpenToTheirRestingPlaceAndStay) {
    StageBottom = 2;
    StageBottomDepth = 579.0;
    UpdateEndingGates(99.5);
    EXPECT_DOUBLE_EQ(EndingGates[0], -99.5);
    EXPECT_DOUBLE_EQ(EndingGates[1], 1.86 * 99.5);
    EXPECT_DOUBLE_EQ(EndingGates[3], 1.86 * 99.5);
    // One more unit would pass the limit, so the first values go to the resting place at 102 on
    // each side.
    UpdateEndingGates(1.0);
    EXPECT_EQ(EndingGates[0], -102.0);
    EXPECT_EQ(EndingGates[2], 102.0);
    // The second values keep the last value reached below the limit.
    EXPECT_DOUBLE_EQ(EndingGates[1], 1.86 * 99.5);
    // Once at rest, further updates change nothing.
    UpdateEndingGates(5.0);
    EXPECT_EQ(EndingGates[0], -102.0);
    EXPECT_DOUBLE_EQ(EndingGates[3], 1.86 * 99.5);
}

// A bottom 680 deep against walls at 100 opens nothing, and neither does bottom state 1.
TEST_F(EndingGatesTest, ABottomFarBelowTheWallsOpensNothing) {
    ClearEndingGates();
    StageBottom = 2;
    StageScroll.wallDepth = 100.0;
    StageBottomDepth = 680.0;
    UpdateEndingGates(10.0);
    for (double v : EndingGates) EXPECT_EQ(v, 0.0);
    StageBottom = 1;
    StageBottomDepth = 100.0;
    UpdateEndingGates(10.0);
    for (double v : EndingGates) EXPECT_EQ(v, 0.0);
}

}  // namespace
