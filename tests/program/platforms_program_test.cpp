// The whole program: a new game's first stage shows its stone platforms, as
// a look at the game's window finds them.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "first_stage_run.h"
#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"
#include "window_watch.h"

namespace {

TEST(PlatformsProgramTest, TheFirstStageShowsItsPlatforms) {
    GameSandbox box;
    GameProcess game;
    std::string window;
    StartBelfryRunFromTheTitle(box, game, window);
    ASSERT_FALSE(HasFatalFailure());

    // The opening platform is in view from the start and the next ones
    // come up within moments; a few looks find their ledges.
    int lips = 0;
    for (int look = 0; look < 12 && lips < 150; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        lips = LedgeLips(game.pid);
    }
    EXPECT_GE(lips, 150) << "no platforms in the first stage's picture";

    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}

}  // namespace
