// Headless runs: the same seed and input give the same run, on every
// difficulty and in every mode, and the stages end with their music.
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "frontend/front_end_state.h"
#include "tests/run_harness.h"
#include "tests/run_player.h"

namespace {

std::string PlayRun(HarnessRunSetup setup, int frames) {
    HarnessStartRun(setup);
    HarnessFrames(frames, 16.7);
    return HarnessSnapshot();
}

TEST(RunDeterminismTest, SameSeedSameRunOnEveryDifficultyAndMode) {
    const HarnessMode modes[] = {HarnessMode::Regular, HarnessMode::Chaos, HarnessMode::Alps, HarnessMode::Demo};
    for (HarnessMode mode : modes) {
        for (int d = 0; d < 4; d++) {
            for (int stage : {0, 6, 7}) {
                HarnessRunSetup setup;
                setup.mode = mode;
                setup.difficulty = d;
                setup.stage = stage;
                setup.seed = 1234 + d;
                std::string first = PlayRun(setup, 300);
                std::string second = PlayRun(setup, 300);
                EXPECT_EQ(first, second) << d << " " << stage;
                setup.seed += 1000;
                EXPECT_NE(PlayRun(setup, 300), first) << d << " " << stage;
            }
        }
    }
}

TEST(RunDeterminismTest, TheMusicEndsEachStageInTurn) {
    HarnessRunSetup setup;
    setup.difficulty = 2;
    setup.musicRuns = true;
    setup.gameModes[5] = 2;  // no damage: hazards do not end the run
    HarnessStartRun(setup);
    // The first section lasts 11592440 bytes of 44.1 kHz stereo, about 65.7 s;
    // on hard its sync comes 1040000 bytes (5.9 s) earlier.
    auto frame = [] {
        KeepHeroInView();
        return HarnessFrame(16.8);
    };
    while (HarnessMusicPosition() < 59000.0) ASSERT_TRUE(frame());
    EXPECT_EQ(StageEndRequest.load(), 0);
    for (int i = 0; i < 60; i++) ASSERT_TRUE(frame());
    EXPECT_EQ(StageIndex, 1);  // the request was raised and taken
    EXPECT_EQ(StageEndRequest.load(), 0);
    HarnessEndMusicSection();
    ASSERT_TRUE(frame());
    EXPECT_EQ(StageEndRequest.load(), 0);
}

TEST(RunDeterminismTest, AQuitFromTheWindowEndsTheRun) {
    HarnessStartRun(HarnessRunSetup{});
    EXPECT_EQ(HarnessFrames(10, 16.7), 10);
    HarnessQueueQuit();
    EXPECT_FALSE(HarnessFrame(16.7));
    QuitRequested = 0;
}

}  // namespace
