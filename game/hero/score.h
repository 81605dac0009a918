// Score, score popups and the score counter.
#pragma once

#include <cstdint>

extern double GameScore;          // never below 0
extern uint32_t ScoreRunCounter;  // raised at every stage start; read by the score code
extern int32_t JackpotAccumulator;
extern double ScoreAwardRemainder;

// Score kinds that AddScore tells apart.
enum ScoreKind {
    SCORE_REFUSED_AFTER_FALL = 1,  // landings: refused once the fall has ended
    SCORE_PER_STEP = 2,            // no popup, no jackpot
    SCORE_STAGE_BONUS = 3,         // no jackpot, popup only in regular stages
    SCORE_AWARD = 5,
    SCORE_KEEPS_666 = 6,
};

// The only writer of GameScore: applies the multiplier, the Chaos factors,
// the cap, the jackpot and the bonus level, books the points and shows them.
// Returns the points added, rounded; 0 when refused.
int32_t AddScore(bool bonusEligible, int kind, bool small, double points);

struct ScorePopup {
    int32_t x;           // centre x on the canvas
    int32_t value;       // points shown
    double y;            // world depth
    double life;
    double initialLife;  // the drawing fades by life / initialLife
    uint8_t active;
    // Also named type: 0 an ordinary popup; not 0 drawn one class smaller
    // (small points near the hero, and the credits puzzle's combo level 1
    // and percent bonus 2).
    uint8_t small;
};
constexpr int kScorePopupCount = 10;
extern ScorePopup ScorePopups[kScorePopupCount];

struct PopupBox {
    double x0, x1, y0, y1;
    bool valid;  // negatives other than -1000, -750 and -500 have no box
};

void AddScorePopup(int32_t points, int32_t x, uint8_t small, double depth);
// Width class 0..8 of a popup's value (0 negative, 1 the 666, 2..8 by size).
int PopupWidthClass(int32_t value);
PopupBox GetScorePopupBounds(const ScorePopup& popup, bool small);
// True when the popup's box, kept within x 160..640 by `shift`, meets no
// other popup; otherwise `other` is the box it meets.
bool FindPopupOverlap(int index, int32_t* shift, PopupBox* other);
void UpdateScorePopups(double dt);

// The six-digit rolling counter of the HUD, most significant digit first.
extern int32_t ScoreCounterDigits[6];
extern int32_t ScoreCounterPhases[6];  // roll phase 0..4
extern double ScoreCounterTimers[6];
void UpdateScoreCounter(double dt);

// Start values of a run.
void ResetScore();
