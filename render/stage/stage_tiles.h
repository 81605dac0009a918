// Tile numbers of the scenery sheets: which tile of a set each cell of a
// backdrop or wall variant shows.
#pragma once

#include <cstdint>

constexpr int kTileSets = 12;
constexpr int kTileVariants = 32;
// Index ((set x 32 + variant) x 16 + cell), cell = sub-row x 4 + column.
extern const int32_t* const BackdropTileVariants;
// Index ((set x 32 + variant) x 8 + cell).
extern const int32_t* const WallTileVariants;
