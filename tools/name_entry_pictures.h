// The pictures of the high-score name entry: the headings, prompts, caret,
// confirmation sign and key highlight with the letter board's background
// ("Greatscore_tga.tga"), the light burst ("Greatscore_snurra.tga") and the
// alphabet wheel ("hjul_tga.tga"), each piece at the texels the drawing
// reads.
#pragma once

#include <string>

#include "tools/picture.h"

// Draws the named picture into *out; false when it is not one of these.
bool PaintNameEntryPicture(const std::string& name, Picture* out);
