// A run started by the harness, drawn frame by frame in the game's window
// on the real OpenGL backend: the frame is not blank, and in the first
// stage it is the rain that shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "framework/clock.h"
#include "framework/settings.h"
#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "platform/sys.h"
#include "tests/gl/window_run.h"
#include "tests/run_setup.h"

namespace {

struct CanvasCount {
    int lit = 0;    // pixels that are not the sky's colour
    int water = 0;  // blue-white pixels lighter and bluer than the sky: the rain's streaks
};

// The first stage's backdrop and narrow walls cover the middle of the
// canvas: the rain is looked for in the sky beside them, x 0..69 and
// 730..799 (with the HUD off), where later stages show their wider walls.
bool BesideTheWalls(size_t pixel) {
    const size_t x = pixel % 800;
    return x < 70 || x >= 730;
}

CanvasCount CountPixels(const std::vector<uint8_t>& rgb) {
    // The sky is the colour most of the canvas shows.
    std::map<uint32_t, int> colours;
    for (size_t i = 0; i < rgb.size(); i += 3)
        if (BesideTheWalls(i / 3)) colours[rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]]++;
    uint32_t sky = 0;
    int most = 0;
    for (const auto& [colour, count] : colours)
        if (count > most) most = count, sky = colour;
    const int sr = sky >> 16, sg = (sky >> 8) & 255, sb = sky & 255;
    CanvasCount c;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        if (!BesideTheWalls(i / 3)) continue;
        const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
        if (std::abs(r - sr) + std::abs(g - sg) + std::abs(b - sb) > 30) c.lit++;
        // The stone of the scenery is grey or brown; only the streaks are
        // clearly bluer than they are red.
        if (b - sb > 25 && b - sb >= r - sr && b - r > 20) c.water++;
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
    GameSettings.hudOn = 0;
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
    EXPECT_GT(rainy.lit, 200) << "the first stage's frame is blank";
    EXPECT_GT(rainy.water, 200) << "no rain in the first stage";
    EXPECT_LT(dry.water, rainy.water / 10) << "the second stage has no rain";
}

}  // namespace
