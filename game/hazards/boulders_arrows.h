// Boulders and arrows.
#pragma once

void UpdateBoulders(double dt);
void MoveArrows(double dt);
