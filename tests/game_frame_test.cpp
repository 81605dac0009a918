// The run's frame driver: steps per frame, the leftover, the lag counter and
// the end of a run.
#include <gtest/gtest.h>

#include "framework/clock.h"
#include "framework/options.h"
#include "framework/progress.h"
#include "frontend/frame_statistics.h"
#include "frontend/front_end_state.h"
#include "game/run/game_frame.h"
#include "game/game_state.h"
#include "game/run/run_controls.h"
#include "game/scenes/scenes.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/hero/score_multiplier.h"
#include "platform/test/test_backend.h"
#include "scores/score_blocks.h"
#include "tests/run_harness.h"

namespace {

// With no eyes open each step adds 0.085 x its fraction to the score, times
// the run's multiplier (a demo run's score takes none), so the score tells
// the fractions the frame ran.
double FractionsRun(double scoreBefore) {
    return (GameScore - scoreBefore) / (0.085 * (DemoRunActive ? 1.0 : ScoreMultiplier));
}

struct FrameCase {
    const char* name;
    double elapsedMs;
    int speedIndex;
    int limiter;           // 0 nice, 1 greedy, 2 disabled
    bool demo;             // demo runs are not capped
    double cinematicClock; // < 0: no cinematic
    int steps;             // GameStep calls
    double fractions;      // sum of the fractions
    double carriedMs;      // frame start - last step time after the frame
};

class GameFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GameFrameTest, TurnsElapsedTimeIntoSteps) {
    const FrameCase& c = GetParam();
    HarnessRunSetup setup;
    setup.speedIndex = c.speedIndex;
    setup.mode = c.demo ? HarnessMode::Demo : HarnessMode::Regular;
    HarnessStartRun(setup);
    SetFrameworkOptionValue(OPT_RATE_LIMITER, c.limiter);
    if (c.cinematicClock >= 0.0) {
        CinematicActive = 1;
        CinematicClock = c.cinematicClock;
    }
    int stepsBefore = FrameStatistics.stepsRun;
    double score = GameScore;
    TestSys_AdvanceMs(c.elapsedMs);
    EXPECT_TRUE(GameFrame());
    EXPECT_EQ(FrameStatistics.stepsRun - stepsBefore, c.steps);
    EXPECT_NEAR(FractionsRun(score), c.fractions, 1e-6);
    EXPECT_NEAR(FrameClock.frameStart - FrameClock.lastStepTime, c.carriedMs, 1e-6);
    CinematicActive = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameFrameTest,
    ::testing::Values(
        // 120 ms owes 50: two whole steps and 16/17; the other 70 ms are lost.
        FrameCase{"Capped", 120.0, 4, 1, false, -1, 3, 2.0 + 16.0 / 17.0, 0.0},
        // Exactly one step's time is one partial step of 1.0.
        FrameCase{"ExactStep", 17.0, 4, 1, false, -1, 1, 1.0, 0.0},
        // A leftover below 0.05 of a step is carried, or run when the limiter is off.
        FrameCase{"SmallLeftoverCarriedNice", 17.5, 4, 0, false, -1, 1, 1.0, 0.5},
        FrameCase{"SmallLeftoverCarriedGreedy", 17.5, 4, 1, false, -1, 1, 1.0, 0.5},
        FrameCase{"SmallLeftoverRunWhenDisabled", 17.5, 4, 2, false, -1, 2, 1.0 + 0.5 / 17.0, 0.0},
        FrameCase{"LeftoverAboveTheThreshold", 18.0, 4, 1, false, -1, 2, 1.0 + 1.0 / 17.0, 0.0},
        // At 25 percent no whole step fits in 50 ms.
        FrameCase{"QuarterSpeed", 80.0, 0, 1, false, -1, 1, 50.0 / 61.2, 0.0},
        // At 200 percent five whole steps and a partial one.
        FrameCase{"DoubleSpeed", 50.0, 7, 1, false, -1, 6, 50.0 / 8.5, 0.0},
        // Uncapped: at most ten whole steps, no partial step.
        FrameCase{"CinematicHitchDropped", 300.0, 4, 1, false, 0.0, 10, 10.0, 0.0},
        FrameCase{"DemoHitchCarried", 100.0, 4, 1, true, -1, 5, 5.0, 15.0},
        // The intro steps 20.4 ms after clock 4720.
        FrameCase{"LateIntroLongerSteps", 100.0, 4, 1, false, 4800.0, 4, 4.0, 100.0 - 4 * 20.4}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

class GameFrameLagTest : public ::testing::Test {
protected:
    void SetUp() override { HarnessStartRun(HarnessRunSetup{}); }
};

TEST_F(GameFrameLagTest, SlowFramesRaiseTheCounterOnceASecondUntilClassThree) {
    HarnessFrame(60.0);  // the first raise: the clock is past 0 + 1000 only later
    int expectedCounter = LagCounter;
    for (int i = 0; i < 40 && LagClass < 3; i++) {
        HarnessFrame(60.0);
        HarnessFrame(60.0);  // within the second: no second raise
        TestSys_AdvanceMs(1000.0);
        FrameClock.lastStepTime = GetTimeMs();
        HarnessFrame(60.0);
        expectedCounter++;
    }
    EXPECT_EQ(LagClass, 3);
    EXPECT_EQ(LagCounter, 20);
    EXPECT_EQ(OnlineRunValid, 0);
    // Class 3 lasts: calm frames never lower a counter above 9.
    HarnessFrames(600, 17.0);
    EXPECT_EQ(LagCounter, 20);
}

TEST_F(GameFrameLagTest, CalmFramesLowerTheCounterAndPausedFramesChangeNothing) {
    // The idle hero rides its platform up into the top of the view: enough
    // health to outlast the whole test keeps the fall going.
    HeroState.health = 1e6;
    LagCounter = 3;
    ClassifyCounterLevel();
    EXPECT_EQ(LagClass, 1);
    HarnessFrames(501, 17.0);
    EXPECT_EQ(LagCounter, 2);
    EXPECT_EQ(FastFrameRun, 0);

    PausedFlag = 1;
    TestSys_AdvanceMs(5000.0);
    HarnessFrame(80.0);
    EXPECT_EQ(LagCounter, 2);
    EXPECT_EQ(FastFrameRun, 0);
    PausedFlag = 0;
}

// A frame of the test harness lasts what the test asks for, the "nice"
// limiter's sleep included: 17 ms frames run one whole step each, and frame
// n begins 17 x n ms after the first.
TEST(HarnessFrameTest, AFrameLastsWhatItSaysWithTheLimitersSleepInside) {
    HarnessStartRun(HarnessRunSetup{});
    ASSERT_EQ(FrameworkOption(OPT_RATE_LIMITER), 0);  // "nice"
    const double start = GetTimeMs();
    const int stepsBefore = FrameStatistics.stepsRun;
    HarnessFrames(100, 17.0);
    EXPECT_EQ(FrameStatistics.sleeps, 100);
    EXPECT_DOUBLE_EQ(FrameClock.frameStart, start + 100 * 17.0);
    EXPECT_EQ(FrameStatistics.stepsRun - stepsBefore, 100);
    EXPECT_EQ(FrameStatistics.leftoversCarried, 0);
}

TEST(ClassifyCounterLevelTest, BandsOfTheCounter) {
    struct {
        int counter, cls;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {7, 2}, {8, 3}, {9, 3}};
    for (auto c : cases) {
        OnlineRunValid = 1;
        LagCounter = c.counter;
        ClassifyCounterLevel();
        EXPECT_EQ(LagClass, c.cls) << c.counter;
        EXPECT_EQ(LagCounter, c.cls == 3 ? 20 : c.counter);
        EXPECT_EQ(OnlineRunValid, c.cls == 3 ? 0 : 1);
    }
}

TEST(GameFrameEndTest, RunEndBooksPlayTimeWithoutThePauseStillRunning) {
    HarnessRunSetup setup;
    setup.difficulty = 2;
    setup.stage = 3;
    HarnessStartRun(setup);
    HarnessFrames(100, 20.0);  // 2 s
    // Paused for 3 s that have not been booked yet.
    SpeakPauseState(true, true, true, true, false);
    FrameClock.pauseStart = GetTimeMs();
    RunSubmitSummary.summaryMade = 1;
    ExitFade.state = 1;  // leaving: the exit fade ends the run
    ExitFade.rate = 0.1;
    int frames = HarnessFrames(300, 10.0);
    EXPECT_LT(frames, 300);
    const StageStatisticsRecord& stats = ProgressBlock.stageStatistics[2][3];
    double seconds = (GetTimeMs() - FrameClock.pauseStart) / 1000.0;
    EXPECT_GT(seconds, 0.0);
    EXPECT_EQ(stats.closing[kStatPlaySeconds], 2u);
    EXPECT_EQ(stats.closing[kStatRunPlaySeconds], 2u);
    EXPECT_EQ(RunSubmitSummary.summaryMade, 0);
}

// Ends the run through the exit fade; the play seconds it booked.
uint32_t PlaySecondsBookedByRunEnd(const StageStatisticsRecord& stats) {
    uint32_t before = stats.closing[kStatPlaySeconds], beforeRun = stats.closing[kStatRunPlaySeconds];
    ExitFade.state = 1;
    ExitFade.rate = 0.5;
    EXPECT_LT(HarnessFrames(100, 10.0), 100);
    uint32_t booked = stats.closing[kStatPlaySeconds] - before;
    EXPECT_EQ(stats.closing[kStatRunPlaySeconds] - beforeRun, booked);
    return booked;
}

TEST(GameFrameEndTest, ClockStartedAnewMidRunKeepsThePlayTimeBooked) {
    HarnessRunSetup setup;
    setup.difficulty = 1;
    setup.stage = 2;
    HarnessStartRun(setup);
    const StageStatisticsRecord& stats = ProgressBlock.stageStatistics[1][2];
    HarnessFrames(150, 20.0);  // 3 s
    // The clock source is chosen anew: the new clock starts again at 0.
    double before = GetTimeMs();
    InitGameTimer(false);
    ASSERT_LT(GetTimeMs(), before);
    HarnessFrames(50, 20.0);  // 1 s
    uint32_t booked = PlaySecondsBookedByRunEnd(stats);
    EXPECT_GE(booked, 4u);
    EXPECT_LE(booked, 5u);

    // A clock behind the stage start books nothing rather than wrapping.
    HarnessStartRun(setup);
    HarnessFrames(10, 20.0);
    FrameClock.stageStart = GetTimeMs() + 60000.0;
    EXPECT_EQ(PlaySecondsBookedByRunEnd(stats), 0u);
}

TEST(GameFrameEndTest, QuitEndsTheRunAndKeepsThePendingRecord) {
    HarnessStartRun(HarnessRunSetup{});
    RunSubmitSummary.summaryMade = 1;
    HarnessQueueQuit();
    EXPECT_FALSE(HarnessFrame(17.0));
    EXPECT_EQ(QuitRequested, 1);
    EXPECT_EQ(RunSubmitSummary.summaryMade, 1);
    QuitRequested = 0;
}

TEST(GameFrameEndTest, ClockRebaseDrawsNothingAndRestartsTiming) {
    HarnessStartRun(HarnessRunSetup{});
    ClockRebaseRequest = 1;
    int drawn = FrameStatistics.framesDrawn;
    EXPECT_TRUE(HarnessFrame(30.0));
    EXPECT_EQ(ClockRebaseRequest, 0);
    EXPECT_EQ(FrameStatistics.framesDrawn, drawn);
    EXPECT_DOUBLE_EQ(FrameClock.lastStepTime, GetTimeMs());
    EXPECT_TRUE(HarnessFrame(30.0));
    EXPECT_EQ(FrameStatistics.framesDrawn, drawn + 1);
}

}  // namespace
