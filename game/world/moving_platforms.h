// Moving platforms, and the items that solid things overlap.
#pragma once

struct PlatformRecord;

// One step of a horizontal or vertical mover.
void UpdateMovingPlatform(PlatformRecord* p, double dt);
// Takes items that overlap solid boxes out of play (regular stages).
void RemoveOverlappedItems();
// Chaos blocks the hero pushes, and the boulder trigger of Chaos.
void UpdateChaosPushBlock(PlatformRecord* p, double dt);
// Drifting platforms move clear of others; Chaos blocks are pushed.
void UpdateDriftingPlatform(PlatformRecord* p, double dt);
// The Gates' sliders and the shifters.
void UpdateGridSlider(PlatformRecord* p, double dt);
void UpdateShifter(PlatformRecord* p, double dt);
