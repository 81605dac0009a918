// The mapping of the 800 x 600 logical canvas onto the window.
#pragma once

#include <cstdint>

#include "render/primitives.h"  // kCanvasWidth, kCanvasHeight

// Results of the projection: canvas units per pixel inverted (pixels per
// canvas unit) and the offset added to client pixels before dividing by the
// scale, so that canvas = (client + offset) / scale. Scissor boxes and the
// pointer both use them.
struct CanvasScaleRecord {
    double x, y;
};
struct LetterboxOffsetRecord {
    int32_t x, y;
};
extern CanvasScaleRecord CanvasScale;
extern LetterboxOffsetRecord LetterboxOffset;

struct CanvasProjection {
    int32_t viewport[4];                   // x, y, width, height in pixels
    double left, right, bottom, top;       // orthographic range (y upwards)
    double scale[2];
    int32_t offset[2];
};

// The projection for a client of w x h pixels with the display settings:
// full screen or not, "Full screen resolution" and "Window scaling" values.
CanvasProjection ComputeCanvasProjection(int32_t w, int32_t h, bool fullScreen, int resolutionOption,
                                         int scalingOption);
// Viewport and orthographic projection for the current window and settings.
void SetCanvasProjection();
// Reloads the projection matrix with SetCanvasProjection and redraws a run
// that is shown.
void ResetProjection();
// Whether the canvas is drawn at a scale that is not a whole number, for the
// automatic texture filter.
bool CanvasScaledNonIntegral();
