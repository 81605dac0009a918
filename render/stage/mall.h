// The Mall's floors, porters, sentries, robots and strips, with their back
// passes. Drawing the floors also tears down the floors the level line
// reaches, so `DrawMallFloors` runs once in every drawn frame of the Mall.
#pragma once

#include <cstdint>

// The sheet cell (0..3) of each of the six strips along the level line, and
// the phase of its light.
extern int32_t MallStrips[6];
extern double MallStripPhases[6];

// The robot sheet's slot and size: 512 texels square, so that a robot
// facing right, which reads its bodies one cell further right, stays on it.
constexpr int kMallRobotSlot = 218;
constexpr double kMallRobotSheetTexels = 512.0;

// Slot k of a floor (k = 0..12) is present: a live floor piece lies under its
// centre, or the floor has a porter and the slot is one of its holes. None
// once the floor is wrecked.
uint32_t MallFloorSlotBits(int floor);

// The Mall's own background behind its backdrop tiles: the escalators and
// the shelves of goods.
void DrawMallBackground();
void DrawMallFloorsBackPass();
void DrawMallRobotsBackPass();
void DrawMallStripsBackPass();
void DrawMallFloors();
void DrawPorters();
void DrawSentries();
void DrawMallRobotsA();
void DrawMallStrips();
// Random phases and colours of the six strip lights.
void RandomiseStripLights();
