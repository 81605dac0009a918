// The item table and the placement of one item.
#include "game/items/items.h"

#include <cstring>

#include "framework/audio.h"
#include "frontend/lamp_board.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "game/items/holiday_theme.h"
#include "game/world/platform_generation.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

// Every slot is a plain ItemRecord. InitItem fills one slot, and ParkAllItems zeroes all of them.
ItemRecord ItemTable[kItemTableSize];
int32_t SpeedItemLevels[2];
uint8_t BulbPlacedFlag;
int32_t PumpkinBudget;

const int32_t FruitValues[10] = {100, 200, 400, 800, 1500, 3000, 7000, 15000, 30000, 50000};

namespace {

// This is the same sample number that HandleGameOver stops directly with StopSample(112) when a
// run ends.
constexpr int32_t kBubbleLoopSound = 112;
uint32_t BubbleLoopChannel;  // the bubble's hum, 0 none

enum ItemsOption { ITEMS_ALL = 0, ITEMS_NO_DEATH = 1, ITEMS_NO_BAD = 2, ITEMS_NONE = 3, ITEMS_NO_GOOD = 4 };

// A harmless replacement: the good egg three times in four, else the bubble.
int HarmlessKind() { return Rand15() % 4 == 0 ? ITEM_BUBBLE : ITEM_GOOD_EGG; }

// Draws kinds 0..17 uniformly and retries until a draw is accepted. Ball, sun and key are always
// rejected, a bulb survives only one draw in four, and goods are rejected when contrastMode is 2.
// None, pumpkin and fruit lie above 17, so they are never drawn.
int ChaosKind() {
    for (;;) {
        int kind = Rand15() % 18;
        if (kind == ITEM_BALL || kind == ITEM_SUN || kind == ITEM_KEY) continue;
        if (kind == ITEM_BULB && Rand15() % 4 != 0) continue;
        if (kind == ITEM_GOODS && GameSettings.contrastMode == 2) continue;
        return kind;
    }
}

// The row is chosen by the stage (clamped to 0..7) and the difficulty's low two bits, with 8 rows
// of 11 per difficulty. Each row holds rising thresholds that are compared against r in 0..99, and
// the first kind whose threshold exceeds r wins. For a row starting {30, 50, ...}, r = 42 gives
// kind 1. If r passes every threshold, the good egg is used.
int WeightedKind() {
    int stage = StageIndex < 0 ? 0 : (StageIndex > 7 ? 7 : StageIndex);
    const int32_t* row = ItemKindTable + (stage + 8 * (DifficultyIndex & 3)) * 11;
    int r = Rand15() % 100;
    for (int kind = 0; kind < 11; kind++)
        if (r < row[kind]) return kind;
    return ITEM_GOOD_EGG;
}

// The kind a harmful item of the "No good" option takes.
int NoGoodKind(int kind) {
    // Freeze passes through unchanged. r = 0 gives a bad egg three times in four; otherwise it
    // gives a speed-up while level 0 is below 2, else it is handled as r = 2. r = 4..7 gives
    // toxins, or death when damage mode is 4.
    if (kind == ITEM_FREEZE) return kind;
    bool damageHurts = GameModeValue(MODE_DAMAGE) == 4;
    int r = Rand15() % 8;
    if (r == 0) {
        if (Rand15() % 4 != 0) return ITEM_BAD_EGG;
        if (SpeedItemLevels[0] < 2) return ITEM_SPEED_UP;
        r = 2;
    }
    // Chaos turns r = 1 into a harmful item like 2 and 3 (the maxi or mini
    // that it first picks is overwritten).
    if (r <= 3) return (StageIndex == 5 && !damageHurts) ? ITEM_TOXINS : ITEM_DEATH;
    return damageHurts ? ITEM_DEATH : ITEM_TOXINS;
}

}  // namespace

void SetObjectFrameCount(ItemRecord* item) {
    // Difficulty low bits 0 or 3 give food and drink the longer frame periods.
    bool strongHero = (DifficultyIndex & 3) == 0 || (DifficultyIndex & 3) == 3;
    int eggFrames = 7;
    // Demo runs always use 7 egg frames, whatever the holiday theme.
    if (!DemoRunActive) eggFrames = HolidayTheme == HOLIDAY_GIFTS ? 6 : (HolidayTheme == HOLIDAY_EGGS ? 10 : 7);
    switch (item->kind) {
        case ITEM_FOOD: item->frameCount = strongHero ? 9 : 6; break;
        case ITEM_DRINK: item->frameCount = strongHero ? 6 : 4; break;
        case ITEM_GOOD_EGG:
        case ITEM_BAD_EGG: item->frameCount = eggFrames; break;
        case ITEM_HEART:
        case ITEM_FREEZE: item->frameCount = 5; break;
        case ITEM_BUBBLE:
        case ITEM_TOXINS:
        case ITEM_SUN: item->frameCount = 7; break;
        case ITEM_SPEED_UP:
        case ITEM_SLOW_DOWN: item->frameCount = 10; break;
        case ITEM_DEATH: item->frameCount = 9; break;
        // Balls and bulbs start at a random frame 0..6 and a random angle 0..359.
        case ITEM_BALL:
        case ITEM_BULB:
            item->frameCount = 5;
            item->value = 0;
            item->direction = 0;
            item->frame = Rand15() % 7;
            item->angle = Rand15() % 360;
            break;
        case ITEM_BALLOON:
            item->frameCount = 0;
            item->drift = 0.0;
            item->direction = 0;
            item->frame = Rand15() % 7;
            break;
        case ITEM_KEY:
            item->frameCount = Rand15() % 4;
            item->angle = Rand15() % 2;
            break;
        // This overwrites the ±1 drift that InitItem set, because InitItem calls this function
        // after assigning drift.
        case ITEM_GOODS:
            item->drift = Rand15() % 8;
            item->frameCount = Rand15() % 4;
            item->angle = Rand15() % 2;
            break;
        case ITEM_MAXI_MINI:
        case ITEM_PUMPKIN: item->frameCount = 6; break;
        case ITEM_FRUIT: item->frameCount = 0; break;
        default: return;  // an empty slot keeps its values
    }
    // For keys and goods the frame count is their variant 0..3, so the timer starts at that
    // number.
    item->frameTimer = item->frameCount;
}

