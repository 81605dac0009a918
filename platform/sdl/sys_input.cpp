// The window's events, held keys and joysticks over SDL2.
//
// SDL's events are turned into the messages the input code classifies:
// keys as Windows virtual-key codes, typed text as single characters, pointer
// events in client coordinates with the held-button bits, and window events
// for the window procedure.
#include <SDL.h>

#include <cstring>

#include "platform/sys.h"
#include "platform/sys_input.h"
#include "platform/thread_affinity.h"

namespace {

// The size of the joystick table. OpenJoystick refuses any index at or above it.
constexpr int kMaxJoysticks = 16;

// Open handles, kept by device index. Each stays null until it is first asked for, and a handle
// whose device has gone away is closed and reopened.
SDL_Joystick* joysticks[kMaxJoysticks];
// Set once the joystick subsystem has started and its events are turned off, so that work is done
// only once.
bool joysticksReady;
int32_t heldButtons;  // pointer buttons held, SYS_BUTTON_* bits

// Characters of one text event wait here until they are taken one by one.
char pendingText[SDL_TEXTINPUTEVENT_TEXT_SIZE];
// The next character to hand out and the number of characters held. When the two are equal,
// nothing is waiting.
int pendingTextPos, pendingTextLen;

// Keys that went down since the queue was last drained. A tap shorter than a
// frame (its press and its release taken in one drain, as at a low frame
// rate) would never be seen held; it counts as held until the next drain
// begins, so the frame after it sees the press.
bool tapped[SDL_NUM_SCANCODES];
// Set when SDL_PollEvent finds the queue empty. The next poll clears tapped before it reads any
// event, so a tap lasts exactly until the next drain begins.
bool drained;

// Starts only SDL's event subsystem, and only on first use, so events can be polled even if
// nothing else has started SDL.
bool EventsReady() {
    if (SDL_WasInit(SDL_INIT_EVENTS)) return true;
    return SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

// Returns 0 for a key with no mapping, and Sys_KeyDown refuses 0 as a key. F3 is two past F1, so
// it gives VK_F1 + 2. Keypad 5 is four past keypad 1, so it gives VK_NUMPAD0 + 5. Keypad 0 is
// handled on its own, because SDL numbers it after keypad 9. The left and right Shift, Ctrl and
// Alt keys each give one shared code.
int32_t VirtualKeyForScancode(SDL_Scancode sc) {
    // Letters and digits follow the keyboard layout, like the system's codes.
    SDL_Keycode kc = SDL_GetKeyFromScancode(sc);
    if (kc >= SDLK_a && kc <= SDLK_z) return 'A' + (kc - SDLK_a);
    if (kc >= SDLK_0 && kc <= SDLK_9) return '0' + (kc - SDLK_0);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return VK_F1 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return VK_NUMPAD0 + 1 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
        case SDL_SCANCODE_BACKSPACE: return VK_BACK;
        case SDL_SCANCODE_TAB: return VK_TAB;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return VK_CONTROL;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return VK_MENU;
        case SDL_SCANCODE_PAUSE: return VK_PAUSE;
        case SDL_SCANCODE_CAPSLOCK: return 0x14;
        case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
        case SDL_SCANCODE_SPACE: return VK_SPACE;
        case SDL_SCANCODE_PAGEUP: return 0x21;
        case SDL_SCANCODE_PAGEDOWN: return 0x22;
        case SDL_SCANCODE_END: return 0x23;
        case SDL_SCANCODE_HOME: return 0x24;
        case SDL_SCANCODE_LEFT: return VK_LEFT;
        case SDL_SCANCODE_UP: return VK_UP;
        case SDL_SCANCODE_RIGHT: return VK_RIGHT;
        case SDL_SCANCODE_DOWN: return VK_DOWN;
        case SDL_SCANCODE_PRINTSCREEN: return 0x2C;
        case SDL_SCANCODE_INSERT: return 0x2D;
        case SDL_SCANCODE_DELETE: return VK_DELETE;
        case SDL_SCANCODE_LGUI: return 0x5B;
        case SDL_SCANCODE_RGUI: return 0x5C;
        case SDL_SCANCODE_APPLICATION: return 0x5D;
        case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
        case SDL_SCANCODE_KP_MULTIPLY: return 0x6A;
        case SDL_SCANCODE_KP_PLUS: return 0x6B;
        case SDL_SCANCODE_KP_MINUS: return 0x6D;
        case SDL_SCANCODE_KP_PERIOD: return 0x6E;
        case SDL_SCANCODE_KP_DIVIDE: return 0x6F;
        case SDL_SCANCODE_NUMLOCKCLEAR: return 0x90;
        case SDL_SCANCODE_SCROLLLOCK: return 0x91;
        case SDL_SCANCODE_SEMICOLON: return 0xBA;
        case SDL_SCANCODE_EQUALS: return 0xBB;
        case SDL_SCANCODE_COMMA: return 0xBC;
        case SDL_SCANCODE_MINUS: return 0xBD;
        case SDL_SCANCODE_PERIOD: return 0xBE;
        case SDL_SCANCODE_SLASH: return 0xBF;
        case SDL_SCANCODE_GRAVE: return 0xC0;
        case SDL_SCANCODE_LEFTBRACKET: return 0xDB;
        case SDL_SCANCODE_BACKSLASH: return 0xDC;
        case SDL_SCANCODE_RIGHTBRACKET: return 0xDD;
        case SDL_SCANCODE_APOSTROPHE: return 0xDE;
        default: return 0;
    }
}

int32_t ButtonBit(uint8_t sdlButton) {
    if (sdlButton == SDL_BUTTON_LEFT) return SYS_BUTTON_LEFT;
    if (sdlButton == SDL_BUTTON_RIGHT) return SYS_BUTTON_RIGHT;
    return 0;
}

int32_t WindowEventKind(uint8_t e) {
    switch (e) {
        case SDL_WINDOWEVENT_SHOWN: return SYS_WINDOW_SHOWN;
        case SDL_WINDOWEVENT_HIDDEN: return SYS_WINDOW_HIDDEN;
        case SDL_WINDOWEVENT_EXPOSED: return SYS_WINDOW_EXPOSED;
        case SDL_WINDOWEVENT_MOVED: return SYS_WINDOW_MOVED;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: return SYS_WINDOW_RESIZED;
        case SDL_WINDOWEVENT_MINIMIZED: return SYS_WINDOW_MINIMIZED;
        case SDL_WINDOWEVENT_MAXIMIZED: return SYS_WINDOW_MAXIMIZED;
        case SDL_WINDOWEVENT_RESTORED: return SYS_WINDOW_RESTORED;
        case SDL_WINDOWEVENT_FOCUS_GAINED: return SYS_WINDOW_FOCUS_GAINED;
        case SDL_WINDOWEVENT_FOCUS_LOST: return SYS_WINDOW_FOCUS_LOST;
        case SDL_WINDOWEVENT_CLOSE: return SYS_WINDOW_CLOSE;
        default: return SYS_WINDOW_OTHER;
    }
}

// Over the event the caller has zeroed, this fills only the fields of the event's kind. Text
// input, mouse buttons other than left and right, and unhandled types leave the event as it was.
void Translate(const SDL_Event& e, SysEvent* out) {
    switch (e.type) {
        case SDL_QUIT: out->type = SYS_EVENT_QUIT; break;
        case SDL_KEYDOWN:
            // A press made with Alt held becomes the system-key kind, while every release is a
            // plain key-up.
            out->type = (e.key.keysym.mod & KMOD_ALT) ? SYS_EVENT_SYSKEY_DOWN : SYS_EVENT_KEY_DOWN;
            out->key = VirtualKeyForScancode(e.key.keysym.scancode);
            break;
        case SDL_KEYUP:
            out->type = SYS_EVENT_KEY_UP;
            out->key = VirtualKeyForScancode(e.key.keysym.scancode);
            break;
        case SDL_TEXTINPUT:
            // SDL's text field is as large as pendingText, and the last byte is forced to 0 so
            // strlen stays inside it. The text is handed out byte by byte, so a multi-byte UTF-8
            // character becomes several character events.
            std::memcpy(pendingText, e.text.text, sizeof pendingText);
            pendingText[sizeof pendingText - 1] = 0;
            pendingTextPos = 0;
            pendingTextLen = static_cast<int>(std::strlen(pendingText));
            break;
        case SDL_MOUSEMOTION:
            // The held bits are rebuilt from SDL's own button state on every move. This corrects
            // any release missed by the button events.
            heldButtons = ((e.motion.state & SDL_BUTTON_LMASK) ? SYS_BUTTON_LEFT : 0) |
                          ((e.motion.state & SDL_BUTTON_RMASK) ? SYS_BUTTON_RIGHT : 0);
            out->type = SYS_EVENT_POINTER_MOVE;
            out->x = e.motion.x;
            out->y = e.motion.y;
            out->buttons = heldButtons;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int32_t bit = ButtonBit(e.button.button);
            if (bit == 0) break;  // other buttons mean nothing to the game
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            heldButtons = down ? (heldButtons | bit) : (heldButtons & ~bit);
            out->type = down ? SYS_EVENT_BUTTON_DOWN : SYS_EVENT_BUTTON_UP;
            out->button = bit;
            // Every second press in a row is a double click.
            out->doubleClick = (down && e.button.clicks >= 2 && e.button.clicks % 2 == 0) ? 1 : 0;
            out->x = e.button.x;
            out->y = e.button.y;
            out->buttons = heldButtons;
            break;
        }
        case SDL_WINDOWEVENT:
            // The pointer entering the window produces no event of its own.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                out->type = SYS_EVENT_POINTER_LEAVE;
            } else if (e.window.event != SDL_WINDOWEVENT_ENTER) {
                out->type = SYS_EVENT_WINDOW;
                out->windowEvent = WindowEventKind(e.window.event);
                out->data1 = e.window.data1;
                out->data2 = e.window.data2;
            }
            break;
        default: break;
    }
}

