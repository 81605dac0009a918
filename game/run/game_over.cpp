#include "game/run/game_over.h"

#include "game/game_state.h"

// Stand-in until the end of a fall lands: the fall ends.
void HandleGameOver() { GameOverFlag = 1; }
