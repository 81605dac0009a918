// The item walk of the world step: animation, the seen count, the kind
// changes and announcements just below the screen, the pickup and the Mall's
// rising level.
#include <algorithm>
#include <cmath>

#include "framework/audio.h"
#include "framework/positional_sound.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hazards/falling_debris.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/items/holiday_theme.h"
#include "game/items/item_pickup.h"
#include "game/items/items.h"
#include "game/run/game_frame.h"
#include "game/run/game_step.h"
#include "game/run/stage_bottom.h"
#include "game/scenes/awards.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "platform/rand15.h"

// Goods are announced only when their value is above the last one spoken, so each value is heard
// once.
int32_t LastAnnouncedGoodsValue;
int32_t LastGoodsKind;
int32_t MallMoney;
int32_t GoodsCollected;
int32_t PumpkinValue;
double AlpsFruitLevel;
int8_t ScaleChange;
double ToxinTint[3];

namespace {

// Items at exactly this depth have been taken. Items at -150 or below have been removed.
constexpr double kTakenDepth = -100.0;
constexpr double kRemovedDepth = -150.0;
// MODE_ITEMS values: 2 lets no bad item stay, and 4 lets no good one stay.
constexpr int kItemsNoBad = 2;
constexpr int kItemsNoGood = 4;
constexpr int kDamageHurts = 4;
constexpr int kPingSound = 109;
constexpr int kStoneScrapeSound = 294;
constexpr int kPopSound = 54;

// The edges count as touching.
bool Overlaps(double ax0, double ax1, double ay0, double ay1, const HitBox& b) {
    return ax0 <= b.x1 && b.x0 <= ax1 && ay0 <= b.y1 && b.y0 <= ay1;
}

// A new kind starts its animation from its first frame, so the drawing never
// reads a frame the new kind does not have.
void ChangeKind(ItemRecord& item, int kind) {
    item.kind = kind;
    item.frame = 0;
    SetObjectFrameCount(&item);
}

// One frame cycle of n frames: true when the frame moved on.
bool Cycle(ItemRecord& item, double t, int n, double reload) {
    // The reload is added rather than assigned, so an overshoot carries over. A timer at 1 with t
    // 3 and reload 5 ends at 3. At most one frame advances per call.
    item.frameTimer -= t;
    if (item.frameTimer > 0.0) return false;
    item.frame = (item.frame + 1) % n;
    item.frameTimer += reload;
    return true;
}

double Wrap360(double angle) {
    // fmod keeps the sign of a negative angle, so -30 becomes 330.
    angle = std::fmod(angle, 360.0);
    return angle < 0.0 ? angle + 360.0 : angle;
}

void Animate(ItemRecord& item, double t) {
    // For most kinds frameCount holds the time per frame. Goods use a fixed 8, because their
    // frameCount holds the goods kind.
    const double sub = item.frameCount;
    bool heroine = (DifficultyIndex & 3) == 0 || (DifficultyIndex & 3) == 3;
    bool themed = !DemoRunActive;
    switch (item.kind) {
        case ITEM_FOOD: Cycle(item, t, heroine ? 6 : 14, sub); break;
        case ITEM_DRINK: Cycle(item, t, heroine ? 8 : 12, sub); break;
        case ITEM_GOOD_EGG:
        case ITEM_BAD_EGG:
            if (themed && HolidayTheme == HOLIDAY_GIFTS) {
                Cycle(item, t, 10, sub);
            } else if (themed && HolidayTheme == HOLIDAY_EGGS) {
                if (Cycle(item, t, 3, sub)) {
                    item.angle += 0.4 * t;
                    // The angle turns only on frame changes. Only good eggs are wrapped back below
                    // 360.
                    if (item.kind == ITEM_GOOD_EGG && item.angle > 360.0) item.angle -= 360.0;
                }
            } else {
                Cycle(item, t, 8, sub);
                item.angle = Wrap360(item.angle + 2.0 * item.drift * t);
            }
            break;
        case ITEM_HEART:
            if (themed && HolidayTheme == HOLIDAY_HEARTS) {
                // A heartbeat: a pause each time the beat returns to its first frame.
                if (Cycle(item, t, 12, sub * 0.5) && item.frame == 0) item.frameTimer += sub * 10.0;
            } else {
                Cycle(item, t, 15, sub);
            }
            break;
        case ITEM_FREEZE:
            if (FrozenState) {
                Cycle(item, t, 7, sub + 2.0);
                item.angle = 0.0;
            } else {
                Cycle(item, t, 8, sub);
                item.angle = Wrap360(item.angle + item.drift * t);
            }
            break;
        case ITEM_BUBBLE:
            if (Cycle(item, t, 8, sub)) {
                item.drift += 35.0 * t;
                if (item.drift > 720.0) item.drift -= 720.0;
            }
            break;
        case ITEM_SPEED_UP:
        case ITEM_SLOW_DOWN: Cycle(item, t, 4, sub); break;
        case ITEM_DEATH:
        case ITEM_PUMPKIN: Cycle(item, t, 8, sub); break;
        case ITEM_GOODS: Cycle(item, t, 8, 8.0); break;
        case ITEM_TOXINS:
        case ITEM_BULB: Cycle(item, t, 15, sub); break;
        case ITEM_SUN:
            item.angle += t;
            if (item.angle > 360.0) item.angle -= 360.0;
            break;
        case ITEM_BALLOON:
            // A balloon let go counts rising steps in frameCount, one per 2 units of t. The fourth
            // step marks it as taken.
            item.frameTimer += 0.05 * t;
            if (item.direction != 0) {
                item.drift -= t;
                if (item.drift <= 0.0) {
                    item.frameCount++;
                    item.drift += 2.0;
                }
                if (item.frameCount >= 4) item.depth = kTakenDepth;
            }
            break;
        case ITEM_KEY: {
            static constexpr double kKeyFrameTimes[10] = {4, 4, 4, 4, 40, 4, 4, 4, 4, 40};
            // Each frame's own time is taken before the move, so frames 4 and 9 are held ten times
            // longer.
            int before = std::clamp(item.frame, 0, 9);
            Cycle(item, t, 10, kKeyFrameTimes[before]);
            break;
        }
        case ITEM_MAXI_MINI: Cycle(item, t, 10, sub); break;
        default: break;
    }
}

// The kind changes of an item about to rise into view.
void ChangeInBand(ItemRecord& item) {
    int items = GameModeValue(MODE_ITEMS);
    // At speed-up level 2 a speed-up turns into a slow-down. When good items are barred it turns
    // into death, or into toxins in stage 5 unless damage is set to 4. A slow-down at slow-down
    // level 2 turns into a speed-up.
    if (item.kind == ITEM_SPEED_UP && SpeedItemLevels[0] == 2) {
        if (items == kItemsNoGood)
            ChangeKind(item, StageIndex == 5 && GameModeValue(MODE_DAMAGE) != kDamageHurts ? ITEM_TOXINS : ITEM_DEATH);
        else
            ChangeKind(item, ITEM_SLOW_DOWN);
    } else if (item.kind == ITEM_SLOW_DOWN && SpeedItemLevels[1] == 2) {
        ChangeKind(item, ITEM_SPEED_UP);
    }
}

void ChangeByEyes(ItemRecord& item) {
    int items = GameModeValue(MODE_ITEMS);
    int32_t eyes = EyeCounts[EyeRow >= 0 && EyeRow < 5 ? EyeRow : 0];
    // At five eyes a good item turns bad. When bad items are barred it turns into a random one,
    // and food and drink each come up twice as often as bubble or heart. At no eyes a bad item
    // turns good unless good items are barred.
    if (item.kind == ITEM_GOOD_EGG && eyes >= 5) {
        if (items == kItemsNoBad) {
            static constexpr int kInstead[6] = {ITEM_BUBBLE, ITEM_HEART, ITEM_FOOD, ITEM_FOOD, ITEM_DRINK, ITEM_DRINK};
            ChangeKind(item, kInstead[Rand15() % 6]);
        } else {
            ChangeKind(item, ITEM_BAD_EGG);
        }
    } else if (item.kind == ITEM_BAD_EGG && eyes == 0 && items != kItemsNoGood) {
        ChangeKind(item, ITEM_GOOD_EGG);
    }
}

const char* ItemName(ItemRecord& item) {
    static const char* const kFruitNames[10] = {"cherry", "strawberry", "peach", "pretzel", "apple",
                                                "pear",   "banana",     "lemon", "cactus",  "snail"};
    switch (item.kind) {
        case ITEM_FOOD: return "food";
        case ITEM_DRINK: return "drink";
        case ITEM_GOOD_EGG: return EggTheme() ? "good egg" : (GiftTheme() ? "nice gift" : "good star");
        case ITEM_HEART: return HolidayTheme == HOLIDAY_HEARTS ? "heart" : "first aid";
        case ITEM_FREEZE: return FrozenState ? "thaw" : "freeze";
        case ITEM_BUBBLE: return "bubble";
        case ITEM_SPEED_UP: return "speed-up";
        case ITEM_DEATH: return "death";
        case ITEM_BAD_EGG: return EggTheme() ? "bad egg" : (GiftTheme() ? "bad gift" : "bad star");
        case ITEM_TOXINS: return "toxins";
        case ITEM_SLOW_DOWN: return "slow-down";
        case ITEM_BALL: return "ball";
        case ITEM_SUN: return "sun";
        case ITEM_BULB: return "bulb";
        case ITEM_BALLOON: return "balloon";
        case ITEM_KEY: return item.direction != 0 ? "moving key" : "key";
        case ITEM_GOODS:
            if (item.frameCount == 10) return "grass";
            // The goods cases record the value as they return. The function must only be called
            // when the name is about to be spoken.
            if (item.value <= LastAnnouncedGoodsValue) return nullptr;
            LastAnnouncedGoodsValue = item.value;
            return item.direction != 0 ? "moving goods" : "goods";
        case ITEM_MAXI_MINI: return HeroScale < 0.7 ? "maxi" : "mini";
        case ITEM_PUMPKIN: return "pumpkin";
        case ITEM_FRUIT: return kFruitNames[std::clamp(item.frameCount, 0, 9)];
        default: return nullptr;
    }
}

void Announce(ItemRecord& item) {
    // The item is marked first, so a silent name is never tried again.
    item.announced = 1;
    const char* name = ItemName(item);
    if (!name) return;
    SpeakText(name);
    if (GameSettings.speechDetailPing)
        PlaySample(kPingSound, static_cast<int32_t>(std::trunc((std::trunc(item.x) - 400.0) * 0.4)), 0.5);
}

// Heaven: an item resting on the hero's platform is let go as the hero lands on it.
void ReleaseOnHeroPlatform(ItemRecord& item, double x0, double x1, double y0, double y1) {
    if (!HeroPlatform || item.direction != 0 || DemoRunActive) return;
    // Only the first box owned by the hero's platform is checked. The loop returns after it
    // whether or not the item touched it.
    for (int i = 0; i < HitBoxCount && i < kHitBoxCapacity; i++) {
        if (HitBoxKinds[i] != HITBOX_PLATFORM || HitBoxOwnerPlatform[i] != HeroPlatform) continue;
        HitBox moved = HitBoxes[i];
        // The box is moved 10 lower so that it reaches an item resting just above the platform.
        moved.y0 += 10.0;
        moved.y1 += 10.0;
        if (Overlaps(x0, x1, y0, y1, moved)) {
            item.drift = 0.0;
            // Direction 1 puts the item on the rising path in Animate. TakeItem then ignores it as
            // a balloon.
            item.direction = 1;
            item.frameCount = 0;
            PlayPositionalSound(kPopSound, item.x, item.depth - StageScroll.viewDepth, 0.0, 500.0, 0.0, 1.0);
            AddAwardProgress(27, 1, false);
        }
        return;
    }
}

}  // namespace

