// Where the backdrop and wall tiles of each tile set lie on their sheets.
// The drawing and the data builder both read these.
#pragma once

#include "render/sheet_cell.h"
#include "render/stage/stage_tiles.h"

// Backdrop tiles are 33 x 31 texels, 34 x 32 apart from u 155; wall tiles
// are 50 texels high, 51 apart, and 154 wide from u 0, or in set 0 76 wide
// and 77 apart.
constexpr int kBackdropTileWidth = 33, kBackdropTileHeight = 31;
constexpr int kWallTileHeight = 50;
constexpr int kFieldSecondSlot = 153;  // the Game's right wall

// First texture slot of each tile set's backdrop sheet and wall sheet.
constexpr int kBackdropFirstSlot[kTileSets] = {150, 147, 148, 161, 163, 166, 232, 156, 152, 152, 152, 230};
constexpr int kWallFirstSlot[kTileSets] = {150, 147, 148, 161, 163, 166, 232, 156, 152, 147, 168, 230};

// Where a tile of a set lies on its sheet: the texture slot, the sheet row
// and the sheet column (slot -1 for the empty tile 0).
struct TileSprite {
    int slot;
    int row;
    int column;
};

inline TileSprite BackdropTileSprite(int set, int tile) {
    if (set < 0 || set >= kTileSets || tile <= 0) return {-1, 0, 0};
    const int n = tile - 1;
    const int first = kBackdropFirstSlot[set];
    if (set == 0 && tile >= 25) return {first + 1, (tile - 25) / 4, (tile - 25) % 4 - 1};
    if (set == 9 || set == 10) return {first, n / 4, n % 4};
    return {first + n / 24, (n % 24) / 3, n % 3};
}

inline TileSprite WallTileSprite(int set, int tile) {
    if (set < 0 || set >= kTileSets || tile <= 0) return {-1, 0, 0};
    const int n = tile - 1;
    if (set == 0) return {kWallFirstSlot[0], n % 5, n / 5};
    return {kWallFirstSlot[set] + n / 5, n % 5, 0};
}

inline int WallTileWidth(int set) { return set == 0 ? 76 : 154; }

// The texel rectangles the drawing reads.
inline SheetCell BackdropTileCell(int set, int tile) {
    const TileSprite s = BackdropTileSprite(set, tile);
    return {s.slot, 34 * s.column + 155, 32 * s.row, kBackdropTileWidth, kBackdropTileHeight};
}
inline SheetCell WallTileCell(int set, int tile) {
    const TileSprite s = WallTileSprite(set, tile);
    return {s.slot, set == 0 ? 77 * s.column : 0, 51 * s.row, WallTileWidth(set), kWallTileHeight};
}
