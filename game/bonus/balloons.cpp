#include "game/bonus/balloons.h"

int32_t BalloonCount;
int32_t GuestScore;

// Stand-ins until the balloons land.
void InitBalloonHand(int, double, double, double, int) {}
void UpdateBalloons(int, int, double) {}
void ComputeHeroHandPoints() {}
void CheckBalloonHits(int) {}
