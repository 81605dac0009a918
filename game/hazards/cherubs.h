// Heaven's cherubs: they fly across the stage and pop the balloons they meet.
#pragma once

#include <cstdint>

#include "framework/positional_sound.h"

struct Cherub {
    double x, y;
    double speedX, speedY;
    double lift;       // added to the vertical speed every step
    int32_t direction; // +1 flying right, -1 left
    double animTimer;
    double scale;
    int32_t frame;     // 0..7
    uint8_t active;
    LoopSoundLink loop;
    double loopDepth;  // the depth the wing loop follows
};
constexpr int kCherubCount = 10;
extern Cherub Cherubs[kCherubCount];
extern double CherubSpawnTimer;

void SpawnCherub();
// The spawn chance and the flight of every cherub, once per game step.
void UpdateCherubSpawner(double dt);
// Each cherub's box in the hit-box list, and its wing loop.
void UpdateCherubs();
// The motion of the cherub in a slot: its direction (+1 or -1) and sideways
// speed; false when the slot holds no cherub.
bool CherubMotion(int slot, int32_t* direction, double* speedX);
void ClearCherubs();
