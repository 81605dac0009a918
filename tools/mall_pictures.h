// The Mall's floor sheet: floor slots (and the lit slot under the hero),
// cameras, sentries, the strips along the level line and the floor digits.
#pragma once

#include <string>

#include "tools/picture.h"

// Paints the Mall's cells over the named picture; false when it holds none.
bool PaintMallPieces(const std::string& name, Picture& picture);
