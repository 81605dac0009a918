// The Game's players.
#pragma once

struct PlatformRecord;

// The Game's opponent on its actor platform, for one step.
void UpdateGameOpponent(PlatformRecord* p, double dt);
// The player piece on its platform meets the hero (the Game).
void UpdateGamePlayerPiece(PlatformRecord* p, double dt);
