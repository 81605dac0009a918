// Creatures that leave their platforms and roam the view.
#pragma once

#include <cstdint>

struct PlatformRecord;

constexpr int kRoamingCreatureCount = 20;
struct RoamingCreature {
    uint8_t active;
    uint8_t released;  // flying (drawn); 0 while it still waits on its platform
    double x;          // centre x on the canvas
    double y;          // screen y
    int32_t frame;
    int32_t variant;
};
extern RoamingCreature RoamingCreatures[kRoamingCreatureCount];

// Starts a roaming creature from the platform at (x, screen y); false when
// none could start.
bool SpawnRoamingCreature(PlatformRecord* p, RoamingCreature* slot, double x, double y);
void UpdateRoamingCreatures(double viewDepth, double dt);
// Offers the platform as a hop target of the roaming creatures (at most 19 a step).
void AddCreatureHopTarget(PlatformRecord* p);
