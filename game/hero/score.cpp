/*
 * Keeps the run's score and its on-screen display. AddScore scales the points by the multiplier,
 * chaos factors, the 50000 cap, the jackpot and the bonus level. It then adds them to GameScore,
 * to the stage's row of RunScores, to the stage statistics and to award progress, and finally asks
 * for a popup. Popups live in the fixed ScorePopups array: AddScorePopup takes a free slot, pushes
 * the popup horizontally into the 160..640 band and downward past overlapping popups, and
 * UpdateScorePopups drifts and expires them. UpdateScoreCounter rolls six displayed digits toward
 * the last six digits of GameScore. ResetScore clears all of this state.
 */
#include "game/hero/score.h"

#include <cmath>
#include <cstdio>

#include "framework/progress.h"
#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "frontend/front_end_services.h"
#include "game/game_state.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score_multiplier.h"
#include "game/run/game_frame.h"
#include "game/scenes/awards.h"
#include "scores/score_blocks.h"

double GameScore;
uint32_t ScoreRunCounter;
int32_t JackpotAccumulator;
double ScoreAwardRemainder;
ScorePopup ScorePopups[kScorePopupCount];
int32_t ScoreCounterDigits[6];
int32_t ScoreCounterPhases[6];
double ScoreCounterTimers[6];

namespace {

constexpr double kPointsCap = 50000.0;
constexpr int kFiftyKCategory = 16;
constexpr int kScoreCategory = 19;
constexpr double kPopupLeft = 160.0;
constexpr double kPopupRight = 640.0;

// Award progress is not booked while any of these is active.
bool CountingSuspended() { return DemoRunActive || CinematicActive || ScriptedSceneActive; }
bool InCreditsPuzzle() { return InFrontEnd && FrontEndScreen == kCreditsPuzzleScreen; }

// The jackpot's cap by score level in a freestyle run.
double JackpotCap() {
    // ScoreLevel is clamped to 0..8 before the lookup. Outside freestyle the cap is always 50000.
    static constexpr double kFreestyleCaps[9] = {5000, 7500, 10000, 15000, 20000, 30000, 40000, 50000, 50000};
    if (!FreestyleFlags) return kPointsCap;
    return kFreestyleCaps[ScoreLevel < 0 ? 0 : (ScoreLevel > 8 ? 8 : ScoreLevel)];
}

void ShowPoints(int kind, bool small, double v) {
    double heroDepth = StageScroll.viewDepth + HeroState.y;
    int32_t value = static_cast<int32_t>(v);
    int32_t x = static_cast<int32_t>(HeroState.x);
    // In the Game bonus stage, a value of exactly -500 skips the per-kind and demo checks below.
    if (InBonusStage(BONUS_GAME) && v == -500.0) {
        AddScorePopup(value, x + 20, false, heroDepth + 100.0);
        return;
    }
    if (kind == SCORE_PER_STEP) return;
    if (kind == SCORE_STAGE_BONUS) {
        if (!DemoRunActive && StageIndex < kBonusStage && !AlpsMode && !ChaosMode)
            AddScorePopup(value, x + 20, false, heroDepth + 100.0);
        return;
    }
    if (DemoRunActive && !TutorialShowsPoints()) return;
    // A small popup sits further right and lower, and lower still for values above 999.
    if (small)
        AddScorePopup(value, x + 40, true, heroDepth + (v <= 999.0 ? 111.0 : 114.0));
    else
        AddScorePopup(value, x + 20, false, heroDepth + 95.0);
}

void BookAwards(double v) {
    // A single gain of at least 50000 books one unit in category 16.
    if (v >= kPointsCap && GameSettings.showPoints && !CountingSuspended()) AddAwardProgress(kFiftyKCategory, 1, false);
    ScoreAwardRemainder += v;
    // Whole thousands are booked and the rest carries over. A remainder of 2500 books 2 and keeps
    // 500.
    double thousands = std::trunc(ScoreAwardRemainder / 1000.0);
    if (thousands >= 1.0 && !CountingSuspended()) {
        AddAwardProgress(kScoreCategory, static_cast<int32_t>(thousands), false);
        ScoreAwardRemainder -= thousands * 1000.0;
    }
}

}  // namespace

