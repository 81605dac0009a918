// The game's own window on the real backend: each OpenGL context it makes
// gives texture 0 its white picture, so untextured quads come out in their
// colour.
#include <gtest/gtest.h>

#include "framework/canvas_projection.h"
#include "framework/settings.h"
#include "framework/window.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/primitives.h"

namespace {

TEST(GameWindowTest, EveryContextDrawsUntexturedQuadsInTheirColour) {
    GameSettings = GameSettingsRecord{};
    ReadDesktopMode();
    BuildDisplayModeList();
    if (!InitGraphics()) GTEST_SKIP() << "no window on this display";
    for (int context = 0; context < 2; context++) {
        SCOPED_TRACE(context == 0 ? "first context" : "re-created window");
        if (context == 1) {
            ASSERT_TRUE(RecreateMainWindow(false));
        }
        ResetProjection();
        qglEnable(GL_TEXTURE_2D);
        SetClearColor(0, 0, 0, 1);
        qglClear(GL_COLOR_BUFFER_BIT);

        BindUntextured();
        GLint width = 0;
        qglGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, 1);
        SetDrawColor(0, 1, 0, 1);
        DrawUntexturedQuad(100, 100, 200, 200);
        uint8_t px[4] = {};
        qglFinish();
        qglReadPixels(150, 150, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        EXPECT_EQ(px[0], 0);
        EXPECT_EQ(px[1], 255);
        EXPECT_EQ(px[2], 0);
    }
    ShutdownGraphics();
    QGL_InitRecording();
}

}  // namespace
