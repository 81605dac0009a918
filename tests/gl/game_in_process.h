// The whole game started in the calling process on the real backend (under
// Xvfb with Mesa's software renderer), as the program starts: a fresh save
// folder in a temporary folder, the built Data folder beside the program
// folder, the window 800 x 600, the online scores pointed where nothing
// listens. Its state loop then runs pass by pass.
#pragma once

#include <cstddef>

// Runs the start-up pass and the title's first frame; false when the game
// did not reach its title (no display, no data).
bool StartGameInProcess();
// Runs passes of the state loop; false when the game ended.
bool RunStatePasses(int passes);
// Runs passes until the ticket dialog is open (at most `passes`).
bool RunUntilTicketOpen(int passes);
// Closes the window and the archive and removes the temporary folder.
void EndGameInProcess();

// The process's trips to the kernel for memory, pass by pass: its page
// faults, and the passes after which the heap had handed memory to or taken
// it from the system (the heap's size or its mapped chunks changed).
struct MemoryTrips {
    long faults = 0;
    long heapMoves = 0;
};
class MemoryTripCounter {
public:
    MemoryTripCounter();
    // Counts what happened since the last call (or the counter's start).
    void AfterPass();
    MemoryTrips trips;

private:
    long lastFaults;
    size_t lastArena, lastMapped;
};
