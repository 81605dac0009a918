// Rain, devils, crumbs and fireworks.
#pragma once

#include <cstdint>

void UpdateRain(double dt);
void UpdateFireworks(double dt);
void ClearFireworks();
// Places one devil; false when the spot was taken.
bool PlaceDevil();
void DrawRain();
void DrawFireworks();
