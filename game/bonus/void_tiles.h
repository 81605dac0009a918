// The Void's tile field: two planes of random tiles that drift past each
// other behind the Void and behind the menus that show it.
#pragma once

#include <cstdint>

constexpr int kVoidPlanes = 2;
constexpr int kVoidColumns = 26;     // screen columns of 33 px
constexpr int kVoidColumnTiles = 21; // tiles of 31 px down each column
constexpr int kVoidTileCodes = 47;   // codes 0..46; 41 is never used

// Plane 0 is the front plane, plane 1 the back plane. Column c is drawn at
// x = 33 c - 33 + x offset, tile r of a column 31 px lower per r, shifted up
// by the y offset. The offsets wrap by a whole tile as the tiles shift, so
// the field drifts on without a jump.
extern uint8_t VoidTileField[kVoidPlanes][kVoidColumns][kVoidColumnTiles];
struct VoidFieldOffset {
    double x;  // 33 px wrap: a whole column shifts across
    double y;  // 31 px wrap: every column shifts by a tile
};
extern VoidFieldOffset VoidFieldOffsets[kVoidPlanes];
// The colour the field is drawn in, 0..255 per channel; a sun's pickup sets
// it to white (256).
extern double VoidFieldColor[3];

// A random tile code: corner codes are drawn again (at most twice), 41 never.
uint8_t PickVoidTile();
// Fills both planes with tile codes and clears the offsets.
void FillVoidTileField();
// The drift of one step, in real time whatever the game speed.
void ScrollVoidTileField(double dt);
