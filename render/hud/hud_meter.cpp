#include "render/hud/hud_meter.h"

// Stand-ins until the HUD meter land: nothing is drawn.
void DrawScoreCounter() {}
void DrawBonusMeter() {}