void ResetItemRunState() {
    LastAnnouncedGoodsValue = 0;
    LastGoodsKind = 0;
    MallMoney = 0;
    GoodsCollected = 0;
    PendingUnlockTimer = 0.0;
    // The first pumpkin of a run pays 1000.
    PumpkinValue = 1000;
    AlpsFruitLevel = 0.0;
    ScaleChange = 0;
    ToxinTint[0] = ToxinTint[1] = ToxinTint[2] = 1.0;
    ComboCount = 0;
}

void UpdateItem(ItemRecord* itemPtr, double v, double dt) {
    ItemRecord& item = *itemPtr;
    // The slot index comes from pointer arithmetic, so itemPtr must point into ItemTable.
    int index = static_cast<int>(itemPtr - ItemTable);
    // Animation time follows the game speed, but Mall items below move by the raw dt.
    double t = dt * GameSpeedFactors[SpeedIndex & 7];
    // Animation runs before the depth check, so a taken balloon can finish its rise.
    Animate(item, t);
    if (item.depth <= kRemovedDepth || item.depth == kTakenDepth) return;

    if (InBonusStage(BONUS_MALL) && item.direction != 0) {
        item.x += item.direction * dt;
        // Moving Mall items bounce between x 180 and 620.
        if ((item.direction > 0 && item.x > 620.0) || (item.direction < 0 && item.x < 180.0))
            item.direction = -item.direction;
    }

    double y = std::trunc(item.depth - v);
    double ox0 = std::trunc(item.x) - 30.0, ox1 = std::trunc(item.x) + 30.0;
    // An item is counted as seen the first time its 60-tall box meets the 600-tall screen.
    if (!item.counted && y + 30.0 > 0.0 && y - 30.0 < 600.0) {
        item.counted = 1;
        if (StageStatisticsRecord* stats = CurrentStageStatistics())
            if (item.kind >= 0 && item.kind < 21) stats->itemRows[item.kind][kItemRowSeen]++;
    }
    // The band is the strip just below the screen: the box must lie wholly between 600 and 700. At
    // y 650 the box spans 620..680 and is in the band.
    bool inBand = y - 30.0 > 600.0 && y + 30.0 < 700.0;
    if (inBand && !item.done && !DemoRunActive) {
        if (AlpsMode) {
            // In the Alps the fruit follows the current fruit level, truncated and capped at 9.
            item.frameCount = static_cast<int32_t>(std::min(9.0, std::trunc(AlpsFruitLevel)));
        } else if (InBonusStage(BONUS_HEAVEN) && GameOverFlag) {
            item.done = 1;
            item.depth = kRemovedDepth;
            return;
        } else {
            ChangeInBand(item);
        }
        ChangeByEyes(item);
        // A freeze item appears only after 800 of fall and from the sixth stage reached on.
        if (item.kind == ITEM_FREEZE && (DistanceFallen < 800.0 || HighestStage < 6)) {
            item.done = 1;
            item.depth = kRemovedDepth;
            return;
        }
        HitBox outer{ox0, ox1, y - 30.0, y + 30.0};
        CheckItemPlacement(&item, &outer);
        // The placement check can take the item or remove it, and then nothing more is done here.
        if (item.depth <= kTakenDepth) return;
    }

    if (SpeechOn() && GameSettings.speechDetailItems && !item.announced && SpeechVoiceReady() && !GameOverFlag &&
        inBand && !DemoRunActive)
        Announce(item);

    double px0 = std::trunc(item.x - 15.0), px1 = std::trunc(item.x + 15.0);
    // The pickup box is 30 wide and 40 tall, reaching further below the item than above it.
    double py0 = std::trunc(item.depth - v - 15.0), py1 = std::trunc(item.depth - v + 25.0);
    if (!GameOverFlag && Overlaps(px0, px1, py0, py1, HeroHitBox)) TakeItem(&item, index);

    if (InBonusStage(BONUS_HEAVEN)) ReleaseOnHeroPlatform(item, px0, px1, py0, py1);
}

