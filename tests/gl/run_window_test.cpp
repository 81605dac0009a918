// A run started by the harness, drawn frame by frame in the game's window
// on the real OpenGL backend: the frame is not blank, and in the first
// stage it is the rain that shows.
#include <gtest/gtest.h>

#include "framework/clock.h"
#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "platform/sys.h"
#include "tests/gl/window_run.h"
#include "tests/run_setup.h"

namespace {

struct CanvasCount {
    int lit = 0;    // pixels that are not black
    int water = 0;  // pale blue pixels: the rain's streaks
};

CanvasCount CountPixels(const std::vector<uint8_t>& rgb) {
    CanvasCount c;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
        if (r + g + b > 30) c.lit++;
        if (b > 40 && b > r + 8 && b >= g) c.water++;
    }
    return c;
}

// Starts a run of the stage and draws it for a quarter of a second of real
// time, frame by frame as the state loop does.
CanvasCount DrawRunOf(int stage) {
    HarnessRunSetup setup;
    setup.stage = stage;
    setup.seed = 5;
    BeginHarnessRun(setup);
    const double until = GetTimeMs() + 250.0;
    int frames = 0;
    while (GetTimeMs() < until || frames < 5) {
        if (!GameFrame()) break;
        frames++;
        Sys_Sleep(2);
    }
    return CountPixels(ReadCanvas());
}

TEST(RunWindowTest, FirstStageShowsItsRainAndTheNextStageDoesNot) {
    if (!OpenRunWindow()) GTEST_SKIP() << "no display or no built data";
    const CanvasCount rainy = DrawRunOf(0);
    const CanvasCount dry = DrawRunOf(1);
    CloseRunWindow();
    EXPECT_GT(rainy.lit, 2000) << "the first stage's frame is blank";
    EXPECT_GT(rainy.water, 1000) << "no rain in the first stage";
    EXPECT_LT(dry.water, rainy.water / 10) << "the second stage has no rain";
}

}  // namespace
