// Boulders and arrows.
#pragma once

void UpdateBoulders(double dt);
void MoveArrows(double dt);
// Starts a boulder rolling from the right wall (side +1) or the left wall
// (0 or -1) level with its trigger; row is the trigger's lane row (-1 none).
void LaunchBoulder(int side, int row, double depth);
// Fires an arrow from the wall away from the hero, level with its trigger.
void LaunchHiddenArrow(double depth);
// The boulders rolling now, and whether one of them rolls on a lane row.
int RollingBoulderCount();
bool BoulderRollsOnRow(int row);
