// The scripted input of the test backend.
#include <deque>

#include "platform/sys.h"
#include "platform/test/test_input.h"

namespace {

// Bounds the joystick table: TestInput_SetJoystickSlots may report more slots than this, but every
// read or plug past 32 fails or is ignored.
constexpr int kMaxJoysticks = 32;

// One scripted slot. The zero-initialised default leaves it unplugged, so reads of a slot fail
// until TestInput_PlugJoystick is called on it.
struct ScriptedJoystick {
    bool plugged;
    SysJoystickCaps caps;
    SysJoystickPosition position;
};

struct TestInput {
    std::deque<SysEvent> queue;
    bool keys[256];
    bool focused;
    bool pointerKnown;
    int32_t pointerX, pointerY;
    int32_t joystickSlots;
    ScriptedJoystick joysticks[kMaxJoysticks];
};

// Starts with an empty queue, no key held, the focus given, the pointer unknown at 0,0, 16 slots
// and every joystick unplugged; TestInput_Reset repeats these values, so change both together.
TestInput ti = {{}, {}, true, false, 0, 0, 16, {}};

// Checks both the array bound and the reported slot count: with 4 slots, index 5 fails even when
// that slot is plugged.
bool ValidJoystick(int32_t index) { return index >= 0 && index < kMaxJoysticks && index < ti.joystickSlots; }

}  // namespace

void TestInput_Reset() { ti = TestInput{{}, {}, true, false, 0, 0, 16, {}}; }

void TestInput_QueueEvent(const SysEvent& event) { ti.queue.push_back(event); }
int TestInput_QueuedCount() { return static_cast<int>(ti.queue.size()); }

// Codes outside 0..255 are dropped silently, the same range Sys_KeyDown accepts.
void TestInput_SetKeyDown(int32_t virtualKey, bool down) {
    if (virtualKey >= 0 && virtualKey < 256) ti.keys[virtualKey] = down;
}

void TestInput_SetFocus(bool focused) { ti.focused = focused; }

void TestInput_SetPointer(bool known, int32_t x, int32_t y) {
    ti.pointerKnown = known;
    ti.pointerX = x;
    ti.pointerY = y;
}

void TestInput_SetJoystickSlots(int32_t count) { ti.joystickSlots = count; }

// Centres the stick by integer division and clears its buttons: caps 0..65535 give x 32767. A
// position set before plugging is overwritten here.
void TestInput_PlugJoystick(int32_t index, const SysJoystickCaps& caps) {
    if (index < 0 || index >= kMaxJoysticks) return;
    ScriptedJoystick& j = ti.joysticks[index];
    j.plugged = true;
    j.caps = caps;
    j.position = {(caps.xMin + caps.xMax) / 2, (caps.yMin + caps.yMax) / 2, 0};
}

void TestInput_UnplugJoystick(int32_t index) {
    if (index >= 0 && index < kMaxJoysticks) ti.joysticks[index].plugged = false;
}

void TestInput_SetJoystickPosition(int32_t index, int32_t x, int32_t y, uint32_t buttons) {
    if (index >= 0 && index < kMaxJoysticks) ti.joysticks[index].position = {x, y, buttons};
}

// A pending quit signal comes before any queued event and is cleared, so it yields exactly one
// zeroed quit event.
bool Sys_PollEvent(SysEvent* event) {
    // A quit signal is the quit message, as on the real backend.
    if (Sys_QuitSignalled()) {
        Sys_ClearQuitSignal();
        *event = SysEvent{};
        event->type = SYS_EVENT_QUIT;
        return true;
    }
    if (ti.queue.empty()) return false;
    *event = ti.queue.front();
    ti.queue.pop_front();
    return true;
}

// The generic Shift, Control and Alt codes answer for either side; the side-specific codes answer
// only for themselves.
bool Sys_KeyDown(int32_t virtualKey) {
    if (virtualKey < 0 || virtualKey >= 256) return false;
    switch (virtualKey) {
        case VK_SHIFT: return ti.keys[VK_SHIFT] || ti.keys[VK_LSHIFT] || ti.keys[VK_RSHIFT];
        case VK_CONTROL: return ti.keys[VK_CONTROL] || ti.keys[VK_LCONTROL] || ti.keys[VK_RCONTROL];
        case VK_MENU: return ti.keys[VK_MENU] || ti.keys[VK_LMENU] || ti.keys[VK_RMENU];
        default: return ti.keys[virtualKey];
    }
}

bool Sys_WindowHasFocus() { return ti.focused; }

bool Sys_PointerPosition(int32_t* x, int32_t* y) {
    if (!ti.pointerKnown) return false;
    *x = ti.pointerX;
    *y = ti.pointerY;
    return true;
}

int32_t Sys_JoystickCount() { return ti.joystickSlots; }

bool Sys_JoystickPosition(int32_t index, SysJoystickPosition* position) {
    if (!ValidJoystick(index) || !ti.joysticks[index].plugged) return false;
    *position = ti.joysticks[index].position;
    return true;
}

bool Sys_JoystickCaps(int32_t index, SysJoystickCaps* caps) {
    if (!ValidJoystick(index) || !ti.joysticks[index].plugged) return false;
    *caps = ti.joysticks[index].caps;
    return true;
}
