// The hero and the heroine: every pose and form, the bubble, the balloon-
// hanging figure and the low-health overlay. Drawing also copies a forced
// facing into the hero's and, in the Mall, takes the heroine through a
// porter (with its sound): once per drawn frame.
#pragma once

void DrawHero();
// The figure hanging from its balloons (Heaven, and a chaos run on blocks);
// wraps the walk frame back to 0 past 6 when it falls fast.
void DrawHeroHeaven();
// The reddening overlay of a hero low on health.
void DrawLowHealthOverlay();
