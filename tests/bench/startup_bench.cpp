// Start-up timings on the real window and OpenGL (run under xvfb-run for the
// software renderer): the whole program from its start to the title beside
// the floor program (tests/bench/floor_program.cpp), and the loading of
// every picture into textures.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "framework/archive.h"
#include "framework/clock.h"
#include "framework/loading_screen.h"
#include "framework/save_files.h"
#include "framework/settings.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "tests/program/program_runner.h"

namespace {

// The waits start-up makes whatever the machine: the loading screen fades
// out over 15 frames of 30 ms, and in full screen the display settles for
// half a second after the mode switch.
constexpr double kFadeWaitMs = 15 * 30.0;
constexpr double kSettleWaitMs = 500.0;

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A process's resident set now and at its largest, in MB, and the processor
// time all its threads have used so far, in ms.
struct ProcessFigures {
    double rssMb = 0, peakRssMb = 0, cpuMs = 0;
};

ProcessFigures ReadProcessFigures(pid_t pid) {
    ProcessFigures figures;
    const std::string dir = "/proc/" + std::to_string(pid);
    if (FILE* f = std::fopen((dir + "/status").c_str(), "r")) {
        char line[256];
        double kb;
        while (std::fgets(line, sizeof line, f)) {
            if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) figures.peakRssMb = kb / 1024.0;
            if (std::sscanf(line, "VmRSS: %lf kB", &kb) == 1) figures.rssMb = kb / 1024.0;
        }
        std::fclose(f);
    }
    if (FILE* f = std::fopen((dir + "/stat").c_str(), "r")) {
        char buf[1024];
        size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        buf[n] = 0;
        std::fclose(f);
        // Fields 14 and 15 (user and system time) follow the name in brackets.
        unsigned long user = 0, system = 0;
        if (const char* p = std::strrchr(buf, ')'))
            if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) == 2)
                figures.cpuMs = 1000.0 * double(user + system) / double(sysconf(_SC_CLK_TCK));
    }
    return figures;
}

// True once the file holds the line.
bool FileHasLine(const std::string& path, const std::string& text) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        if (line == text) return true;
    return false;
}

struct Timed {
    bool ok = false;
    double ms = 0;  // from the process's start to its first picture or spoken line
    ProcessFigures figures;
    double settledRssMb = 0;  // the game's resident set a second into the title
};

// The title's first frames still grow the renderer's memory; a second in it
// has settled.
constexpr auto kSettleAtTitle = std::chrono::milliseconds(1000);

// The floor program: from its start to its third frame presented.
Timed TimeFloorProgram() {
    Timed t;
    int out[2];
    if (pipe(out) != 0) return t;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        char* argv[] = {const_cast<char*>(DROPVALE_FLOOR_BINARY), nullptr};
        execv(DROPVALE_FLOOR_BINARY, argv);
        _exit(127);
    }
    close(out[1]);
    pollfd p{out[0], POLLIN, 0};
    char buf[16];
    if (poll(&p, 1, 30000) == 1 && read(out[0], buf, sizeof buf) > 0) {
        t.ms = MsSince(start);
        t.figures = ReadProcessFigures(pid);
        t.ok = true;
    }
    close(out[0]);
    kill(pid, SIGKILL);  // it has nothing to save
    waitpid(pid, nullptr, 0);
    return t;
}

