#include "render/effects/devils.h"

// Stand-ins until the devils land: nothing is drawn.
bool PlaceDevil() { return true; }
void DrawDevils() {}
