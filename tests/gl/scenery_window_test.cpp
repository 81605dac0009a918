// The stage scenery drawn in the game's window on the real OpenGL backend
// with the built data: walls and backdrop tiles in the first stage, the
// pause sign and the stage title where they belong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <string>

#include "framework/clock.h"
#include "framework/settings.h"
#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "game/run/stage_progress.h"
#include "platform/sys.h"
#include "render/frame/run_frame.h"
#include "tests/gl/window_run.h"
#include "tests/run_setup.h"

namespace {

struct Region {
    int x0, y0, x1, y1;
};

// Average colour and the share of pixels that differ from another canvas.
struct RegionLook {
    double r = 0, g = 0, b = 0;
    double changed = 0;
};

RegionLook Look(const std::vector<uint8_t>& rgb, Region area, const std::vector<uint8_t>* other = nullptr) {
    RegionLook look;
    int n = 0, changed = 0;
    for (int y = area.y0; y < area.y1; y++)
        for (int x = area.x0; x < area.x1; x++) {
            const size_t i = (static_cast<size_t>(y) * 800 + x) * 3;
            look.r += rgb[i], look.g += rgb[i + 1], look.b += rgb[i + 2];
            if (other) {
                const int d = std::abs(rgb[i] - (*other)[i]) + std::abs(rgb[i + 1] - (*other)[i + 1]) +
                              std::abs(rgb[i + 2] - (*other)[i + 2]);
                changed += d > 40;
            }
            n++;
        }
    look.r /= n, look.g /= n, look.b /= n;
    look.changed = static_cast<double>(changed) / n;
    return look;
}

void StartRun(int stage) {
    HarnessRunSetup setup;
    setup.stage = stage;
    setup.seed = 11;
    BeginHarnessRun(setup);
    GameSettings.hudOn = 0;  // the HUD would cover the sky beside the walls
    const double until = GetTimeMs() + 150.0;
    int frames = 0;
    while (GetTimeMs() < until || frames < 3) {
        if (!GameFrame()) break;
        frames++;
        Sys_Sleep(2);
    }
}

// The frame drawn from the current state. A frame ends by swapping the
// buffers, so the one read may be the frame before: both show this state.
std::vector<uint8_t> Redraw() {
    DrawGameFrame();
    DrawGameFrame();
    return ReadCanvas();
}

class SceneryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OpenRunWindow()) GTEST_SKIP() << "no display or no built data";
    }
    void TearDown() override {
        if (!IsSkipped()) CloseRunWindow();
    }
};

TEST_F(SceneryWindowTest, FirstStageShowsItsWallsWithTilesBehind) {
    StartRun(0);
    StageTitleTimer = 0.0;
    const std::vector<uint8_t> canvas = Redraw();
    // The storm sky shows outside the narrow Belfry walls; the walls are
    // stone, warmer than the sky's blue.
    const RegionLook sky = Look(canvas, {0, 100, 70, 500});
    for (Region wall : {Region{80, 100, 150, 500}, Region{650, 100, 720, 500}}) {
        const RegionLook stone = Look(canvas, wall);
        EXPECT_GT(stone.r, stone.b) << "wall at x " << wall.x0;
        EXPECT_GT(stone.r, sky.r + 30) << "wall at x " << wall.x0;
    }
    const RegionLook tiles = Look(canvas, {170, 100, 630, 500});
    EXPECT_GT(tiles.r, sky.r + 30) << "no backdrop tiles behind the playfield";
}

TEST_F(SceneryWindowTest, PausedRunShowsTheSign) {
    StartRun(1);
    StageTitleTimer = 0.0;
    const std::vector<uint8_t> running = Redraw();
    PausedFlag = 1;
    const std::vector<uint8_t> paused = Redraw();
    PausedFlag = 0;
    EXPECT_GT(Look(paused, {274, 207, 530, 293}, &running).changed, 0.3);
    EXPECT_LT(Look(paused, {0, 0, 260, 200}, &running).changed, 0.05);
}

TEST_F(SceneryWindowTest, StageStartShowsItsTitle) {
    StartRun(2);
    StageTitleTimer = 60.0;
    const std::vector<uint8_t> titled = Redraw();
    StageTitleTimer = 0.0;
    const std::vector<uint8_t> plain = Redraw();
    EXPECT_GT(Look(titled, {303, 228, 499, 276}, &plain).changed, 0.2);
}

}  // namespace
