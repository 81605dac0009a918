#include "game/hazards/small_effects.h"

// Stand-ins until the small effects land.
void UpdateSparks(double) {}
void ClearSparks() {}
