#include "game/hazards/boulders_arrows.h"

// Stand-ins until boulders and arrows land.
void UpdateBoulders(double) {}
void MoveArrows(double) {}
void LaunchBoulder(int, int, double) {}
void LaunchHiddenArrow(double) {}
int RollingBoulderCount() { return 0; }
bool BoulderRollsOnRow(int) { return false; }
