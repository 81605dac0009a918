// The pictures of the in-game HUD: the face-shaped frame, its eyes, teeth
// and online icons, the meter and panels, the Void and Game counters, and
// the HUD's cells on sheets that other drawings share (the gauge, the
// scoreboard digits, the puzzle's popup pieces, the result panel's words and
// keys, the reduced-key pictures and Heaven's drifting objects).
#pragma once

#include <string>

#include "tools/picture.h"

// Draws a picture that belongs to the HUD alone into *out; false for others.
bool PaintHudPicture(const std::string& name, Picture* out);
// Paints the HUD's cells over a shared picture once it is drawn.
void PaintHudCells(const std::string& name, Picture& picture);
