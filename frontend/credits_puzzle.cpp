#include "frontend/credits_puzzle.h"

// Stand-in until the credits puzzle lands.
CreditsPuzzleStateRecord CreditsPuzzleState;
