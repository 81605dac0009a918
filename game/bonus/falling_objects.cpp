#include "game/bonus/falling_objects.h"

// Stand-ins until the falling objects land.
void UpdateFallingObjects(double) {}
void HitTestFallingObjects() {}
