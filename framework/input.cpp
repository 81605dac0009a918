// Input events and held actions: the window's messages classified for the
// game, the held-key queries (which also drive the framework settings screen)
// and the joysticks.
#include "framework/input.h"

#include <cmath>
#include <initializer_list>

#include "framework/canvas_projection.h"
#include "framework/framework_screen.h"
#include "framework/key_repeat.h"
#include "framework/options.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/window.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_state.h"
#include "game/game_state.h"

// The record that the parameterless PollInputEvent fills; its x and y persist between calls.
InputEventRecord InputEvent;
PendingMessageRecord PendingMessage;
// Copied from each classified pointer message, in canvas units.
int32_t LastPointerX, LastPointerY;
uint8_t PointerOverFrame;
int32_t PointerActivity;
uint8_t PointerLeaveTracking;
uint8_t JoystickButtonUsed;
InputUseCountersRecord InputUseCounters;
JoystickRecord JoystickRecords[kJoystickRecords];

namespace {

// While this ticket is open, typed characters never reach the framework trigger keys. Tab also
// leaves the framework screen alone when the ticket's text field is active.
constexpr uint8_t kTextFieldTicket = 131;
// Pause set after each framework screen key. CountFrameworkKeyRepeatDown lowers it by dt per
// counted step, and navigation acts again only once it reaches 0.
constexpr double kFrameworkRepeatPause = 10.0;

// Latches of the framework screen's Escape and Space/Return keys.
uint8_t escapeLatch;
uint8_t confirmLatch;
// Lets CountFrameworkKeyRepeatDown skip the catch-up steps of the frame in which the framework
// keys were first seen held.
KeyRepeatMark frameworkRepeatMark;

// The framework screen, its trigger keys and the extra steering letters N, M, E and C outside runs
// need the lock marker to hold 'R'.
bool FrameworkUnlocked() { return FrameworkLockMarker == 'R'; }

// Digits, ASCII letters, space and the listed punctuation count as typed. Any other character,
// control characters included, produces no event.
bool IsTypedCharacter(int32_t c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    switch (c) {
        case '!': case '?': case '.': case ',': case ':': case ';': case '-': case '+':
        case '\'': case '&': case '%': case '_': case '=': case '/': case ' ': case '@':
            return true;
        default: return false;
    }
}

// Checks run in this order. An open framework screen takes every typed character. The trigger keys
// come next. Only a character that neither of them takes becomes INPUT_CHARACTER. An untyped
// character leaves the event at INPUT_NOTHING.
void ClassifyCharacter(InputEventRecord& ev, int32_t c) {
    if (!IsTypedCharacter(c)) return;
    if (FrameworkScreenActive) {
        HandleFrameworkKey(c);
        return;
    }
    // The checks short-circuit, so ApplyFrameworkTriggerKey runs only when all the others hold.
    // This keeps every letter for name entry and the text field.
    if (FrameworkOption(OPT_KEY_BINDINGS) != 0 && !InNameEntry() && !TicketOpen(kTextFieldTicket) &&
        FrameworkUnlocked() && ApplyFrameworkTriggerKey(c))
        return;
    ev.type = INPUT_CHARACTER;
    ev.character = c;
}

// While unlocked, this flips the screen and announces or leaves the settings. While locked, it can
// only close a screen that is still open, never open one.
void ToggleFrameworkScreen() {
    if (TicketOpen(kTextFieldTicket) && TicketTextFieldActive()) return;
    if (FrameworkUnlocked()) {
        FrameworkScreenActive = FrameworkScreenActive ? 0 : 1;
        if (FrameworkScreenActive)
            AnnounceFrameworkSettings();
        else
            LeaveFrameworkSettings();
    } else if (FrameworkScreenActive) {
        FrameworkScreenActive = 0;
        LeaveFrameworkSettings();
    }
}

void ClassifyKeyDown(InputEventRecord& ev, int32_t vk) {
    // Digits, letters, the numeric pad's 1 to 9 and operators and F1 to F11
    // come as characters or through the held-key queries.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') || (vk >= 0x61 && vk <= 0x7A)) return;
    // Keys not listed below keep key INPUT_KEY_OTHER (0), as cleared by PollInputEvent.
    ev.type = INPUT_KEY;
    switch (vk) {
        case VK_BACK:
            ev.key = INPUT_KEY_BACKSPACE;
            // On the framework screen, Backspace goes to the screen as '\b' and the event is
            // emptied, so the game sees nothing.
            if (FrameworkScreenActive) {
                HandleFrameworkKey('\b');
                ev.type = INPUT_NOTHING;
                ev.key = 0;
            }
            break;
        case VK_TAB:
            ev.key = INPUT_KEY_TAB;
            // Tab is still reported as INPUT_KEY_TAB whether or not the toggle took effect.
            ToggleFrameworkScreen();
            break;
        case VK_RETURN: ev.key = INPUT_KEY_RETURN; break;
        case VK_PAUSE: ev.key = INPUT_KEY_PAUSE; break;
        case VK_ESCAPE: ev.key = INPUT_KEY_ESCAPE; break;
        case VK_LEFT: ev.key = INPUT_KEY_LEFT; break;
        case VK_UP: ev.key = INPUT_KEY_UP; break;
        case VK_RIGHT: ev.key = INPUT_KEY_RIGHT; break;
        case VK_DOWN: ev.key = INPUT_KEY_DOWN; break;
        case VK_DELETE:
            ev.key = INPUT_KEY_DELETE;
            if (FrameworkScreenActive) {
                // Delete reaches the framework screen as 0x7F, the ASCII delete character.
                HandleFrameworkKey(0x7F);
                ev.type = INPUT_NOTHING;
                ev.key = 0;
            }
            break;
        // VK_NUMPAD0 is 0x60, just below the range skipped above. It arrives here as an INPUT_KEY
        // carrying character '0'.
        case VK_NUMPAD0: ev.character = '0'; break;
        default: break;
    }
}

int32_t ToCanvas(int32_t client, int32_t offset, double scale) {
    double v = (static_cast<uint16_t>(client) + offset) / scale;
    if (!std::isfinite(v)) return 0;
    return static_cast<int32_t>(v);
}

// What the pointer leaving the window and the pointer over the frame share.
void EndPointerOutside() {
    // Hover on the credits puzzle is dropped whenever the pointer goes outside the client area.
    if (AppState == APP_FRONT_END && FrontEndScreen == kCreditsPuzzleScreen) PuzzleHover = 0;
    UpdateCursorVisibility(!PointerFlags.cursorHideWanted);
}

// Other buttons and other message types return before any conversion, so they produce no event and
// leave LastPointerX and LastPointerY untouched.
void ClassifyPointer(InputEventRecord& ev, const SysEvent& m) {
    switch (m.type) {
        case SYS_EVENT_POINTER_MOVE:
            PointerOverFrame = 0;
            if (!PointerLeaveTracking) PointerLeaveTracking = 1;  // the window reports every leave
            // Only the first move back into the client area, after the frame (1) or a leave (2),
            // resets the activity and redoes cursor visibility. Later moves skip this.
            if (PointerActivity != 0) {
                PointerActivity = 0;
                UpdateCursorVisibility(!PointerFlags.cursorHideWanted);
            }
            ev.type = INPUT_POINTER_MOVE;
            break;
        case SYS_EVENT_BUTTON_DOWN:
            if (m.button == SYS_BUTTON_LEFT) ev.type = INPUT_LEFT_DOWN;
            else if (m.button == SYS_BUTTON_RIGHT) ev.type = INPUT_RIGHT_DOWN;
            else return;
            ev.doubleClick = m.doubleClick ? 1 : 0;
            break;
        case SYS_EVENT_BUTTON_UP:
            if (m.button == SYS_BUTTON_LEFT) ev.type = INPUT_LEFT_UP;
            else if (m.button == SYS_BUTTON_RIGHT) ev.type = INPUT_RIGHT_UP;
            else return;
            break;
        default: return;
    }
    ev.x = ToCanvas(m.x, LetterboxOffset.x, CanvasScale.x);
    ev.y = ToCanvas(m.y, LetterboxOffset.y, CanvasScale.y);
    LastPointerX = ev.x;
    LastPointerY = ev.y;
    ev.leftHeld = (m.buttons & SYS_BUTTON_LEFT) ? 1 : 0;
    // Unlike leftHeld, this keeps the raw SYS_BUTTON_RIGHT bit instead of 1.
    ev.rightHeld = m.buttons & SYS_BUTTON_RIGHT;
}

// Translation and dispatch of the message just taken.
void DispatchPendingMessage(const SysEvent& m) {
    // Alt+Enter toggles full screen after classification, whatever the event became.
    if (m.type == SYS_EVENT_SYSKEY_DOWN && m.key == VK_RETURN) ToggleFullScreen(true);
    if (m.type == SYS_EVENT_WINDOW) MainWindowProc(m.windowEvent, m.data1, m.data2);
}

bool KeyHeld(int32_t vk) { return Sys_KeyDown(vk); }

// Stops at the first held key of the list.
bool AnyKeyHeld(std::initializer_list<int32_t> keys) {
    for (int32_t k : keys)
        if (KeyHeld(k)) return true;
    return false;
}

// The framework settings screen takes the held keys while it is open.
bool FrameworkScreenKeys(int32_t action) {
    bool result = false;
    // Escape acts once per press. The latch is set on the first step it is seen held and cleared
    // only on release. The press closes an open dialog, otherwise the screen itself. It returns
    // true only for ACTION_ESCAPE, and only on that first step.
    if (KeyHeld(VK_ESCAPE)) {
        if (!escapeLatch) {
            escapeLatch = 1;
            FrameworkKeyRepeat = kFrameworkRepeatPause;
            if (FrameworkDialogState != 0) {
                CloseFrameworkDialog();
            } else {
                FrameworkScreenActive = 0;
                LeaveFrameworkSettings();
            }
            result = action == ACTION_ESCAPE;
        }
    } else {
        escapeLatch = 0;
    }
    // Confirm needs the screen still active. So when Escape closed the screen in this same step,
    // Space or Return does nothing. Action 4 is answered like ACTION_CONFIRM.
    if (KeyHeld(VK_SPACE) || KeyHeld(VK_RETURN)) {
        if (!confirmLatch && FrameworkScreenActive) {
            confirmLatch = 1;
            FrameworkKeyRepeat = kFrameworkRepeatPause;
            ConfirmFrameworkDialog();
            result = result || action == 4 || action == ACTION_CONFIRM;
        }
    } else {
        confirmLatch = 0;
    }
    // Up wins over Down when both are held, and Left and Right are read only when neither is. The
    // selection wraps: with 12 rows, 0 going up becomes 11, and 11 going down gives 12 % 12 = 0.
    // With a dialog open, Up and Down only restart the pause.
    if (FrameworkScreenActive && FrameworkKeyRepeat <= 0.0) {
        bool up = KeyHeld(VK_UP), down = KeyHeld(VK_DOWN);
        if (up || down) {
            if (FrameworkDialogState == 0) {
                int32_t seq = FrameworkSelectedSeq + (up ? -1 : 1);
                if (seq < 0) seq = kFrameworkBuiltRows - 1;
                FrameworkSelectedSeq = seq % kFrameworkBuiltRows;
                SpeakSelectedFrameworkOption();
            }
            FrameworkKeyRepeat = kFrameworkRepeatPause;
        } else if (KeyHeld(VK_LEFT)) {
            StepFrameworkChoice();
            FrameworkKeyRepeat = kFrameworkRepeatPause;
        } else if (KeyHeld(VK_RIGHT)) {
            AdvanceFrameworkChoice();
            FrameworkKeyRepeat = kFrameworkRepeatPause;
        }
    }
    return result;
}

// A press of Escape, Space or Return that the framework screen took stays
// the screen's until the key is let go: the Escape that closes the screen
// does not also leave the menu, nor a confirm that closes it start a run.
bool HeldForFrameworkScreen(int32_t action) {
    // The latches are cleared here as well, because FrameworkScreenKeys no longer runs once the
    // screen has closed.
    if (escapeLatch && !KeyHeld(VK_ESCAPE)) escapeLatch = 0;
    if (confirmLatch && !KeyHeld(VK_SPACE) && !KeyHeld(VK_RETURN)) confirmLatch = 0;
    if (action == ACTION_ESCAPE) return escapeLatch != 0;
    if (action == ACTION_CONFIRM || action == 4) return confirmLatch != 0;
    return false;
}

}  // namespace

