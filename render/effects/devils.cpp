#include "render/effects/devils.h"

DevilRecord Devils[kDevils];

// Stand-ins until the devils land: none flies and nothing is drawn.
void UpdateDevils(double) {}
bool PlaceDevil() { return true; }
void DrawDevils() {}
