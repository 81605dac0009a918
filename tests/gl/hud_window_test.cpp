// The HUD and the result panel of a run drawn in the game's window on the
// real OpenGL backend with the built data: the counter's box and the face
// frame show, very high contrast shows the health column, and after a fall
// the title fills its place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "framework/clock.h"
#include "framework/settings.h"
#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "game/run/game_over.h"
#include "platform/sys.h"
#include "tests/gl/window_run.h"
#include "tests/run_setup.h"

namespace {

struct Canvas {
    std::vector<uint8_t> rgb;
    const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * 800 + x) * 3]; }
    // Pixels of the box x0..x1, y0..y1 (from the top) that pass a test.
    template <typename Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) n += test(At(x, y)) ? 1 : 0;
        return n;
    }
};

Canvas DrawFor(double ms) {
    const double until = GetTimeMs() + ms;
    int frames = 0;
    while (GetTimeMs() < until || frames < 5) {
        if (!GameFrame()) break;
        frames++;
        Sys_Sleep(2);
    }
    Canvas c{ReadCanvas()};
    return c;
}

bool Near(const uint8_t* p, int r, int g, int b) {
    return std::abs(p[0] - r) <= 4 && std::abs(p[1] - g) <= 4 && std::abs(p[2] - b) <= 4;
}

TEST(HudWindowTest, RunShowsCounterFrameHealthColumnAndAfterTheFallTheTitle) {
    if (!OpenRunWindow()) GTEST_SKIP() << "no display or no built data";
    HarnessRunSetup setup;
    setup.stage = 1;
    setup.seed = 5;
    BeginHarnessRun(setup);
    const Canvas run = DrawFor(250.0);
    // The counter's box shows left of its digits, x 650..657, below where
    // the pointer's light rests.
    const int box = run.Count(650, 575, 657, 597, [](const uint8_t* p) { return Near(p, 38, 20, 20); });
    EXPECT_GT(box, 7 * 22 * 9 / 10);
    // The face frame covers both edges in its dark red.
    auto frame = [](const uint8_t* p) { return p[0] > p[1] + 30 && p[0] > p[2] + 30; };
    EXPECT_GT(run.Count(0, 100, 40, 400, frame), 40 * 300 * 9 / 10);
    EXPECT_GT(run.Count(770, 200, 800, 400, frame), 30 * 200 * 9 / 10);

    GameSettings.contrastMode = 2;
    const Canvas blocks = DrawFor(100.0);
    // Full health: the green column reaches from the bottom to the top.
    const int green = blocks.Count(7, 10, 31, 600, [](const uint8_t* p) { return Near(p, 77, 255, 77); });
    EXPECT_GT(green, 24 * 590 * 9 / 10);
    GameSettings.contrastMode = 0;

    HandleGameOver(true);
    const Canvas over = DrawFor(300.0);
    CloseRunWindow();
    auto gold = [](const uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[2] < 150; };
    const int title = over.Count(145, 175, 657, 295, gold);
    EXPECT_GT(title, 512 * 120 / 8) << "no title in its place";
    EXPECT_LT(over.Count(145, 60, 657, 170, gold), title / 20) << "the title is not where it belongs";
}

}  // namespace