// Hands out one character from the stored text per call, over a freshly zeroed event.
bool TakePendingCharacter(SysEvent* event) {
    if (pendingTextPos >= pendingTextLen) return false;
    *event = SysEvent{};
    event->type = SYS_EVENT_CHAR;
    event->character = static_cast<unsigned char>(pendingText[pendingTextPos++]);
    return true;
}

// The background hint is set before the subsystem starts. The work is done only on the first
// success; a failed start is tried again on the next call.
bool JoysticksReady() {
    if (joysticksReady) return true;
    // Positions are read whether or not the window has the focus, as the
    // system's joystick query does; the held-action query checks the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) {
        UnpinnedThreadStart unpinned;  // SDL may watch for devices on a thread of its own
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    }
    // Positions are read when asked for; the queue carries no joystick events.
    SDL_JoystickEventState(SDL_IGNORE);
    joysticksReady = true;
    return true;
}

// Closes a handle whose device went away, so the slot can be opened again. A device at that index
// is opened when asked for, and the result is null if fewer devices are connected than the index
// needs.
SDL_Joystick* OpenJoystick(int32_t index) {
    if (index < 0 || index >= kMaxJoysticks || !JoysticksReady()) return nullptr;
    if (joysticks[index] && !SDL_JoystickGetAttached(joysticks[index])) {
        SDL_JoystickClose(joysticks[index]);
        joysticks[index] = nullptr;
    }
    if (!joysticks[index] && index < SDL_NumJoysticks()) joysticks[index] = SDL_JoystickOpen(index);
    return joysticks[index];
}

}  // namespace

