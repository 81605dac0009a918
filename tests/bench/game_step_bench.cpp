// Game steps per second of wall time for a headless run on each difficulty.
#include <benchmark/benchmark.h>

#include <chrono>

#include "framework/clock.h"
#include "game/world/collision_boxes.h"
#include "render/effects/devils.h"

#include "frontend/frame_statistics.h"
#include "game/hero/camera.h"
#include "game/run/game_step.h"
#include "game/run/stage_start.h"
#include "game/world/visible_lists.h"
#include "tests/run_harness.h"

namespace {

void BM_GameSteps(benchmark::State& state) {
    HarnessRunSetup setup;
    setup.difficulty = static_cast<int>(state.range(0));
    setup.seed = 7;
    setup.musicRuns = true;
    HarnessStartRun(setup);
    int64_t steps = 0;
    for (auto _ : state) {
        int before = FrameStatistics.stepsRun;
        if (!HarnessFrame(17.0)) HarnessStartRun(setup);
        steps += FrameStatistics.stepsRun - before;
    }
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

// A regular run whose view scrolls 3 px a step while every pool asks to be
// rebuilt, as the drawing does when it runs short of records, every frame or
// once a second (every 60 frames): the step then compacts and refills the
// walls, backdrop, platforms and items.
void BM_GameStepsWithGeneration(benchmark::State& state) {
    HarnessRunSetup setup;
    setup.difficulty = static_cast<int>(state.range(0));
    setup.stage = 2;
    setup.seed = 7;
    HarnessStartRun(setup);
    int64_t steps = 0, frames = 0;
    int interval = static_cast<int>(state.range(1));
    for (auto _ : state) {
        int before = FrameStatistics.stepsRun;
        if (!HarnessFrame(17.0)) HarnessStartRun(setup);
        int run = FrameStatistics.stepsRun - before;
        steps += run;
        StageScroll.viewDepth += 3.0 * run;
        StageScroll.wallDepth += 3.0 * run;
        StageScroll.backdropDepth += 3.0 * run;
        if (++frames % interval == 0) VisibleListFlags = VisibleListFlagsRecord{1, 1, 1, 1};
    }
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

// Stage starts per second: the whole opening of a stage is generated.
void BM_StageStart(benchmark::State& state) {
    HarnessRunSetup setup;
    setup.difficulty = 1;
    setup.stage = static_cast<int>(state.range(0));
    HarnessStartRun(setup);
    for (auto _ : state) StartStage(START_PLAIN);
}

// One devil update with three devils and a full box list that blocks every
// way ahead (a wall across the screen), on a wall clock: the steering runs
// until its time budget is spent. range(0) 1 uses the budget, 0 a clock that
// never moves (the whole search).
double WallClockMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
double StoppedClockMs() { return 0.0; }

void BM_UpdateDevilsFullBoxList(benchmark::State& state) {
    DevilClockMs = state.range(0) ? WallClockMs : StoppedClockMs;
    HitBoxCount = kHitBoxCapacity;
    for (int i = 0; i < kHitBoxCapacity; i++) {
        HitBoxes[i] = i == kHitBoxCapacity - 1 ? HitBox{0.0, 800.0, -300.0, 900.0} : HitBox{0.0, 1.0, 2000.0, 2001.0};
        HitBoxKinds[i] = HITBOX_HAZARD;
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kDevils; i++) Devils[i] = DevilRecord{1, 300.0 + 100.0 * i, 300.0, 5.0, 0.0, 0.0, 3.0, 0};
        state.ResumeTiming();
        UpdateDevils(1.0);
    }
    HitBoxCount = 0;
    ClearDevils();
    DevilClockMs = GetTimeMs;
}

}  // namespace

BENCHMARK(BM_UpdateDevilsFullBoxList)->Arg(1)->Arg(0)->ArgName("budget")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSteps)->DenseRange(0, 3)->ArgName("difficulty");
BENCHMARK(BM_GameStepsWithGeneration)->ArgsProduct({{0, 1, 2, 3}, {1, 60}})->ArgNames({"difficulty", "frames"});
BENCHMARK(BM_StageStart)->DenseRange(0, 7)->ArgName("stage");
BENCHMARK_MAIN();
