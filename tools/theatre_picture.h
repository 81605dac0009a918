// The theatre frame around the panel of the score tables, name entry, the
// tutorial selector and the award stars, which tutorial and demo runs show
// their field through too.
#pragma once

#include <string>

#include "tools/picture.h"

// Draws the theatre frame into *out; false for any other picture.
bool PaintTheatrePicture(const std::string& name, Picture* out);
