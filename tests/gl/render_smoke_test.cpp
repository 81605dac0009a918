// The drawing primitives and glyph text on a real OpenGL context (run under
// Xvfb with Mesa): what they draw lands where it should.
#include <gtest/gtest.h>

#include <vector>

#include "framework/settings.h"
#include "framework/textures.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/glyph_layout.h"
#include "render/primitives.h"
#include "render/text.h"
#include "tests/gl/canvas_context.h"

namespace {

struct Pixel {
    int r, g, b;
};

class RenderSmokeTest : public GlCanvasTest {
protected:
    void SetUp() override {
        GlCanvasTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SetClearColor(0, 0, 0, 1);
        qglClear(GL_COLOR_BUFFER_BIT);
    }

    // A 256 x 256 sheet in a texture slot, nearest filtering.
    void MakeSheet(int slot, const std::vector<uint8_t>& rgba) {
        GLuint name = 0;
        qglGenTextures(1, &name);
        qglBindTexture(GL_TEXTURE_2D, name);
        qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        qglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        TextureNames[slot] = name;
    }

    // The pixel at a canvas point (y from the top).
    Pixel At(int x, int y) {
        uint8_t px[4] = {};
        qglFinish();
        qglReadPixels(x, 600 - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return {px[0], px[1], px[2]};
    }
};

void ExpectPixel(const Pixel& p, int r, int g, int b) {
    EXPECT_NEAR(p.r, r, 2);
    EXPECT_NEAR(p.g, g, 2);
    EXPECT_NEAR(p.b, b, 2);
}

TEST_F(RenderSmokeTest, TexturedQuadUntexturedQuadAndGlyphTextLandInPlace) {
    // Sheet: the left half red, the right half blue.
    std::vector<uint8_t> sheet(256 * 256 * 4);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            uint8_t* p = &sheet[(y * 256 + x) * 4];
            p[0] = x < 128 ? 255 : 0;
            p[2] = x < 128 ? 0 : 255;
            p[3] = 255;
        }
    MakeSheet(10, sheet);

    // Alphabet sheet: only the small "A" cell is opaque white.
    std::vector<uint8_t> alphabet(256 * 256 * 4, 0);
    const GlyphCell& a = GlyphSets[0].cells[GlyphCellForChar('A')];
    for (int y = 0; y < GlyphSets[0].rowHeight; y++)
        for (int x = a.x; x < a.x + a.w; x++)
            for (int i = 0; i < 4; i++) alphabet[(y * 256 + x) * 4 + i] = 255;
    MakeSheet(kAlfabet2Slot, alphabet);

    DrawTexturedQuad(10, 0, 0, 64, 64, 100, 100);    // red at x 100..164, y 100..164
    DrawTexturedQuad(10, 128, 0, 64, 64, 200, 100);  // blue at x 200..264
    SetDrawColor(0, 1, 0, 1);
    DrawUntexturedQuad(500, 400, 550, 450);          // green at x 500..550, y 150..200
    SetDrawColor(1, 1, 1, 1);
    const double width = DrawGlyphText("A", 0, 0, 1, 0, nullptr, 0, 0, 0, 400, 300, 1, 1);

    ExpectPixel(At(102, 102), 255, 0, 0);
    ExpectPixel(At(162, 162), 255, 0, 0);
    ExpectPixel(At(166, 130), 0, 0, 0);
    ExpectPixel(At(230, 130), 0, 0, 255);
    ExpectPixel(At(525, 175), 0, 255, 0);

    // The glyph quad covers x 400..410, y 300..320.
    EXPECT_DOUBLE_EQ(width, 11.0);
    ExpectPixel(At(405, 310), 255, 255, 255);
    ExpectPixel(At(401, 318), 255, 255, 255);
    ExpectPixel(At(413, 310), 0, 0, 0);
    ExpectPixel(At(405, 322), 0, 0, 0);
    EXPECT_EQ(qglGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
