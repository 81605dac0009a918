/*
 * Maps the logical canvas onto the client area in one of three ways. The choice comes from the
 * full-screen state and two display options: stretched to fill, scaled without distortion with
 * borders on one axis, or one canvas unit per pixel and centred. ComputeCanvasProjection is pure
 * arithmetic. SetCanvasProjection applies its result to OpenGL and publishes the scale and offset
 * globals. ResetProjection reloads the matrices around that call and redraws a run that is shown.
 */
#include "framework/canvas_projection.h"

#include <cmath>

#include "framework/options.h"
#include "framework/shell.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "platform/qgl.h"
#include "render/frame/run_frame.h"

CanvasScaleRecord CanvasScale = {1.0, 1.0};
LetterboxOffsetRecord LetterboxOffset;

namespace {
constexpr int kResolutionScale = 1;
constexpr int kResolutionExpand = 2;
}  // namespace

CanvasProjection ComputeCanvasProjection(int32_t w, int32_t h, bool fullScreen, int resolutionOption,
                                         int scalingOption) {
    CanvasProjection p{};
    p.viewport[2] = w;
    p.viewport[3] = h;
    // Full screen stretches only for the expand value, while a window stretches whenever window
    // scaling is nonzero. Each axis scales on its own: 1920 x 1080 gives 2.4 across and 1.8 down
    // on the 800 x 600 canvas.
    bool stretch = fullScreen ? resolutionOption == kResolutionExpand : scalingOption != 0;
    if (stretch) {
        // The whole canvas over the whole window.
        p.left = 0, p.right = kCanvasWidth, p.bottom = 0, p.top = kCanvasHeight;
        p.scale[0] = w / static_cast<double>(kCanvasWidth);
        p.scale[1] = h / static_cast<double>(kCanvasHeight);
    } else if (fullScreen && resolutionOption == kResolutionScale) {
        // Undistorted and centred, with borders along one axis.
        if (w * 3 >= h * 4) {
            // Wider than 4:3 fits the height and pads left and right. With 1920 x 1080 the scale
            // is 1.8 and the canvas spans 1440 pixels. The border is (1920 - 1440) / 2 = 240
            // pixels and extra is 133.3 canvas units, so the range is -133.3 to 933.3. An offset
            // of -240 maps client x 240 to canvas 0.
            double scale = h / static_cast<double>(kCanvasHeight);
            int32_t border = (w - static_cast<int32_t>(kCanvasWidth * scale)) / 2;
            double extra = (w / scale - kCanvasWidth) * 0.5;
            p.left = -extra, p.right = kCanvasWidth + extra, p.bottom = 0, p.top = kCanvasHeight;
            p.scale[0] = p.scale[1] = scale;
            p.offset[0] = -border;
        } else {
            // Taller than 4:3 fits the width instead: 1024 x 1024 gives scale 1.28, a 128-pixel
            // border and a range of -100 to 700 vertically.
            double scale = w / static_cast<double>(kCanvasWidth);
            int32_t border = (h - static_cast<int32_t>(kCanvasHeight * scale)) / 2;
            double extra = (h / scale - kCanvasHeight) * 0.5;
            p.left = 0, p.right = kCanvasWidth, p.bottom = -extra, p.top = kCanvasHeight + extra;
            p.scale[0] = p.scale[1] = scale;
            p.offset[1] = -border;
        }
    } else {
        // One canvas unit per pixel, the w x h region centred on the canvas.
        int32_t ox = static_cast<int32_t>(std::trunc((kCanvasWidth - w) * 0.5));
        int32_t oy = static_cast<int32_t>(std::trunc((kCanvasHeight - h) * 0.5));
        p.left = ox;
        // Right adds the same half-difference, rounded toward zero, so the range is always w units
        // wide: w = 640 gives 80 to 720, and w = 1000 gives -100 to 900.
        p.right = w - std::trunc(-(kCanvasWidth - w) * 0.5);
        p.bottom = oy;
        p.top = h - std::trunc(-(kCanvasHeight - h) * 0.5);
        p.scale[0] = p.scale[1] = 1.0;
        p.offset[0] = ox;
        p.offset[1] = oy;
    }
    return p;
}

void SetCanvasProjection() {
    CanvasProjection p = ComputeCanvasProjection(ScreenWidth, ScreenHeight, FullScreenActive != 0,
                                                 FrameworkOption(OPT_FULLSCREEN_RESOLUTION),
                                                 FrameworkOption(OPT_WINDOW_SCALING));
    qglViewport(p.viewport[0], p.viewport[1], p.viewport[2], p.viewport[3]);
    qglOrtho(p.left, p.right, p.bottom, p.top, 0.0, 1.0);
    CanvasScale = CanvasScaleRecord{p.scale[0], p.scale[1]};
    LetterboxOffset = LetterboxOffsetRecord{p.offset[0], p.offset[1]};
}

void ResetProjection() {
    if (!GraphicsReady) return;
    // The identity is loaded before SetCanvasProjection so that the orthographic matrix is not
    // combined with one left by an earlier call.
    qglMatrixMode(GL_PROJECTION);
    qglLoadIdentity();
    SetCanvasProjection();
    qglMatrixMode(GL_MODELVIEW);
    qglLoadIdentity();
    // The screen shown is drawn again for the new mapping (the front end
    // redraws itself every frame).
    if (TexturesReady && AppState == APP_IN_RUN) DrawGameFrame();
}

bool CanvasScaledNonIntegral() {
    if (FullScreenActive) {
        int option = FrameworkOption(OPT_FULLSCREEN_RESOLUTION);
        if (option != kResolutionScale && option != kResolutionExpand) return false;
        return CanvasScale.x != std::floor(CanvasScale.x) || CanvasScale.y != std::floor(CanvasScale.y);
    }
    return FrameworkOption(OPT_WINDOW_SCALING) != 0 && (ScreenWidth != kCanvasWidth || ScreenHeight != kCanvasHeight);
}
