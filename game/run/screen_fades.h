// Thunderstorm, colour fades and flashes.
#pragma once

#include <cstdint>

#include "frontend/front_end_state.h"

// A drifting colour: the current colour, the colour it drifts to, and the
// speed of each channel (0..255 scale).
struct SceneColourSet {
    double current[3];
    double target[3];
    double rate[3];
};
// The scene colour lit by the thunderstorm, and the colour sets of stages
// 0..6 (set 7 the bonus stage) that drift between a few tones.
extern SceneColourSet SceneColor;
extern SceneColourSet SceneColorSets[8];
extern double ThunderTimer;
extern double StormGlow;  // grows with each lightning flash, then fades

// Runs while the screen flashes after a hit; no rule names its writer, so it stays 0.
extern double DamageFlashTimer;
// True on the step the fade becomes full.
bool UpdateFade(FadeRecord* fade, double dt);
void FadeSceneColours(int set, double dt);
void UpdateThunderstorm(int chanceDivisor, double dt);
int ThunderChanceDivisor();
// The scene colour and the light colour sets at a stage start.
void ResetSceneColours();
// The scene colour set in white (256 in every component): the Void field's
// colour and the bonus stage's light set. A sun lights it, and every title
// entry puts it back.
void WhitenSceneColourSet();
// The fade levels and the ending overlay timer at a stage start.
void ResetRunFades();
// The storm starts calm: no glow, thunder due at once (a game start).
void ResetThunderstorm();
