// The front end's frames in the game's own window keep their memory: once
// the title with the welcome ticket has been drawn a while, further frames
// neither hand heap memory back to the system nor fault fresh pages in (the
// software renderer frees and allocates large buffers every frame).
#include <gtest/gtest.h>

#include "platform/heap.h"
#include "tests/gl/game_in_process.h"

namespace {

TEST(FrontEndHeapTest, TitleFramesWithTheWelcomeTicketMakeNoTripsToTheKernelForMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator replaces the heap";
#endif
    ConfigureHeap();  // as the program's start does
    if (!StartGameInProcess()) {
        EndGameInProcess();
        GTEST_SKIP() << "no display or no built data";
    }
    ASSERT_TRUE(RunUntilTicketOpen(1000)) << "the welcome ticket did not open";
    ASSERT_TRUE(RunStatePasses(100));  // the ticket slides in; the renderer's buffers settle
    constexpr int kFrames = 300;
    MemoryTripCounter memory;
    for (int i = 0; i < kFrames; i++) {
        ASSERT_TRUE(RunStatePasses(1));
        memory.AfterPass();
    }
    EndGameInProcess();
    EXPECT_LE(memory.trips.heapMoves, 3) << "frames that moved heap memory to or from the system";
    EXPECT_LT(memory.trips.faults, 10 * kFrames) << "page faults over " << kFrames << " frames";
}

}  // namespace