bool PollInputEvent(InputEventRecord& ev) {
    // Every field except x and y is cleared. An empty queue or an unclassified message therefore
    // leaves INPUT_NOTHING, while x and y keep the last pointer position.
    ev.type = ev.leftHeld = ev.rightHeld = ev.doubleClick = ev.character = ev.key = 0;
    SysEvent m;
    if (!Sys_PollEvent(&m)) return false;
    // Stored before classification and dispatch, so it holds the message even when no event
    // results.
    PendingMessage.message = static_cast<uint32_t>(m.type);
    PendingMessage.event = m;
    switch (m.type) {
        case SYS_EVENT_CHAR: ClassifyCharacter(ev, m.character); break;
        case SYS_EVENT_QUIT: ev.type = INPUT_QUIT; break;
        case SYS_EVENT_FRAME_POINTER_MOVE:
            ev.type = INPUT_POINTER_OVER_FRAME;
            PointerOverFrame = 1;
            // Activity 1 makes the next client-area move restore cursor visibility.
            PointerActivity = 1;
            EndPointerOutside();
            break;
        case SYS_EVENT_KEY_DOWN: ClassifyKeyDown(ev, m.key); break;
        case SYS_EVENT_POINTER_MOVE:
        case SYS_EVENT_BUTTON_DOWN:
        case SYS_EVENT_BUTTON_UP: ClassifyPointer(ev, m); break;
        case SYS_EVENT_POINTER_LEAVE:
            PointerActivity = 2;
            // Cleared so that the next client-area move turns tracking on again.
            PointerLeaveTracking = 0;
            EndPointerOutside();
            break;
        default: break;
    }
    // Runs for every message taken, after its classification.
    DispatchPendingMessage(m);
    return true;
}

