// Boulders that roll in from the side walls, hidden arrows, and the falling
// monsters that leapt off their platforms.
#pragma once

#include <cstdint>

#include "framework/positional_sound.h"

struct Boulder {
    uint8_t active;
    uint8_t freeFalling;  // left the platform rows: falls by the hit boxes
    uint8_t onBottom;     // touches the stage bottom this step (Chaos)
    double x;             // centre
    double depth;         // centre
    double speedX;
    double fallSpeed;
    double angle;         // degrees 0..360, the rolling picture's turn
    double wobble;        // -30..30
    double wobbleDirection;
    double accelTimer;
    double rowTarget;     // depth it rests at on its row
    int32_t row;          // lane row 0..199 it rolls on
    int32_t spare[3];
    LoopSoundLink loop;   // the rolling sound, following depth
};
constexpr int kBoulderCount = 3;
extern Boulder Boulders[kBoulderCount];

struct Arrow {
    uint8_t active;
    double x;
    double speedX;
    double depth;
};
constexpr int kArrowCount = 10;
extern Arrow Arrows[kArrowCount];

// A falling jumper (class 1) or goat (class 2, which smashes platforms).
struct FallingObject {
    uint8_t cls;       // 0 free
    double x;          // left edge
    double y;          // screen y
    double fallSpeed;
    double frameTimer;
    int32_t facing;    // +1 or -1
    int32_t frame;     // 0..5
};
constexpr int kFallingObjectCount = 5;
extern FallingObject FallingObjects[kFallingObjectCount];

// side +1 rolls from the right wall, 0 or -1 from the left; row is the lane
// row of the trigger and depth its depth.
void LaunchBoulder(int32_t side, int32_t row, double depth);
void LaunchHiddenArrow(double depth);
void UpdateBoulders(double dt);
void MoveArrows(double dt);
// The boulders rolling now, and whether one of them rolls on a lane row
// (the triggers keep a second boulder off a row).
int RollingBoulderCount();
bool BoulderRollsOnRow(int row);

void SpawnFallingObject(int32_t facing, double x, double depth, double fallSpeed, int32_t cls);
void UpdateFallingObjects(double dt);
// Falling goats smash the platforms they fall onto.
void HitTestFallingObjects();

void ClearBouldersAndArrows();
void ClearFallingObjects();
