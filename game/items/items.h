// Items: the item record shared by every item-handling part, the item table
// and the placement of one item.
#pragma once

#include <cstdint>

enum ItemKind {
    ITEM_FOOD, ITEM_DRINK, ITEM_GOOD_EGG, ITEM_HEART, ITEM_FREEZE, ITEM_BUBBLE, ITEM_SPEED_UP, ITEM_DEATH,
    ITEM_BAD_EGG, ITEM_TOXINS, ITEM_SLOW_DOWN, ITEM_BALL, ITEM_SUN, ITEM_BULB, ITEM_BALLOON, ITEM_KEY,
    ITEM_GOODS, ITEM_MAXI_MINI, ITEM_NONE, ITEM_PUMPKIN, ITEM_FRUIT,
};

struct ItemRecord {
    double x;           // left position on the canvas, 175..609 when placed at random
    double depth;       // world depth; -1000 for an empty slot of the "None" option
    double frameTimer;  // starts at the frame count
    double drift;       // = speed: +1 / -1 when placed (spin rate of stars and freeze, pulse
                        // phase of the bubble, pop timer of a released balloon); goods: variety 0..7
    double angle;       // ball and bulb 0..359; key and goods 0 or 1 (mirrored)
    int32_t frame;
    int32_t direction;  // 0 when placed
    int32_t kind;       // ItemKind
    int32_t frameCount; // = sub-kind: the frame period; keys and goods: variant 0..3 (goods:
                        // 10 the grass); fruit: its kind 0..9; a released balloon: pop stage
    int32_t value;      // fruit points; goods: floor; a key: the floor of its door
    uint8_t done;
    uint8_t counted;
    uint8_t announced;
};

constexpr int kItemTableSize = 150;
extern ItemRecord ItemTable[kItemTableSize];

extern int32_t SpeedItemLevels[2];  // speed-up and slow-down levels 0..2
extern uint8_t BulbPlacedFlag;      // a bulb was placed this stage
extern int32_t PumpkinBudget;       // pumpkins still allowed

// Points of a fruit by variety 0..9.
extern const int32_t FruitValues[10];

// Fills the record at the depth; a requested kind below 0 lets the stage,
// the difficulty, the game-mode options and the holiday theme choose.
void InitItem(ItemRecord* item, double depth, int requestedKind);
// Run state of the item collection (StartStage clears it).
extern int32_t LastAnnouncedGoodsValue;  // highest goods value announced so far
extern int32_t LastGoodsKind;            // goods kind + 1 of the previous purchase
// Goods points / 100 of the run, written by the goods purchase; the end of a
// fall reads it as the Mall's goods value (the exit's record and sentence).
extern int32_t MallMoney;
extern int32_t GoodsCollected;           // goods bought since the last drop into the rising level
extern int32_t PumpkinValue;             // points of the next pumpkin
extern double AlpsFruitLevel;            // fruit kind offered next in the Alps (integer part, at most 9)
extern int8_t ScaleChange;               // -1 shrinking, +1 growing, 0 at rest
extern double ToxinTint[3];              // colour of the poisoned hero

void ResetItemRunState();

// Frame count, frame timer and the random looks of the item's kind.
void SetObjectFrameCount(ItemRecord* item);
// Puts every item out of play at the depth.
void ParkAllItems(double depth);
// The bubble's loop sound follows BubbleTimer.
void UpdateBubbleLoopSound();
// Moves, animates and collects the items for one step.
void UpdateItems(double dt);
// One item of the walk, with the view top its layer uses.
void UpdateItem(ItemRecord* item, double viewTop, double dt);
