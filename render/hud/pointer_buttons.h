// The on-screen buttons of the pointer scheme and the credits puzzle.
#pragma once

#include <cstdint>

// Stand-in until the pointer-scheme buttons land: the button under the
// pointer (0 none, 1 play again, 2 exit, 10 try again, 11 play, 12 give up,
// 13 continue, 14 restart) and the one the speech queue announced last.
extern int32_t HoverButton;
extern int32_t HoverButtonSpoken;
void DrawPointerButtons();
