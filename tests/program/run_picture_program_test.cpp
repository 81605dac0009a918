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

// Pixels of Tobbin's rust-orange tunic: red well above green and blue.
bool TunicLike(unsigned p) {
    const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    return r > 120 && r - g > 70 && r - b > 110 && g > 40;
}
// Pixels of his blond hair.
bool HairLike(unsigned p) {
    const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    return r > 190 && g > 150 && b < 110 && r - g < 70;
}

// Writes the picture as a PPM when DROPVALE_TEST_PICTURES names a folder.
void KeepPicture(const WindowPicture& picture, const char* name) {
    const char* folder = std::getenv("DROPVALE_TEST_PICTURES");
    if (!folder || picture.pixels.empty()) return;
    const std::string path = std::string(folder) + "/" + name + ".ppm";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fprintf(f, "P6\n%d %d\n255\n", picture.width, picture.height);
        for (unsigned p : picture.pixels) {
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, f);
        }
        std::fclose(f);
    }
}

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
