#include "frontend/menus/menu_drawing.h"

// Stand-in until the menu drawing lands.
void DrawMenuItems(MenuItemSlot*, uint8_t, uint8_t) {}
