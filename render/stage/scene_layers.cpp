#include "render/stage/scene_layers.h"

// Stand-ins until the scene layers land: nothing is drawn.
void DrawBoulders() {}
void DrawArrows() {}
void DrawPauseAndCountdown() {}
void DrawSparks() {}
void DrawEffectBursts() {}
