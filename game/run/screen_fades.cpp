#include "game/run/screen_fades.h"

#include <cmath>

#include "framework/audio.h"
#include "framework/settings.h"
#include "game/bonus/void_tiles.h"
#include "game/game_state.h"
#include "game/items/holiday_theme.h"
#include "game/run/game_frame.h"
#include "game/scenes/scenes.h"
#include "platform/rand15.h"

// The game starts under the dark sky, each channel drifting 5 a unit.
SceneColourSet SceneColor = {{20, 30, 65}, {20, 30, 65}, {5, 5, 5}};
SceneColourSet SceneColorSets[8];
double ThunderTimer;
double StormGlow;
double DamageFlashTimer;

namespace {

constexpr double kDarkSky[3] = {20.0, 30.0, 65.0};

// Moves a value towards its target by step, never past it.
void MoveTowards(double& value, double target, double step) {
    if (value < target) {
        value = std::fmin(value + step, target);
    } else if (value > target) {
        value = std::fmax(value - step, target);
    }
}

void SetColour(double (&rgb)[3], double r, double g, double b) {
    rgb[0] = r;
    rgb[1] = g;
    rgb[2] = b;
}

// One chance in the divisor; a divisor below 1 always hits.
bool OneIn(int divisor) { return divisor < 1 || Rand15() % divisor == 0; }

}  // namespace

bool UpdateFade(FadeRecord* fade, double dt) {
    double d = RealTime(dt);
    if (DimOverlay) {
        DimOverlayAlpha -= 0.03 * d;
        if (DimOverlayAlpha <= 0.0) {
            DimOverlayAlpha = 0.0;
            DimOverlay = 0;
        }
    }
    if (fade->state == 1) {
        fade->level += fade->rate * d;
        // Ten steps of 0.1 add up to just below 1: the step after them
        // passes 1 and reports full.
        if (fade->level <= 1.0) return false;
        fade->level = 1.0;
        fade->state = 2;
        return true;
    }
    if (fade->state == 2 && fade->fallBack) {
        fade->level -= fade->rate * d;
        if (fade->level > 0.0) return false;
        fade->level = 0.0;
        fade->state = 0;
        // The exit fade ends a finished tutorial's hold on the front end and
        // the box of a demo's fade.
        if (fade == &ExitFade) TutorialFinished = ExitFadeBoxed = 0;
    }
    return false;
}

void FadeSceneColours(int set, double dt) {
    if (set < 0 || set >= 8) return;
    double d = RealTime(dt);
    bool heaven = DifficultyIndex == BONUS_HEAVEN;
    double rate = 1.0;
    if (set == 4 || (set == 7 && !heaven)) rate = 0.5;
    if (set == 7 && heaven) rate = 0.2;
    SceneColourSet& s = SceneColorSets[set];
    bool arrived = true;
    for (int c = 0; c < 3; ++c) {
        MoveTowards(s.current[c], s.target[c], rate * d);
        if (std::fabs(s.current[c] - s.target[c]) > GameSpeedFactors[SpeedIndex]) arrived = false;
    }
    if (!arrived) return;

    static const double kTones[4][3][3] = {
        {{255, 255, 25}, {255, 108, 19}, {150, 50, 15}},
        {{240, 90, 10}, {180, 50, 5}, {240, 150, 55}},
        {{130, 198, 225}, {160, 150, 190}, {100, 150, 200}},
        {{256, 256, 256}, {256, 174, 154}, {256, 230, 154}},
    };
    int row = set == 3 ? 0 : set == 4 || set == 5 ? 1 : set == 7 ? (heaven ? 2 : 3) : -1;
    if (row < 0) return;
    // Each tone in turn is taken one time in three.
    for (const auto& tone : kTones[row]) {
        if (Rand15() % 3 == 0) {
            SetColour(s.target, tone[0], tone[1], tone[2]);
            break;
        }
    }
}

