// The drawing of a run frame: the stage background, every layer in its
// fixed order, and the common frame end that presents it.
#pragma once

extern double LaserDamage;  // beam damage found by the last drawn frame

// Draws and presents one frame of the run. The beam damage starts from 0.
void DrawGameFrame();
// Clears to the stage's background colour, or leaves the picture where the
// stage's backdrop covers the whole canvas.
void ClearStageBackground();
