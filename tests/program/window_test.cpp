// The whole program's window: it opens, shows the loading screen with the
// loaded logo, fades out into the title state and ends in order on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>

#include "program_runner.h"
#include "save_file_reader.h"
#include "window_watch.h"

namespace {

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
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 10000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}

}  // namespace
