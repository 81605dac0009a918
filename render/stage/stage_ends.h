// The intro picture, the passages at the stage bottoms, the floor pieces and the ruins.
#pragma once

void DrawStageEnds();
// The intro picture above the first stage, placed by the camera depth (its top
// 1 px below the screen top at -600); the intro's frame shows it too.
void DrawIntroPicture();
void DrawStageFloor();
void DrawRuinsOverlay();
