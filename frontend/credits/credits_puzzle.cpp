/*
 * Defines the shared puzzle state and the keyboard-cursor flag the header declares.
 */
#include "frontend/credits/credits_puzzle.h"

CreditsPuzzleStateRecord CreditsPuzzleState;
uint32_t PuzzleKeyCursorShown;
