#include "game/bonus/void_tiles.h"

// Stand-ins until the Void tile field lands.
void FillVoidTileField() {}
void ScrollVoidTileField(double) {}
