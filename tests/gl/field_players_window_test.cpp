// The Game's runners drawn on the real OpenGL backend from the built
// archive's sheet: where the hero and each player in view stand, their
// figures show in the sheet's colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "framework/progress.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/world/platform_record.h"
#include "render/actors/field_players.h"
#include "render/stage/platform_sprites.h"
#include "tests/gl/window_run.h"
#include "tests/run_setup.h"

namespace {

// Pixels of the white sleeves across the shoulders in a band 30 wide and 5
// tall around canvas (x, y), y counted from the top.
int SleevePixels(const std::vector<uint8_t>& rgb, double x, double y) {
    int white = 0;
    for (int row = int(y) - 2; row <= int(y) + 2; row++)
        for (int col = int(x) - 15; col < int(x) + 15; col++) {
            if (row < 0 || row >= 600 || col < 0 || col >= 800) continue;
            const size_t p = (size_t(row) * 800 + col) * 3;
            white += rgb[p] > 200 && rgb[p + 1] > 200 && rgb[p + 2] > 200;
        }
    return white;
}

// The players standing level in the band of the view where their figures
// show whole.
std::vector<const PlatformRecord*> LevelPlayersInView() {
    std::vector<const PlatformRecord*> players;
    for (int i = 0; i < PlatformCount; i++) {
        const PlatformRecord& p = PlatformTable[i];
        const double below = p.depth - StageScroll.viewDepth;
        if (p.removed || p.kind < 93 || p.kind > 96 || below < 40 || below > 560) continue;
        if (std::fabs(p.moveSpeed) > 1.0) continue;  // turned too far for a level band
        players.push_back(&p);
    }
    return players;
}

TEST(FieldPlayersWindowTest, TheHeroAndThePlayersInViewShowTheirFigures) {
    // The Game's pictures load once the Game is open.
    ProgressBlock.unlockMarkers[3] = UnlockMarkerOpenValues[3];
    if (!OpenRunWindow()) GTEST_SKIP() << "no display or no built data";
    HarnessRunSetup setup;
    setup.difficulty = 1;
    setup.stage = 7;
    setup.seed = 9;
    BeginHarnessRun(setup);
    // How far the view has come after a given real time depends on the
    // machine's pace: play on until two players stand in view.
    ASSERT_TRUE(RunFramesFor(1500.0));
    for (int waited = 0; LevelPlayersInView().size() < 2 && waited < 6000; waited += 100)
        ASSERT_TRUE(RunFramesFor(100.0));

    // The figures alone, over black.
    ClearCanvasForOneLayer();
    DrawFieldPlayers();
    const std::vector<uint8_t> rgb = ReadCanvas();
    CloseRunWindow();
    ProgressBlock.unlockMarkers[3] = 0;

    // The hero's shoulders lie 68 rows under his drawn y.
    EXPECT_GT(SleevePixels(rgb, HeroState.x, HeroState.y + HeroState.offsetY + 68), 40) << "no hero";

    const std::vector<const PlatformRecord*> players = LevelPlayersInView();
    for (const PlatformRecord* player : players) {
        const PlatformRecord& p = *player;
        const double below = p.depth - StageScroll.viewDepth;
        // A player's shoulders: 1.5 rows above its shirt's centre.
        const double shirtTop = 600 - std::floor(600 - below) - PlatformSpriteFor(p, false).lift;
        const double x = std::trunc(p.x) + p.width / 2;
        EXPECT_GT(SleevePixels(rgb, x, shirtTop + 15), 40) << "no figure for the kind " << p.kind << " player at "
                                                          << x << ", " << below;
    }
    EXPECT_GE(players.size(), 2u) << "no players in view";
}

}  // namespace
