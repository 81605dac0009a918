// One platform drawn: its body, the block that stands for it in very high
// contrast, and what sits on it; and the creature a platform carries.
#pragma once

struct PlatformRecord;

void DrawPlatform(PlatformRecord& platform, double cameraDepth);
void DrawPlatformContents(PlatformRecord& platform);
