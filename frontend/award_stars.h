// The award stars screen: its drawing and animation.
#pragma once

extern double AwardsAnimationPhase;  // -8..8, advanced by the screen's step
// The three button boxes {left, right, top, bottom} of "page 1", "back" and
// "page 2", written by every drawing for the pointer test of the input.
extern double AwardsButtonBoxes[3][4];
// The blink timer of the newest stars: they blink while it is above 0.
extern double StarBlinkTimer;
void DrawAwardsScreen();
