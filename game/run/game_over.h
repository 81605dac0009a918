// The end of a fall: end sounds, the run's record values, the spoken result
// lines, the hand-over to the score tables, unlocks and their tickets, the
// progress totals, the result banner and the end music.
#pragma once

#include <cstdint>

#include "scores/end_of_run.h"

// The result sentence of the finished run, shown in the result banner.
extern char ResultText[kResultTextSize];
// The finished run has been handed to the score tables in this fall.
extern uint8_t RunFinishedFlag;
// The result banner: how far its text is shifted from the banner's line.
extern double ResultBannerShift;
// forced: runs again after the fall has ended (without a second hand-over).
void HandleGameOver(bool forced = false);