int32_t AddScore(bool bonusEligible, int kind, bool small, double points) {
    // No points at all are given in a scripted scene or the endless Void.
    if (ScriptedSceneActive || InEndlessVoid()) return 0;

    double p = points;
    // The multiplier applies only to positive points outside the demo, and a 666 of kind
    // SCORE_KEEPS_666 is exempt.
    if (p > 0.0 && !DemoRunActive && !(p == 666.0 && kind == SCORE_KEEPS_666)) p *= ScoreMultiplier;
    if (ChaosMode) {
        if (ChaosSlowdown) p *= 1.25;
        if (HeroScale < 0.7) p *= 2.0;
    }
    // After scaling, a 666 becomes 667 unless its kind keeps it.
    if (p == 666.0 && kind != SCORE_KEEPS_666) p = 667.0;
    if (p > kPointsCap) p = kPointsCap;

    bool jackpotPaid = false;
    // From bonus level 20, the accumulator gains (BonusLevel + 1) × 1.5 × points. At level 20, 200
    // points add 21 × 300 = 6300. Once it reaches the cap, the cap is taken off until the
    // accumulator is below it, and the payout is the cap itself.
    if (BonusLevel >= 20 && kind != SCORE_PER_STEP && kind != SCORE_STAGE_BONUS) {
        double cap = JackpotCap();
        double q = 1.5 * p;
        if (q > 0.0 && bonusEligible && q != 666.0) JackpotAccumulator += static_cast<int32_t>((BonusLevel + 1) * q);
        // Reaching the cap pays it, not only passing it: an accumulator that
        // lands on the cap exactly would otherwise wait for the next points.
        if (JackpotAccumulator >= cap) {
            do JackpotAccumulator -= static_cast<int32_t>(cap);
            while (JackpotAccumulator >= cap);
            p = cap;
            jackpotPaid = true;
        }
    }

    // This return comes after the jackpot accumulator has already been updated.
    if (kind == SCORE_REFUSED_AFTER_FALL && GameOverFlag) return 0;

    double v;
    // Eligible positive points are multiplied by bonus level + 1, so 100 points at level 2 add
    // 300. A jackpot payout and ineligible or negative points are added as they are, and the score
    // is floored at 0.
    if (p > 0.0 && bonusEligible && p != 666.0 && !jackpotPaid) {
        v = (BonusLevel + 1) * p;
        GameScore += v;
        // Only v, which is shown and recorded, becomes 667; GameScore has already taken the 666.
        if (v == 666.0) v = 667.0;
    } else {
        v = p;
        GameScore += p;
        if (GameScore < 0.0) GameScore = 0.0;
    }

    // Stage points go into the RunScores row HighestStage + 1, and stage bonuses are left out.
    if (kind != SCORE_STAGE_BONUS && HighestStage >= 0 && HighestStage < kBonusStage) RunScores.scores[HighestStage + 1] += v;
    ShowPoints(kind, small, v);

    if (StageStatisticsRecord* stats = CurrentStageStatistics()) {
        stats->doubles[kStatPointsGained] += v;
        if (v < 0.0) stats->doubles[kStatPointsLost] += -v;
    }
    if (v > 0.0) BookAwards(v);
    // The result is rounded to the nearest whole point.
    return static_cast<int32_t>(std::lround(v));
}

// Returns the popup's screen rectangle around its x and its depth relative to the view. Among
// negative values, only -1000, -750 and -500 have boxes; any other negative value gives an invalid
// box.
PopupBox GetScorePopupBounds(const ScorePopup& popup, bool small) {
    struct Box {
        double x0, x1, y0, y1;
    };
    // Width classes 2..8 by value; a small popup above class 2 uses the class below.
    static constexpr Box kClassBoxes[9] = {
        {0, 0, 0, 0},       {-37, 37, -25, 26}, {-7, 10, -6, 6},   {-18, 18, -8, 9},    {-25, 27, -9, 10},
        {-31, 36, -13, 14}, {-48, 50, -17, 17}, {-65, 70, -20, 21}, {-101, 101, -35, 36},
    };
    int v = popup.value;
    Box box{};
    if (v < 0) {
        if (v == -1000) box = {-29, 30, -13, 13};
        else if (v == -750) box = {-24, 25, -13, 14};
        else if (v == -500) box = {-25, 26, -13, 13};
        else return PopupBox{0, 0, 0, 0, false};
    } else {
        int cls = PopupWidthClass(v);
        // For example, a small popup of 500 (class 3) uses the class 2 box.
        if (small && cls > 2) cls--;
        box = kClassBoxes[cls];
    }
    double cx = popup.x;
    double sy = std::floor(popup.y - StageScroll.viewDepth);
    return PopupBox{cx + box.x0, cx + box.x1, sy + box.y0, sy + box.y1, true};
}

// 666 has its own class, and negative values get class 0.
int PopupWidthClass(int32_t value) {
    if (value < 0) return 0;
    if (value == 666) return 1;
    if (value <= 99) return 2;
    if (value <= 999) return 3;
    if (value <= 2499) return 4;
    if (value <= 4999) return 5;
    if (value <= 9999) return 6;
    if (value <= 49999) return 7;
    return 8;
}