// Codes 1, 2, 3, 4, 6 and 20 name special keys. Code 1 answers to both Backspace and Delete. A
// digit keeps its main-row code and adds the matching numeric-pad key, so '7' gives code '7' and
// second VK_NUMPAD0 + 7. A lowercase letter becomes its uppercase key code, so 'q' gives 'Q'. Any
// other code is used as the key code unchanged.
int32_t KeyCodeForBinding(int32_t& code) {
    switch (code) {
        case 1: code = VK_DELETE; return VK_BACK;
        case 2: code = 0; return VK_TAB;
        case 3:
        case 4: code = 0; return VK_RETURN;
        case 6: code = 0; return VK_ESCAPE;
        case 20: code = 0; return VK_SPACE;
        default: break;
    }
    if (code >= '0' && code <= '9') return VK_NUMPAD0 + (code - '0');
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    return 0;
}

bool IsActionDown(int32_t action) {
    // Without focus every action reads as not held, so keys typed into other windows do nothing.
    if (!Sys_WindowHasFocus()) return false;
    // While the open framework screen takes the keys, only a fresh Escape or confirm press can
    // read true. Steering and every other action read false.
    if (FrameworkScreenActive && FrameworkUnlocked()) return FrameworkScreenKeys(action);
    if (HeldForFrameworkScreen(action)) return false;

    bool inRun = AppState == APP_IN_RUN;
    bool extraLetters = inRun || FrameworkUnlocked();
    // ACTION_LEFT..ACTION_DOWN map to JOY_LEFT..JOY_DOWN by offset. For example, ACTION_UP (37)
    // gives 37 - 35 + 1 = 3, which is JOY_UP. With a joystick chosen for the run, the keys are
    // ignored for these actions.
    if (inRun && RunJoystickChosen && action >= ACTION_LEFT && action <= ACTION_DOWN)
        return JoystickDirection(action - ACTION_LEFT + JOY_LEFT);
    switch (action) {
        case ACTION_PAUSE: return AnyKeyHeld({'P', VK_PAUSE});
        case ACTION_ESCAPE: return KeyHeld(VK_ESCAPE);
        case ACTION_ALT: return KeyHeld(VK_MENU);
        case ACTION_SHIFT: return KeyHeld(VK_SHIFT);
        case ACTION_CONFIRM:
            // A key confirm clears JoystickButtonUsed, while a joystick button sets it inside
            // JoystickDirection. The flag therefore tells which of the two answered last.
            if (AnyKeyHeld({VK_SPACE, VK_RETURN})) {
                JoystickButtonUsed = 0;
                return true;
            }
            return JoystickDirection(JOY_BUTTON);
        case ACTION_LEFT:
            // The left and right Control keys steer only during a run.
            return AnyKeyHeld({VK_LEFT, 'A', 'H', '4', VK_NUMPAD0 + 4, '1', VK_NUMPAD0 + 1}) ||
                   (extraLetters && KeyHeld('N')) || (inRun && KeyHeld(VK_LCONTROL)) || JoystickDirection(JOY_LEFT);
        case ACTION_RIGHT:
            return AnyKeyHeld({VK_RIGHT, 'D', 'K', '6', VK_NUMPAD0 + 6, '3', VK_NUMPAD0 + 3}) ||
                   (extraLetters && KeyHeld('M')) || (inRun && KeyHeld(VK_RCONTROL)) || JoystickDirection(JOY_RIGHT);
        case ACTION_UP:
            return AnyKeyHeld({VK_UP, 'W', 'U', '8', VK_NUMPAD0 + 8, '5', VK_NUMPAD0 + 5}) ||
                   (extraLetters && KeyHeld('E')) || JoystickDirection(JOY_UP);
        case ACTION_DOWN:
            return AnyKeyHeld({VK_DOWN, 'S', 'J', '2', VK_NUMPAD0 + 2}) || (extraLetters && KeyHeld('C')) ||
                   JoystickDirection(JOY_DOWN);
        default: break;
    }
    // F-keys map by offset: ACTION_F5 (25) gives VK_F1 + 4.
    if (action >= ACTION_F1 && action <= ACTION_F12) return KeyHeld(VK_F1 + (action - ACTION_F1));
    int32_t code = action;
    int32_t second = KeyCodeForBinding(code);
    // A binding reads as held when either its main key or its second key is down. A resolved code
    // of 0 is never tested.
    return (code != 0 && KeyHeld(code)) || (second != 0 && KeyHeld(second));
}

