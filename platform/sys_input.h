// Input services of the platform layer: the window's event queue, the held
// keys and the joysticks.
//
// Keys are reported as Windows virtual-key codes (the codes the game's key
// tables use); pointer positions are client coordinates of the main window.
// Both backends implement every function (platform/sdl/ for the game,
// platform/test/ with an injected queue, see platform/test/test_input.h).
#pragma once

#include <cstdint>

// Virtual-key codes the game names.
enum SysVirtualKey {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,  // Alt
    VK_PAUSE = 0x13,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_DELETE = 0x2E,
    VK_NUMPAD0 = 0x60,
    VK_F1 = 0x70,
    VK_F12 = 0x7B,
    VK_LSHIFT = 0xA0,
    VK_RSHIFT = 0xA1,
    VK_LCONTROL = 0xA2,
    VK_RCONTROL = 0xA3,
    VK_LMENU = 0xA4,
    VK_RMENU = 0xA5,
};

enum SysEventType {
    SYS_EVENT_NONE = 0,
    SYS_EVENT_QUIT,                // the window was closed, or SIGINT/SIGTERM/SIGHUP arrived
    SYS_EVENT_KEY_DOWN,            // key (also auto-repeat)
    SYS_EVENT_SYSKEY_DOWN,         // key pressed while Alt is held (accelerators)
    SYS_EVENT_KEY_UP,              // key
    SYS_EVENT_CHAR,                // character: one typed byte
    SYS_EVENT_POINTER_MOVE,        // x, y, buttons
    SYS_EVENT_BUTTON_DOWN,         // button, doubleClick, x, y, buttons
    SYS_EVENT_BUTTON_UP,           // button, x, y, buttons
    SYS_EVENT_POINTER_LEAVE,       // the pointer left the window
    SYS_EVENT_FRAME_POINTER_MOVE,  // pointer over the window frame (the window system keeps
                                   // the frame to itself here, so never produced on Linux)
    SYS_EVENT_WINDOW,              // windowEvent, data1, data2: for the window procedure
};

enum SysWindowEvent {
    SYS_WINDOW_OTHER = 0,
    SYS_WINDOW_SHOWN,
    SYS_WINDOW_HIDDEN,
    SYS_WINDOW_EXPOSED,
    SYS_WINDOW_MOVED,      // data1, data2: new position
    SYS_WINDOW_RESIZED,    // data1, data2: new client size
    SYS_WINDOW_MINIMIZED,
    SYS_WINDOW_MAXIMIZED,
    SYS_WINDOW_RESTORED,
    SYS_WINDOW_FOCUS_GAINED,
    SYS_WINDOW_FOCUS_LOST,
    SYS_WINDOW_CLOSE,
};

// Pointer button bits (as in `buttons`) and button numbers (as in `button`).
constexpr int32_t SYS_BUTTON_LEFT = 1;
constexpr int32_t SYS_BUTTON_RIGHT = 2;

struct SysEvent {
    int32_t type;         // SysEventType
    int32_t key;          // virtual-key code
    int32_t character;    // typed byte
    int32_t x, y;         // client coordinates
    int32_t buttons;      // buttons held during a pointer event (SYS_BUTTON_* bits)
    int32_t button;       // the button that went down or up (SYS_BUTTON_LEFT or SYS_BUTTON_RIGHT)
    int32_t doubleClick;  // 1 for the second press of a double click
    int32_t windowEvent;  // SysWindowEvent
    int32_t data1, data2;
};

// Takes the next event off the queue; false when it is empty.
bool Sys_PollEvent(SysEvent* event);

// Whether a key is held right now (virtual-key code; VK_SHIFT, VK_CONTROL and
// VK_MENU answer for either side).
bool Sys_KeyDown(int32_t virtualKey);

// Whether the game's window has the keyboard focus.
bool Sys_WindowHasFocus();
// The pointer's position in client coordinates of the game's window; false
// when it is not known (no window, or the pointer is elsewhere).
bool Sys_PointerPosition(int32_t* x, int32_t* y);

// Joysticks: positions run from xMin..xMax and yMin..yMax of the caps;
// buttons is a bit mask (bit 0 the first button).
struct SysJoystickCaps {
    int32_t xMin, xMax, yMin, yMax;
};
struct SysJoystickPosition {
    int32_t x, y;
    uint32_t buttons;
};
// The number of joystick slots the system reports.
int32_t Sys_JoystickCount();
// False when the device is unplugged or cannot be read.
bool Sys_JoystickPosition(int32_t index, SysJoystickPosition* position);
bool Sys_JoystickCaps(int32_t index, SysJoystickCaps* caps);
