// Roaming creatures and the Mall's translucent far layer.
#pragma once

#include "game/hazards/roaming_creatures.h"

void DrawRoamingCreature(const RoamingCreature& creature);
void DrawSentriesBackPass();
void DrawHeroInPorter();
