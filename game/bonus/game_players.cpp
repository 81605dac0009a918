#include "game/bonus/game_players.h"

// Stand-in until the Game's players land.
void UpdateGameOpponent(PlatformRecord*, double) {}
void UpdateGamePlayerPiece(PlatformRecord*, double) {}
