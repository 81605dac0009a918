// The stage scenery: backdrop and wall tile sheets that join, the pictures
// at the stage ends, the Void field, the platform features and the signs.
#pragma once

#include <string>

#include "tools/picture.h"

// Draws a picture that is scenery alone into *out; false for any other.
bool PaintStagePicture(const std::string& name, Picture* out);
// Paints the scenery cells of a shared sheet over what is drawn there.
void PaintStagePieces(const std::string& name, Picture& picture);
