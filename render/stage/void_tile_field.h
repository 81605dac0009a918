// The drifting tile field of the Void, also behind the front-end screens.
#pragma once

void DrawVoidTileField();
