#include "frontend/menus/menu_navigation.h"

// Stand-ins until the menus land.
bool MenuMouseHover() { return false; }
void BeginEditMenuValueByMouse() {}
