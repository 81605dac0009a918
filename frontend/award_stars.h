// The award stars screen: its drawing and animation.
#pragma once

extern double AwardsAnimationPhase;  // -8..8, advanced by the screen's step
void DrawAwardsScreen();
