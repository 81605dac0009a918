// The effects of taking an item: points, health, the hero's timers, eyes,
// balloons, Mall goods and their combo, and the sounds.
#include "game/items/item_pickup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "framework/audio.h"
#include "framework/positional_sound.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/tutorial/tutorial_state.h"
#include "frontend/lamp_board.h"
#include "game/bonus/balloons.h"
#include "game/bonus/mall_floors.h"
#include "game/bonus/void_tiles.h"
#include "game/game_state.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/camera.h"
#include "game/hero/damage.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/items/holiday_theme.h"
#include "game/items/items.h"
#include "game/run/game_over.h"
#include "game/run/game_step.h"
#include "game/run/screen_fades.h"
#include "game/run/stage_bottom.h"
#include "game/scenes/award_stars.h"
#include "game/scenes/awards.h"
#include "game/world/platform_record.h"
#include "render/colour.h"

namespace {

constexpr int kItemScoreKind = 4;
constexpr int kItemDamageKind = 14;
constexpr int kItemDamageSource = 5;  // the hero's cries for a bad item
constexpr double kPositionalRange = 500.0;
constexpr int kGrassUnlockMarker = 13;
constexpr int kFirstBallFlag = 18;
constexpr int kFirstSunFlag = 19;

enum ItemSound {
    kFoodSound = 68, kBubbleSound = 69, kScoreUpSound = 70, kScoreDownSound = 71, kToxinsSound = 72,
    kSkullSound = 73, kFreezeSound = 74, kHealSound = 75, kSpeedUpSound = 76, kSlowDownSound = 77,
    kBulbSound = 82, kBalloonSound = 29, kKatchingSound = 110, kUnlockSound = 111, kKickSound = 190,
    kCatchSound = 191, kSunSound = 195, kPumpkinSound = 197, kMaxiMiniSound = 226, kFruitSound = 227,
    kKissSound = 271, kFirstComboNote = 148,
};

const int32_t kFruitPoints[10] = {100, 200, 500, 700, 1000, 2000, 5000, 10000, 25000, 50000};
const int32_t kGoodsComboPoints[10] = {100, 200, 400, 800, 1500, 3000, 7000, 15000, 30000, 50000};

bool GoalPhase() { return StageGoalReached != 0; }
// Difficulties 0 and 3 count as the heroine. This choice moves the food and drink stars up by 2.
bool Heroine() { return (DifficultyIndex & 3) == 0 || (DifficultyIndex & 3) == 3; }
bool RegularStage() { return StageIndex >= 0 && StageIndex <= 6; }

// Health already at or above full is left untouched. Otherwise the amount is added and capped at
// kFullHealth.
void Heal(double amount) {
    if (HeroState.health < kFullHealth) HeroState.health = std::min(kFullHealth, HeroState.health + amount);
}

// Both the timer and the remaining doses are cleared, so no later dose of the running poison
// lands.
void EndToxins() {
    GameStepState.poisonTimer = 0.0;
    GameStepState.poisonCount = 0;
}

// Only lowers the fall speed. A hero already falling slower than 1.6 keeps their speed.
void CapFallSpeed() { HeroState.fallSpeed = std::min(HeroState.fallSpeed, 1.6); }

int32_t& EyesOpen() { return EyeCounts[EyeRow >= 0 && EyeRow < 5 ? EyeRow : 0]; }

void PlayAt(const ItemRecord& item, int32_t sound, double volume = 1.0) {
    PlayPositionalSound(sound, item.x, item.depth - StageScroll.viewDepth, 0.0, kPositionalRange, 0.0, volume);
}

// Maps the 800-wide canvas to a pan centred on x 400. For example, x 650 gives 100 and x 150 gives
// -100, truncated toward zero.
int32_t PanOf(double x) { return static_cast<int32_t>(std::trunc((x - 400.0) * 0.4)); }

// Books the rounded points that AddScore returned, so refused points add 0. With no current stage
// record, nothing is booked.
void BookPoints(int kind, double returned) {
    if (StageStatisticsRecord* stats = CurrentStageStatistics())
        stats->itemRows[kind][kItemRowPoints] += static_cast<uint32_t>(static_cast<int32_t>(returned));
}

// Every item score goes through here and is booked on the item's own row.
double Score(int kind, double points) {
    double returned = AddScore(true, kItemScoreKind, false, points);
    BookPoints(kind, returned);
    return returned;
}

// The speed-up and slow-down levels move against each other, and the stage
// music follows them.
void TakeSpeedItem(bool speedUp) {
    // In the stage bottom or after the goal, neither level moves. The caller still awards the
    // points.
    if (StageBottom != 0 || GoalPhase()) return;
    int32_t& mine = SpeedItemLevels[speedUp ? 0 : 1];
    int32_t& other = SpeedItemLevels[speedUp ? 1 : 0];
    // Taking one kind first undoes a step of the other, and only then raises its own level, up to
    // 2. With levels speed-up 0 and slow-down 2, three speed-ups give 0/1, then 0/0, then 1/0.
    if (other > 0)
        other--;
    else if (mine < 2)
        mine++;
    if (DemoRunActive) TutorialRunState.eyeCount++;
    ChaosSlowdown = ChaosMode && SpeedItemLevels[1] > 0;
    double factor = 1.0;
    // Slow-down levels are checked first. Any positive slow-down level therefore sets the music
    // factor, whatever the speed-up level.
    if (SpeedItemLevels[1] == 2)
        factor = 0.7937;
    else if (SpeedItemLevels[1] == 1)
        factor = 0.8909;
    else if (SpeedItemLevels[0] == 1)
        factor = 1.12246;
    else if (SpeedItemLevels[0] == 2)
        factor = 1.25992;
    // Chaos mode retunes stream 11 instead of the stage music.
    SetStreamSpeed(ChaosMode ? 11 : kStageMusicStream, factor);
}

void TakeGoodItem(const ItemRecord& item) {
    // A demo run always gives 500 points and moves the tutorial step counter, up to 5 in script 2.
    // It skips the eyes, awards and stars.
    if (DemoRunActive) {
        Score(item.kind, 500);
        TutorialRunRecord& t = TutorialRunState;
        if (t.stepCounter < 5 && t.scriptIndex == 2) t.stepCounter++;
        PlayAt(item, kScoreUpSound);
        return;
    }
    bool gift = GiftTheme(), egg = EggTheme();
    // Gift theme 1000, egg theme 750, otherwise 500.
    Score(item.kind, gift ? 1000 : (egg ? 750 : 500));
    if (egg) Heal(10.0);
    int32_t& eyes = EyesOpen();
    // The eyes are capped at 5, and the count is spoken only when it actually changed.
    if (eyes < 5) {
        eyes++;
        SpeakEyeCount();
    }
    if (RegularStage()) {
        AddAwardProgress(14, 1, false);
        // Checked after the increment without needing one. Every good item taken at five eyes adds
        // progress to award 23 again.
        if (eyes == 5) AddAwardProgress(23, 1, false);
    }
    PlayAt(item, kScoreUpSound);
    AwardItemStar(gift ? 6 : (egg ? 5 : 4), true, false);
}

void TakeBadItem(const ItemRecord& item) {
    if (DemoRunActive) {
        Score(item.kind, -500);
        TutorialRunRecord& t = TutorialRunState;
        if (t.stepCounter > 0 && t.scriptIndex == 2) t.stepCounter--;
        PlayAt(item, kScoreDownSound);
        return;
    }
    bool gift = GiftTheme(), egg = EggTheme();
    // The mirror of TakeGoodItem, with negative points. In the egg theme the bad egg also hurts
    // the hero by 10.
    Score(item.kind, gift ? -1000 : (egg ? -750 : -500));
    if (egg) DamageHero(false, kItemDamageKind, kItemDamageSource, 10.0);
    int32_t& eyes = EyesOpen();
    // Eyes never drop below 0.
    if (eyes > 0) {
        eyes--;
        SpeakEyeCount();
    }
    PlayAt(item, kScoreDownSound);
    AwardItemStar(gift ? 15 : (egg ? 14 : 13), true, true);
}

void TakeBall(const ItemRecord& item, int index) {
    Score(item.kind, 100);
    // Balls share BalloonCount with the balloons, so each ball also raises the points of later
    // balloons.
    BalloonCount++;
    if (SpeechOn() && GameSettings.speechDetailScore && SpeechVoiceReady()) {
        char text[32];
        std::snprintf(text, sizeof text, "home %d", BalloonCount);
        SpeakText(text);
    }
    // Award 3 advances once per flag, and never from a demo run. The sun item uses its own flag
    // for the same award.
    if (!ItemVariantFlags[kFirstBallFlag] && !DemoRunActive) {
        ItemVariantFlags[kFirstBallFlag] = 1;
        AddAwardProgress(3, 1, true);
    }
    // The pan comes from the hero's position, not the ball's, kept within -100..100. Slot 0 plays
    // the catch sound and other slots the kick.
    int32_t pan = std::clamp(PanOf(HeroState.x), -100, 100);
    PlaySample(index == 0 ? kCatchSound : kKickSound, pan, 1.0);
}

void TakeSun(const ItemRecord& item) {
    // The sun gives no points. It breaks the goods combo and brightens the scene.
    ComboCount = 0;
    SceneBrightness = 2.0;
    WhitenSceneColourSet();
    if (!ItemVariantFlags[kFirstSunFlag] && !DemoRunActive) {
        ItemVariantFlags[kFirstSunFlag] = 1;
        AddAwardProgress(3, 1, true);
    }
    PlayAt(item, kSunSound);
}

void TakeBulb(const ItemRecord& item) {
    // In a demo run the bulb does nothing at all, not even a sound, though TakeItem still removes
    // it.
    if (DemoRunActive) return;
    Score(item.kind, 100);
    if (!ChaosMode) RepairRandomLamp();
    HeroState.health = kFullHealth;
    if (!GoalPhase()) {
        // The bulb overwrites the bubble timer, while the bubble item only ever lengthens it.
        HeroState.bubbleTimer = ChaosMode ? 800.0 : 2500.0;
        CapFallSpeed();
    }
    EndToxins();
    int32_t& eyes = EyesOpen();
    // Outside regular stages the eyes are left as they were. In them, the missing eyes are booked
    // at once: two open eyes add 3 to award 14.
    if (eyes < 5 && RegularStage()) {
        AddAwardProgress(14, 5 - eyes, false);
        AddAwardProgress(23, 1, false);
        eyes = 5;
        SpeakEyeCount();
    }
    BonusBlink = 0.0;
    BonusLandings = 0;
    // Adds 5, or 1 in chaos, capped at 19. A level of 16 becomes 19.
    if (BonusLevel < 19) BonusLevel = std::min(19, BonusLevel + (ChaosMode ? 1 : 5));
    PlayAt(item, kBulbSound);
    AwardItemStar(20, true, false);
}

void TakeBalloon(const ItemRecord& item) {
    // Pays 1000 times one more than the balloons held, up to 10000. Three balloons give 4000, and
    // twelve give 10000.
    Score(item.kind, 1000.0 * (std::min(BalloonCount, 9) + 1));
    double y = std::trunc(item.depth - StageScroll.viewDepth);
    int hand = -1;
    if (!ChaosMode) {
        // With ten or more balloons held, none is attached, but the points above are still paid.
        if (BalloonCount < 10) {
            // Hand 0 is preferred when the hero is right of the item and it has a free slot. Then
            // hand 1 is tried. If neither has room, the balloon still goes to hand 0.
            bool toFirst = HeroState.x + 22.0 > std::trunc(item.x - 15.0) + 15.0;
            if (toFirst && HasFreeBalloonSlot(0))
                hand = 0;
            else if (HasFreeBalloonSlot(1))
                hand = 1;
            else
                hand = 0;
        }
    } else if (HasFreeBalloonSlot(0)) {
        hand = 0;
    }
    if (hand >= 0) {
        BalloonCount++;
        AddBalloon(hand, hand == 0 ? 3 : 4, item.frame, std::trunc(item.x), y);
    }
    PlayAt(item, kBalloonSound);
    AwardItemStar(21, false, false);
}

// The first item far enough below the view becomes the grass.
void PlantGrass() {
    // Table order decides, not nearness: the first slot deeper than 700 below the view is turned.
    // frameCount 10 is the value that TakeGoods and ItemName treat as grass.
    for (ItemRecord& other : ItemTable) {
        if (other.depth > StageScroll.viewDepth + 700.0) {
            other.frameCount = 10;
            return;
        }
    }
}

void TakeGoods(const ItemRecord& item) {
    if (DemoRunActive) {
        PlayAt(item, kKatchingSound, 0.6);
        return;
    }
    Heal(5.0);
    int32_t goodsKind = item.frameCount;
    // Grass from the extra set, while its unlock is still locked, starts the unlock timer and
    // gives no points or combo.
    if (goodsKind == 10 && MallExtraSet && !IsUnlocked(kGrassUnlockMarker)) {
        AwardItemStar(27, false, false);
        PendingUnlockTimer = 50.0;
        PlaySamplePitched(kBalloonSound, PanOf(item.x), 1.0, 2.5);
        return;
    }
    AwardItemStar(23 + goodsKind, false, false);
    // This check runs before the combo below changes. A repeated kind 3 in the extra set plays the
    // note for the combo reached so far, from 0 to 4.
    if (MallExtraSet && goodsKind == 3 && LastGoodsKind == 4 && !ChaosMode && !AlpsMode) {
        if (ComboCount >= 0 && ComboCount <= 4) PlayAt(item, kFirstComboNote + ComboCount);
    } else {
        PlayAt(item, kKatchingSound, 0.4);
    }
    // LastGoodsKind holds kind + 1, and it is left alone while the combo runs. The combo therefore
    // counts repeated takes of one goods kind. Kind 3 sets it to 4, and another kind 3 makes the
    // combo 1. In chaos every take restarts at 0.
    if (goodsKind + 1 == LastGoodsKind && !ChaosMode) {
        if (ComboCount < 9) {
            ComboCount++;
            // The grass appears only as the combo reaches 5 with kind 3 in the extra set.
            if (ComboCount == 5 && MallExtraSet && goodsKind == 3) PlantGrass();
        }
    } else {
        ComboCount = 0;
        LastGoodsKind = goodsKind + 1;
    }
    // A combo of 0 pays 100 and a combo of 3 pays 800. Money is a hundredth of the returned
    // points, rounded down, so 800 gives 8.
    double returned = Score(item.kind, kGoodsComboPoints[std::clamp(ComboCount, 0, 9)]);
    MallMoney += static_cast<int32_t>(returned) / 100;
    if (!ChaosMode) {
        AddAwardProgress(22, 1, false);
        // A small extra that grows by 20 per goods: the first pays 0 and the second 20.
        // UpdateItems resets the count when the rising level swallows an item.
        BookPoints(item.kind, AddScore(true, kItemScoreKind, true, 20.0 * GoodsCollected));
        GoodsCollected++;
    }
}

}  // namespace

