// The title entry, the return to the menus and the starts of a run.
#pragma once

#include <cstdint>

// Back to the menus (from a screen, a run or the title entry); returns 1.
int32_t ReturnToTitle(uint8_t withMusic);
// The run of the stage chosen in the menus; returns 3.
int32_t StartSelectedStageRun();
// The demonstration run of tutorial 0..2; returns 3.
int32_t StartTutorialRun(int32_t tutorial);
