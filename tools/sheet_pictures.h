// Sheets whose cells the drawing code addresses one by one, drawn cell by
// cell at the places it reads them from.
#pragma once

#include <string>

#include "tools/picture.h"

// Draws the named sheet into *out; false when it has no layout of its own.
bool PaintLaidOutSheet(const std::string& name, Picture* out);
// Writes the words of a strip's known pieces over its frames.
void PaintStripPieces(const std::string& name, Picture& strip);
