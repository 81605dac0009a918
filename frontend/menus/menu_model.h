// The menu model: the slots of the menu on show and the menu tree.
#pragma once

#include <cstdint>

#include "frontend/front_end_state.h"

enum MenuId {
    MENU_MAIN = 1,
    MENU_STAGE_SELECTION = 2,
    MENU_SETTINGS = 3,
    MENU_VOLUMES = 4,
    MENU_ACCESSIBILITY = 5,
    MENU_GRAPHICS = 6,
    MENU_SPEECH = 7,
    MENU_GAME_MODE = 8,
    MENU_MORE_GAME_MODES = 9,
    MENU_CONTROLS = 10,
    MENU_MISCELLANEOUS = 12,
    MENU_SPEECH_DETAIL = 13,
    MENU_MORE_DETAIL = 14,
    MENU_AWARDS = 15,
};

// Row kinds.
enum MenuRowKind { ROW_SUBMENU = 1, ROW_VALUE = 2, ROW_ACTION = 3, ROW_BACK = 4 };

// The item id every back row carries.
constexpr int32_t kBackItem = 9;

// Slot + 1 of the row to select when a menu is rebuilt, 0 none.
extern int32_t RememberedMenuSlot;
// The next build plays no change sound.
extern uint8_t MenuSoundMuteOnce;
// The rows before and after the last build, for the menu-change animation.
extern MenuItemSlot PreviousMenuRows[kMenuSlots];
extern MenuItemSlot NewMenuRows[kMenuSlots];
extern int32_t PreviousMenuId;
extern int32_t NewMenuId;

void ResetMenu();
void AddMenuItem(int32_t slot, double x, double y, int32_t itemId, int32_t kind, const char* label,
                 const char* spokenName);
void SelectEnabledMenuItem(int32_t slot);
// Fills the slots with the rows of a menu, queues its tickets and speaks its
// announcement and description. Any id outside the tree builds no rows.
void BuildMenu(int32_t menuId);
// The parent a menu's back row leads to, 0 for the main menu and unknown ids.
int32_t ParentMenu(int32_t menuId);
// The slot holding a row with this item id, -1 when none does.
int32_t FindMenuSlot(int32_t itemId);
