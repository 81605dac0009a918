#include "game/bonus/mall_floors.h"

int32_t MallFloorCount;
uint32_t MallLoopChannel;

// Stand-ins until the Mall lands.
void ClearPorterCounts() {}
void UpdateMallLoopSound(double) {}
void UpdateMallHeroRise(double) {}
void UpdatePorters(double) {}
void UpdateMallFloors(double) {}
