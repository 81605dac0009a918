#include "render/effects/devils.h"

// Stand-ins until the devils land: none flies and nothing is drawn.
void UpdateDevils(double) {}
bool PlaceDevil() { return true; }
void DrawDevils() {}
