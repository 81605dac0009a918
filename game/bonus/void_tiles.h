// The Void's tile field.
#pragma once

#include <cstdint>

void ScrollVoidTileField(double dt);
