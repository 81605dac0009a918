// The platforms and the creatures they carry, painted at the cells the
// platform drawing reads: ledges of each stage's material, belts, springs,
// coffins, pistons, clouds, doors, spikes, tar, the small figures and the
// creatures.
#pragma once

#include <string>

#include "tools/picture.h"

// Paints the platform and creature cells that lie on the named picture over
// what is there (each cell is replaced whole); false when it holds none.
bool PaintPlatformPieces(const std::string& name, Picture& picture);
