// The font and alphabet sheets of the data archive.
#pragma once

#include <string>

#include "tools/picture.h"

// Draws the named sheet into *out; false when the name is not a font sheet.
bool PaintGlyphPicture(const std::string& name, Picture* out);
