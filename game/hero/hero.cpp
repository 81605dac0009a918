#include "game/hero/hero.h"

HeroStateRecord HeroState;
double HeroScale = 1.0;
int32_t HeroFacing = 1;
int32_t HeroStartPose;
uint32_t HeroAnimFrame;
int32_t HeroMoveState;
uint8_t HeroStanding;
PlatformRecord* HeroPlatform;
int32_t FrozenState;
int32_t HeroWalkFrame;
double HeroWalkTimer;
double HurtPoseTimer;
double DistanceFallen;
double HeroPushTimer;
uint8_t HeroPushed;

// Stand-ins until the hero's movement lands: the hero keeps its place.
void UpdateHeroMovement(double) {}
void AdvanceHeroWalkFrame(double) {}
void UpdateHeroFall(double) {}
void ApplyHeroSideLimits(double) {}
void UpdateHeroAnimationFrame(double) {}
bool HeroShowsSpecialFrame() { return false; }
uint32_t HeroBaseFrame() { return 0; }