void CountFrameworkKeyRepeatDown(double dt) {
    // The pause runs on whether or not the keys are let go.
    bool held = AnyKeyHeld({VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_ESCAPE, VK_SPACE, VK_RETURN});
    // Uses KeyRepeatCounts instead of CountKeyRepeatDown, so letting the keys go does not reset
    // the pause to 0. The pause never drops below 0.
    if (KeyRepeatCounts(frameworkRepeatMark, held))
        FrameworkKeyRepeat = FrameworkKeyRepeat > dt ? FrameworkKeyRepeat - dt : 0.0;
}

void InitPointerTracking() {
    int32_t x, y;
    if (Sys_PointerPosition(&x, &y)) {
        InputEvent.x = x;
        InputEvent.y = y;
    }
    PointerLeaveTracking = 1;
}

void InitJoysticks() {
    // Records are cleared first, so a device that fails either query stays with present at 0.
    for (JoystickRecord& j : JoystickRecords) j = JoystickRecord{};
    int32_t count = Sys_JoystickCount();
    // At most kJoystickRecords devices are read. Any further devices are ignored.
    if (count > kJoystickRecords) count = kJoystickRecords;
    for (int32_t i = 0; i < count; i++) {
        SysJoystickPosition position;
        SysJoystickCaps caps;
        if (!Sys_JoystickPosition(i, &position) || !Sys_JoystickCaps(i, &caps)) continue;
        JoystickRecord& j = JoystickRecords[i];
        j.present = 1;
        // The centre is the rounded midpoint of the axis range, and each threshold lies halfway
        // between the centre and an end. For example, xMin 0 and xMax 65535 give centre
        // lround(32767.5) = 32768, left 16384 and right 49151.5.
        j.centreX = static_cast<int32_t>(std::lround((caps.xMin + caps.xMax) / 2.0));
        j.centreY = static_cast<int32_t>(std::lround((caps.yMin + caps.yMax) / 2.0));
        j.leftThreshold = (caps.xMin + j.centreX) / 2.0;
        j.rightThreshold = (j.centreX + caps.xMax) / 2.0;
        j.upThreshold = (j.centreY + caps.yMin) / 2.0;
        j.downThreshold = (j.centreY + caps.yMax) / 2.0;
    }
}

