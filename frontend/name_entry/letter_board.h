// The two key layouts of name entry: the alphabet wheel driven by one
// switch, and the letter board driven by the pointer, the joystick or the
// reduced keys. Both offer the same 31 keys and speak every key they reach.
#pragma once

#include <cstdint>

#include "framework/input.h"

// A pointer press routed to the wheel; taken by its next step.
extern uint8_t WheelSwitchPressed;
// The joystick button has been acted on; cleared once it is released.
extern uint8_t JoystickButtonLatch;

// Clears the name-entry state and sets the wheel up for the scan speed.
void InitNameWheel();
// Which keys can be used with the current name and case.
void LayoutNameWheel();
// The wheel's motion, candidate timing, confirmation window and effects.
bool NameWheelKeyStep(double dt);
// Acts on a switch press; false once the entry is finished.
bool NameWheelStep();
// Speaks the wheel key at the pointer (offset radians ahead, fifths only
// while turning; subFactor 1 counts the candidate in).
void SpeakNameWheelKey(double offset, bool fifthsOnly, int32_t subFactor);
// The key at the wheel's pointer.
int32_t WheelKeyAt(double offset, int32_t subFactor);

// Pointer hit testing, repeat countdown, speech of a newly reached key and
// effects; false once the name is confirmed.
bool LetterBoardStep(double dt);
// Board moves and key use: a pointer press in phase 2, the joystick and
// the direction actions polled in phases 5 and 6.
void LetterBoardEventInput(InputEventRecord event);
// Typing on the keyboard beside the board (phases 2 and 5).
void LetterBoardKeyInput(InputEventRecord event);
// Speaks the selected board key, as reached or as used.
void SpeakNameEntryKey(bool acted);
