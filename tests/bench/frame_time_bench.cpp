// Frames per second of a run in the game's window on the real OpenGL backend
// (run it under xvfb-run with Mesa's software renderer), beside the
// simulation's own steps per second, for each regular stage kind. The fall
// bot plays each stage through the keyboard input of SDL, as a player does
// (its key held arrives as the key's repeats, one each step); every frame
// runs two whole steps and is drawn and presented. "fps" counts whole frames
// (the steps, the drawing, the swap and the rasteriser's work up to
// glFinish); "steps_per_s" divides the steps by the time spent in them
// alone. The Recorded variants draw into the recording backend instead: the
// simulation and the game's own drawing work without any driver.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>

#include "framework/window.h"
#include "game/game_state.h"
#include "game/run/game_step.h"
#include "platform/qgl.h"
#include "platform/sys_input.h"
#include "render/frame/run_frame.h"
#include "tests/fall_bot.h"
#include "tests/gl/window_run.h"
#include "tests/run_setup.h"

namespace {

constexpr int kStepsPerFrame = 2;

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The key the bot holds, as SDL delivers a held key: a key-down (then its
// repeats) and a key-up on release.
int heldKey;
bool keyRepeats;

SDL_Scancode ScancodeOf(int virtualKey) {
    return virtualKey == VK_LEFT ? SDL_SCANCODE_LEFT : (virtualKey == VK_RIGHT ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_UNKNOWN);
}

void PushKey(int virtualKey, bool down, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = ScancodeOf(virtualKey);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    SDL_PushEvent(&e);
}

void SetKey(int32_t virtualKey, bool down) {
    PushKey(virtualKey, down, false);
    heldKey = down ? virtualKey : 0;
    keyRepeats = false;
}

// Before each step: the held key's repeat, which the step's input drain
// takes as the key held.
void RepeatHeldKey() {
    if (heldKey && keyRepeats) PushKey(heldKey, true, true);
    keyRepeats = true;
}

void StartRun(int stage) {
    HarnessRunSetup setup;
    setup.stage = stage;
    setup.seed = 9;
    BeginHarnessRun(setup);
    heldKey = 0;
}

void BM_RunFrame(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    const bool recorded = state.range(1) != 0;
    if (!OpenRunWindow()) {
        state.SkipWithError("no display or no built data");
        return;
    }
    StartRun(stage);
    FallBot bot;
    bot.setKey = SetKey;
    bot.stepsPerFrame = kStepsPerFrame;
    if (recorded) {
        QGL_InitRecording();
        GraphicsReady = 0;  // nothing to present
    }
    double stepMs = 0, drawMs = 0, finishMs = 0;
    int64_t steps = 0, restarts = 0;
    for (auto _ : state) {
        FallBotFrame(bot);
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kStepsPerFrame; i++) {
            RepeatHeldKey();
            steps++;
            if (!GameStep(1.0) || GameOverFlag) {
                FallBotRelease(bot);
                StartRun(stage);
                restarts++;
            }
        }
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
    FallBotRelease(bot);
    if (recorded) {
        GraphicsReady = 1;
        QGL_InitReal();
    }
    CloseRunWindow();
    const double frameMs = stepMs + drawMs + finishMs;
    const auto perFrame = benchmark::Counter::kAvgIterations;
    state.counters["fps"] = benchmark::Counter(frameMs > 0 ? 1000.0 * state.iterations() / frameMs : 0.0);
    state.counters["steps_per_s"] = benchmark::Counter(stepMs > 0 ? 1000.0 * steps / stepMs : 0.0);
    state.counters["step_ms"] = benchmark::Counter(stepMs / kStepsPerFrame, perFrame);
    state.counters["draw_ms"] = benchmark::Counter(drawMs, perFrame);
    state.counters["finish_ms"] = benchmark::Counter(finishMs, perFrame);
    state.counters["falls_lost"] = benchmark::Counter(static_cast<double>(restarts));
}

}  // namespace

BENCHMARK(BM_RunFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})
    ->ArgNames({"stage", "recorded"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_MAIN();
