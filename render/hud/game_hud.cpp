#include "render/hud/game_hud.h"

// Stand-ins until the in-game HUD land: nothing is drawn.
void DrawGameHud() {}
