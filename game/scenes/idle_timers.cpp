/*
 * Advances the frame timers of the ending actor record, using time converted by RealTime. While
 * the screen is faded to black, only the two-figure sigh sequence runs. Otherwise the breath phase
 * and blink advance on every difficulty. Difficulty indexes 1 and 2 add a simple four-frame
 * fidget, and the others run the heroine's sway, pose, fidget and rise cycles.
 */
#include "game/scenes/idle_timers.h"

#include <algorithm>

#include "framework/audio.h"
#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "game/scenes/scenes.h"
#include "platform/rand15.h"

namespace {

// Runs a timer by d; true (and the period taken off) each time it passes the period.
bool Every(double& timer, double d, double period) {
    // Takes off only one period per call: a step of 2.5 periods fires once and leaves 1.5 for the
    // next call.
    timer += d;
    if (timer < period) return false;
    timer -= period;
    return true;
}

void Blink(SceneActorRecord& a, double d) {
    a.blinkTimer -= d;
    if (a.blinkTimer > 0.0) return;
    a.blinkTimer = 6.0;
    // Each blink frame lasts 6 units. Wrapping from 9 back to 0 adds a pause of 20 to 169 units.
    a.blinkFrame = (a.blinkFrame + 1) % 10;
    if (a.blinkFrame == 0) a.blinkTimer += 20 + Rand15() % 150;
    // Now and then the eyes close again: the blink repeats.
    if (a.blinkFrame == 8 && Rand15() % 3 == 0) a.blinkFrame -= 2 * (Rand15() % 3);
}

// The heroine's idle cycles (very easy and very hard).
void HeroineIdle(SceneActorRecord& a, double d) {
    // Sway pauses while the walk state is 2 and the hold flag is set.
    if (!(EndingWalkState == 2 && a.hold) && Every(a.swayTimer, d, 6.0)) a.swayFrame = (a.swayFrame + 1) % 6;

    // Pose 4 lasts 78 units and the others 8. In pose state 1, pose 0 goes to 4 and pose 4 goes to
    // 5. Poses below 4 cycle 0..3, and poses 4 and 5 otherwise stay.
    double poseLimit = a.pose == 4 ? 78.0 : 8.0;
    if (Every(a.poseTimer, d, poseLimit)) {
        if (a.poseState == 1 && a.pose == 0) {
            a.pose = 4;
        } else if (a.poseState == 1 && a.pose == 4) {
            a.pose = 5;
        } else if (a.pose < 4) {
            a.pose = (a.pose + 1) % 4;
        }
    }

    // Frame 1 waits 5 units and then moves to 2. Frames 11, 12 and 14 and above step every 6 units
    // (every 11 units for frames 17..36), and frame 41 wraps to 0. Other frames are not advanced
    // here.
    int32_t& f = a.fidgetFrame;
    if (f == 1) {
        a.fidgetTimer += d;
        if (a.fidgetTimer >= 5.0) {
            f = 2;
            a.fidgetTimer = 0.0;
        }
    } else if (f == 11 || f == 12 || f >= 14) {
        double limit = f >= 17 && f <= 36 ? 11.0 : 6.0;
        a.fidgetTimer += d;
        if (a.fidgetTimer >= limit) {
            a.fidgetTimer = 0.0;
            f = f >= 41 ? 0 : f + 1;
        }
    }

    // State 2 raises the value by 4 per unit up to 723 and then switches to state 3, which counts
    // tickCount down once per 7 units.
    if (a.poseState == 2) {
        a.riseValue += 4.0 * d;
        if (a.riseValue > 723.0) {
            a.riseValue = 723.0;
            a.poseState = 3;
        }
    } else if (a.poseState == 3 && a.tickCount > 0 && Every(a.tickTimer, d, 7.0)) {
        a.tickCount--;
    }
}

// The first figure's frame by its sigh value.
int32_t SighFrame(double v) { return v < 7.0 ? 0 : v < 14.0 ? 1 : 2; }

// The two figures breathe and sigh while the screen is black.
void SighInTheDark(SceneActorRecord& a, double d) {
    SceneFigureTrack& first = a.track[0];
    SceneFigureTrack& second = a.track[1];
    double step = 0.03 * d;
    // Fades out by 0.03 per unit while the second figure is in mode 4, and fades in otherwise,
    // always within 0..1.
    a.finalAlpha = std::clamp(second.mode == 4 ? a.finalAlpha - step : a.finalAlpha + step, 0.0, 1.0);

    double& v = a.blinkTimer;
    int32_t& f = first.frame;
    // Each sigh rises to 20, holds until 70, restarts from 20 and falls to 0. A sample plays at
    // each turn.
    switch (a.poseState) {
    case 1:
        v += 0.7 * d;
        if (v >= 20.0) {
            v = 20.0;
            a.poseState = 2;
            PlaySample(334 + a.sighToggle, -4, 0.2);
        }
        f = SighFrame(v);
        break;
    case 2:
        v += 0.7 * d;
        f = 3;
        if (v >= 70.0) {
            v = 20.0;
            a.poseState = 3;
            PlaySample(336 + a.sighToggle, -4, 0.15);
        }
        break;
    case 3:
        v -= 0.7 * d;
        if (v <= 0.0) {
            a.poseState = 0;
            f = 0;
            v = 0.0;
            first.timer = 0.0;
        } else {
            f = SighFrame(v);
        }
        break;
    default:
        if (first.mode == 1) {
            f = std::max(f, 4);
            if (Every(first.timer, d, 6.0)) f = f == 4 ? 5 : 4;
        } else if (Every(first.timer, d, 8.0)) {
            f = f == 0 ? 1 : 0;
        }
        break;
    }
    // In mode 1, the first figure's sigh frames 0..3 become 4..7.
    if (a.poseState >= 1 && a.poseState <= 3 && first.mode == 1) f += 4;

    double& breath = a.breathTimer;
    int32_t& F = a.fidgetFrame;
    if (second.mode == 2) {
        F = 6;
    } else if (second.mode >= 3) {
        if (Every(a.fidgetTimer, d, 5.0)) F = std::min(F + 1, 4);
    } else {
        switch (a.breathPhase) {
        case 1:
            breath += 0.8 * d;
            if (breath >= 20.0) {
                breath = 20.0;
                a.breathPhase = 2;
                PlaySamplePitched(334 + a.sighToggle, 4, 0.2, 0.6);
                PlaySample(314, 0, 1.0);
            }
            F = breath < 10.0 ? 0 : 1;
            break;
        case 2:
            breath += 0.8 * d;
            F = 2;
            if (breath >= 70.0) {
                breath = 20.0;
                a.breathPhase = 3;
                PlaySamplePitched(336 + a.sighToggle, 4, 0.15, 0.5);
                PlaySample(314, 0, 1.0);
                // Alternates the sample pair used by the next sighs.
                a.sighToggle ^= 1;
            }
            break;
        case 3:
            breath -= 0.8 * d;
            if (breath <= 0.0) {
                breath = 0.0;
                a.breathPhase = 0;
                F = 0;
                a.fidgetTimer = 0.0;
            } else {
                F = breath < 10.0 ? 0 : 1;
            }
            break;
        default:
            if (Every(a.fidgetTimer, d, 7.5)) F = F == 0 ? 1 : 0;
            break;
        }
    }
    if (Every(a.tickTimer, d, 4.0)) a.tickCount = (a.tickCount + 1) % 7;
    if (Every(a.poseTimer, d, 4.5)) a.pose = (a.pose + 1) % 7;
}

}  // namespace

void UpdateHeroIdleTimers(double dt) {
    double d = RealTime(dt);
    SceneActorRecord& a = SceneActors[kEndingActor];
    if (FadeToBlack[0]) {
        // The sigh runs only once the fade is nearly complete. The timers of the lit screen stop
        // while it is faded.
        if (ScreenFadeAlpha > 0.98 && a.finalAlpha < 1.5) SighInTheDark(a, d);
        return;
    }
    // The breath phase steps 0..3, once every 10 units.
    if (Every(a.breathTimer, d, 10.0)) a.breathPhase = (a.breathPhase + 1) % 4;
    Blink(a, d);
    if (DifficultyIndex == 1 || DifficultyIndex == 2) {
        if (!(EndingWalkState == 2 && a.hold)) {
            a.fidgetTimer -= d;
            if (a.fidgetTimer <= 0.0) {
                // Each of the four frames lasts fidgetPeriod. The period is added, not assigned,
                // so any overshoot carries over.
                a.fidgetFrame = (a.fidgetFrame + 1) % 4;
                a.fidgetTimer += a.fidgetPeriod;
            }
        }
        return;
    }
    HeroineIdle(a, d);
}
