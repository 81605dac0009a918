#include "game/hazards/roaming_creatures.h"

// Stand-ins until the roaming creatures land: the pool stays empty.
RoamingCreature RoamingCreatures[kRoamingCreatureCount];
bool SpawnRoamingCreature(PlatformRecord*, RoamingCreature*, double, double) { return false; }
void UpdateRoamingCreatures(double, double) {}
void AddCreatureHopTarget(PlatformRecord*) {}