// Speech on and the chosen display; everything else as on a first start.
void WriteStartSettings(const GameSandbox& box, bool fullScreen) {
    const char* home = std::getenv("XDG_DATA_HOME");
    const std::string saved = home ? home : "";
    setenv("XDG_DATA_HOME", box.userData.c_str(), 1);
    InitDefaultSettings();
    GameSettings.speechVolume = 2;
    GameSettings.speechOn = 1;
    GameSettings.fullScreenOn = fullScreen ? 1 : 0;
    SaveSettingsFile(true);
    GameSettings = GameSettingsRecord{};
    if (home)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// The game: from its start to the title's first spoken line.
Timed TimeGameToTitle(bool fullScreen, const std::string& binary) {
    GameBinary = binary;
    Timed t;
    GameSandbox box = MakeSandbox(true);
    WriteStartSettings(box, fullScreen);
    const std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    auto start = std::chrono::steady_clock::now();  // StartGame returns right after the fork
    while (MsSince(start) < 30000) {
        if (FileHasLine(log, "This is Dropvale.")) {
            t.ms = MsSince(start);
            t.figures = ReadProcessFigures(game.pid);
            t.ok = true;
            std::this_thread::sleep_for(kSettleAtTitle);
            t.settledRssMb = ReadProcessFigures(game.pid).rssMb;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(game.pid, SIGTERM);
    WaitForExit(game, 10000);
    RemoveSandbox(box);
    return t;
}

// The game from its start to the title's first spoken line ("This is
// Dropvale."), beside the floor program in the same run, one after the
// other in every iteration. The work is the game's time less the fixed
// waits; "ratio" divides it by the floor's time. Resident sets are read at
// the greeting, a second later (settled) and at the floor's third frame;
// cpu_ms counts every thread.
// With DROPVALE_BASELINE_BINARY naming another build of the game, that
// build runs in every iteration too, and its figures come as base_*.
void BM_StartupToTitle(benchmark::State& state) {
    const bool fullScreen = state.range(0) != 0;
    const double waitsMs = kFadeWaitMs + (fullScreen ? kSettleWaitMs : 0.0);
    const char* baseline = std::getenv("DROPVALE_BASELINE_BINARY");
    double workMs = 0, floorMs = 0, gameCpuMs = 0, floorCpuMs = 0, baseWorkMs = 0, baseCpuMs = 0;
    double settledRssMb = 0, baseSettledRssMb = 0;
    ProcessFigures gameMax, floorMax, baseMax;
    for (auto _ : state) {
        Timed floor = TimeFloorProgram();
        Timed game = TimeGameToTitle(fullScreen, DROPVALE_BINARY);
        if (!floor.ok || !game.ok) {
            state.SkipWithError(floor.ok ? "the title was not greeted" : "the floor program drew nothing");
            return;
        }
        if (baseline) {
            Timed base = TimeGameToTitle(fullScreen, baseline);
            if (!base.ok) {
                state.SkipWithError("the baseline's title was not greeted");
                return;
            }
            baseWorkMs += base.ms - waitsMs;
            baseCpuMs += base.figures.cpuMs;
            baseMax.rssMb = std::max(baseMax.rssMb, base.figures.rssMb);
            baseSettledRssMb = std::max(baseSettledRssMb, base.settledRssMb);
        }
        workMs += game.ms - waitsMs;
        floorMs += floor.ms;
        gameCpuMs += game.figures.cpuMs;
        floorCpuMs += floor.figures.cpuMs;
        gameMax.rssMb = std::max(gameMax.rssMb, game.figures.rssMb);
        settledRssMb = std::max(settledRssMb, game.settledRssMb);
        gameMax.peakRssMb = std::max(gameMax.peakRssMb, game.figures.peakRssMb);
        floorMax.rssMb = std::max(floorMax.rssMb, floor.figures.rssMb);
        floorMax.peakRssMb = std::max(floorMax.peakRssMb, floor.figures.peakRssMb);
        state.SetIterationTime((game.ms - waitsMs) / 1000.0);
    }
    const double n = double(state.iterations());
    state.counters["work_ms"] = workMs / n;
    state.counters["floor_ms"] = floorMs / n;
    state.counters["ratio"] = floorMs > 0 ? workMs / floorMs : 0.0;
    state.counters["cpu_ms"] = gameCpuMs / n;
    state.counters["floor_cpu_ms"] = floorCpuMs / n;
    state.counters["rss_MB"] = gameMax.rssMb;
    state.counters["floor_rss_MB"] = floorMax.rssMb;
    state.counters["rss_above_floor_MB"] = gameMax.rssMb - floorMax.rssMb;
    state.counters["settled_rss_MB"] = settledRssMb;
    state.counters["settled_above_floor_MB"] = settledRssMb - floorMax.rssMb;
    state.counters["peak_rss_MB"] = gameMax.peakRssMb;
    state.counters["floor_peak_rss_MB"] = floorMax.peakRssMb;
    if (baseline) {
        state.counters["base_work_ms"] = baseWorkMs / n;
        state.counters["base_ratio"] = floorMs > 0 ? baseWorkMs / floorMs : 0.0;
        state.counters["base_cpu_ms"] = baseCpuMs / n;
        state.counters["base_rss_MB"] = baseMax.rssMb;
        state.counters["base_settled_rss_MB"] = baseSettledRssMb;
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

BENCHMARK(BM_StartupToTitle)->ArgName("full_screen")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadAllTextures)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
