// Menu navigation, activation and the menu actions.
#pragma once

#include <cstdint>

// Action codes of the menu rows.
enum MenuAction {
    MENU_ACTION_NONE = 0,
    MENU_ACTION_EXIT = 1,
    MENU_ACTION_PLAY = 2,
    MENU_ACTION_SCORE_TABLES = 4,
    MENU_ACTION_TUTORIAL = 5,
    MENU_ACTION_AWARD_STARS = 9,
    MENU_ACTION_CREDITS = 10,
    MENU_ACTION_ALPS = 11,
    MENU_ACTION_CHAOS = 12,
};

// Directions: 1 left, 2 right, 3 up, 4 down.
void MenuNavigate(int32_t direction);
// Follows the pointer of the current input event over the rows; true when
// the selection or the edit changed.
bool MenuMouseHover();
// The pointer is over the edited value or over a row that can be chosen.
bool MenuMouseOverValue();
void BeginEditMenuValueByMouse();
// Carries out the selected row; returns its action code.
int32_t ActivateMenuItem(uint8_t asBack, uint8_t byPointer);
// -1 or another non-zero value goes on; 0 means leave the program now.
int32_t RunMenuAction(int32_t code, uint8_t viaPointer, uint8_t byJoystick, uint8_t runMode);
// Forgets the stage started last (its three-in-a-row count).
void ClearStageRepeatRecord();
