/*
 * Animates the HUD's five eyes, the twenty bonus-meter icons, the star badge and the game-mode
 * icons from time scaled by RealTime, except that the badge and mode icons use raw time in the
 * front end. UpdateHudEyes reads how many eyes are earned and steps each eye's small state machine
 * on its own timer. It also slides each icon toward 0 or its layout value depending on BonusLevel.
 * ResetRunHud and ResetHudEyes set the start values these updates move from.
 */
#include "game/hero/hud_eyes.h"

#include <algorithm>

#include "frontend/front_end_state.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/game_state.h"
#include "game/hero/bonus_meter.h"
#include "game/run/game_frame.h"
#include "platform/rand15.h"

EyeLevel EyeLevels[kHudEyes];
// Each eye's timer runs at its own rate, so the eyes change out of step; e.g. rate 0.5 in the idle
// state steps the eye every 6 time units.
const double EyeTimerRates[kHudEyes] = {0.6, 0.8, 0.5, 1.0, 0.9};
double HudIconTimers[kHudIcons];
const int32_t BonusIconOrder[kHudIcons] = {8, 9, 6, 7, 4, 5, 2, 3, 1, 0, 19, 18, 16, 17, 15, 14, 12, 13, 11, 10};
const double BonusIconRates[kHudIcons] = {0.2,  0.3,  0.25, 0.22, 0.27, 0.29, 0.28, 0.23, 0.21, 0.24,
                                          0.26, 0.25, 0.22, 0.27, 0.29, 0.28, 0.23, 0.21, 0.24, 0.26};
const double HudIconLayout[kHudIcons] = {0.5, 0.52, 0.52, 0.5, 0.55, 0.48, 0.55, 0.55, 0.55, 0.5,
                                         0.9, 0.9,  0.4,  0.4, 0.6,  0.6,  0.4,  0.4,  0.4,  0.4};
int32_t StarBadgeCount;
StarBadgeTimerRecord StarBadgeTimers;
double ModeIconsTimer;
// ModeIconsInBonus: the bonus stage shows every mode icon; the menus set it,
// StartStage and RestartTitleMusic clear it.
uint8_t ModeIconsShown;
double ModeIconsAlpha;

namespace {

// Runs count real time; the front end's steps are not scaled by the game speed.
double BadgeTime(double dt) { return InFrontEnd ? dt : RealTime(dt); }

void StepEye(EyeLevel& eye, bool earned) {
    switch (eye.state) {
    case EYE_BLINKING:
        // A blink closes the eye one level per step, then reopens it if it is still earned.
        if (--eye.level <= 0) {
            eye.level = 0;
            eye.state = earned ? EYE_OPENING : EYE_IDLE;
        }
        break;
    case EYE_OPENING:
        if (++eye.level >= 3) {
            eye.level = 3;
            eye.state = EYE_IDLE;
        }
        break;
    default:
        if (earned) {
            if (eye.level < 3) {
                eye.level++;
            } else if (Rand15() % 200 == 0) {
                eye.state = EYE_BLINKING;
            }
        } else if (eye.level > 0) {
            // An eye no longer earned closes one level per step.
            eye.level--;
        }
        break;
    }
}

}  // namespace

int32_t EyesEarned() {
    if (DemoRunActive) return TutorialRunState.eyeCount;
    // Alps mode shows no eyes, and an EyeRow outside 0..4 gives zero.
    if (AlpsMode || EyeRow < 0 || EyeRow > 4) return 0;
    return EyeCounts[EyeRow];
}

void UpdateHudEyes(double dt) {
    double t = RealTime(dt);
    int32_t n = EyesEarned();
    for (int i = 0; i < kHudEyes; ++i) {
        EyeLevel& eye = EyeLevels[i];
        bool earned = i < n;
        // Levels outside 0..3 are pulled back before stepping.
        if (eye.level < 0) {
            eye.level = 0;
            eye.state = earned ? EYE_OPENING : EYE_IDLE;
        } else if (eye.level > 3) {
            eye.level = 3;
            eye.state = EYE_IDLE;
        }
        if (eye.timer < 0.0) eye.timer = 0.0;
        eye.timer += EyeTimerRates[i] * t;
        double period = eye.state == EYE_IDLE ? 3.0 : 2.0;
        // At most one eye step per update; the leftover time carries over.
        if (eye.timer > period) {
            eye.timer -= period;
            StepEye(eye, earned);
        }
    }
    for (int k = 0; k < kHudIcons; ++k) {
        int s = BonusIconOrder[k];
        double& timer = HudIconTimers[s];
        // The first BonusLevel entries of the order count as earned; e.g. BonusLevel 2 slides
        // slots 8 and 9 toward 0 while the rest grow back toward HudIconLayout.
        if (k < BonusLevel) {
            if (timer > 0.0) timer = std::max(timer - 0.1 * BonusIconRates[s] * t, 0.0);
        } else if (timer < HudIconLayout[s]) {
            timer = std::min(timer + 0.08 * BonusIconRates[s] * t, HudIconLayout[s]);
        }
    }
}

void AnimateStarBadge(double dt) {
    double t = BadgeTime(dt);
    StarBadgeTimerRecord& badge = StarBadgeTimers;
    if (badge.show > 0.0) {
        badge.show -= 0.3 * t;
        if (badge.show <= 0.0) {
            badge.show = 0.0;
            badge.hold = 40.0;
        }
    } else if (badge.hold > 0.0) {
        badge.hold -= 0.3 * t;
        if (badge.hold <= 0.0) {
            badge.hold = 0.0;
            // The hundreds go first, then the tens, then the units one by one.
            if (StarBadgeCount >= 100) {
                StarBadgeCount -= 100;
            } else if (StarBadgeCount >= 10) {
                StarBadgeCount -= 10;
            } else if (StarBadgeCount > 0) {
                StarBadgeCount -= 1;
            }
        }
    } else if (StarBadgeCount != 0) {
        badge.show = 10.0;
    }
}

void UpdateBadgeAndModeIcons(double dt) {
    AnimateStarBadge(dt);
    double t = BadgeTime(dt);
    if (ModeIconsTimer > 0.0) {
        ModeIconsAlpha = std::min(ModeIconsAlpha + 0.06 * t, 1.0);
        ModeIconsTimer = std::max(ModeIconsTimer - t, 0.0);
    } else {
        ModeIconsAlpha = std::max(ModeIconsAlpha - 0.06 * t, 0.0);
    }
    // On a front-end screen other than 0 the mode icons show for at most 40 more units.
    if (InFrontEnd && FrontEndScreen != 0) ModeIconsTimer = std::min(ModeIconsTimer, 40.0);
}

void ResetRunHud(int32_t eyesEarned) {
    for (EyeLevel& eye : EyeLevels) eye = EyeLevel{};
    // E.g. eyesEarned 3 opens eyes 0 and 1; 0 or 1 opens none.
    for (int i = 0; i < eyesEarned - 1 && i < kHudEyes; ++i) EyeLevels[i].level = 3;
    for (int s = 0; s < kHudIcons; ++s) HudIconTimers[s] = HudIconLayout[s];
}

void ResetHudEyes() {
    for (EyeLevel& eye : EyeLevels) eye = EyeLevel{};
    StarBadgeCount = 0;
    StarBadgeTimers = StarBadgeTimerRecord{};
}