// The order matters. A quit signal comes first. Characters left from a text event come next, so
// they arrive in order before any later SDL event. Only then is SDL's queue read.
bool Sys_PollEvent(SysEvent* event) {
    if (Sys_QuitSignalled()) {
        Sys_ClearQuitSignal();
        *event = SysEvent{};
        event->type = SYS_EVENT_QUIT;
        return true;
    }
    if (TakePendingCharacter(event)) return true;
    if (!EventsReady()) return false;
    // The queue was emptied last time, so the taps from that drain have now been seen once and are
    // cleared.
    if (drained) {
        std::memset(tapped, 0, sizeof tapped);
        drained = false;
    }
    SDL_Event e;
    if (!SDL_PollEvent(&e)) {
        drained = true;
        return false;
    }
    // Presses are recorded as taps only for scancodes that fit the table.
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode < SDL_NUM_SCANCODES) tapped[e.key.keysym.scancode] = true;
    *event = SysEvent{};
    Translate(e, event);
    // The first character of the text is returned at once. An empty text leaves the event as
    // Translate left it.
    if (e.type == SDL_TEXTINPUT) TakePendingCharacter(event);
    return true;
}

// Only codes from 1 to 255 are answered. The left and right variants are checked against their own
// scancode, because the mapping folds each pair into one code. Any other code is held if any
// scancode that maps to it is held or tapped, so VK_SHIFT answers for either Shift key.
bool Sys_KeyDown(int32_t virtualKey) {
    if (virtualKey <= 0 || virtualKey >= 256) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (!state) return false;
    // Scancodes beyond the length of SDL's state array count only through tapped.
    auto held = [&](SDL_Scancode sc) { return (sc < count && state[sc] != 0) || tapped[sc]; };
    switch (virtualKey) {
        case VK_LSHIFT: return held(SDL_SCANCODE_LSHIFT);
        case VK_RSHIFT: return held(SDL_SCANCODE_RSHIFT);
        case VK_LCONTROL: return held(SDL_SCANCODE_LCTRL);
        case VK_RCONTROL: return held(SDL_SCANCODE_RCTRL);
        case VK_LMENU: return held(SDL_SCANCODE_LALT);
        case VK_RMENU: return held(SDL_SCANCODE_RALT);
        default: break;
    }
    for (int sc = 0; sc < SDL_NUM_SCANCODES; sc++)
        if (held(static_cast<SDL_Scancode>(sc)) && VirtualKeyForScancode(static_cast<SDL_Scancode>(sc)) == virtualKey)
            return true;
    return false;
}

