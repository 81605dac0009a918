// The mapping of the 800 x 600 canvas onto windows of every kind, and the
// pointer mapped back through it.
#include "framework/canvas_projection.h"

#include <gtest/gtest.h>

#include "framework/options.h"
#include "framework/window.h"
#include "platform/qgl.h"
#include "tests/recorded_calls.h"

namespace {

// One window size and option set, with the projection it should produce. originX and originY are
// used to check that the pointer maps back onto the canvas corners.
struct ProjectionCase {
    const char* what;
    int32_t w, h;
    bool fullScreen;
    int resolution;  // 0 auto, 1 scale, 2 expand
    int scaling;     // 0 disabled, 1 proportional
    double left, right, bottom, top;
    double scaleX, scaleY;
    int32_t offsetX, offsetY;
    int32_t originX, originY;  // client pixel where canvas (0, 0) lies
};

// An unscaled window centres the 800 × 600 canvas by widening or narrowing the ortho range. For
// 1024 × 768, (1024 - 800) / 2 = 112 gives -112..912 with offset -112. In full screen 1920 × 1080
// with scale, 1080 / 600 = 1.8 and 800 × 1.8 = 1440, leaving a 240 px border each side, which is
// 240 / 1.8 = 133.3 canvas units.
const ProjectionCase kCases[] = {
    {"window 800x600", 800, 600, false, 0, 0, 0, 800, 0, 600, 1, 1, 0, 0, 0, 0},
    {"window 1024x768 unscaled", 1024, 768, false, 0, 0, -112, 912, -84, 684, 1, 1, -112, -84, 112, 84},
    {"window 640x480 unscaled", 640, 480, false, 0, 0, 80, 720, 60, 540, 1, 1, 80, 60, -80, -60},
    {"window 1024x768 scaled", 1024, 768, false, 0, 1, 0, 800, 0, 600, 1.28, 1.28, 0, 0, 0, 0},
    {"window 1000x600 scaled", 1000, 600, false, 2, 2, 0, 800, 0, 600, 1.25, 1.0, 0, 0, 0, 0},
    {"full 1920x1080 scale", 1920, 1080, true, 1, 0, -400.0 / 3, 800 + 400.0 / 3, 0, 600, 1.8, 1.8, -240, 0, 240, 0},
    {"full 1280x1024 scale", 1280, 1024, true, 1, 0, 0, 800, -20, 620, 1.6, 1.6, 0, -32, 0, 32},
    {"full 1920x1080 expand", 1920, 1080, true, 2, 1, 0, 800, 0, 600, 2.4, 1.8, 0, 0, 0, 0},
    {"full 1024x768 auto", 1024, 768, true, 0, 1, -112, 912, -84, 684, 1, 1, -112, -84, 112, 84},
};

// The pointer mapping: canvas = (client + offset) / scale, truncated.
int32_t ToCanvas(int32_t client, int32_t offset, double scale) {
    // The cast truncates toward zero, so a pixel a fraction short of a canvas unit maps to the
    // unit below.
    return static_cast<int32_t>((client + offset) / scale);
}

TEST(CanvasProjectionTest, EachWindowKindGetsItsRangeScaleAndBorders) {
    for (const ProjectionCase& c : kCases) {
        SCOPED_TRACE(c.what);
        CanvasProjection p = ComputeCanvasProjection(c.w, c.h, c.fullScreen, c.resolution, c.scaling);
        EXPECT_EQ(p.viewport[0], 0);
        EXPECT_EQ(p.viewport[1], 0);
        EXPECT_EQ(p.viewport[2], c.w);
        EXPECT_EQ(p.viewport[3], c.h);
        EXPECT_NEAR(p.left, c.left, 1e-9);
        EXPECT_NEAR(p.right, c.right, 1e-9);
        EXPECT_NEAR(p.bottom, c.bottom, 1e-9);
        EXPECT_NEAR(p.top, c.top, 1e-9);
        EXPECT_DOUBLE_EQ(p.scale[0], c.scaleX);
        EXPECT_DOUBLE_EQ(p.scale[1], c.scaleY);
        EXPECT_EQ(p.offset[0], c.offsetX);
        EXPECT_EQ(p.offset[1], c.offsetY);

        // The pointer at the canvas's corners maps back onto them.
        EXPECT_EQ(ToCanvas(c.originX, p.offset[0], p.scale[0]), 0);
        EXPECT_EQ(ToCanvas(c.originY, p.offset[1], p.scale[1]), 0);
        // The far corner adds the canvas size in client pixels, rounded to nearest, so that
        // truncation in ToCanvas lands on 800 and 600, not 799 and 599.
        int32_t farX = c.originX + static_cast<int32_t>(800 * p.scale[0] + 0.5);
        int32_t farY = c.originY + static_cast<int32_t>(600 * p.scale[1] + 0.5);
        EXPECT_EQ(ToCanvas(farX, p.offset[0], p.scale[0]), 800);
        EXPECT_EQ(ToCanvas(farY, p.offset[1], p.scale[1]), 600);
    }
}

TEST(CanvasProjectionTest, SetsViewportOrthoAndTheSharedResults) {
    // Starts the GL call recording so that Recorded lists only the calls this test makes.
    QGL_InitRecording();
    ScreenWidth = 1024;
    ScreenHeight = 768;
    FullScreenActive = 0;
    SetFrameworkOptionValue(OPT_WINDOW_SCALING, 0);
    // For an unscaled 1024 × 768 window the viewport covers the whole window, and glOrtho gets the
    // widened -112..912 by -84..684 range with near 0 and far 1. The offsets and scale are also
    // stored in the shared LetterboxOffset and CanvasScale.
    SetCanvasProjection();
    EXPECT_EQ(Recorded({QGL_glViewport, QGL_glOrtho}),
              (std::vector<std::string>{"glViewport 0 0 1024 768", "glOrtho -112 912 -84 684 0 1"}));
    EXPECT_EQ(LetterboxOffset.x, -112);
    EXPECT_EQ(LetterboxOffset.y, -84);
    EXPECT_EQ(CanvasScale.x, 1.0);
    // Restores the screen size and the identity pointer mapping, so later tests do not inherit
    // this test's globals.
    ScreenWidth = 800;
    ScreenHeight = 600;
    // The pointer maps onto the canvas as it did before.
    CanvasScale = {1.0, 1.0};
    LetterboxOffset = {0, 0};
}

}  // namespace
