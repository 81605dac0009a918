// Thunderstorm, colour fades and flashes.
#pragma once

#include <cstdint>

#include "frontend/front_end_state.h"

extern FadeRecord DemoOpeningFade;
// Runs while the screen flashes after a hit.
extern double DamageFlashTimer;
// True on the step the fade becomes full.
bool UpdateFade(FadeRecord* fade, double dt);
void FadeSceneColours(int set, double dt);
void UpdateThunderstorm(int chanceDivisor, double dt);
int ThunderChanceDivisor();
// The scene colour and the light colour sets at a stage start.
void ResetSceneColours();
// The fade levels and the ending overlay timer at a stage start.
void ResetRunFades();
