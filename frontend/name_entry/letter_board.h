// The name wheel and the letter board of name entry.
#pragma once

#include "framework/input.h"

void InitNameWheel();
void LayoutNameWheel();
// Joystick and scanned board input (phases 5 and 6).
void LetterBoardEventInput(InputEventRecord event);
