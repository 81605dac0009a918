#include "game/bonus/balloons.h"

int32_t BalloonCount;
int32_t GuestScore;

// Stand-ins until the balloons land.
void InitBalloonHand(int, double, double, double, int) {}
void UpdateBalloons(int, int, double) {}
void ComputeHeroHandPoints() {}
void CheckBalloonHits(int) {}
bool HasFreeBalloonSlot(int) { return true; }
void AddBalloon(int, int32_t, int32_t, double, double) {}
