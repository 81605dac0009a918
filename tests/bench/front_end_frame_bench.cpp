// Main-thread time per frame of the front end's screens, in the game's own
// 800 x 600 window on the real backend (run it under xvfb-run with Mesa's
// software renderer): the whole game starts in this process as the program
// does, from a first start's save folder, and its state loop runs on the
// title with the welcome ticket open, the bare title, a menu, the score
// tables and name entry. Each frame is one pass of the state loop: the
// steps, the drawing and the presenting, with the frame limiter as set.
// "cpu_ms" is the main thread's processor time per frame, "wall_ms" the
// frame's length; "faults" counts the process's page faults per frame and
// "heap_moves" the frames that moved heap memory to or from the system.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <string>

#include "framework/shell.h"
#include "frontend/screen_entries.h"
#include "frontend/tickets/ticket_queue.h"
#include "platform/heap.h"
#include "tests/gl/game_in_process.h"

namespace {

double ThreadCpuMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool gameStarted;

void PressKey(SDL_Keycode key) {
    for (bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
        RunStatePasses(2);
    }
}

enum Screen { TITLE_WITH_TICKET, TITLE, MENU, SCORE_TABLES, NAME_ENTRY };

// Brings the game to the screen from the one before it (the cases run in
// this order) and lets its fades and slides end.
bool GoTo(Screen screen) {
    switch (screen) {
        case TITLE_WITH_TICKET:  // the welcome opens a moment after the title
            if (!RunUntilTicketOpen(1000)) return false;
            break;
        case TITLE: CloseTicket(); break;
        case MENU: PressKey(SDLK_RETURN); break;  // the stage selection menu
        case SCORE_TABLES: EnterScoreTablesScreen(1); break;
        case NAME_ENTRY: EnterNameEntryScreen(); break;
    }
    return RunStatePasses(200);
}

void BM_FrontEndFrame(benchmark::State& state) {
    const auto screen = static_cast<Screen>(state.range(0));
    if (!gameStarted) {
        ConfigureHeap();  // as the program's start does
        gameStarted = StartGameInProcess();
    }
    if (!gameStarted) {
        state.SkipWithError("the game did not reach its title");
        return;
    }
    if (!GoTo(screen)) {
        state.SkipWithError("the screen did not open");
        return;
    }
    double cpuMs = 0, wallMs = 0;
    MemoryTripCounter memory;
    for (auto _ : state) {
        const double c0 = ThreadCpuMs(), w0 = WallMs();
        RunStatePass();
        cpuMs += ThreadCpuMs() - c0;
        wallMs += WallMs() - w0;
        memory.AfterPass();
    }
    const auto perFrame = benchmark::Counter::kAvgIterations;
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, perFrame);
    state.counters["wall_ms"] = benchmark::Counter(wallMs, perFrame);
    state.counters["faults"] = benchmark::Counter(double(memory.trips.faults), perFrame);
    state.counters["heap_moves"] = benchmark::Counter(double(memory.trips.heapMoves));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char* names[] = {"title_with_ticket", "title", "menu", "score_tables", "name_entry"};
    for (int screen = TITLE_WITH_TICKET; screen <= NAME_ENTRY; screen++)
        benchmark::RegisterBenchmark((std::string("BM_FrontEndFrame/") + names[screen]).c_str(), BM_FrontEndFrame)
            ->Arg(screen)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(600);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gameStarted) EndGameInProcess();
    return 0;
}
