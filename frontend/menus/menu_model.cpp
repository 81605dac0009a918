#include "frontend/menus/menu_model.h"

#include <cstdio>

#include "framework/speech.h"
#include "frontend/front_end_state.h"
#include "frontend/menus/menu_navigation.h"

int32_t RememberedMenuSlot;

void ResetMenu() {
    MenuState.selectedSlot = 0;
    MenuState.menuId = 0;
    MenuState.editedItemId = 0;
    MenuState.editSlot = -1;
    for (MenuItemSlot& slot : MenuItemSlots) {
        slot = MenuItemSlot{};
        for (int i = 0; i < 4; i++) slot.rowRect[i] = slot.valueRect[i] = -100.0;
    }
    if (RememberedMenuSlot > 0) MenuState.selectedSlot = RememberedMenuSlot - 1;
}

void AddMenuItem(int32_t slot, double, double, int32_t itemId, int32_t kind, const char* label,
                 const char* spokenName) {
    if (slot < 0 || slot >= kMenuSlots) return;
    MenuItemSlot& s = MenuItemSlots[slot];
    s.present = 1;
    s.disabled = 0;
    s.itemId = itemId;
    s.kind = kind;
    std::snprintf(s.label, sizeof s.label, "%s", label);
    std::snprintf(s.spokenName, sizeof s.spokenName, "%s", spokenName);
    for (double& v : s.rowRect) v = -50.0;
}

void SelectEnabledMenuItem(int32_t slot) {
    if (slot >= 0 && slot < kMenuSlots && MenuItemSlots[slot].present && !MenuItemSlots[slot].disabled) return;
    for (int i = 0; i < kMenuSlots; i++) {
        if (MenuItemSlots[i].present && !MenuItemSlots[i].disabled) {
            MenuState.selectedSlot = i;
            return;
        }
    }
}

// Stand-in until the menu tree lands: every menu is the title's single
// "play" row, which starts a run of the chosen difficulty and stage.
void BuildMenu(int32_t menuId) {
    ResetMenu();
    MenuState.menuId = menuId;
    AddMenuItem(0, 400.0, 300.0, kPlayMenuItem, 3, "play", "play");
    SelectEnabledMenuItem(MenuState.selectedSlot);
    SpeechQueueFlags.lastRow = -1;
}
