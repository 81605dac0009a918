// Start-up timings on the real window and OpenGL (run under xvfb-run for the
// software renderer): the whole program from its start to the title, and
// the loading of every picture into textures.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <chrono>

#include "framework/archive.h"
#include "framework/clock.h"
#include "framework/loading_screen.h"
#include "framework/settings.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "tests/program/program_runner.h"
#include "tests/program/save_file_reader.h"

namespace {

// From starting the process until start-up is over: the loading screen has
// faded out, the first frame after loading is due and the title begins (the
// game saves its start count at that moment).
void BM_StartupToTitle(benchmark::State& state) {
    for (auto _ : state) {
        GameSandbox box = MakeSandbox(true);
        auto start = std::chrono::steady_clock::now();
        GameProcess game = StartGame(box);
        bool done = WaitForStartCount(box, 1, 30000);
        auto end = std::chrono::steady_clock::now();
        kill(game.pid, SIGTERM);
        WaitForExit(game, 10000);
        RemoveSandbox(box);
        if (!done) {
            state.SkipWithError("start-up did not finish");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

// Every picture group and the front-end pictures, decoded, recoloured and
// uploaded into a real context.
void BM_LoadAllTextures(benchmark::State& state) {
    if (!OpenArchiveFile(DROPVALE_GAME_DATA) || !InitGraphics()) {
        state.SkipWithError("no archive or no window");
        return;
    }
    InitGameTimer(true);
    ShowLoadingScreen(true, false);
    for (auto _ : state) {
        ClearTextureSlotFlags();
        ClearTextureGroupFlags();
        LoadingScreen.fullReloadRunning = 1;  // no loading frames in between
        LoadAllTextures();
        LoadingScreen.fullReloadRunning = 0;
    }
    ShutdownGraphics();
    CloseArchive();
}

}  // namespace

BENCHMARK(BM_StartupToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadAllTextures)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
