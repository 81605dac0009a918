#include "frontend/lamp_board.h"

// Stand-ins until the lamp board lands: every kind is accepted as it is.
bool PickLightPattern(LampPatternRecord*) { return true; }
void SetLightPatternTiming(LampPatternRecord*) {}
