// Horizontal and vertical movers, and the items that solid things overlap.
#pragma once

struct PlatformRecord;

// The Chaos timer of movers switching axis.
extern double ChaosSwitchTimer;

// One step of a horizontal or vertical mover (a platform without movement
// bits is left alone).
void UpdateMovingPlatform(PlatformRecord* p, double dt);
// Takes items that overlap solid boxes out of play (regular stages).
void RemoveOverlappedItems();
// Distance the hero was carried by a platform: counted towards the award for
// riding movers, one step per 44 px (regular stages, not in demo runs).
void AddMoverDistance(double distance);
