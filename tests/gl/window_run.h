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
// Runs the game's frames for ms of real time; false when a frame ends the
// run.
bool RunFramesFor(double ms);
// Clears the canvas to black with blending, the alpha test and texturing
// on, as the run frame draws, so that one layer can be drawn alone.
void ClearCanvasForOneLayer();
// The canvas as the last frame left it, RGB rows from the top. With
// DROPVALE_SCREENSHOT_DIR set, a named read is also written there as
// NAME.ppm.
std::vector<uint8_t> ReadCanvas(const char* screenshotName = nullptr);
