#include "game/world_step.h"

// Stand-in until the world step lands.
void GameWorldUpdate(double) {}
