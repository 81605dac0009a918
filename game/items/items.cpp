#include "game/items/items.h"

int32_t SpeedItemLevels[2];

// Stand-ins until items land.
void ParkAllItems(double) {}
void UpdateBubbleLoopSound() {}
