// The devils of the heroine's difficulties: up to three fly across the
// middle of the screen in the regular stages, steering around the boxes of
// the last world step. The intro scene moves the same records.
#pragma once

#include <cstdint>

// A devil: its place on the screen (y from the top), its heading in degrees
// (0 moving up the screen, 180 down) and the heading it turns to.
struct DevilRecord {
    uint8_t active;
    double x, y;
    double frameTimer;
    double heading;
    double targetHeading;  // not normalised
    double speed;          // 2.00 .. 3.99
    uint8_t frame;         // 0..7
};
constexpr int kDevils = 3;
extern DevilRecord Devils[kDevils];

// The steering's clock in ms (the program clock; tests put their own here).
extern double (*DevilClockMs)();
// Steering stops this long after `UpdateDevils` began, ms.
constexpr double kDevilSteeringBudgetMs = 5.0;

// Starts a devil from below or above the screen. True when one started, or
// when very high contrast switches devils off (so that a retrying caller
// stops); false when all three are flying or the chosen path is blocked.
bool SpawnDevil();
// Whether the way along a new devil's target heading is free (no time limit).
bool DevilPathClear(int32_t slot);
void UpdateDevils(double dt);
// Picks a new target heading when the way ahead is blocked, while the time
// since `start` (ms) lasts.
void SteerDevil(int32_t slot, double start);
void DrawDevils();
// No devil flies (a new stage).
void ClearDevils();
