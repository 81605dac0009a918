// Heaven drawn on the real OpenGL backend from the built archive's sheets:
// the balloons the heroine hangs from show in their colours above her, and
// her figure shows below them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "framework/progress.h"
#include "game/bonus/balloons.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "render/actors/balloons_cherubs.h"
#include "render/actors/hero.h"
#include "tests/gl/window_run.h"
#include "tests/run_setup.h"

namespace {

// The balloons' palette, as the drawing sends it.
constexpr int kPalette[7][3] = {{237, 28, 36}, {247, 148, 29}, {255, 244, 104}, {57, 180, 74},
                                {0, 169, 157}, {0, 84, 166},   {146, 39, 143}};

const uint8_t* Pixel(const std::vector<uint8_t>& rgb, int x, int y) { return &rgb[(size_t(y) * 800 + x) * 3]; }

// A pixel of the balloon's colour: white art tinted by the palette entry at
// alpha 0.9 over black, shaded a little.
bool OfColour(const uint8_t* p, int colour) {
    for (int c = 0; c < 3; c++) {
        const double want = kPalette[colour][c] * 0.9 * 245 / 256;
        if (std::abs(p[c] - want) > 30) return false;
    }
    return true;
}

TEST(HeavenWindowTest, BalloonColoursShowAboveTheHeroine) {
    // Heaven's own pictures load once it is open.
    ProgressBlock.unlockMarkers[0] = UnlockMarkerOpenValues[0];
    if (!OpenRunWindow()) GTEST_SKIP() << "no display or no built data";
    HarnessRunSetup setup;
    setup.difficulty = 3;
    setup.stage = 7;
    setup.seed = 3;
    BeginHarnessRun(setup);
    ASSERT_TRUE(RunFramesFor(300.0));
    // The heroine in the middle of the view with balloons as picked up, two
    // in each hand, swung into place by their own update.
    HeroState.x = 380.0;
    HeroState.y = 330.0;
    AddBalloon(0, 3, 0, 360.0, 360.0);
    AddBalloon(0, 3, 3, 360.0, 360.0);
    AddBalloon(1, 4, 5, 420.0, 360.0);
    AddBalloon(1, 4, 2, 420.0, 360.0);
    for (int step = 0; step < 200; step++) {
        ComputeHeroHandPoints();
        UpdateBalloons(0, 1, 1.0);
        UpdateBalloons(1, 0, 1.0);
    }

    // The balloons and the heroine alone, over black, in the frame's order.
    ClearCanvasForOneLayer();
    for (const BalloonHand& hand : BalloonHands) DrawBalloons(&hand);
    DrawHero();
    const std::vector<uint8_t> rgb = ReadCanvas();
    CloseRunWindow();
    ProgressBlock.unlockMarkers[0] = 0;

    int balloons = 0;
    for (const BalloonHand& hand : BalloonHands)
        for (const BalloonSlot& b : hand.slots) {
            if (!b.active || b.popping) continue;
            balloons++;
            EXPECT_LT(b.y, HeroState.y) << "a balloon hangs below the heroine";
            // Whatever its tilt, the balloon's body lies within 35 px of its point.
            int seen = 0;
            for (int y = static_cast<int>(b.y) - 35; y < b.y + 35; y++)
                for (int x = static_cast<int>(b.x) - 35; x < b.x + 35; x++) seen += OfColour(Pixel(rgb, x, y), b.colour);
            EXPECT_GT(seen, 150) << "balloon of colour " << b.colour << " at (" << b.x << ", " << b.y
                                 << ") does not show";
        }
    EXPECT_EQ(balloons, 4);
    // The heroine hangs below them in her own cell (x - 20 .. x + 65, 100 rows).
    int figure = 0;
    for (int y = 330; y < 430; y++)
        for (int x = 360; x < 445; x++) {
            const uint8_t* p = Pixel(rgb, x, y);
            figure += p[0] > 100 && p[2] > 100 && p[1] < 90;  // her purple dress
        }
    EXPECT_GT(figure, 200) << "the heroine does not show";
}

}  // namespace
