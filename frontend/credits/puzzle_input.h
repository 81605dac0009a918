// The credits puzzle's input and speech.
#pragma once

#include "framework/input.h"

void CreditsPointerInput(InputEventRecord event);
void SpeakCreditsBoard(int board, bool withPrefix);
// Enters the pause.
void SpeakPuzzlePaused();
