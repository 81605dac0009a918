// The framework option table: platform settings kept in
// GameSettings.frameworkSettings, one signed byte per row.
#pragma once

#include <cstdint>

// Row numbers of the options the rest of the program reads.
enum FrameworkOptionRow {
    OPT_TIMER = 1,
    OPT_FULLSCREEN_RESOLUTION = 2,
    OPT_VERTICAL_SYNC = 4,
    OPT_RATE_LIMITER = 5,
    OPT_PRIORITY = 6,
    OPT_FPS_DISPLAY = 7,
    OPT_PROXY = 9,
    OPT_GAMMA = 10,
    OPT_KEY_BINDINGS = 19,
    OPT_AUTO_PAUSE = 20,
    OPT_JOYSTICK = 21,
    OPT_AFFINITY = 26,
    OPT_TIMER_RESOLUTION = 27,
    OPT_FORCE_WRITE = 29,
    OPT_WINDOW_SCALING = 30,
    OPT_VIEW_GLOBAL_CACHE = 31,
};

// The stored value of a row.
int FrameworkOption(int row);
void SetFrameworkOptionValue(int row, int value);

void BuildFrameworkOptionTable();
