// Platforms that their own update moves: the Gates' lane sliders, shifters
// that dodge the falling hero, Heaven's clouds that the hero rides and
// steers, the blocks the hero pushes in Chaos, and Chaos's boulder trigger.
#pragma once

#include <cstdint>

struct PlatformRecord;

// Shared by every platform's update: the Gates' slides start when it has run out.
extern double SlideTimer;
// Chance (one in N) of a Gates slide, by difficulty.
extern const int32_t GateSlideChance[4];
// The hero has come to the middle of the cloud it rides.
extern uint8_t CloudCentred;

// Chaos blocks that leave the arena, the balloons' push, the boulder trigger.
void UpdateChaosPushBlock(PlatformRecord* p, double dt);
// Clouds drift, rise, sink and are steered; Chaos blocks are pushed.
void UpdateDriftingPlatform(PlatformRecord* p, double dt);
// The Gates' sliders.
void UpdateGridSlider(PlatformRecord* p, double dt);
// Shifters.
void UpdateShifter(PlatformRecord* p, double dt);
// Moves a cloud sideways clear of the lower clouds near it.
void RepositionPlatformClear(PlatformRecord* p);
// Start values of a stage.
void ResetMovingPieces();
