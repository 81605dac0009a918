// The front-end frame driver: fixed 16 ms steps, one drawing per frame, and
// the step that runs the whole front end (fades, pending actions, tickets,
// input and the current screen's own step).
#pragma once

#include <cstdint>

constexpr double kFrontEndStepMs = 16.0;
constexpr double kFrontEndFrameCapMs = 96.0;

// One step; dt is 1.0 for a whole step. 0 quit, 1 stay, 3 start a run.
int32_t FrontEndStep(double dt);

// Starts the exit fade with the action to run once it is full.
void StartExitFade(uint8_t action);
// Starts the current non-menu screen's own fade out.
void LeaveScreen(double rate);
// Puts a screen's own fade at its entry values (falling from full over 100 units).
void EnterScreenFade();
// The scan period of the current scan speed.
double ScanPeriod();
// The screen's own fade has just become full.
bool ScreenFadeFull();
// Escape pressed and not yet acted on; marks the press as acted on.
bool TakeEscapePress();
