// One platform drawn: its body, the block that stands for it in very high
// contrast, and what sits on it; and the creature a platform carries.
#pragma once

struct PlatformRecord;

void DrawPlatform(PlatformRecord& platform, double cameraDepth);
void DrawPlatformContents(PlatformRecord& platform);

// A quad in OpenGL canvas coordinates (y up, x0..x1, y0..y1) showing the
// texel rectangle u0..u1, v0..v1 of a sheet `texels` wide (256 or 128);
// mirror exchanges its left and right.
void DrawSheetRect(int slot, double texels, double u0, double v0, double u1, double v1, double x0, double y0,
                   double x1, double y1, bool mirror);
