// Moving platforms, and the items that solid things overlap.
#pragma once

struct PlatformRecord;

// One step of a horizontal or vertical mover.
void UpdateMovingPlatform(PlatformRecord* p, double dt);
// Takes items that overlap solid boxes out of play (regular stages).
void RemoveOverlappedItems();
