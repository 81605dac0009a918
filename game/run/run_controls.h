// Run controls for pausing, input and leaving: the pause and its guard, the
// run's input events, the joystick hold, the choices after the fall for
// every control scheme (one-switch scanning included), the pointer scheme's
// buttons and leaving through the exit fade.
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

// 100 when a pause begins, then falls: the pause sign's key hints show while
// it is above 0 and at most 80.
extern double PauseDim;
extern double PauseDepth;        // progress depth of the last pause, 0 none
extern uint8_t PauseCountdown;   // a pause asked for too soon waits for the countdown
extern double StartCountdown;    // 3.0 down to 1.0
// The auto-pause timer: the window procedure sets it to 3.0 when the player
// moves or sizes the window during a running stage; the game step counts it
// down and pauses the run, aloud, when it runs out.
extern double PauseSpeechTimer;
extern int32_t PointerButtonPending;  // 1 try again, 2 give up, 3 pause, 4 continue, 5 give up while paused
extern double PointerButtonDelay;
extern int32_t EndScanChoice;    // 0 try or play again, 1 give up or exit
extern double EndScanPhase;      // radians, 0 .. 2 pi
extern uint8_t SwitchPressed;    // the one switch (a pointer button) is down
extern uint8_t GiveUpRequested;  // escape asked to give up: the give-up step ends the fall
// The joystick button: held, a hold is being timed, and since when (ms).
struct JoystickHoldRecord {
    uint8_t held;
    uint8_t tracking;
    double since;
};
extern JoystickHoldRecord JoystickHold;
// The long press that leaves the endless Void, which has no pause and no
// give-up: armed once a step has found its keys up, a hold in progress and
// since when (ms).
struct VoidLeaveHoldRecord {
    uint8_t armed;
    uint8_t held;
    double since;
};
extern VoidLeaveHoldRecord VoidLeaveHold;

void SpeakPauseState(bool pause, bool forced, bool audio, bool speak, bool silent);
// The pointer scheme's handling of a button press at the event's position.
void HandlePauseClick();
void UpdateEndScanChoice(double dt);
void UpdatePauseCountdown(double dt);
void ReleaseKeyLatches();
// Leaves a demo run on the confirm key (or the right key with two keys),
// and the endless Void on its long press: the switch held 3 s (one switch,
// and the reduced keys' full and three-key schemes) or both arrows held 2 s
// (two keys).
// The step also takes an exit request from the front end here, but nothing
// in the front end ever asks a running stage to leave (a tutorial's end
// starts the exit fade itself), so there is no such request to read.
void HandleLeaveRequests();
StepFlow HandleRunInputEvents();
StepFlow HandleJoystickButton();
void HandleAfterFallControls();
void HandlePointerButtons();
StepFlow HandleSwitchInCinematic();
void HandleEscapeControls();
void HandleGiveUp();
void ResumeAutoPausedDemo();
// Start values of a run.
void ResetRunControls();