void UpdateItems(double dt) {
    bool easyOrHard = DifficultyIndex == 1 || DifficultyIndex == 2;
    for (int i = 0; i < kItemTableSize; i++) {
        ItemRecord& item = ItemTable[i];
        double v = StageScroll.viewDepth;
        // In the game bonus stage, items other than value 1 follow the backdrop.
        if (InBonusStage(BONUS_GAME) && item.value != 1) v = StageScroll.backdropDepth;
        // Only items from 100 above to 850 below the view are updated.
        if (!(v - 100.0 < item.depth && item.depth < v + 850.0)) continue;
        if (StageGoalReached && StageBottomDepth - StageScroll.wallDepth <= 344.0) {
            item.depth = kRemovedDepth;
            continue;
        }
        // On Easy or Hard in regular stages, the game-over sweep removes the items above its line.
        if (GameOverFlag && easyOrHard && StageIndex < kBonusStage && item.depth - v < GameOverSweep) {
            item.depth = kRemovedDepth;
            continue;
        }
        // An item reached by the Mall's rising level breaks into debris and pushes the level up by
        // 20. It also restarts the small per-goods bonus.
        if (InBonusStage(BONUS_MALL) && item.depth - v < RisingLevel[1] + 30.0) {
            SpawnDebrisAt(static_cast<int32_t>(std::trunc(item.x)) - 15, static_cast<int32_t>(std::trunc(item.depth)));
            item.depth = kRemovedDepth;
            RisingLevel[0] += 20.0;
            PlaySamplePitched(kStoneScrapeSound, 0, 1.0, 0.5);
            if (SpeechOn() && !GameOverFlag) SpeakText("Descend");
            GoodsCollected = 0;
            continue;
        }
        if (item.depth > kRemovedDepth) UpdateItem(&item, v, dt);
    }
    // At game over the Mall level goes to 650, or to 432 once 199 floors exist.
    if (InBonusStage(BONUS_MALL) && GameOverFlag) RisingLevel[0] = MallFloorCount < 199 ? 650.0 : 432.0;
    if (ChaosMode && ScaleChange != 0) {
        double s = dt * GameSpeedFactors[SpeedIndex & 7];
        // The scale moves 0.02 per scaled unit within 0.5..1.0. A full shrink from 1.0 takes 25
        // units, and the change ends at either limit.
        if (ScaleChange < 0) {
            HeroScale -= 0.02 * s;
            if (HeroScale <= 0.5) {
                HeroScale = 0.5;
                ScaleChange = 0;
            }
        } else {
            HeroScale += 0.02 * s;
            if (HeroScale > 1.0) {
                HeroScale = 1.0;
                ScaleChange = 0;
            }
        }
    }
}
