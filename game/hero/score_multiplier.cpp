/*
 * Turns the game speed, the game-mode options and the difficulty into a challenge sum, then looks
 * the sum up in a nine-row table to set ScoreMultiplier and ScoreLevel. UpdateScoreMultiplier also
 * rebuilds FreestyleFlags along the way. AllVeryHardStagesCleared reads those flags, so
 * UpdateScoreMultiplier has to run after any change of settings and before that query. The helpers
 * in the anonymous namespace each return one part of the sum, and an option value outside its
 * table adds 0.
 */
#include "game/hero/score_multiplier.h"

#include "framework/progress.h"
#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "game/world/platform_record.h"

double ScoreMultiplier = 1.0;
int32_t ScoreLevel = 2;
uint8_t FreestyleFlags;

namespace {

constexpr int kNormalSpeed = 4;
constexpr uint8_t kHeavenUnlocked = 'P';

struct MultiplierRow {
    int lowestSum;
    double factor;
};
// Rows by the lowest challenge sum that reaches them.
constexpr MultiplierRow kMultiplierTable[9] = {
    {-1000, 0.5}, {-4, 0.75}, {-1, 1.0}, {1, 1.5}, {3, 2.0}, {5, 3.0}, {8, 5.0}, {10, 10.0}, {15, 25.0},
};

int Option(GameModeOption o) { return GameSettings.gameModeOptions[o]; }

bool EasyOrHard() { return DifficultyIndex == 1 || DifficultyIndex == 2; }

// Monsters at 3 are the stage's own in stage 5 and in the Alps.
bool MonstersCount() { return Option(MODE_MONSTERS) != 0 && !(Option(MODE_MONSTERS) == 3 && (StageIndex == 5 || AlpsMode)); }

bool OptionMakesFreestyle() {
    return (Option(MODE_DEBRIS) != 0 && EasyOrHard()) || (Option(MODE_ITEMS) != 0 && !AlpsMode && !ChaosMode) ||
           Option(MODE_TRAPS) != 0 || Option(MODE_DAMAGE) != 0 || MonstersCount() || Option(MODE_MOVING) != 0;
}

int SpeedChallenge(int speed) {
    // Indexed by speed index, so the normal speed 4 adds 0, speed 7 adds 8 and speed 0 takes 2
    // off.
    static constexpr int kBySpeed[8] = {-2, -2, -1, -1, 0, 1, 3, 8};
    return speed >= 0 && speed < 8 ? kBySpeed[speed] : 0;
}

// Counts only on Easy or Hard (difficulty 1 or 2). Debris and damage are scored as a pair, so
// debris 3 with damage 4 adds 5, while debris 1 with damage 4 takes 2 off.
int DebrisChallenge() {
    if (!EasyOrHard()) return 0;
    int debris = Option(MODE_DEBRIS), damage = Option(MODE_DAMAGE);
    if (debris == 1 || debris == 2) {
        if (damage == 0 || damage == 3) return -1;
        if (damage == 4) return -2;
    } else if (debris == 3) {
        if (damage == 0) return 1;
        if (damage == 3) return 2;
        if (damage == 4) return 5;
    }
    return 0;
}

int OptionChallenge() {
    static constexpr int kItems[5] = {0, -1, -2, 1, 3};
    static constexpr int kTraps[4] = {0, -1, -2, -4};
    static constexpr int kMoving[5] = {0, -1, -1, -2, 4};
    static constexpr int kMonsters[4] = {0, -1, -2, 4};
    static constexpr int kDamage[5] = {0, -3, -6, 2, 7};
    // Any option value outside its table's range counts as 0 rather than reading past the array.
    auto pick = [](const int* table, int size, int value) { return value >= 0 && value < size ? table[value] : 0; };
    int c = DebrisChallenge();
    if (!AlpsMode) c += pick(kItems, 5, Option(MODE_ITEMS));
    c += pick(kTraps, 4, Option(MODE_TRAPS));
    c += pick(kMoving, 5, Option(MODE_MOVING));
    if (MonstersCount()) c += pick(kMonsters, 4, Option(MODE_MONSTERS));
    c += pick(kDamage, 5, Option(MODE_DAMAGE));
    return c;
}

}  // namespace

void UpdateScoreMultiplier(bool bonusAsRegular) {
    // On any front-end screen but screen 0, the previous multiplier, level and flags are left as
    // they were.
    if (InFrontEnd && FrontEndScreen != 0) return;
    bool regular = StageIndex < kBonusStage || bonusAsRegular;
    int speed = GameSettings.speedIndex;

    // Bit 0 is set by any speed other than the normal one, and bit 1 only by an option in a
    // regular stage.
    FreestyleFlags = speed != kNormalSpeed ? 1 : 0;
    if (regular && OptionMakesFreestyle()) FreestyleFlags |= 2;

    int c = SpeedChallenge(speed);
    if (regular) c += OptionChallenge();
    // The difficulty term depends on the real stage number, so bonusAsRegular does not bring it
    // into play in the bonus stage.
    if (FreestyleFlags != 0 && StageIndex < kBonusStage) {
        static constexpr int kByDifficulty[4] = {-1, 0, 1, 2};
        c += kByDifficulty[DifficultyIndex & 3];
    }

    int level = 0;
    // The table's sums ascend, so the last row reached wins. A sum of 4 passes the rows starting
    // at -1000, -4, -1, 1 and 3, giving level 4 and factor 2.0. Any sum below -4 lands on row 0
    // and 0.5.
    for (int i = 0; i < 9; i++)
        if (c >= kMultiplierTable[i].lowestSum) level = i;
    ScoreLevel = level;
    ScoreMultiplier = kMultiplierTable[level].factor;

    // Outside the menus' view the bonus stage always scores at 1.0, which is row 2 of the table.
    if (StageIndex == kBonusStage && !bonusAsRegular) {
        ScoreMultiplier = 1.0;
        ScoreLevel = 2;
    }
}

bool AnyGameModeOptionSet() {
    for (int value : GameSettings.gameModeOptions)
        if (value != 0) return true;
    return false;
}

bool AllVeryHardStagesCleared() {
    // Refused when the difficulty is not 3, when the first unlock marker already holds
    // kHeavenUnlocked, or in a freestyle run. Otherwise every entry of row 1 of the cleared flags
    // must be set.
    if (DifficultyIndex != 3 || ProgressBlock.unlockMarkers[0] == kHeavenUnlocked || FreestyleFlags != 0) return false;
    for (uint8_t cleared : ProgressBlock.stageClearedFlags[1])
        if (!cleared) return false;
    return true;
}
