// The Void's tile field.
#pragma once

#include <cstdint>

// Fills both planes of the field with tile codes.
void FillVoidTileField();
void ScrollVoidTileField(double dt);
