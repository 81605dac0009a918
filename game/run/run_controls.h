// Run controls for pausing, input and leaving.
#pragma once

#include <cstdint>

#include "game/run/screen_fades.h"

// What the game step does after an input stage.
enum StepFlow { STEP_GO_ON, STEP_END_TRUE, STEP_END_FALSE };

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
