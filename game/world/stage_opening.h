// The opening of a stage: its platforms, the items spaced along it, the
// Mall's goods and keys, and the sentries; and the two scenery layers.
#pragma once

#include <cstdint>

// Side-wall segments, 400 apart in depth.
struct WallSegment {
    double depth;
    uint8_t state;  // presence bits; 255 when generated
    uint8_t tile;   // variant (low five bits) | stage style x 32
};
constexpr int kWallSegmentCount = 270;
extern WallSegment WallSegments[kWallSegmentCount];

// Backdrop rows of four cells, 124 apart; cell (column, row) is stored at
// column x 290 + row.
struct BackdropCell {
    double depth;
    uint8_t state;  // presence bits; 255 when generated
    uint8_t tile;   // tile (low five bits) | stage style x 32
};
constexpr int kBackdropRowCount = 290;
extern BackdropCell BackdropRows[4 * kBackdropRowCount];
inline BackdropCell& BackdropAt(int column, int row) { return BackdropRows[column * kBackdropRowCount + row]; }

// Distance between items by difficulty.
extern const int32_t ItemSpacing[4];

// Lays out a freshly started stage.
void GenerateStageStart();
// Fill from the index to the end of their table.
void GenerateWallRows(int firstSegment, double startDepth);
void GenerateBackdropRows(int firstRow, double startDepth);
