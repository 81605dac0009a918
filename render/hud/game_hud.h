// The in-game HUD and the online badge.
#pragma once

void DrawGameHud();
