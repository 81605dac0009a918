#include "framework/input.h"

#include "platform/sys.h"

InputEventRecord InputEvent;
PendingMessageRecord PendingMessage;

// Stand-in until the input layer lands: the only message is quit, raised by
// SIGINT or SIGTERM.
bool PollInputEvent() {
    InputEvent.type = 0;
    if (!Sys_QuitSignalled()) return false;
    Sys_ClearQuitSignal();
    InputEvent.type = 6;
    return true;
}

// Stand-in until joysticks land.
void InitJoysticks() {}
