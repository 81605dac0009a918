// Platform breaking: the break sound by the platform's landing-sound class,
// the count of broken platforms, the pieces a broken platform leaves, and the
// platforms broken by colliding with each other.
#pragma once

#include <cstdint>

struct PlatformRecord;

// The platform's break sound and one count of broken platforms; fromHero:
// the hero caused the break (the sound then comes from the platform).
// Silent and uncounted unless the platform lies 50..600 below the view top.
void PlayPlatformBreak(PlatformRecord* p, bool fromHero);
// The generic break at screen point (x, y): sound, count and up to eight
// flying pieces.
void CountBrokenPlatform(double x, double y);
// Platforms whose boxes collide break, and so does the platform under the
// hero when a hazard meets it or (stage-selection runs) it would leave the
// arena. Nothing once the fall has ended.
void BreakCollidingPlatforms(double dt);
