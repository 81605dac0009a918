// The lane grid of the Gates: 12 columns by 200 rows of lanes, and the
// platforms standing on them.
#pragma once

#include <cstdint>

struct PlatformRecord;

constexpr int kGridColumns = 12;
constexpr int kGridRows = 200;

// PlatformLanes[column x 200 + row] is 1 where a lane passes.
extern uint8_t PlatformLanes[kGridColumns * kGridRows];
// The platform placed in each cell, or null. Compaction of the platform
// table keeps these pointing at the moved records.
extern PlatformRecord* PlatformGridCells[kGridColumns * kGridRows];

// The platform in a cell; null for an empty cell or one outside the grid.
PlatformRecord* GridPlatform(int column, int row);
// Enters the platform in its cell and keeps the cell in the record.
void PlaceOnGrid(PlatformRecord* p, int column, int row);

// Clears both grids and seeds one lane among columns 0..3 and one among
// 8..11 in every row.
void SeedPlatformLanes();
// True when a platform may stand in the cell: no platform in it or beside
// it, and no laser two columns away aimed at it. Rows outside the grid and
// empty cells count as free.
bool IsGridCellFree(int column, int row);
// Side 3 looks left, side 4 right, for the nearest lane of the row; true
// when that lane has no platform shifting towards it in the two rows before
// (state 2) or after (state 1).
bool CanPlaceInGridColumn(int side, int column, int row);

// Lays the seven sections of the Gates on the grid from the record index;
// returns the index after the last record filled.
int GenerateGatesRows(int firstIndex, double startDepth, bool stageStart);
