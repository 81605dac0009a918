// Headless runs through every stage: the stage music plays on by the clock,
// each stage ends where its section's sync sits (the section's end less the
// lead for the difficulty and game speed), stage 6 leads into the ending and
// the fall ends.
#include <gtest/gtest.h>

#include "framework/audio.h"
#include "framework/clock.h"
#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "tests/run_harness.h"

namespace {

constexpr double kBytesPerMs = 44100.0 * 4.0 / 1000.0;
constexpr double kFrameMs = 16.7;

TEST(StageFlowTest, EachStageEndsWithItsMusicAndTheLastLeadsToTheEndOfTheFall) {
    struct Case {
        int difficulty, speedIndex;
    } cases[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {0, 0}, {3, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " speed " << c.speedIndex);
        HarnessRunSetup setup;
        setup.difficulty = c.difficulty;
        setup.speedIndex = c.speedIndex;
        setup.gameModes[5] = 2;  // no damage: the unsteered hero lives through every stage
        setup.musicRuns = true;
        HarnessStartRun(setup);
        const double musicStart = GetTimeMs();

        for (int stage = 0; stage < 7; stage++) {
            double lead = double(StageEndLeads[c.difficulty][stage]) * GameSpeedFactors[c.speedIndex];
            double syncMs = musicStart + (double(MusicSectionStarts[stage + 1]) - lead) / kBytesPerMs;
            // The clock as the last frame of the stage began, and as the one
            // before it began.
            double last = GetTimeMs(), previous = last - kFrameMs;
            while (StageIndex == stage && !StageGoalReached && last < syncMs + 1000.0) {
                previous = last;
                last = GetTimeMs();
                ASSERT_TRUE(HarnessFrame(kFrameMs));
            }
            // The request is taken by the steps of the first frame after the sync.
            EXPECT_GE(last + kFrameMs, syncMs) << "stage " << stage << " ended early";
            EXPECT_LT(previous + kFrameMs, syncMs) << "stage " << stage << " ended late";
            if (stage < 6) {
                ASSERT_EQ(StageIndex, stage + 1);
            }
        }
        ASSERT_EQ(StageIndex, 6);
        ASSERT_EQ(StageGoalReached, 1);
        ASSERT_EQ(GameOverFlag, 0);

        // The ending phase runs the hero down to the final bottom.
        for (int i = 0; i < 20000 && !GameOverFlag; i++) ASSERT_TRUE(HarnessFrame(kFrameMs));
        EXPECT_EQ(GameOverFlag, 1);
        EXPECT_EQ(FallCompleted, 1);
        EXPECT_EQ(StageIndex, 6);
    }
}

}  // namespace
