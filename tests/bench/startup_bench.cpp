// Start-up timings on the real window and OpenGL (run under xvfb-run for the
// software renderer): the whole program from its start to the title, and
// the loading of every picture into textures.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "framework/archive.h"
#include "framework/clock.h"
#include "framework/loading_screen.h"
#include "framework/settings.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "tests/program/program_runner.h"
#include "tests/program/save_file_reader.h"

namespace {

// The waits start-up makes whatever the machine: the display settles for
// half a second after the switch to full screen (the first start's
// settings), and the loading screen fades out over 15 frames of 30 ms.
constexpr double kFixedWaitMs = 500.0 + 15 * 30.0;

// The largest resident set the process has had, in MB.
double PeakResidentMb(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
    std::fclose(f);
    return kb / 1024.0;
}

// From starting the process until start-up is over: the loading screen has
// faded out, the first frame after loading is due and the title begins (the
// game saves its start count at that moment). Reports the work time (the
// time to the title less the fixed waits) and the peak resident set at the
// title beside it.
void BM_StartupToTitle(benchmark::State& state) {
    double workMs = 0, peakMb = 0;
    for (auto _ : state) {
        GameSandbox box = MakeSandbox(true);
        auto start = std::chrono::steady_clock::now();
        GameProcess game = StartGame(box);
        bool done = WaitForStartCount(box, 1, 30000);
        auto end = std::chrono::steady_clock::now();
        peakMb = std::max(peakMb, PeakResidentMb(game.pid));
        workMs += std::chrono::duration<double, std::milli>(end - start).count() - kFixedWaitMs;
        kill(game.pid, SIGTERM);
        WaitForExit(game, 10000);
        RemoveSandbox(box);
        if (!done) {
            state.SkipWithError("start-up did not finish");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["work_ms"] = benchmark::Counter(workMs / double(state.iterations()));
    state.counters["peak_rss_MB"] = peakMb;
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