void InitItem(ItemRecord* item, double depth, int requestedKind) {
    // Zeroing clears the done, counted and announced flags too, so a reused slot inherits nothing.
    std::memset(item, 0, sizeof(*item));
    int items = GameModeValue(MODE_ITEMS);
    // Game-mode options act only in stages 0..6 and outside demo and Alps runs.
    bool optionsApply = StageIndex >= 0 && StageIndex <= 6 && !DemoRunActive && !AlpsMode;
    // With the None option, stages 0..5 empty the slot at depth -1000 before any random draw. In
    // that case x and drift stay 0.
    if (items == ITEMS_NONE && optionsApply && StageIndex <= 5) {
        item->kind = ITEM_NONE;
        item->depth = -1000.0;
        return;
    }
    item->drift = Rand15() % 2 ? 1.0 : -1.0;
    // Rand15() % 435 gives 0..434, so x spans 175..609.
    item->x = 175 + Rand15() % 435;
    item->depth = depth;

    int kind;
    if (requestedKind >= 0)
        kind = requestedKind;
    else if (AlpsMode)
        kind = ITEM_FRUIT;
    else if (ChaosMode)
        kind = ChaosKind();
    else if (StageIndex == kBonusStage && !DemoRunActive) {
        // The bonus stage places one fixed kind, chosen by the difficulty's low two bits.
        static constexpr int kBonusKinds[4] = {ITEM_GOODS, ITEM_BALL, ITEM_SUN, ITEM_BALLOON};
        kind = kBonusKinds[DifficultyIndex & 3];
    } else {
        kind = WeightedKind();
    }

    // The filters run in order, and each sees the result of the one before. For example, with
    // damage mode 4 toxins become death, and then the No-death option turns that death into a
    // harmless kind.
    if (optionsApply && requestedKind < 0) {
        bool damageHurts = GameModeValue(MODE_DAMAGE) == 4;
        if (items == ITEMS_NO_BAD && kind >= ITEM_SPEED_UP && kind <= ITEM_SLOW_DOWN) kind = HarmlessKind();
        if (damageHurts) {
            if (kind == ITEM_FOOD || kind == ITEM_DRINK || kind == ITEM_HEART) kind = HarmlessKind();
            else if (kind == ITEM_TOXINS) kind = ITEM_DEATH;
        }
        if (items == ITEMS_NO_DEATH && kind == ITEM_DEATH) kind = HarmlessKind();
        // A bulb needs depth past 1000, no earlier bulb this stage, no chaos, and an option other
        // than No good. It then needs a roll of 1 in (4 - d) * 100: 1 in 400 at d = 0 and 1 in 100
        // at d = 3. AnyLampBroken is asked only after the roll succeeds.
        if (depth > 1000.0 && !BulbPlacedFlag && !ChaosMode && items != ITEMS_NO_GOOD &&
            Rand15() % ((4 - (DifficultyIndex & 3)) * 100) == 0 && AnyLampBroken()) {
            kind = ITEM_BULB;
            BulbPlacedFlag = 1;
        }
        if (items == ITEMS_NO_GOOD) kind = NoGoodKind(kind);
        if (items == ITEMS_NONE && StageIndex == 6 && kind != ITEM_FREEZE) {
            item->kind = ITEM_NONE;
            return;
        }
        // The pumpkin roll runs last, so it can replace any kind chosen above, a bulb included.
        // Each pumpkin placed spends one unit of the budget.
        if (HolidayTheme == HOLIDAY_PUMPKINS && PumpkinBudget > 0 && Rand15() % 3 == 0) {
            kind = ITEM_PUMPKIN;
            PumpkinBudget--;
        }
    }
    item->kind = kind;
    SetObjectFrameCount(item);
}

void ParkAllItems(double depth) {
    std::memset(ItemTable, 0, sizeof ItemTable);
    // Only depth is set; every other field stays zero.
    for (ItemRecord& item : ItemTable) item.depth = depth;
}

// The bubble hums (a looping sample) for as long as it lasts. A paused run
// keeps its channel paused as it is.
void UpdateBubbleLoopSound() {
    if (PausedFlag) return;
    if (HeroState.bubbleTimer != 0.0) {
        // The sample is restarted whenever its channel has stopped, for as long as bubbleTimer is
        // nonzero.
        if (!IsChannelPlaying(BubbleLoopChannel)) BubbleLoopChannel = PlaySample(kBubbleLoopSound, 0, 1.0);
    } else if (BubbleLoopChannel != 0) {
        StopChannel(BubbleLoopChannel);
        BubbleLoopChannel = 0;
    }
}
