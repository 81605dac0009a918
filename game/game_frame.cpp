#include "game/game_frame.h"

// Stand-in until the run's frame driver lands: the run ends at once.
bool GameFrame() { return false; }