// Both themes are off during a demo run, whatever the date.
bool GiftTheme() { return !DemoRunActive && HolidayTheme == HOLIDAY_GIFTS; }
bool EggTheme() { return !DemoRunActive && HolidayTheme == HOLIDAY_EGGS; }

void TakeItem(ItemRecord* itemPtr, int index) {
    ItemRecord& item = *itemPtr;
    int kind = item.kind;
    StageStatisticsRecord* stats = CurrentStageStatistics();
    // Counted as taken before any effect, even for kinds the switch ignores.
    if (stats && kind >= 0 && kind < 21) stats->itemRows[kind][kItemRowTaken]++;
    switch (kind) {
        case ITEM_FOOD:
        case ITEM_DRINK:
            Score(kind, 300);
            // The demo run heals less, 4 instead of 10.
            Heal(DemoRunActive ? 4.0 : 10.0);
            PlayAt(item, kFoodSound);
            AwardItemStar((kind == ITEM_FOOD ? 0 : 1) + (Heroine() ? 2 : 0), true, false);
            break;
        case ITEM_GOOD_EGG: TakeGoodItem(item); break;
        case ITEM_HEART: {
            bool heart = !DemoRunActive && HolidayTheme == HOLIDAY_HEARTS;
            // The big payout needs both the hearts theme and the Valentine colour scheme. The
            // theme alone changes only the sound and the star.
            Score(kind, heart && GameSettings.colorScheme == kSchemeValentine ? 5000 : 200);
            HeroState.health = kFullHealth;
            EndToxins();
            PlayAt(item, heart ? kKissSound : kHealSound);
            AwardItemStar(heart ? 40 : 7, true, false);
            break;
        }
        case ITEM_FREEZE:
            // After the goal the freeze plays its sound but gives no points and does not toggle.
            if (!GoalPhase()) {
                Score(kind, 500);
                FrozenState = !FrozenState;
                AwardItemStar(FrozenState ? 8 : 9, true, false);
            }
            PlayAt(item, kFreezeSound);
            break;
        case ITEM_BUBBLE:
            Score(kind, 100);
            if (!GoalPhase()) {
                // The bubble timer is raised to at least 500 and never shortened.
                HeroState.bubbleTimer = std::max(HeroState.bubbleTimer, 500.0);
                CapFallSpeed();
            }
            EndToxins();
            PlayAt(item, kBubbleSound, 0.8);
            AwardItemStar(10, true, false);
            break;
        case ITEM_SPEED_UP:
        case ITEM_SLOW_DOWN:
            // The points are paid even when TakeSpeedItem refuses to change the levels.
            Score(kind, kind == ITEM_SPEED_UP ? 750 : 400);
            TakeSpeedItem(kind == ITEM_SPEED_UP);
            PlayAt(item, kind == ITEM_SPEED_UP ? kSpeedUpSound : kSlowDownSound);
            AwardItemStar(kind == ITEM_SPEED_UP ? 11 : 17, true, false);
            break;
        case ITEM_DEATH:
            // The points come whether or not the bubble saves the hero.
            Score(kind, 2000);
            // Only a bubble timer of exactly 0 lets the item kill. HeroMoveState is set before
            // HandleGameOver runs.
            if (HeroState.bubbleTimer == 0.0) {
                HeroMoveState = 2;
                HandleGameOver();
                if (stats) {
                    stats->closing[kStatHealthAtFallEnd] =
                        static_cast<uint32_t>(static_cast<int32_t>(std::lround(HeroState.health)));
                    stats->closing[kStatDeathsByItem]++;
                }
            }
            PlayAt(item, kSkullSound);
            AwardItemStar(12, true, true);
            break;
        case ITEM_BAD_EGG: TakeBadItem(item); break;
        case ITEM_TOXINS:
            Score(kind, 1500);
            // Doses and period follow the difficulty. Hard play gets more doses at a shorter
            // period.
            if (HeroState.bubbleTimer == 0.0 && !GoalPhase()) {
                static constexpr double kToxinPeriod[4] = {50, 45, 40, 35};
                static constexpr int32_t kToxinDoses[4] = {20, 25, 30, 35};
                GameStepState.poisonTimer = kToxinPeriod[DifficultyIndex & 3];
                GameStepState.poisonCount = kToxinDoses[DifficultyIndex & 3];
                ToxinTint[0] = 0.7;
                ToxinTint[1] = 0.5;
                ToxinTint[2] = 0.8;
            }
            PlayAt(item, kToxinsSound);
            AwardItemStar(16, true, true);
            break;
        case ITEM_BALL: TakeBall(item, index); break;
        case ITEM_SUN: TakeSun(item); break;
        case ITEM_BULB: TakeBulb(item); break;
        case ITEM_BALLOON:
            // A balloon already let go (direction not 0) gives nothing, though it is still removed
            // below.
            if (item.direction == 0) TakeBalloon(item);
            break;
        case ITEM_KEY:
            // In a demo run the key opens nothing and pays nothing, but it still sounds and gives
            // its star.
            if (!DemoRunActive) {
                Score(kind, 500);
                // The key unlocks its floor's door, which then opens for good.
                MallFloorRecord* floor = MallFloor(item.value);
                if (floor && floor->door) floor->door->variant = 3;
            }
            PlayAt(item, kUnlockSound);
            AwardItemStar(22, false, false);
            break;
        case ITEM_GOODS: TakeGoods(item); break;
        case ITEM_MAXI_MINI:
            Score(kind, 500);
            // Heroes at scale 0.7 or more shrink, and smaller ones grow. UpdateItems applies the
            // change only in chaos mode.
            ScaleChange = HeroScale >= 0.7 ? -1 : 1;
            PlayAt(item, kMaxiMiniSound);
            AwardItemStar(29, false, false);
            break;
        case ITEM_PUMPKIN:
            Score(kind, PumpkinValue);
            // Doubles without overflowing however many pumpkins a run offers.
            PumpkinValue = PumpkinValue > INT32_MAX / 2 ? INT32_MAX : PumpkinValue * 2;
            DamageHero(false, kItemDamageKind, kItemDamageSource, 10.0);
            PlayAt(item, kPumpkinSound);
            AwardItemStar(28, true, false);
            break;
        case ITEM_FRUIT: {
            int32_t fruit = std::clamp(item.frameCount, 0, 9);
            Score(kind, kFruitPoints[fruit]);
            // The top fruit resets the level to 0, and any other fruit halves it, so 6 becomes 3.
            AlpsFruitLevel = fruit == 9 ? 0.0 : AlpsFruitLevel / 2.0;
            HeroState.health = kFullHealth;
            PlayAt(item, kFruitSound);
            AwardItemStar(30 + fruit, true, false);
            break;
        }
        default: break;
    }
    // -100 is the taken depth that UpdateItem checks for, so the item is skipped from here on.
    item.depth = -100.0;
}
