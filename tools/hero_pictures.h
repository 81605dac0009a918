// The hero's and heroine's frames, the items and the debris, drawn into the
// sheets at the cells the drawing reads them from.
#pragma once

#include <string>

#include "tools/picture.h"

// Draws this art into the named picture once it has been painted: sheets
// that hold nothing else are drawn whole, shared sheets get their cells.
void PaintHeroArt(const std::string& name, Picture& picture);
