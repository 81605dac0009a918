// Quads of the HUD layers that the common primitives do not cover: a texel
// rectangle of a 256-texel sheet stretched over any canvas box (y from the
// top; exchanging the edges mirrors or flips it), and untextured boxes given
// with y from the top.
#pragma once

// The texel rectangle (u, v, w, h) over the canvas box left..right,
// top..bottom. The slot's texture is bound first.
void DrawSheetQuad(int slot, double u, double v, double w, double h, double left, double top, double right,
                   double bottom);
// An untextured box in the current colour, y counted from the top.
void DrawBox(double left, double top, double right, double bottom);
// An untextured box standing on the bottom edge of the canvas, its bottom
// `lift` pixels above that edge; nothing when the height is not positive.
void DrawStandingBox(double left, double right, double lift, double height);
