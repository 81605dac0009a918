// The intro picture, the passages at the stage bottoms, the floor pieces and the ruins.
#pragma once

void DrawStageEnds();
void DrawStageFloor();
void DrawRuinsOverlay();
