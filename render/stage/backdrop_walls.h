// The backdrop tiles and the side walls of the stages.
#pragma once

#include "render/stage/tile_cells.h"

void DrawBackdrop();
void DrawWalls();
