// Balloons and the hands that hold them.
#pragma once

#include <cstdint>

extern int32_t BalloonCount;  // balloons held; in the Game the home score
extern int32_t GuestScore;    // the Game's guest score
void InitBalloonHand(int hand, double x, double y, double value, int side);
void UpdateBalloons(int hand, int partner, double dt);
// The hero's two hand points; new balloons attach to them.
void ComputeHeroHandPoints();
// Pops the hand's balloons that meet arrow boxes or the ceiling (Chaos: adds
// the balloon boxes).
void CheckBalloonHits(int hand);
// True when one of the hand's five balloon slots is free.
bool HasFreeBalloonSlot(int hand);
// Adds a balloon to the hand (direction 3 first hand, 4 second), of the
// colour frame at x, y.
void AddBalloon(int hand, int32_t direction, int32_t colour, double x, double y);
