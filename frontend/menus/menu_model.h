// The menu model: building a menu into the item slots.
#pragma once

#include <cstdint>

void BuildMenu(int32_t menuId);
// Keeps the selection on a present, enabled slot.
void SelectEnabledMenuItem(int32_t slot);
