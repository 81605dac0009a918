#include "frontend/credits/credits_puzzle.h"

CreditsPuzzleStateRecord CreditsPuzzleState;
