// HUD eyes, bonus icons and badges.
#pragma once

#include <cstdint>

// The five eyes of the HUD: openness 0 closed .. 3 open.
enum EyeStateValue { EYE_IDLE = 0, EYE_BLINKING = 1, EYE_OPENING = 2 };
struct EyeLevel {
    int32_t level;
    int32_t state;
    double timer;
};
constexpr int kHudEyes = 5;
extern EyeLevel EyeLevels[kHudEyes];
extern const double EyeTimerRates[kHudEyes];

// The twenty icons of the bonus meter: the k-th earned icon sits in slot
// BonusIconOrder[k]; each slot's timer slides to 0 when earned and back to
// its maximum when not.
constexpr int kHudIcons = 20;
extern double HudIconTimers[kHudIcons];
extern const int32_t BonusIconOrder[kHudIcons];
extern const double BonusIconRates[kHudIcons];
extern const double HudIconLayout[kHudIcons];

// Stars waiting to be shown: 1 a star, 100 a platinum star.
extern int32_t StarBadgeCount;
struct StarBadgeTimerRecord {
    double show;
    double hold;
};
extern StarBadgeTimerRecord StarBadgeTimers;
extern double ModeIconsTimer;  // the game-mode icons show while this runs
extern uint8_t ModeIconsShown;
extern double ModeIconsAlpha;

// The eyes earned on this run's difficulty.
int32_t EyesEarned();
void UpdateHudEyes(double dt);
// The award paths call it with no time passed, so that a new count starts
// showing at once.
void AnimateStarBadge(double dt = 0.0);
void UpdateBadgeAndModeIcons(double dt);
// Closed eyes with fresh timers, and no badge (a game start).
void ResetHudEyes();
// A run's start: every eye shut and at rest, then all but the last of the
// eyes earned open at once (the last opens as the run begins), and the
// teeth stand out at their full length.
void ResetRunHud(int32_t eyesEarned);