// Returns true when the popup, after shifting, touches no other active popup. *shift moves it into
// 160..640: a left edge at 130 gives a shift of 30. On a collision, the first overlapping box goes
// to *other.
bool FindPopupOverlap(int index, int32_t* shift, PopupBox* other) {
    *shift = 0;
    // In the credits puzzle, popups are neither shifted nor tested.
    if (InCreditsPuzzle()) return true;
    const ScorePopup& popup = ScorePopups[index];
    PopupBox box = GetScorePopupBounds(popup, popup.small);
    if (!box.valid) return true;
    if (box.x0 < kPopupLeft) *shift = static_cast<int32_t>(kPopupLeft - box.x0);
    else if (box.x1 > kPopupRight) *shift = -static_cast<int32_t>(box.x1 - kPopupRight);
    box.x0 += *shift;
    box.x1 += *shift;
    for (int i = 0; i < kScorePopupCount; i++) {
        if (i == index || !ScorePopups[i].active) continue;
        PopupBox b = GetScorePopupBounds(ScorePopups[i], ScorePopups[i].small);
        if (!b.valid) continue;
        if (box.x0 <= b.x1 && b.x0 <= box.x1 && box.y0 <= b.y1 && b.y0 <= box.y1) {
            *other = b;
            return false;
        }
    }
    return true;
}

// If no slot is free, or the points are 0 or not shown, nothing is added.
void AddScorePopup(int32_t points, int32_t x, uint8_t small, double depth) {
    bool shown = GameSettings.showPoints || (DemoRunActive && TutorialShowsPoints());
    if (!shown || points == 0) return;
    int index = -1;
    for (int i = 0; i < kScorePopupCount && index < 0; i++)
        if (!ScorePopups[i].active) index = i;
    if (index < 0) return;

    bool puzzle = InCreditsPuzzle();
    ScorePopup& popup = ScorePopups[index];
    popup = ScorePopup{};
    popup.x = x;
    // Values are capped at 50000, except in the credits puzzle.
    popup.value = puzzle || points <= 50000 ? points : 50000;
    popup.small = small;
    popup.y = depth - 13.0;

    // Each overlap moves the popup down by the other box's height plus 1. After four overlapping
    // tests the slot stays inactive and the popup is dropped.
    for (int test = 0;; test++) {
        int32_t shift = 0;
        PopupBox other{};
        bool clear = FindPopupOverlap(index, &shift, &other);
        popup.x += shift;
        if (clear) break;
        if (test == 3) return;  // still overlapping after the fourth test
        popup.y += other.y1 - other.y0 + 1.0;
    }

    // Lifetime depends on the width class of the displayed value; the credits puzzle always uses
    // 120.
    static constexpr double kLifeByClass[9] = {60, 100, 40, 50, 60, 80, 100, 150, 200};
    popup.life = puzzle ? 120.0 : kLifeByClass[PopupWidthClass(popup.value)];
    popup.initialLife = popup.life;
    popup.active = 1;
}

void UpdateScorePopups(double dt) {
    double t = dt * GameSpeedFactors[SpeedIndex];
    for (ScorePopup& popup : ScorePopups) {
        if (!popup.active) continue;
        // y decreases, so the popup rises half a unit per scaled tick.
        popup.y -= 0.5 * t;
        popup.life -= t;
        if (popup.life <= 0.0) popup.active = 0;
    }
}

void UpdateScoreCounter(double dt) {
    double t = dt * GameSpeedFactors[SpeedIndex];
    char text[16];
    long long whole = static_cast<long long>(GameScore);
    // Only the last six digits show, zero-padded: 1234567 becomes "234567".
    std::snprintf(text, sizeof text, "%06lld", whole % 1000000);

    // The eye count speeds up the two lowest digits.
    int eyes = 0;
    if (DemoRunActive)
        eyes = TutorialEyeCount();
    else if (!AlpsMode && EyeRow >= 0 && EyeRow < 5)
        eyes = EyeCounts[EyeRow];
    double e = eyes;

    for (int i = 0; i < 6; i++) {
        int target = text[i] - '0';
        int32_t& digit = ScoreCounterDigits[i];
        // A settled digit keeps its timer at 0.
        if (digit == target && ScoreCounterPhases[i] == 0) {
            ScoreCounterTimers[i] = 0.0;
            continue;
        }
        double period = 3.0;
        // Digit 4 speeds up only from two eyes, while digit 5 speeds up from one; two eyes give a
        // period of 2.
        if (i == 4 && e > 1.0) period = 3.0 - 0.5 * e;
        if (i == 5) period = 3.0 - 0.5 * e;
        ScoreCounterTimers[i] += t;
        if (ScoreCounterTimers[i] > period) {
            ScoreCounterTimers[i] -= period;
            // A digit passes through five phases before stepping by one. It only counts upward,
            // wrapping from 9 to 0, so a lower target is reached by wrapping round.
            ScoreCounterPhases[i] = (ScoreCounterPhases[i] + 1) % 5;
            if (ScoreCounterPhases[i] == 0) {
                digit = (digit + 1) % 10;
                if (digit == target) ScoreCounterTimers[i] = 0.0;
            }
        }
    }
}

// Also clears every popup and the counter's digits, phases and timers.
void ResetScore() {
    GameScore = 0.0;
    JackpotAccumulator = 0;
    ScoreAwardRemainder = 0.0;
    for (ScorePopup& popup : ScorePopups) popup = ScorePopup{};
    for (int i = 0; i < 6; i++) {
        ScoreCounterDigits[i] = 0;
        ScoreCounterPhases[i] = 0;
        ScoreCounterTimers[i] = 0.0;
    }
}
