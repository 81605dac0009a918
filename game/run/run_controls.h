// Run controls for pausing, input and leaving.
#pragma once

#include <cstdint>

#include "game/run/screen_fades.h"

// What the game step does after an input stage.
enum StepFlow { STEP_GO_ON, STEP_END_TRUE, STEP_END_FALSE };

// Once-per-press latches of the run's keys: set when a held key has acted,
// cleared in a step that finds the key up.
struct RunKeyLatchesRecord {
    uint8_t confirm;  // action 20, the select latch
    uint8_t action4;
    uint8_t escape;
    uint8_t pause;
    uint8_t right;
    uint8_t left;
};
extern RunKeyLatchesRecord RunKeyLatches;

extern double PauseDim;
extern double PauseDepth;
extern uint8_t PauseCountdown;
extern double StartCountdown;
extern double PauseSpeechTimer;
extern int32_t PointerButtonPending;
extern double PointerButtonDelay;

void SpeakPauseState(bool pause, bool forced, bool audio, bool speak, bool silent);
void UpdateEndScanChoice(double dt);
void UpdatePauseCountdown(double dt);
void ReleaseKeyLatches();
void HandleLeaveRequests();
StepFlow HandleRunInputEvents();
StepFlow HandleJoystickButton();
void HandleAfterFallControls();
void HandlePointerButtons();
StepFlow HandleSwitchInCinematic();
void HandleEscapeControls();
void HandleGiveUp();
void ResumeAutoPausedDemo();
