// The figures of the Game bonus stage seen from above: shirts, striding
// legs, swinging arms, the ball and the reaching arm.
#pragma once

#include <string>

#include "tools/picture.h"

// Draws the Game's figure sheet into *out; false for every other picture.
bool PaintFieldPicture(const std::string& name, Picture* out);
