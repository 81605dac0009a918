/*
 * Starts the whole game inside the test process, runs its state loop pass by pass, and shuts it
 * down again. StartGameInProcess builds a temporary sandbox holding a program folder with a Data
 * link to the built data, points the XDG and shared folders there, and makes the program folder
 * the working folder. EndGameInProcess undoes both. MemoryTripCounter samples glibc's mallinfo2
 * and the process's fault counts when it is made and after each pass.
 */
#include "tests/gl/game_in_process.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/archive.h"
#include "framework/audio.h"
#include "framework/save_files.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/window.h"
#include "frontend/tickets/ticket_state.h"

namespace {

// Shared by StartGameInProcess and EndGameInProcess; an empty sandbox means there is nothing to
// remove.
std::string sandbox;
std::filesystem::path startFolder;

long ProcessFaults() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    // Cumulative since the process began, so the counter works only with differences between
    // calls.
    return u.ru_minflt + u.ru_majflt;
}

}  // namespace

bool StartGameInProcess() {
    char root[] = "/tmp/dropvale-in-process-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so root must be a writable array.
    if (!mkdtemp(root)) return false;
    sandbox = root;
    const std::string program = sandbox + "/game";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(sandbox + "/run");
    std::filesystem::create_directory_symlink(std::filesystem::path(DROPVALE_GAME_DATA).parent_path(),
                                              program + "/Data");
    setenv("XDG_DATA_HOME", sandbox.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (sandbox + "/run").c_str(), 1);
    setenv("DROPVALE_SHARED_DIR", sandbox.c_str(), 1);
    setenv("DROPVALE_SCORE_URL", "http://127.0.0.1:9/kzdv.hss.php", 1);
    startFolder = std::filesystem::current_path();
    std::filesystem::current_path(program);
    // A first start's settings, windowed so that the window stays 800 x 600.
    InitDefaultSettings();
    GameSettings.fullScreenOn = 0;
    SaveSettingsFile(true);
    // Reset after saving, so the windowed choice survives only in the file just written.
    GameSettings = GameSettingsRecord{};
    AppState = APP_STARTUP;
    return RunStatePasses(2) && AppState == APP_FRONT_END;
}

bool RunStatePasses(int passes) {
    for (int i = 0; i < passes; i++)
        if (!RunStatePass()) return false;
    return true;
}

bool RunUntilTicketOpen(int passes) {
    for (int i = 0; i < passes && TicketState == TICKET_CLOSED; i++)
        if (!RunStatePass()) return false;
    return TicketState != TICKET_CLOSED;
}

void EndGameInProcess() {
    ShutdownGraphics();
    ShutdownAudio();
    CloseArchive();
    // The working folder lies inside the sandbox, so it is restored before the sandbox is removed.
    if (!startFolder.empty()) std::filesystem::current_path(startFolder);
    if (!sandbox.empty()) std::filesystem::remove_all(sandbox);
    sandbox.clear();
}

MemoryTripCounter::MemoryTripCounter() {
    struct mallinfo2 heap = mallinfo2();
    lastFaults = ProcessFaults();
    lastArena = heap.arena;
    lastMapped = heap.hblkhd;
}

void MemoryTripCounter::AfterPass() {
    struct mallinfo2 heap = mallinfo2();
    const long faults = ProcessFaults();
    trips.faults += faults - lastFaults;
    // Any change to arena or mapped size counts one move per pass: growing from 1 MB to 1.2 MB, or
    // several changes within a pass, still adds just 1.
    if (heap.arena != lastArena || heap.hblkhd != lastMapped) trips.heapMoves++;
    lastFaults = faults;
    lastArena = heap.arena;
    lastMapped = heap.hblkhd;
}
