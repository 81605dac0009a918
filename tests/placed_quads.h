// The quads the recording GL backend saw, placed on the canvas: the matrix
// translations in force are applied to the corners (rotations are kept as
// the angle in force), and all four texture corners are kept, so mirrored
// and flipped cells can be told apart. y counts down from the top.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/settings.h"
#include "framework/textures.h"
#include "platform/qgl.h"

struct PlacedQuad {
    int slot;                  // -1 untextured; texture names are 1000 + slot
    double s[4], t[4];         // texture corners in call order
    double x0, y0, x1, y1;     // canvas box, y from the top
    double rotation;           // degrees in force
    float r, g, b, a;
    // The texture rectangle in texels of a sheet of `size`: the first
    // corner's u and v, the third corner's u and v.
    double U0(double size = 256) const { return s[0] * size; }
    double U1(double size = 256) const { return s[2] * size; }
    double V0(double size = 256) const { return t[0] * size; }
    double V1(double size = 256) const { return t[2] * size; }
    bool Mirrored() const { return s[0] > s[2]; }
};

inline void NameSlotsForPlacedQuads() {
    for (int i = 0; i < kTextureSlotCount; i++) TextureNames[i] = 1000 + i;
}

// A fixture for drawings on the recording backend: regular contrast, blend
// mode and colour scheme, texture slots named 1000 + slot, and the settings
// put back afterwards. `Fixture::Reset()` puts the state the test touches back
// to its start before and after each test.
template <typename Fixture>
class PlacedQuadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSettings = GameSettings;
        GameSettings.contrastMode = 0;
        GameSettings.blendMode = 0;
        GameSettings.colorScheme = 0;
        Fixture::Reset();
        NameSlotsForPlacedQuads();
        QGL_InitRecording();
    }
    void TearDown() override {
        Fixture::Reset();
        GameSettings = savedSettings;
        for (GLuint& name : TextureNames) name = 0;
    }
    GameSettingsRecord savedSettings{};
};

inline std::vector<PlacedQuad> PlacedQuads() {
    struct Matrix {
        double dx, dy, angle;
    };
    std::vector<Matrix> stack{{0, 0, 0}};
    std::vector<PlacedQuad> quads;
    int slot = -1;
    float colour[4] = {1, 1, 1, 1};
    PlacedQuad q{};
    int corners = 0, texCorners = 0;
    for (const QglCall& call : QGL_RecordedCalls()) {
        Matrix& m = stack.back();
        switch (call.fn) {
            case QGL_glPushMatrix: stack.push_back(m); break;
            case QGL_glPopMatrix:
                if (stack.size() > 1) stack.pop_back();
                break;
            case QGL_glTranslated:
            case QGL_glTranslatef:
                m.dx += call.args[0];
                m.dy += call.args[1];
                break;
            case QGL_glRotated:
            case QGL_glRotatef: m.angle += call.args[0]; break;
            case QGL_glBindTexture: {
                const GLuint name = static_cast<GLuint>(call.args[1]);
                slot = name == 0 ? -1 : static_cast<int>(name) - 1000;
                break;
            }
            case QGL_glColor4f:
            case QGL_glColor4d:
                for (int i = 0; i < 4; i++) colour[i] = static_cast<float>(call.args[i]);
                break;
            case QGL_glBegin:
                q = PlacedQuad{slot, {0, 0, 0, 0}, {0, 0, 0, 0}, 1e9, 1e9, -1e9, -1e9, m.angle,
                               colour[0], colour[1], colour[2], colour[3]};
                corners = texCorners = 0;
                break;
            case QGL_glTexCoord2d:
            case QGL_glTexCoord2f:
                if (texCorners < 4) {
                    q.s[texCorners] = call.args[0];
                    q.t[texCorners] = call.args[1];
                    ++texCorners;
                }
                break;
            case QGL_glVertex2i:
            case QGL_glVertex2d:
            case QGL_glVertex2f: {
                // Translations only: the box is the unrotated quad's.
                const double x = call.args[0] + m.dx, y = 600 - (call.args[1] + m.dy);
                q.x0 = std::min(q.x0, x);
                q.x1 = std::max(q.x1, x);
                q.y0 = std::min(q.y0, y);
                q.y1 = std::max(q.y1, y);
                if (++corners == 4) quads.push_back(q);
                break;
            }
            default: break;
        }
    }
    return quads;
}
