#include "game/bonus/void_tiles.h"

// Stand-in until the Void tile field lands.
void ScrollVoidTileField(double) {}
