// The visible window lists: each pool (wall segments, backdrop rows, items,
// platforms) is kept to the stretch around the view; records inside the
// window move to the front of their pool in order, the others are freed
// (depth -600) and new records are generated behind the last kept one.
#pragma once

#include <cstdint>

// The pools' rebuild requests (BackdropRowsRequest, WallRowsRequest,
// PlatformsRequest, ItemsRequest), raised by the drawing when it runs out of
// records and by the game step; each collector clears its own first.
struct VisibleListFlagsRecord {
    uint8_t backdrop;
    uint8_t walls;
    uint8_t platforms;
    uint8_t items;
};
extern VisibleListFlagsRecord VisibleListFlags;

// Trackers of the kept scenery: the last kept wall segment and backdrop row
// whose tile code has no style bits, and the highest presence bit seen.
extern int32_t WallEndRow, WallEndCell;
extern int32_t BackdropEndRow, BackdropEndSubRow;
// Set by the backdrop and wall drawing when the rows it draws run towards
// the end of their lists; the collectors clear them.
extern uint8_t BackdropRowsLow, WallRowsLow;

constexpr double kFreeSlotDepth = -600.0;

// Collects each list whose request is raised: backdrop, walls, platforms,
// items, in that order.
void CollectVisibleLists();
void CollectVisibleWalls();
void CollectVisibleBackdrop();
void CollectVisibleItems();
void CollectVisiblePlatforms();
// Fixes up every kept reference into the platform table after a compaction
// (PlatformRelocation holds the moves).
void RelinkPlatformReferences();
