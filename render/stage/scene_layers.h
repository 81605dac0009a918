// Boulders, arrows, sparks, effect bursts, and the pause and countdown signs.
#pragma once

void DrawBoulders();
void DrawArrows();
void DrawPauseAndCountdown();
void DrawSparks();
void DrawEffectBursts();
