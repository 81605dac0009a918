#include "frontend/lamp_board.h"

#include "framework/settings.h"

uint8_t LampBoardActive;

bool AnyLampBroken() {
    for (int32_t row : GameSettings.brokenLamps)
        if (row != 0) return true;
    return false;
}

// Stand-ins until the lamp board lands: every kind is accepted as it is.
bool PickLightPattern(LampPatternRecord*) { return true; }
void SetLightPatternTiming(LampPatternRecord*) {}
void RepairRandomLamp() {}
void UpdateLampBoard(LampPatternRecord*, double) {}
void BreakLamp() {}

// Stand-ins until the lamp board's drawing lands: nothing is drawn.
void DrawAwardStrip() {}
void DrawPanelFrame() {}
void DrawPanelBackdrop() {}
