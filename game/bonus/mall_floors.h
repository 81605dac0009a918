// The Mall's floors.
#pragma once

#include <cstdint>

extern int32_t MallFloorCount;
extern uint32_t MallLoopChannel;  // the Mall's background loop (0 when it does not play)
void ClearPorterCounts();
// The looping stage sound follows the hero's height above the floor line.
void UpdateMallLoopSound(double dt);
// A hero above the floor line bursts and rises.
void UpdateMallHeroRise(double dt);
void UpdatePorters(double dt);
void UpdateMallFloors(double dt);
