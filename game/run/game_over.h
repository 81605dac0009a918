// The end of a fall.
#pragma once

#include <cstdint>

#include "scores/end_of_run.h"

// The result sentence of the finished run, shown in the result banner.
extern char ResultText[kResultTextSize];
// The finished run has been handed to the score tables in this fall.
extern uint8_t RunFinishedFlag;

void HandleGameOver();
