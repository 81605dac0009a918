// Menu drawing.
#pragma once

#include <cstdint>

#include "frontend/front_end_state.h"

// Lays out and, when draw is 1, draws the menu rows; laying out writes each
// present row's row and value rectangles, which the pointer tests.
void DrawMenuItems(MenuItemSlot* slots, uint8_t draw, uint8_t reset);
// The width in pixels of a text in the menu font.
int32_t MeasureMenuText(const char* text);
