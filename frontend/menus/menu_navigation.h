// Menu navigation by the pointer.
#pragma once

// Follows the pointer of the current input event over the rows; true when
// the selection or the edit state changed.
bool MenuMouseHover();
// Starts or ends a value edit from the pointer position.
void BeginEditMenuValueByMouse();
