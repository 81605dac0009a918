// The whole program: a run started by keys is drawn with its hero and its
// items, as a look at the game's window shows.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "first_stage_run.h"
#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"
#include "window_watch.h"

namespace {

TEST(RunPictureProgramTest, ARunShowsTheHero) {
    GameSandbox box;
    GameProcess game;
    std::string window;
    StartBelfryRunFromTheTitle(box, game, window);
    ASSERT_FALSE(HasFatalFailure());

    // The hero falls in view from the start; a few looks find him.
    int tunic = 0, hair = 0;
    for (int look = 0; look < 10 && (tunic < 100 || hair < 20); ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const WindowPicture picture = GrabWindow(game.pid);
        KeepPicture(picture, "run");
        tunic = hair = 0;
        for (unsigned p : picture.pixels) {
            tunic += TunicLike(p);
            hair += HairLike(p);
        }
    }
    EXPECT_GE(tunic, 100) << "no hero in the run's picture";
    EXPECT_GE(hair, 20) << "no hero in the run's picture";

    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}

}  // namespace
