#include "game/hero/hud_eyes.h"

int32_t StarBadgeCount;
double ModeIconsTimer;
uint8_t ModeIconsShown;
double ModeIconsAlpha;

// Stand-ins until the HUD icons land.
void UpdateHudEyes(double) {}
void AnimateStarBadge() {}
void UpdateBadgeAndModeIcons(double) {}
void ClearHudFlags() {}
