// Watching the game's window from the X server: for whole-program tests that
// must know what the window shows (run under xvfb-run).
#pragma once

#include <string>

struct WindowWatch {
    bool found = false;     // a window titled "Dropvale" was mapped
    bool sawLogo = false;   // the loading screen showed the loaded logo
    bool loaded = false;    // the loading screen faded out: start-up is over
    double loadedAfterMs = 0;  // from the call to the end of the fade-out
};

// Watches the window of the game process `pid` until its loading screen has
// faded out or the time is up.
WindowWatch WatchLoadingScreen(int pid, int timeoutMs);
