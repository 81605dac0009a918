// The platforms of a run drawn on the real OpenGL backend from the built
// archive's sheets: every platform in view shows its picture where the
// drawing puts it, and nothing is drawn around them.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/world/platform_record.h"
#include "framework/settings.h"
#include "platform/rand15.h"
#include "render/frame/run_frame.h"
#include "render/stage/platforms.h"
#include "tests/gl/window_run.h"
#include "tests/run_setup.h"

namespace {

struct Box {
    int x0, y0, x1, y1;  // canvas, y from the top
};

bool Lit(const std::vector<uint8_t>& rgb, int x, int y) {
    const size_t i = (size_t(y) * 800 + x) * 3;
    return rgb[i] + rgb[i + 1] + rgb[i + 2] > 40;
}

TEST(PlatformsWindowTest, FirstStagePlatformsShowTheirPictures) {
    if (!OpenRunWindow()) GTEST_SKIP() << "no display or no built data";
    HarnessRunSetup setup;
    setup.stage = 0;
    setup.seed = 5;
    BeginHarnessRun(setup);
    // Two seconds of the fall bring the next platforms up into view.
    ASSERT_TRUE(RunFramesFor(2000.0));

    // The platforms alone, over black.
    ClearCanvasForOneLayer();
    std::vector<Box> boxes;
    for (int i = 0; i < PlatformCount; i++) {
        PlatformRecord& p = PlatformTable[i];
        const double y = p.depth - StageScroll.viewDepth;
        if (p.removed || y < 60 || y > 560 || p.kind < 1 || p.kind > 22) continue;
        DrawPlatform(p, StageScroll.viewDepth);
        // The body's rows around the surface line, inside its width.
        boxes.push_back({int(p.x) + 2, int(y) + 1, int(p.x) + p.width - 2, int(y) + 5});
    }
    const std::vector<uint8_t> rgb = ReadCanvas();
    CloseRunWindow();

    ASSERT_GE(boxes.size(), 2u) << "no platforms in view";
    int outside = 0;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++) {
            bool in = false;
            for (const Box& b : boxes) in = in || (x >= b.x0 - 60 && x < b.x1 + 60 && y >= b.y0 - 90 && y < b.y1 + 60);
            if (!in && Lit(rgb, x, y)) outside++;
        }
    EXPECT_EQ(outside, 0) << "pixels drawn away from every platform";
    for (const Box& b : boxes) {
        int lit = 0, all = 0;
        for (int y = b.y0; y < b.y1; y++)
            for (int x = std::max(0, b.x0); x < std::min(800, b.x1); x++, all++) lit += Lit(rgb, x, y);
        EXPECT_GT(lit, all * 3 / 4) << "platform at " << b.x0 << ", " << b.y0 << " shows no picture";
    }
}

// The whole run frame with the jet's firing timer at the value.
std::vector<uint8_t> FrameWithJetAt(PlatformRecord& jet, double timer, const char* name) {
    jet.monsterOffset = timer;
    SeedRand15(11);
    DrawGameFrame();
    return ReadCanvas(name);
}

TEST(PlatformsWindowTest, CoreJetsShowTheirBeamsOnlyWhileFiring) {
    if (!OpenRunWindow()) GTEST_SKIP() << "no display or no built data";
    HarnessRunSetup setup;
    setup.stage = 4;
    setup.seed = 5;
    BeginHarnessRun(setup);
    GameSettings.hudOn = 0;
    ASSERT_TRUE(RunFramesFor(300.0));
    // A platform of the Core in view becomes a jet 200 px below the view's
    // top that fires downwards, its frame clock running as a jet's does.
    PlatformRecord* jet = nullptr;
    for (int i = 0; i < PlatformCount && !jet; i++) {
        PlatformRecord& p = PlatformTable[i];
        const double y = p.depth - StageScroll.viewDepth;
        if (!p.removed && p.stage == 4 && y > 0 && y < 600) jet = &p;
    }
    ASSERT_NE(jet, nullptr) << "no platform in view";
    jet->depth = StageScroll.viewDepth + 200.0;
    jet->flags |= PlatformLaser;
    jet->direction = 0;
    jet->frameCount = 5;
    jet->featureTimer = 3.0;

    const std::vector<uint8_t> off = FrameWithJetAt(*jet, 0.0, "core_jet_off");
    const std::vector<uint8_t> on = FrameWithJetAt(*jet, 20.0, "core_jet_on");
    const int c = static_cast<int>(jet->x + jet->width / 2 - 32);
    const int top = static_cast<int>(jet->depth - StageScroll.viewDepth) + 53;
    CloseRunWindow();

    // The beam changes only its corridor below the jet: the glow is 6 px
    // wide about x c + 31, with room for the spark where the beam ends.
    int changed = 0, astray = 0;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++) {
            const size_t i = (size_t(y) * 800 + x) * 3;
            if (on[i] == off[i] && on[i + 1] == off[i + 1] && on[i + 2] == off[i + 2]) continue;
            const bool corridor = x >= c + 28 - 20 && x < c + 35 + 20 && y >= top - 20;
            (corridor ? changed : astray)++;
        }
    EXPECT_GT(changed, 40) << "no beam shows while the jet fires";
    EXPECT_EQ(astray, 0) << "pixels changed away from the beam";
}

}  // namespace