void UpdateThunderstorm(int divisor, double dt) {
    double d = RealTime(dt);
    StormGlow = std::fmax(StormGlow - 0.1 * d, 0.0);
    bool arrived = true;
    for (int c = 0; c < 3; ++c) {
        MoveTowards(SceneColor.current[c], SceneColor.target[c], std::fabs(SceneColor.rate[c]) * d);
        if (std::fabs(SceneColor.current[c] - SceneColor.target[c]) > 1.0) arrived = false;
    }

    ThunderTimer -= d;
    bool timerOut = ThunderTimer < 0.0;
    if (timerOut && (StageIndex == 0 || InFrontEnd) && HolidayTheme != HOLIDAY_NEW_YEAR) {
        double volume = CinematicActive ? 0.5 : 1.0;
        bool quietRumble = InFrontEnd || (GameOverFlag && (DifficultyIndex == 1 || DifficultyIndex == 2));
        if (OneIn(divisor)) {
            PlaySample(118, 0, volume);
        } else if (OneIn(divisor)) {
            if (!quietRumble) PlaySample(119, 0, 0.3 * volume);
        } else if (OneIn(divisor)) {
            PlaySample(120, 0, 1.0);
        } else if (OneIn(divisor)) {
            PlaySample(121, 0, 1.0);
        }
    }

    if (arrived) {
        if (SceneColor.current[0] > 50.0) {
            SetColour(SceneColor.target, kDarkSky[0], kDarkSky[1], kDarkSky[2]);
        } else if (timerOut && OneIn(divisor) && GameSettings.lightningOn) {
            StormGlow += 50.0;
            if (Rand15() % 2 == 0) {
                SetColour(SceneColor.target, 217, 204, 182);
                PlaySample(118, 0, 1.0);
            } else {
                SetColour(SceneColor.target, 255, 255, 255);
                if (HighestStage == 0) PlaySample(122 + Rand15() % 2, 0, 1.0);
            }
            for (int c = 0; c < 3; ++c) SceneColor.rate[c] = (SceneColor.target[c] - kDarkSky[c]) * 0.125;
        }
    }
    if (timerOut) ThunderTimer += 2.0;
}

int ThunderChanceDivisor() { return 300; }

void ResetSceneColours() {
    SetColour(SceneColor.current, kDarkSky[0], kDarkSky[1], kDarkSky[2]);
    SetColour(SceneColor.target, kDarkSky[0], kDarkSky[1], kDarkSky[2]);
    // The light sets start on their first tone: stage 3 yellow, stages 4 and 5
    // orange, the bonus stage sky blue in Heaven and white elsewhere.
    auto fill = [](SceneColourSet& s, double r, double g, double b) {
        SetColour(s.current, r, g, b);
        SetColour(s.target, r, g, b);
        SetColour(s.rate, r, g, b);
    };
    fill(SceneColorSets[3], 255, 255, 25);
    fill(SceneColorSets[4], 240, 90, 10);
    fill(SceneColorSets[5], 240, 90, 10);
    if (DifficultyIndex == 3) {
        fill(SceneColorSets[7], 130, 198, 225);
    } else {
        fill(SceneColorSets[7], 256, 256, 256);
    }
}

void WhitenSceneColourSet() {
    for (double& c : VoidFieldColor) c = 256.0;
    SceneColourSet& light = SceneColorSets[7];
    for (int c = 0; c < 3; ++c) light.current[c] = light.target[c] = light.rate[c] = 256.0;
}

void ResetRunFades() {
    // The exit fade starts empty (a demo's opening fade is the screen fade
    // its caller set); nothing of the last ending's actor carries over, and
    // its closing card stays hidden (its timer above 1.5).
    ExitFade = FadeRecord{};
    ClearSceneActor(kEndingActor);
    SceneActors[kEndingActor].finalAlpha = 2.0;
}

void ResetThunderstorm() {
    ThunderTimer = 0.0;
    StormGlow = 0.0;
}
