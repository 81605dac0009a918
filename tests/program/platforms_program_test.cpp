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

// The lit lip along the top of a Belfry or Crypt ledge: pale blue-grey
// stone or pale moss.
bool LedgeLipLike(unsigned p) {
    const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    const bool stone = std::abs(r - 176) < 14 && std::abs(g - 186) < 14 && std::abs(b - 214) < 14;
    const bool moss = std::abs(r - 150) < 14 && std::abs(g - 176) < 14 && std::abs(b - 140) < 14;
    return stone || moss;
}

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
        const WindowPicture picture = GrabWindow(game.pid);
        lips = 0;
        for (unsigned p : picture.pixels) lips += LedgeLipLike(p);
    }
    EXPECT_GE(lips, 150) << "no platforms in the first stage's picture";

    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}

}  // namespace
