// Front-end input: the window's events one by one, the once-per-press
// latches, and quitting.
#pragma once

#include <cstdint>

// Handles InputEvent; -1 to go on with the next event, else the step's
// result (0 quit at once, 1 the farewell is under way).
int32_t HandleFrontEndEvent();
// Clears each latch whose action is no longer held.
void ReleaseActionLatches();
// Quitting: with speech on "Goodbye." is spoken first and the result is 1
// until it has been heard; with speech off 0 at once.
int32_t RequestQuit();
