// Menu navigation, activation and the menu actions.
#pragma once

#include <cstdint>

// Item id of the main menu's "play" row and the action code it gives.
constexpr int32_t kPlayMenuItem = 1;
constexpr int32_t kPlayAction = 1;

// Directions: 1 left, 2 right, 3 up, 4 down.
void MenuNavigate(int32_t direction);
bool MenuMouseHover();
bool MenuMouseOverValue();
void BeginEditMenuValueByMouse();
// Carries out the selected row; returns its action code.
int32_t ActivateMenuItem(uint8_t asBack, uint8_t byPointer);
// 0 means leave the program now; any other value goes on.
int32_t RunMenuAction(int32_t code, uint8_t viaPointer, uint8_t byJoystick, uint8_t runMode);
