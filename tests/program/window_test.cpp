// The whole program's window: it opens, shows the loading screen with the
// loaded logo, fades out into the title state with only its main thread
// pinned, and ends in order on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "program_runner.h"
#include "save_file_reader.h"
#include "tests/thread_mask.h"
#include "window_watch.h"

namespace {

// A default start pins the game's main thread to one processor; its other
// threads (the audio output, the speech engine) keep all of them. A library
// may give its own thread every processor of the machine, beyond those of a
// process started on a few (Mesa's shader-cache thread does).
void ExpectOnlyTheMainThreadPinned(pid_t game) {
    const uint64_t all = ThreadMask(getpid());
    if (std::popcount(all) < 2) return;  // one processor: nothing to pin
    EXPECT_EQ(std::popcount(ThreadMask(game)), 1);
    int others = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(game) + "/task")) {
        pid_t tid = std::stoi(entry.path().filename().string());
        if (tid == game) continue;
        others++;
        EXPECT_EQ(ThreadMask(tid) & all, all) << "thread " << tid;
    }
    EXPECT_GT(others, 0);
}

TEST(WindowProgramTest, ShowsTheLoadingScreenReachesTheTitleAndEndsOnSigterm) {
    GameSandbox box = MakeSandbox(true);
    GameProcess game = StartGame(box);
    WindowWatch watch = WatchLoadingScreen(game.pid, 20000);
    EXPECT_TRUE(watch.found) << ReadStderr(game);
    EXPECT_TRUE(watch.sawLogo) << "the loading screen never showed the logo";
    EXPECT_TRUE(watch.loaded) << "the loading screen never faded out";
    std::printf("loading screen faded out %.0f ms after the start\n", watch.loadedAfterMs);

    // Start-up ends in the title state, which keeps running until told to
    // quit.
    EXPECT_TRUE(WaitForStartCount(box, 1, 20000)) << "start-up never finished";
    ExpectOnlyTheMainThreadPinned(game.pid);
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 10000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}

}  // namespace
