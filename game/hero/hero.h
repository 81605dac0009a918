// The hero block: position, speeds, health, timers and flags that every part
// of the run reads, and the hero's steering and fall.
#pragma once

#include <cstdint>

struct PlatformRecord;

// Field names stand for the block's names: fallSpeed = `HeroFallSpeed`,
// health = `HeroHealth`, invulnerable = `HeroInvulnerable`, bubbleTimer =
// `BubbleTimer`, ceilingTimer = `CeilingTimer`, speedFactor =
// `HeroSpeedFactor`, offsetY = `HeroOffsetY`.
struct HeroStateRecord {
    double x;             // left edge on the canvas (start 378)
    double y;             // top on the canvas (screen position)
    double speedX;        // px per step
    double fallSpeed;     // px per step, positive downwards
    double health;        // 0..30
    double invulnerable;  // time left of invulnerability
    double bubbleTimer;   // time left in the protective bubble
    double ceilingTimer;  // 20 while pressed against the top of the view
    double speedFactor;   // multiplier of the horizontal displacement
    double offsetY;       // the body's offset below y: the side test and the drawn y (= `HeroDrawOffsetY`)
};
extern HeroStateRecord HeroState;

constexpr double kFullHealth = 30.0;

extern double HeroScale;        // 1.0 normal
extern int32_t HeroFacing;      // +1 right, -1 left
extern int32_t HeroStartPose;   // 4 when starting to move from rest
extern uint32_t HeroAnimFrame;  // drawn frame
extern int32_t HeroMoveState;
extern uint8_t HeroStanding;    // stands on a platform
extern PlatformRecord* HeroPlatform;  // = `StandingPlatform`
extern int32_t FrozenState;     // a freeze item is in force
extern int32_t HeroWalkFrame;   // Heaven walk cycle 0..11 (= `HangFrame`); the drawing wraps it past 6
extern double HeroLean;         // lean while standing (-15..15 on a cloud); picks the standing pose (= `PlatformSway`)
extern double HeroWalkTimer;
extern double HurtPoseTimer;    // the hurt pose shows while this runs
extern double DistanceFallen;
extern double HeroPushTimer;   // runs while a monster's push carries the hero
extern uint8_t HeroPushed;
// 1 while a direction accelerates the hero this step; the hero drawing's
// frozen-ground test reads it too.
extern int32_t HeroSteering;
extern int32_t HeroLastDirection;   // the previous step's direction (0 none, 3 left, 4 right)
extern uint8_t HeroSeized;          // held by a platform's content: no steering
extern int32_t SwitchDirectionState;  // the one-switch schemes' direction state
extern uint8_t StepSoundArmed;
extern uint32_t HeroStepChannels[3];  // left, right, stop
extern int32_t HeroLandingCounter;  // 5 on a fresh landing; the animation runs it down (= `LandingPose`)
// Chaos: a slow-down is in force (the hero steers at 0.8 of his speed and
// points count 1.25 times). Nothing names its writer; the speed items set it
// while their slow-down level is above 0 in a Chaos run, the stage start clears it.
extern uint8_t ChaosSlowdown;
// Pose values the game step keeps and the hero drawing reads. Nothing in the
// run forces a facing: FacingOverride stays 0.
extern int32_t IdleCycle;           // idle and fall animation phase 0..5
extern double IdleCycleTimer;       // time since IdleCycle last moved on
extern int32_t FacingOverride;      // 0, or +1 / -1 when a platform forces the facing

// Steering directions.
enum HeroDirection { DIRECTION_NONE = 0, DIRECTION_LEFT = 3, DIRECTION_RIGHT = 4 };

// Wall insets by [WallSetRow][column]: column HighestStage in stages 0..6,
// 7 + DifficultyIndex in the bonus stage.
extern const int32_t WallInsetLeft[2][11];
extern const int32_t WallInsetRight[2][11];
// Acceleration and decay reductions on frozen ground, by difficulty.
extern const double FrozenAccelTable[2][4];

// The hero's own start values at a stage start (the block itself is reset
// by the stage start).
void ResetHeroMovement();

// Steering of the step (horizontal speed and step sounds).
void UpdateHeroMovement(double dt);
void AdvanceHeroWalkFrame(double dt);
// The vertical fall and the side limits within the wall insets: steps of the
// game step.
void UpdateHeroFall(double dt);
// Once the last stage's platforms have fallen apart, the hero walks on the
// floor of the ending scene: a hero that no platform holds and who has come
// down to it stands there. Called by the platform walk.
void StandOnEndingFloor();
void ApplyHeroSideLimits(double dt);
// Chooses the hero's animation frame from its movement state.
void UpdateHeroAnimationFrame(double dt);
// True while the hero shows one of its three special frames.
bool HeroShowsSpecialFrame();
// True while the hero shows one of its fall frames.
bool HeroShowsFallPose();
// The stored base frame of the hero's animation.
uint32_t HeroBaseFrame();
