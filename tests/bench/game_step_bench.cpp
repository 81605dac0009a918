// Game steps per second of wall time for a headless run on each difficulty.
#include <benchmark/benchmark.h>

#include "frontend/frame_statistics.h"
#include "game/run/game_step.h"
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

}  // namespace

BENCHMARK(BM_GameSteps)->DenseRange(0, 3)->ArgName("difficulty");
BENCHMARK_MAIN();
