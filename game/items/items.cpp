#include "game/items/items.h"

ItemRecord ItemTable[kItemTableSize];
int32_t SpeedItemLevels[2];

// Stand-ins until items land.
void ParkAllItems(double depth) {
    for (ItemRecord& item : ItemTable) item.depth = depth;
}
void UpdateBubbleLoopSound() {}
void UpdateItems(double) {}
