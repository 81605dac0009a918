#include "render/actors/roaming_creatures.h"

// Stand-ins until the roaming creatures land: nothing is drawn.
void DrawRoamingCreature(const RoamingCreature&) {}
void DrawSentriesBackPass() {}
void DrawHeroInPorter() {}
