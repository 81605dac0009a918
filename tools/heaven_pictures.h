// Heaven's cherubs drawn over their sheet: the five pictures of the wing
// beat along its bottom rows, at the cells the drawing reads.
#pragma once

#include <string>

#include "tools/picture.h"

void PaintHeavenCells(const std::string& name, Picture& sheet);
