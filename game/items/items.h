// Items and their placement.
#pragma once

#include <cstdint>

extern int32_t SpeedItemLevels[2];  // speed-up and slow-down levels 0..2
// Puts every item out of play at the depth.
void ParkAllItems(double depth);
// The bubble's loop sound follows BubbleTimer.
void UpdateBubbleLoopSound();
