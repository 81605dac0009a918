#include "render/effects/ambient_effects.h"

// Stand-ins until the ambient effects land.
void UpdateRain(double) {}
void UpdateFireworks(double) {}
void ClearFireworks() {}
bool PlaceDevil() { return true; }
void DrawRain() {}
void DrawFireworks() {}
