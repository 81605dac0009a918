// Menu drawing.
#pragma once

#include <cstdint>

#include "frontend/front_end_state.h"

// Lays out and, when draw is 1, draws the menu rows.
void DrawMenuItems(MenuItemSlot* slots, uint8_t draw, uint8_t reset);
