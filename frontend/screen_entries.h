// The entries of the non-menu screens: each switches the screen, restarts
// the live stage behind it, starts its fade and its music; each returns 1.
#pragma once

#include <cstdint>

int32_t EnterNameEntryScreen();
int32_t EnterTutorialScreen(uint8_t fresh);
int32_t EnterAwardStarsScreen();
// With fresh 0 it only moves the backdrop on to the next stage.
int32_t EnterScoreTablesScreen(uint8_t fresh);
