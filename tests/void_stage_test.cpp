// The Void bonus stage in a plain run and as the endless Void.
#include <gtest/gtest.h>

#include "framework/progress.h"
#include "game/bonus/void_tiles.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/items/items.h"
#include "game/run/game_step.h"
#include "game/run/screen_fades.h"
#include "game/run/stage_progress.h"
#include "tests/run_harness.h"

namespace {

HarnessRunSetup VoidRun(bool endless) {
    HarnessRunSetup setup;
    setup.difficulty = 2;
    setup.stage = 7;
    setup.tutorialRun = endless;
    return setup;
}

TEST(VoidStageTest, TheEndlessVoidHoldsHealthAndBrightnessAndPutsAFallenHeroBack) {
    for (bool endless : {true, false}) {
        SCOPED_TRACE(endless ? "endless Void" : "plain Void");
        HarnessStartRun(VoidRun(endless));
        ASSERT_TRUE(HarnessFrames(20, 17.0) == 20);
        HeroState.health = 12.0;
        SceneBrightness = 0.4;
        HeroState.y = 700.0;  // below the bottom of the view
        HarnessFrame(17.0);
        if (endless) {
            EXPECT_EQ(HeroState.health, kFullHealth);
            EXPECT_EQ(SceneBrightness, 1.0);
            EXPECT_LT(HeroState.y, 0.0);
            EXPECT_EQ(GameOverFlag, 0);
        } else {
            EXPECT_LE(HeroState.health, 12.0);
            EXPECT_LT(SceneBrightness, 1.0);
            EXPECT_EQ(GameOverFlag, 1);
        }
    }
}

// The Void starts in full light and darkens while the fall lasts; a sun
// lights it up and the glow fades back to the darkening.
TEST(VoidStageTest, TheVoidDarkensAsTheFallLastsAndASunsGlowFades) {
    SceneBrightness = 0.2;  // left dark by an earlier run
    VoidFieldColor[0] = VoidFieldColor[1] = VoidFieldColor[2] = 255.0;
    HarnessStartRun(VoidRun(false));
    EXPECT_EQ(SceneBrightness, 1.0);
    ASSERT_EQ(HarnessFrames(100, 17.0), 100);
    ASSERT_EQ(GameOverFlag, 0);
    EXPECT_LT(SceneBrightness, 0.99);
    EXPECT_GT(SceneBrightness, 0.95);

    ItemRecord sun{};
    sun.kind = ITEM_SUN;
    sun.x = HeroState.x + 20.0;
    sun.depth = StageScroll.viewDepth + HeroState.y + 50.0;
    ItemTable[0] = sun;
    HarnessFrame(17.0);
    EXPECT_GT(SceneBrightness, 1.9) << "the sun was taken";
    for (int c = 0; c < 3; c++) {
        EXPECT_EQ(VoidFieldColor[c], 256.0) << "the field shines white";
        EXPECT_EQ(SceneColorSets[7].current[c], 256.0);
    }
    HarnessFrames(10, 17.0);
    EXPECT_LT(SceneBrightness, 1.5);
    EXPECT_GT(SceneBrightness, 1.0);
}

TEST(VoidStageTest, EveryRunCountsItsDepthFromTheTop) {
    constexpr int kVoidDepthCategory = 26;
    for (int run = 0; run < 2; run++) {
        SCOPED_TRACE(run);
        HarnessStartRun(VoidRun(false));
        ASSERT_EQ(ProgressBlock.awardCounters[kVoidDepthCategory].count, 0u);
        StageProgressDepth = 4000.0;
        HeroState.y = 300.0;
        HarnessFrame(17.0);
        // trunc(0.02425 x (6000 + 250 + 150)) - 10
        EXPECT_EQ(ProgressBlock.awardCounters[kVoidDepthCategory].count, 145u);
    }
}

}  // namespace
