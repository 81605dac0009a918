/*
 * Defines the one global credits puzzle state record that the header declares.
 */
#include "frontend/credits_puzzle.h"

CreditsPuzzleStateRecord CreditsPuzzleState;
