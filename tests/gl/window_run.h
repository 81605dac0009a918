// Runs drawn in the game's own window on the real backend (under Xvfb with
// Mesa's software renderer): the window, the built data's textures and a
// run started as the harness starts it.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/run_harness.h"

// Opens the 800 x 600 window with the textures and fonts of the built
// archive, with the game's save folders in a temporary folder; false when
// there is no display or no data.
bool OpenRunWindow();
void CloseRunWindow();
// The canvas as the last frame left it, RGB rows from the top.
std::vector<uint8_t> ReadCanvas();
