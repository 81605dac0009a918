// The small flying creatures the Mantle's vampires turn into, painted on
// the second and fourth pages of their sheet beside the vampires' own
// cells: three wing beats facing right, in the ordinary look, the warning
// look and the high-contrast look.
#pragma once

#include <string>

#include "tools/picture.h"

void PaintFlyingCreatureCells(const std::string& name, Picture& sheet);
