#include "frontend/lamp_board.h"

#include "framework/settings.h"

// Stand-ins until the lamp board lands: every kind is accepted as it is.
bool PickLightPattern(LampPatternRecord*) { return true; }
void SetLightPatternTiming(LampPatternRecord*) {}

bool AnyLampBroken() {
    for (int32_t row : GameSettings.brokenLamps)
        if (row != 0) return true;
    return false;
}
