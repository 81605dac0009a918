// Menu drawing: the menu font and the rows of the menu on show.
#pragma once

#include <cstdint>

#include "frontend/front_end_state.h"
#include "frontend/menu_transition.h"

// Lays out and, when draw is 1, draws the menu rows; laying out writes each
// present row's row and value rectangles, which the pointer tests, and
// records the laid-out letters for the menu transition (reset 1 starts the
// record list anew).
void DrawMenuItems(MenuItemSlot* slots, uint8_t draw, uint8_t reset);

// Draws (draw 1) or only measures a text in the menu font at (x, y), its top
// left on the canvas, and returns its width in pixels. Style 1 plain, 2 the
// unselected look, 3 the shadow layer, 4 the glow. A text starting with '*'
// is the play symbol, 145 pixels wide. The colour (r, g, b, a) applies while
// drawing; r <= -1 keeps the current colour, unless a > -1, which draws in
// white at that alpha. Only the band [bandTop, bandBottom] (fractions of the
// glyph height) of each glyph is drawn. With record set and a list given,
// every character is appended to the list with seed `seed`.
int32_t DrawMenuText(double x, double y, const char* text, int32_t style, double rotation, uint8_t draw,
                     uint8_t record, int32_t seed, MenuTransitionRecord* list, double r = -1.0, double g = -1.0,
                     double b = -1.0, double a = -1.0, double bandTop = 0.0, double bandBottom = 1.0);
// The width in pixels of a text in the menu font.
int32_t MeasureMenuText(const char* text);
// The colour class of one value of a menu item: 0 easier (green), 1 the
// default (yellow), 2 harder (red), 6 an unfinished stage (orange), 3 none.
int32_t MenuValueColourClass(int32_t itemId, int32_t value);
// The text a value row shows for the setting's current value.
void MenuValueText(int32_t itemId, int32_t value, char* out, int size);
