// The menu model: the slots of the menu on show and the menu tree.
#pragma once

#include <cstdint>

// Slot + 1 of the row to select when a menu is rebuilt, 0 none.
extern int32_t RememberedMenuSlot;

void ResetMenu();
void AddMenuItem(int32_t slot, double x, double y, int32_t itemId, int32_t kind, const char* label,
                 const char* spokenName);
void SelectEnabledMenuItem(int32_t slot);
void BuildMenu(int32_t menuId);
