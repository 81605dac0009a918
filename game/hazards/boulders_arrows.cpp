#include "game/hazards/boulders_arrows.h"

// Stand-ins until boulders and arrows land.
void UpdateBoulders(double) {}
void MoveArrows(double) {}
