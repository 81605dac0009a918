// The world step: everything in the stage that is not the hero's own
// steering and fall, advanced once per game step in one fixed order.
#pragma once

#include <cstdint>

struct PlatformRecord;
struct HitBox;

// The hero's collision box in screen coordinates (left, right, top, bottom).
extern HitBox HeroHitBox;
// Per-step values of the world step and the platform update.
extern uint8_t WasStanding;                  // HeroStanding as the game step found it before the world step
extern uint8_t BreakSoundPlayed;             // at most one break sound per world step
extern PlatformRecord* LastRollerPlatform;   // the belt that last carried the hero
extern double SuckTimer;                     // non-zero while a sucking platform drains the hero
extern int32_t CurrentPlatformIndex;         // the platform being updated

void GameWorldUpdate(double dt);
// The platform walk: updates the platforms near the view, rebuilds the start
// of the hit-box list and counts platforms into the stage statistics.
void UpdatePlatforms(double dt);
void ComputeHeroHitBox();
// The stage bottom's box while it is in view.
void AddStageBottomBox();
void SetRect(HitBox* rect, double left, double top, double right, double bottom);
