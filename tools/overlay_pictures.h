// The devils, the tutorial's arrow head and the ending's figures and closing
// card, painted at the cells the devil and overlay drawing read.
#pragma once

#include <string>

#include "tools/picture.h"

// Paints the cells that lie on the named picture over what is there (each
// cell replaced whole); false when it holds none.
bool PaintOverlayPieces(const std::string& name, Picture& picture);
