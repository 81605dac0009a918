// The backdrop tiles and the side walls of the stages.
#pragma once

// Where a tile of a set lies on its sheet: the texture slot, the sheet row
// and the sheet column (slot -1 for the empty tile 0).
struct TileSprite {
    int slot;
    int row;
    int column;
};
// Backdrop tiles are 33 x 31 texels at u = 34 x column + 155, v = 32 x row.
TileSprite BackdropTileSprite(int set, int tile);
// Wall tiles are 50 texels high at v = 51 x row; 154 texels wide from u 0,
// or in set 0 76 wide from u = 77 x column.
TileSprite WallTileSprite(int set, int tile);

void DrawBackdrop();
void DrawWalls();
