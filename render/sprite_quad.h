// One textured quad in OpenGL canvas coordinates (y up), with its texture
// rectangle given as fractions of the texture: (u0, v0) at the top-left
// corner and (u1, v1) at the bottom-right. Passing u0 > u1 mirrors it.
#pragma once

#include "platform/qgl.h"

inline void SpriteQuad(int left, int bottom, int right, int top, double u0, double v0, double u1, double v1) {
    qglBegin(GL_QUADS);
    qglTexCoord2d(u0, v0);
    qglVertex2i(left, top);
    qglTexCoord2d(u0, v1);
    qglVertex2i(left, bottom);
    qglTexCoord2d(u1, v1);
    qglVertex2i(right, bottom);
    qglTexCoord2d(u1, v0);
    qglVertex2i(right, top);
    qglEnd();
}

// The same with fractional corners.
inline void SpriteQuadD(double left, double bottom, double right, double top, double u0, double v0, double u1,
                        double v1) {
    qglBegin(GL_QUADS);
    qglTexCoord2d(u0, v0);
    qglVertex2d(left, top);
    qglTexCoord2d(u0, v1);
    qglVertex2d(left, bottom);
    qglTexCoord2d(u1, v1);
    qglVertex2d(right, bottom);
    qglTexCoord2d(u1, v0);
    qglVertex2d(right, top);
    qglEnd();
}
