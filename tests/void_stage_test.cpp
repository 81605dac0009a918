// The Void bonus stage in a plain run and as the endless Void.
#include <gtest/gtest.h>

#include "framework/progress.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "game/run/game_step.h"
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
        GameStepState.voidBrightness = 0.4;
        HeroState.y = 700.0;  // below the bottom of the view
        HarnessFrame(17.0);
        if (endless) {
            EXPECT_EQ(HeroState.health, kFullHealth);
            EXPECT_EQ(GameStepState.voidBrightness, 1.0);
            EXPECT_LT(HeroState.y, 0.0);
            EXPECT_EQ(GameOverFlag, 0);
        } else {
            EXPECT_LE(HeroState.health, 12.0);
            EXPECT_LT(GameStepState.voidBrightness, 1.0);
            EXPECT_EQ(GameOverFlag, 1);
        }
    }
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
