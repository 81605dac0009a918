// Time per run frame in the game's window on the real OpenGL backend (run
// it under xvfb-run with Mesa's software renderer): one game step and one
// drawn and presented frame per iteration, in the first stage (with its
// rain), in the second and in Hell. "Time" is the wall time of the frame including
// the rasteriser's work (glFinish), "CPU" the main thread's time; the
// counters split the wall time into the step, the drawing up to and
// including the swap, and the wait for the rasteriser. The Recorded
// variants draw into the recording backend instead: the simulation and the
// game's own drawing work without any driver.
#include <benchmark/benchmark.h>

#include <chrono>

#include "framework/window.h"
#include "game/run/game_step.h"
#include "platform/qgl.h"
#include "render/frame/run_frame.h"
#include "tests/gl/window_run.h"
#include "tests/run_setup.h"

namespace {

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void StartRun(int stage) {
    HarnessRunSetup setup;
    setup.stage = stage;
    setup.seed = 9;
    BeginHarnessRun(setup);
}

void BM_RunFrame(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    const bool recorded = state.range(1) != 0;
    if (!OpenRunWindow()) {
        state.SkipWithError("no display or no built data");
        return;
    }
    StartRun(stage);
    for (int i = 0; i < 60; i++) GameStep(1.0);  // the rain and the view under way
    if (recorded) {
        QGL_InitRecording();
        GraphicsReady = 0;  // nothing to present
    }
    double stepMs = 0, drawMs = 0, finishMs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!GameStep(1.0)) StartRun(stage);
        auto t1 = std::chrono::steady_clock::now();
        DrawGameFrame();
        auto t2 = std::chrono::steady_clock::now();
        if (recorded)
            QGL_ClearRecording();
        else
            qglFinish();
        auto t3 = std::chrono::steady_clock::now();
        stepMs += Ms(t1 - t0);
        drawMs += Ms(t2 - t1);
        finishMs += Ms(t3 - t2);
    }
    if (recorded) {
        GraphicsReady = 1;
        QGL_InitReal();
    }
    CloseRunWindow();
    const auto perFrame = benchmark::Counter::kAvgIterations;
    state.counters["step_ms"] = benchmark::Counter(stepMs, perFrame);
    state.counters["draw_ms"] = benchmark::Counter(drawMs, perFrame);
    state.counters["finish_ms"] = benchmark::Counter(finishMs, perFrame);
}

}  // namespace

BENCHMARK(BM_RunFrame)
    ->ArgsProduct({{0, 1, 6}, {0, 1}})
    ->ArgNames({"stage", "recorded"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_MAIN();
