#include "game/bonus/chaos_blocks.h"

// Stand-in until the Chaos blocks land.
void CollideChaosBlocks(double) {}
