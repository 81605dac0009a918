// A headless run steered by the fall bot through the injected keys:
// the hero falls, steers, lands and scores through a stage on every
// difficulty, and the same seed gives the same landings, score and health.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/input.h"
#include "framework/progress.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/world/platform_record.h"
#include "platform/test/test_input.h"
#include "tests/run_harness.h"
#include "tests/run_player.h"

namespace {

struct RunTrace {
    int landings = 0;
    int frames = 0;
    bool over = false;
    std::vector<std::string> marks;  // landing number, score and health at each landing
};

RunTrace PlayStage(int difficulty, uint32_t seed, int landingsWanted, int frameLimit) {
    TestInput_Reset();
    HarnessRunSetup setup;
    setup.difficulty = difficulty;
    setup.seed = seed;
    // Still platforms only: traps and movers off.
    setup.gameModes[0] = 3;
    setup.gameModes[1] = 3;
    HarnessStartRun(setup);
    RunTrace trace;
    bool standing = HeroStanding;
    FallBot bot = KeyboardBot(1);
    for (; trace.frames < frameLimit && trace.landings < landingsWanted; trace.frames++) {
        FallBotFrame(bot);
        bool ok = HarnessFrame(17.0);
        if (!ok || GameOverFlag) {
            trace.over = true;
            break;
        }
        if (HeroStanding && !standing) {
            trace.landings++;
            char mark[96];
            std::snprintf(mark, sizeof mark, "%d: score %.4f health %.1f", trace.landings, GameScore,
                          HeroState.health);
            trace.marks.push_back(mark);
        }
        standing = HeroStanding;
    }
    FallBotRelease(bot);
    return trace;
}

TEST(HeroRunTest, ASteeredRunLandsAndScoresOnEveryDifficultyTheSameEachTime) {
    constexpr int kLandings = 12;
    for (int difficulty = 0; difficulty < 4; difficulty++) {
        RunTrace first = PlayStage(difficulty, 77 + difficulty, kLandings, 6000);
        ASSERT_FALSE(first.over) << "difficulty " << difficulty << " after " << first.landings << " landings";
        EXPECT_EQ(first.landings, kLandings) << difficulty;
        // Each landing on a new platform pays and heals: the score grows
        // beyond the points for staying alive.
        EXPECT_GT(GameScore, 0.085 * first.frames + 10.0 * kLandings / 2) << difficulty;
        EXPECT_GE(ProgressBlock.awardCounters[15].count, static_cast<uint32_t>(kLandings / 2)) << difficulty;
        EXPECT_GT(HeroState.health, 0.0);

        RunTrace second = PlayStage(difficulty, 77 + difficulty, kLandings, 6000);
        EXPECT_EQ(first.frames, second.frames) << difficulty;
        EXPECT_EQ(first.marks, second.marks) << difficulty;
    }
}

TEST(HeroRunTest, AnUnsteeredHeroRidesItsPlatformIntoTheTopAndTheFallEnds) {
    TestInput_Reset();
    HarnessStartRun(HarnessRunSetup{});
    double startY = HeroState.y;
    HarnessFrames(60, 17.0);
    EXPECT_TRUE(HeroStanding);
    EXPECT_LT(HeroState.y, startY - 60.0) << "the view scrolls down, the platform carries the hero up";
    HarnessFrames(600, 17.0);
    EXPECT_TRUE(GameOverFlag);
}

}  // namespace
