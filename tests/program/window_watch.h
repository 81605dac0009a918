// Watching the game's window from the X server: for whole-program tests that
// must know what the window shows (run under xvfb-run).
#pragma once

#include <string>
#include <vector>

struct WindowWatch {
    bool found = false;     // a window titled "Dropvale" was mapped
    bool sawLogo = false;   // the loading screen showed the loaded logo
    bool loaded = false;    // the loading screen faded out: start-up is over
    double loadedAfterMs = 0;  // from the call to the end of the fade-out
};

// Watches the window of the game process `pid` until its loading screen has
// faded out or the time is up.
WindowWatch WatchLoadingScreen(int pid, int timeoutMs);

// What the game's window shows now, as 0xRRGGBB pixels row by row; empty
// when the window is not found or not shown.
struct WindowPicture {
    int width = 0, height = 0;
    std::vector<unsigned> pixels;
    unsigned At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
WindowPicture GrabWindow(int pid);

// Closes the game's connection to the X server at `display` (":N"), as xkill
// does with its window. False when its window is not there.
bool KillWindowClient(const std::string& display, int pid);

// Pixels of Tobbin's rust-orange tunic: red well above green and blue.
bool TunicLike(unsigned p);
// Pixels of his blond hair.
bool HairLike(unsigned p);
// Writes the picture as a PPM named name.ppm when DROPVALE_TEST_PICTURES
// names a folder.
void KeepPicture(const WindowPicture& picture, const char* name);
