// The front end's entry points for the state loop: start-up clears its
// block, the title entry (state 2), one front-end frame (state 3) and the
// start of a run (state 4).
#pragma once

#include <cstdint>

// Clears the front-end block (menus, fades, screens, latches, timers).
void ResetFrontEndBlock();
void StartTitle();
// One front-end frame: 0 quit, 1 stay in the front end, 3 start a run.
int32_t FrontEndFrame();
void BeginGameRun();
