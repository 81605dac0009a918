#include "frontend/menus/menu_navigation.h"

#include "framework/audio.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"

// Stand-ins until menu navigation lands: the title's one "play" row covers
// the whole canvas, so a click anywhere activates it.
void MenuNavigate(int32_t) {}
bool MenuMouseHover() { return false; }
bool MenuMouseOverValue() { return MenuItemSlots[0].present && !MenuItemSlots[0].disabled; }
void BeginEditMenuValueByMouse() {}

int32_t ActivateMenuItem(uint8_t asBack, uint8_t) {
    if (asBack) return 0;
    int32_t slot = MenuState.selectedSlot;
    if (slot < 0 || slot >= kMenuSlots || !MenuItemSlots[slot].present) return 0;
    return MenuItemSlots[slot].itemId == kPlayMenuItem ? kPlayAction : 0;
}

int32_t RunMenuAction(int32_t code, uint8_t, uint8_t, uint8_t) {
    if (code == kPlayAction && PendingFrontEndAction == ACTION_NONE && ExitFade.state == 0) {
        PlaySample(21, 0, 1.0);
        StartExitFade(ACTION_START_STAGE);
    }
    return 1;
}
