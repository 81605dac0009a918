#include "render/actors/field_players.h"

// Stand-ins until the Game's players land: nothing is drawn.
void DrawFieldPlayers() {}
