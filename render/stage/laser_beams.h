// Laser beams, traced while a run frame is drawn: each beam walks from its
// source in 2-pixel steps and stops at the first thing it meets. What it
// reaches is destroyed on the spot; a beam that reaches the hero leaves its
// damage in `LaserDamage` for the next game step. Also the tint of the live
// stage behind a front-end screen.
#pragma once

#include <cstdint>

#include "render/primitives.h"

// Beams stop at the walls: the playfield between them is x 151..648.
constexpr double kBeamFieldLeft = 151.0;
constexpr double kBeamFieldRight = 648.0;
constexpr int kBeamReach = 1000;

// Starts the spark where a beam ends (x, y canvas; the spark sits 4 lower).
void StartBeamSpark(BeamSpark& spark, double x, double y);
// Tests one point of a slanted or axis beam. -1: nothing met, the beam goes
// on; otherwise the beam ends here and the result is `length` (0 when the
// beam harmlessly meets the hero with the monsters option at safe).
int32_t LaserHitTest(BeamSpark& spark, int32_t topMargin, double x, double y, double sparkDx, double sparkDy,
                     double length);
// A beam falling 20 degrees below the horizontal, to the right for
// direction 1 and to the left otherwise; returns its length 0..1000.
int32_t TraceLaserBeam(int32_t direction, double x, double y, BeamSpark& spark);
// An axis beam: direction 0 down, 1 up, 2 right, 3 left.
int32_t TraceLaserAxis(int32_t direction, double x, double y, BeamSpark& spark);
// A Mall beam at `angle` radians: its own shorter list of tests.
int32_t TraceMallBeam(BeamSpark& spark, double x, double y, double angle);
// Traces and draws one Mall beam: the front pass and the thinner back pass.
void DrawMallBeam(double x, double y, double angle);
void DrawMallBeamSmall(double x, double y, double angle);

// The draw colour of a layer of the live stage behind a front-end screen
// (kind 1, 2 or 3; any other kind leaves the colour alone).
void SetStageTint(int32_t kind);
