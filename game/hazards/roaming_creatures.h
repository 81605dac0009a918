// Creatures that leave their platforms and roam the view.
#pragma once

struct PlatformRecord;
struct RoamingCreature;

// Starts a roaming creature from the platform at (x, screen y); false when
// none could start.
bool SpawnRoamingCreature(PlatformRecord* p, RoamingCreature* slot, double x, double y);
void UpdateRoamingCreatures(double viewDepth, double dt);
// Offers the platform as a hop target of the roaming creatures (at most 19 a step).
void AddCreatureHopTarget(PlatformRecord* p);
