#include "render/stage/void_tile_field.h"

// Stand-in until the Void's drawing lands.
void DrawVoidTileField() {}
