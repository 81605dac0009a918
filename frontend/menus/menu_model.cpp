#include "frontend/menus/menu_model.h"

// Stand-ins until the menus land.
void BuildMenu(int32_t) {}
void SelectEnabledMenuItem(int32_t) {}
