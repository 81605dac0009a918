/*
 * Keeps the bonus meter and the HUD health bar moving, one step at a time. UpdateBonusMeter eases
 * BonusBarLength towards a target worked out from BonusLevel and BonusLandings. While BonusBlink
 * is nonzero it also counts the blink down, then empties the bar and raises the level through
 * RaiseBonusLevel. RaiseBonusLevel books awards, speech and statistics, and at level 20 pays out
 * once through BonusMaxed. ResetBonusMeter sets the start values; ClearBonusProgress drops the
 * level, landings and blink but lets the bar shrink back on its own.
 */
#include "game/hero/bonus_meter.h"

#include <cmath>
#include <cstdio>

#include "framework/audio.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/hero/score_multiplier.h"
#include "game/run/game_frame.h"
#include "game/run/game_step.h"
#include "game/scenes/awards.h"

int32_t BonusLevel;
int32_t BonusLandings;
double BonusBlink;
double BonusBarLength;
double HealthBarLength;
int32_t RunBestBonus;

namespace {

constexpr int kMaxBonus = 20;
constexpr double kFullBar = 158.0;
constexpr int kToothCategory = 13;
constexpr int kBonusCategory = 4;
constexpr int kBubbleSample = 69;
constexpr int kTickSample = 182;
constexpr double kLastingBubble = 999999999.0;

// Health 30 gives 4 + floor(162) = 166, the header's top length.
double HealthBarTarget(double health) { return 4.0 + std::floor(5.4 * health); }

// Each landing adds trunc(145 / (level + 3)) px over a 13 px base, capped at 158. For example,
// level 0 gives 48 per landing, so 3 landings make 144 + 13 = 157. Level 2 gives 29, so 5 landings
// make 145 + 13 = 158.
double BarTarget() {
    if (BonusBlink != 0.0 || BonusLevel >= kMaxBonus) return kFullBar;
    double n = std::trunc(145.0 / (BonusLevel + 3));
    double target = n * BonusLandings;
    if (target > 145.0) target = 145.0;
    return std::trunc(target) + 13.0;
}

// Moves `value` towards `target` by `up` or `down`, stopping at it.
void MoveTowards(double& value, double target, double up, double down) {
    // The clamps stop the value on the target, so a large step never overshoots it.
    if (value < target) {
        value += up;
        if (value > target) value = target;
    } else if (value > target) {
        value -= down;
        if (value < target) value = target;
    }
}

bool Announce() { return SpeechOn() && GameSettings.speechDetailScore && !DemoRunActive && SpeechVoiceReady(); }

void BonusMaxed() {
    static constexpr double kFreestylePoints[9] = {10000, 10000, 20000, 30000, 40000, 50000, 50000, 50000, 50000};
    double points = 50000.0;
    // ScoreLevel is clamped to 0..8 before indexing the table, so any out-of-range level picks the
    // first or last entry.
    if (FreestyleFlags) points = kFreestylePoints[ScoreLevel < 0 ? 0 : (ScoreLevel > 8 ? 8 : ScoreLevel)];
    AddScore(false, SCORE_AWARD, false, points);
    // While bubbleTimer is nonzero, DamageHero sends every hit to the shield tally instead of
    // health, so this huge value acts as a lasting shield.
    HeroState.bubbleTimer = kLastingBubble;
    GameStepState.poisonCount = 0;
    GameStepState.poisonTimer = 0.0;
    JackpotAccumulator = 0;
    if (HeroState.fallSpeed > 1.6) HeroState.fallSpeed = 1.6;
    PlaySample(kBubbleSample, 0, 0.8);
    if (Announce()) SpeakText("Bonus maxed! Incredible!");
}

void RaiseBonusLevel() {
    BonusLevel++;
    if (!DemoRunActive && !CinematicActive && !ScriptedSceneActive) {
        AddAwardProgress(kToothCategory, 1, false);
        // The bonus award counter is topped up to the current level, so it ends up holding the
        // highest level reached; only the shortfall is added.
        int32_t behind = BonusLevel - static_cast<int32_t>(ProgressBlock.awardCounters[kBonusCategory].count);
        if (behind > 0) AddAwardProgress(kBonusCategory, behind, false);
    }
    // Level 20 is announced by BonusMaxed instead of here.
    if (BonusLevel < kMaxBonus && Announce()) {
        char text[32];
        std::snprintf(text, sizeof text, "bonus at %d", BonusLevel);
        SpeakText(text);
    }
    if (StageStatisticsRecord* stats = CurrentStageStatistics())
        if (stats->closing[kStatBestBonus] < static_cast<uint32_t>(BonusLevel)) stats->closing[kStatBestBonus] = BonusLevel;
    if (RunBestBonus < BonusLevel) RunBestBonus = BonusLevel;
    if (BonusLevel >= kMaxBonus) BonusMaxed();
}

}  // namespace

void ResetBonusMeter(double health) {
    BonusLevel = 0;
    BonusLandings = 0;
    BonusBlink = 0.0;
    BonusBarLength = 0.0;
    HealthBarLength = HealthBarTarget(health);
    RunBestBonus = 0;
}

void ClearBonusProgress() {
    BonusLevel = 0;
    BonusLandings = 0;
    BonusBlink = 0.0;
}

void UpdateBonusMeter(double dt) {
    double s = GameSpeedFactors[SpeedIndex] * dt;
    double target = BarTarget();
    // The bar fills at 4 px and drains at 18 px per speed-scaled step.
    MoveTowards(BonusBarLength, target, 4.0 * s, 18.0 * s);

    if (BonusBlink != 0.0 && StageIndex != kBonusStage) {
        double before = BonusBlink;
        // The blink only counts down once the bar has reached its full length, to within 0.1.
        if (BonusBarLength > target - 0.1) BonusBlink -= 0.2 * s;
        if (BonusBlink <= 0.0) {
            BonusLandings = 0;
            BonusBlink = 0.0;
            BonusBarLength = 0.0;
            if (BonusLevel < kMaxBonus) RaiseBonusLevel();
        }
        // A tick sounds when the blink drops into a new whole number that is even or zero. From
        // 6.0 that means ticks on entering 4, 2 and 0.
        bool wholeChanged = std::trunc(before) != std::trunc(BonusBlink);
        if (wholeChanged && (BonusBlink == 0.0 || static_cast<int64_t>(BonusBlink) % 2 == 0))
            PlaySample(kTickSample, -80, 0.3);
    }

    // The health bar rises 1 px and falls 4 px per speed-scaled step.
    MoveTowards(HealthBarLength, HealthBarTarget(HeroState.health), s, 4.0 * s);
}