bool JoystickDirection(int32_t direction) {
    // A support value of 0 or less turns joysticks off. A value of 1 stops after the first
    // readable device. A value of 3 or more selects a single device, support - 3, so 5 reads
    // device 2. Any other value scans all devices.
    int32_t support = FrameworkOption(OPT_JOYSTICK);
    if (support <= 0) return false;
    int32_t control = GameSettings.controlSetting;
    // Control settings 4 to 6 turn joystick input off, as do keys chosen for the run outside the
    // front end.
    if (control >= 4 && control <= 6) return false;
    if (AppState != APP_FRONT_END && RunKeysChosen) return false;
    int32_t first = 0, last = kJoystickRecords - 1;
    if (support >= 3) {
        first = last = support - 3;
        if (first >= kJoystickRecords) return false;
    }
    for (int32_t i = first; i <= last; i++) {
        const JoystickRecord& j = JoystickRecords[i];
        SysJoystickPosition p;
        if (!j.present || !Sys_JoystickPosition(i, &p)) continue;
        // Either of the two lowest buttons counts as the button.
        bool button = (p.buttons & 3u) != 0;
        // The first device that is off centre or pressed answers the query, even when the answer
        // is false. Devices after it are not consulted, and a centred, idle device passes the
        // query on.
        if (p.x < j.leftThreshold || p.x > j.rightThreshold || p.y < j.upThreshold || p.y > j.downThreshold ||
            button) {
            bool result = false;
            switch (direction) {
                case JOY_LEFT: result = p.x < j.leftThreshold; break;
                case JOY_RIGHT: result = p.x > j.rightThreshold; break;
                case JOY_UP: result = p.y < j.upThreshold; break;
                case JOY_DOWN: result = p.y > j.downThreshold; break;
                case JOY_BUTTON:
                    result = button;
                    if (result) JoystickButtonUsed = 1;
                    break;
                default: break;
            }
            // Only left and right answers are counted, and only during play, not after game over
            // or while paused.
            if (result && (direction == JOY_LEFT || direction == JOY_RIGHT) && !GameOverFlag && !PausedFlag)
                InputUseCounters.joystickInputs++;
            return result;
        }
        if (support == 1) return false;  // "single" stops at the first readable device
    }
    return false;
}
