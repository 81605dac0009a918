// Input events: window messages classified for the game, held actions and
// joysticks.
#pragma once

#include <cstdint>

#include "platform/sys_input.h"

enum InputEventType {
    INPUT_NOTHING = 0,
    INPUT_POINTER_MOVE = 1,
    INPUT_LEFT_DOWN = 2,
    INPUT_RIGHT_DOWN = 3,
    INPUT_LEFT_UP = 4,
    INPUT_RIGHT_UP = 5,
    INPUT_QUIT = 6,
    INPUT_CHARACTER = 7,
    INPUT_KEY = 8,
    INPUT_POINTER_OVER_FRAME = 9,
};

// Keys of a type-8 event.
enum InputKey {
    INPUT_KEY_OTHER = 0,
    INPUT_KEY_BACKSPACE = 1,
    INPUT_KEY_TAB = 2,
    INPUT_KEY_RETURN = 3,
    INPUT_KEY_PAUSE = 5,
    INPUT_KEY_ESCAPE = 6,
    INPUT_KEY_LEFT = 7,
    INPUT_KEY_UP = 8,
    INPUT_KEY_RIGHT = 9,
    INPUT_KEY_DOWN = 10,
    INPUT_KEY_DELETE = 11,
};

// Action codes of IsActionDown; any other code is a key binding.
enum InputAction {
    ACTION_PAUSE = 5,
    ACTION_ESCAPE = 6,
    ACTION_CONFIRM = 20,
    ACTION_F1 = 21,  // .. 32 F12
    ACTION_F12 = 32,
    ACTION_ALT = 33,
    ACTION_SHIFT = 34,
    ACTION_LEFT = 35,
    ACTION_RIGHT = 36,
    ACTION_UP = 37,
    ACTION_DOWN = 38,
};

// Directions of JoystickDirection.
enum JoystickQuery {
    JOY_LEFT = 1,
    JOY_RIGHT = 2,
    JOY_UP = 3,
    JOY_DOWN = 4,
    JOY_BUTTON = 5,
};

struct InputEventRecord {
    int32_t type;         // InputEventType
    int32_t x, y;         // pointer on the 800 x 600 canvas (kept from the last pointer message)
    int32_t leftHeld;     // 1 when the left button is down during a pointer message
    int32_t rightHeld;    // 2 (the raw button bit) when the right button is down
    int32_t doubleClick;  // 1 for a double click (types 2 and 3)
    int32_t character;    // type 7; '0' for numeric-pad 0 with type 8
    int32_t key;          // type 8: InputKey
};

struct PendingMessageRecord {
    uint32_t message;  // SysEventType of the message last taken (0 none)
    SysEvent event;
};

struct JoystickRecord {
    int32_t centreY, centreX;
    double leftThreshold, rightThreshold, upThreshold, downThreshold;
    uint8_t present;
};

struct InputUseCountersRecord {
    uint32_t keyInputs;       // keyboard steering inputs in the run
    uint32_t joystickInputs;  // joystick inputs in the run
};

constexpr int kJoystickRecords = 16;

extern InputEventRecord InputEvent;
extern PendingMessageRecord PendingMessage;
extern int32_t LastPointerX, LastPointerY;  // last pointer position on the canvas
extern uint8_t PointerOverFrame;
extern int32_t PointerActivity;     // 0 inside the client area, 1 over the frame, 2 left the window
extern uint8_t PointerLeaveTracking;
extern uint8_t JoystickButtonUsed;  // a joystick button answered the confirm action
extern InputUseCountersRecord InputUseCounters;
extern JoystickRecord JoystickRecords[kJoystickRecords];

// Takes one message off the window's queue into PendingMessage and classifies
// it into `event`; false when the queue is empty. The message is then
// translated and dispatched here (Alt+Enter toggles full screen, window
// events go to the window procedure), so callers only read the event.
bool PollInputEvent(InputEventRecord& event);
inline bool PollInputEvent() { return PollInputEvent(InputEvent); }

bool IsActionDown(int32_t action);
// Counts the framework settings screen's key pause down by a step's fraction.
void CountFrameworkKeyRepeatDown(double dt);
// Resolves a binding code: may change `code`, returns a second key or 0.
int32_t KeyCodeForBinding(int32_t& code);
// Start-up: the pointer's client position into InputEvent, and pointer-leave
// tracking switched on.
void InitPointerTracking();
void InitJoysticks();
bool JoystickDirection(int32_t direction);
