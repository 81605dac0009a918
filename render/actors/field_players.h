// The players of the Game bonus stage.
#pragma once

void DrawFieldPlayers();
