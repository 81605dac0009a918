// Boulders, arrows, sparks, effect bursts, and the pause, countdown and
// stage title signs.
#pragma once

// The texel rectangle (u, v, w, h) of a 256-texel slot texture as a quad
// with its top-left corner at (x, y), w x sx by h x sy pixels.
void DrawTexturedQuadScaled(int slot, double u, double v, double w, double h, double x, double y, double sx,
                            double sy);

void DrawBoulders();
void DrawArrows();
void DrawPauseAndCountdown();
void DrawSparks();
void DrawEffectBursts();
