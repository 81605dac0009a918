// The tile field of the Void behind the front-end screens.
#pragma once

void DrawVoidTileField();
