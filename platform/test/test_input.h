// Control of the scripted input of the test backend: tests queue window
// events, hold keys, give or take the focus and plug in joysticks.
#pragma once

#include "platform/sys_input.h"

// Empties the queue, releases every key, gives the window the focus and
// unplugs every joystick.
void TestInput_Reset();
void TestInput_QueueEvent(const SysEvent& event);
int TestInput_QueuedCount();
void TestInput_SetKeyDown(int32_t virtualKey, bool down);
void TestInput_SetFocus(bool focused);
// The pointer's client position; known = false: no position to read.
void TestInput_SetPointer(bool known, int32_t x, int32_t y);
// Joystick slots the system reports (16 by default, like the Windows driver).
void TestInput_SetJoystickSlots(int32_t count);
// Plugs a joystick into a slot with the given range, centred.
void TestInput_PlugJoystick(int32_t index, const SysJoystickCaps& caps);
void TestInput_UnplugJoystick(int32_t index);
void TestInput_SetJoystickPosition(int32_t index, int32_t x, int32_t y, uint32_t buttons);
