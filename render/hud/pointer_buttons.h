// The pointer scheme's clickable buttons in the middle of a run's screen:
// Try again (or Play again) and Exit after the fall, Play and Give up while
// paused. Drawing them also tells which button lies under the pointer.
#pragma once

#include <cstdint>

// The button under the pointer once the panel is fully shown (0 none,
// 1 play again, 2 exit, 10 try again, 11 play, 12 give up, 13 continue,
// 14 restart) and the one the speech queue announced last.
extern int32_t HoverButton;
extern int32_t HoverButtonSpoken;
// Set once the after-fall panel has offered Play again for a won bonus stage.
extern uint8_t BonusWinPanelShown;

void DrawPointerButtons();
