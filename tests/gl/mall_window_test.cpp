// The Mall's floors drawn on the real OpenGL backend from the built
// archive's sheets: along each floor line in view the floor's slots show.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/progress.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "render/stage/mall.h"
#include "tests/gl/window_run.h"
#include "tests/run_setup.h"

namespace {

TEST(MallWindowTest, FloorLinesShowTheirSlots) {
    // The Mall's pictures load once the Mall is open.
    ProgressBlock.unlockMarkers[2] = UnlockMarkerOpenValues[2];
    if (!OpenRunWindow()) GTEST_SKIP() << "no display or no built data";
    HarnessRunSetup setup;
    setup.difficulty = 0;
    setup.stage = 7;
    setup.seed = 5;
    BeginHarnessRun(setup);
    ASSERT_TRUE(RunFramesFor(1000.0));

    // The floors alone, over black.
    ClearCanvasForOneLayer();
    DrawMallFloors();
    const std::vector<uint8_t> rgb = ReadCanvas();
    CloseRunWindow();
    ProgressBlock.unlockMarkers[2] = 0;

    int floors = 0;
    for (int i = 0; i < kMallFloorCount; i++) {
        const MallFloorRecord& f = MallFloors[i];
        const double G = std::floor(600 - (f.depth - StageScroll.viewDepth)) - 17;
        const uint32_t slots = MallFloorSlotBits(i);
        if (G < 30 || G > 560 || !(slots & 1u)) continue;
        floors++;
        // The middle row of slot 0 (x 140..205): the floor's warm colour.
        const int y = static_cast<int>(600 - G - 12);
        int warm = 0, all = 0;
        for (int x = 145; x < 200; x++, all++) {
            const size_t p = (size_t(y) * 800 + x) * 3;
            warm += rgb[p] > 120 && rgb[p] > rgb[p + 2] + 30;
        }
        EXPECT_GT(warm, all * 3 / 4) << "floor " << i << " at G " << G << " shows no slot";
    }
    EXPECT_GE(floors, 2) << "no floors in view";
}

}  // namespace
