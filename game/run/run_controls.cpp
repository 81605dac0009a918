#include "game/run/run_controls.h"

#include "framework/input.h"
#include "frontend/frontend.h"
#include "game/game_state.h"

RunKeyLatchesRecord RunKeyLatches;
double PauseDim;
double PauseDepth;
uint8_t PauseCountdown;
double StartCountdown;
double PauseSpeechTimer;
int32_t PointerButtonPending;
double PointerButtonDelay;

// Stand-ins until the run controls land: a quit message ends the run, other
// input is dropped.
void SpeakPauseState(bool pause, bool, bool, bool, bool) { PausedFlag = pause ? 1 : 0; }
void UpdateEndScanChoice(double) {}
void UpdatePauseCountdown(double) {}
void ReleaseKeyLatches() {}
void HandleLeaveRequests() {}
StepFlow HandleRunInputEvents() {
    while (PollInputEvent()) {
        if (InputEvent.type == 6) QuitRequested = 1;
    }
    return STEP_GO_ON;
}
StepFlow HandleJoystickButton() { return STEP_GO_ON; }
void HandleAfterFallControls() {}
void HandlePointerButtons() {}
StepFlow HandleSwitchInCinematic() { return STEP_GO_ON; }
void HandleEscapeControls() {}
void HandleGiveUp() {}
void ResumeAutoPausedDemo() {}
