// How the player drives the credits puzzle with every control scheme, and
// everything the puzzle says.
#pragma once

#include <cstdint>

#include "framework/input.h"

// When the held switch (or key pair) of a scanning scheme began, in ms of
// GetTimeMs; negative while nothing is held.
extern double PuzzleSwitchHoldStart;

// A pointer press on the credits screen.
void CreditsPointerInput(InputEventRecord event);
// A click while paused or after game over: the button under (x, y).
void PuzzleButtonClick(int32_t x, int32_t y);
// Polled keys and switches, once per step.
void CreditsPuzzleInput(double dt);
// The pause and game-over buttons: hover and slides, once per step.
void UpdatePuzzleButtons(double dt);

// Enters the pause.
void SpeakPuzzlePaused();
void SpeakPuzzleRemoval(int32_t colour, int32_t n, int32_t points, int32_t percent, int32_t combo);
void SpeakPuzzleLineRemoval(int32_t lineCount, int32_t columnCount, int32_t combo, int32_t percent, int32_t points);
void SpeakPuzzleBlocksLeft();
// Describes the block under the cursor or pointer when the selection changes.
void DescribePuzzleSelection();
void SpeakCreditsBoard(int32_t board, bool withPrefix);
void SpeakCreditsLine(const char* text, bool withPrefix);
// The spoken name of a block colour at the current contrast.
const char* PuzzleColourName(int32_t colour);
