#include "game/run/run_controls.h"

#include "framework/audio.h"
#include "framework/input.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_state.h"
#include "game/game_state.h"

RunKeyLatchesRecord RunKeyLatches;
double PauseDim;
double PauseDepth;
uint8_t PauseCountdown;
double StartCountdown;
double PauseSpeechTimer;
int32_t PointerButtonPending;
double PointerButtonDelay;

namespace {

// Leaves the run through the exit fade.
void LeaveRun() {
    ExitFade = FadeRecord{0.1, 0.0, 1, 1};
    ExitUnderWay = 1;
    PlaySample(113, 0, 1.0);
}

}  // namespace

// Stand-ins until the run controls land: a quit message ends the run, escape
// leaves it at once, other input is dropped.
void SpeakPauseState(bool pause, bool, bool, bool, bool) { PausedFlag = pause ? 1 : 0; }
void UpdateEndScanChoice(double) {}
void UpdatePauseCountdown(double) {}
void ReleaseKeyLatches() {}
void HandleLeaveRequests() {}
StepFlow HandleRunInputEvents() {
    while (PollInputEvent()) {
        if (InputEvent.type == INPUT_QUIT) QuitRequested = 1;
        bool escape = InputEvent.type == INPUT_KEY && InputEvent.key == INPUT_KEY_ESCAPE;
        if (escape && !ExitUnderWay && TicketState == 0) LeaveRun();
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
