// The Mall drawn on the real OpenGL backend from the built archive's sheets:
// along each floor line in view the floor's slots show, and behind the
// floors the escalators and shelves show through the far wall.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "framework/progress.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "render/stage/backdrop_walls.h"
#include "render/stage/mall.h"
#include "tests/gl/window_run.h"
#include "tests/run_setup.h"

namespace {

// Opens the window and plays the first second of the Mall; false when
// there is no display or no built data.
bool OpenMall() {
    // The Mall's pictures load once the Mall is open.
    ProgressBlock.unlockMarkers[2] = UnlockMarkerOpenValues[2];
    if (!OpenRunWindow()) {
        ProgressBlock.unlockMarkers[2] = 0;
        return false;
    }
    HarnessRunSetup setup;
    setup.difficulty = 0;
    setup.stage = 7;
    setup.seed = 5;
    BeginHarnessRun(setup);
    EXPECT_TRUE(RunFramesFor(1000.0)) << "a frame of the Mall ended the run";
    return true;
}

void CloseMall() {
    CloseRunWindow();
    ProgressBlock.unlockMarkers[2] = 0;
}

// One layer drawn alone over black.
std::vector<uint8_t> LayerAlone(void (*draw)()) {
    ClearCanvasForOneLayer();
    draw();
    return ReadCanvas();
}

// The screen line of a floor's top edge, counted from the bottom.
double FloorLine(int floor) { return std::floor(600 - (MallFloors[floor].depth - StageScroll.viewDepth)) - 17; }

// The floors in view with a slot at their left end.
std::vector<int> FloorsInViewWithAFirstSlot() {
    std::vector<int> floors;
    for (int i = 0; i < kMallFloorCount; i++) {
        const double G = FloorLine(i);
        if (G >= 30 && G <= 560 && (MallFloorSlotBits(i) & 1u)) floors.push_back(i);
    }
    return floors;
}

TEST(MallWindowTest, FloorLinesShowTheirSlots) {
    if (!OpenMall()) GTEST_SKIP() << "no display or no built data";
    // How far the view has come after a given real time depends on the
    // machine's pace: play on until two such floors are in view.
    for (int waited = 0; FloorsInViewWithAFirstSlot().size() < 2 && waited < 6000; waited += 100)
        ASSERT_TRUE(RunFramesFor(100.0));
    const std::vector<uint8_t> rgb = LayerAlone(DrawMallFloors);
    CloseMall();

    const std::vector<int> floors = FloorsInViewWithAFirstSlot();
    for (int i : floors) {
        const double G = FloorLine(i);
        // The middle row of slot 0 (x 140..205): the floor's warm colour.
        const int y = static_cast<int>(600 - G - 12);
        int warm = 0, all = 0;
        for (int x = 145; x < 200; x++, all++) {
            const size_t p = (size_t(y) * 800 + x) * 3;
            warm += rgb[p] > 120 && rgb[p] > rgb[p + 2] + 30;
        }
        EXPECT_GT(warm, all * 3 / 4) << "floor " << i << " at G " << G << " shows no slot";
    }
    EXPECT_GE(floors.size(), 2u) << "no floors in view";
}

// Behind the floors: an escalator on a floor clear of shelves, the shelves
// on another, each brought to screen y 200 by the backdrop's scroll.
TEST(MallWindowTest, MachinesAndShelvesShowBehindTheFloors) {
    if (!OpenMall()) GTEST_SKIP() << "no display or no built data";
    auto lineAt200 = [](int floor) { StageScroll.backdropDepth = 124.0 * floor + 25 - 200; };
    auto covered = [](const std::vector<uint8_t>& rgb, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) {
                const uint8_t* p = &rgb[(size_t(y) * 800 + x) * 3];
                n += p[0] + p[1] + p[2] > 30;
            }
        return n;
    };

    int machineFloor = -1, shelfFloor = -1, shelfX = 0;
    for (int i = 4; i < kMallFloorCount; i++) {
        const MallFloorRecord& f = MallFloors[i];
        if (f.machine && machineFloor < 0) machineFloor = i;
        for (int e = 0; e < f.shopRows[0].count && e < 3 && shelfFloor < 0; e++)
            if (f.shopRows[0].goods[e].x >= 172 && f.shopRows[0].goods[e].x <= 628) {
                shelfFloor = i;
                shelfX = f.shopRows[0].goods[e].x;
            }
    }
    ASSERT_GE(machineFloor, 0);
    ASSERT_GE(shelfFloor, 0);

    // The whole backdrop: the escalator shows through the far wall's open
    // shop space, the grey side of its run a little way up from its foot.
    lineAt200(machineFloor);
    std::vector<uint8_t> rgb = LayerAlone(DrawBackdrop);
    const uint8_t* side = &rgb[(size_t(251) * 800 + 341) * 3];
    EXPECT_GT(side[0] + side[1] + side[2], 150);
    EXPECT_LT(std::abs(side[0] - side[2]), 40);

    lineAt200(shelfFloor);
    rgb = LayerAlone(DrawMallBackground);
    CloseMall();
    const int all = 22 * 66;
    EXPECT_GT(covered(rgb, shelfX - 11, 201, shelfX + 11, 267), all * 9 / 10) << "shelf at " << shelfX;
}

}  // namespace