bool Sys_WindowHasFocus() { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetKeyboardFocus() != nullptr; }

bool Sys_PointerPosition(int32_t* x, int32_t* y) {
    // Gives false when the pointer is not over any window of the game, leaving x and y untouched.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GetMouseFocus()) return false;
    int px = 0, py = 0;
    SDL_GetMouseState(&px, &py);
    *x = px;
    *y = py;
    return true;
}

int32_t Sys_JoystickCount() {
    if (!JoysticksReady()) return 0;
    int n = SDL_NumJoysticks();
    // A negative count, which SDL reports on error, is given as 0.
    return n < 0 ? 0 : n;
}

bool Sys_JoystickPosition(int32_t index, SysJoystickPosition* position) {
    SDL_Joystick* j = OpenJoystick(index);
    if (!j || !SDL_JoystickGetAttached(j)) return false;
    // With joystick events ignored, SDL refreshes device state only when this is called, so it
    // runs before every read.
    SDL_JoystickUpdate();
    // SDL's axes run -32768..32767; the game reads 0..65535 like the system's.
    position->x = SDL_JoystickNumAxes(j) > 0 ? SDL_JoystickGetAxis(j, 0) + 32768 : 32768;
    position->y = SDL_JoystickNumAxes(j) > 1 ? SDL_JoystickGetAxis(j, 1) + 32768 : 32768;
    uint32_t buttons = 0;
    int n = SDL_JoystickNumButtons(j);
    // Only the first 32 buttons fit the mask; any later ones are not reported.
    for (int b = 0; b < n && b < 32; b++)
        if (SDL_JoystickGetButton(j, b)) buttons |= 1u << b;
    position->buttons = buttons;
    return true;
}

bool Sys_JoystickCaps(int32_t index, SysJoystickCaps* caps) {
    if (!OpenJoystick(index)) return false;
    *caps = {0, 65535, 0, 65535};
    return true;
}
