// The backdrop tiles and the side walls of the stages.
#pragma once

void DrawBackdrop();
void DrawWalls();
