// Items and their placement.
#pragma once

#include <cstdint>

// One collectable item.
struct ItemRecord {
    double x;           // canvas x of the centre
    double depth;       // stage depth of the centre; out of play above the view
    double frameTimer;  // animation timer; a balloon's sway phase
    double drift;
    double angle;
    int32_t frame;
    int32_t direction;
    int32_t kind;       // 0..20, 14 the balloon
    int32_t frameCount;
    int32_t value;
    uint8_t done;
    uint8_t counted;
    uint8_t announced;
};
constexpr int kItemTableSize = 150;
extern ItemRecord ItemTable[kItemTableSize];

extern int32_t SpeedItemLevels[2];  // speed-up and slow-down levels 0..2
// Puts every item out of play at the depth.
void ParkAllItems(double depth);
// The bubble's loop sound follows BubbleTimer.
void UpdateBubbleLoopSound();
// Moves, animates and collects the items for one step.
void UpdateItems(double dt);
