#include "game/world/world_step.h"

// Stand-in until the world step lands.
void GameWorldUpdate(double) {}
