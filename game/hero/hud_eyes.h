// HUD eyes, bonus icons and badges.
#pragma once

#include <cstdint>

extern int32_t StarBadgeCount;
extern double ModeIconsTimer;  // the game-mode icons show while this runs
extern uint8_t ModeIconsShown;
extern double ModeIconsAlpha;
void UpdateHudEyes(double dt);
void AnimateStarBadge();
void UpdateBadgeAndModeIcons(double dt);
void ClearHudFlags();
