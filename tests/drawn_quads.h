// The quads the recording GL backend saw, as drawing tests read them: the
// texture slot (-1 untextured, with the slots' names set to kQuadNameBase +
// slot), the texel of the first corner, the canvas box with y from the top
// and the colour drawn with. Texels count on 256-texel sheets, on the robot
// sheet on its own 512.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/textures.h"
#include "platform/qgl.h"
#include "render/stage/mall.h"

constexpr GLuint kQuadNameBase = 1000;

struct Quad {
    int slot;
    int u, v;
    double x0, y0, x1, y1;
    float r, g, b, a;
};

// Gives every texture slot its name for the quads to be read by slot.
inline void NameTextureSlotsForQuads() {
    for (int i = 0; i < kTextureSlotCount; i++) TextureNames[i] = kQuadNameBase + i;
}

inline std::vector<Quad> DrawnQuads() {
    std::vector<Quad> quads;
    int slot = -1;
    float colour[4] = {1, 1, 1, 1};
    Quad q{};
    int corners = 0;
    for (const QglCall& call : QGL_RecordedCalls()) {
        if (call.fn == QGL_glBindTexture) {
            const GLuint name = static_cast<GLuint>(call.args[1]);
            slot = name == 0 ? -1 : static_cast<int>(name - kQuadNameBase);
        }
        if (call.fn == QGL_glColor4f)
            for (int i = 0; i < 4; i++) colour[i] = static_cast<float>(call.args[i]);
        if (call.fn == QGL_glBegin) {
            q = Quad{slot, -1, -1, 1e9, 1e9, -1e9, -1e9, colour[0], colour[1], colour[2], colour[3]};
            corners = 0;
        }
        if (call.fn == QGL_glTexCoord2d && corners == 0 && q.u < 0) {
            const double texels = slot == kMallRobotSlot ? kMallRobotSheetTexels : 256.0;
            q.u = static_cast<int>(std::lround(call.args[0] * texels));
            q.v = static_cast<int>(std::lround(call.args[1] * texels));
        }
        if (call.fn == QGL_glVertex2i || call.fn == QGL_glVertex2d) {
            const double x = call.args[0], y = 600 - call.args[1];
            q.x0 = std::min(q.x0, x);
            q.x1 = std::max(q.x1, x);
            q.y0 = std::min(q.y0, y);
            q.y1 = std::max(q.y1, y);
            if (++corners == 4) quads.push_back(q);
        }
    }
    return quads;
}
