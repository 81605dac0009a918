#include "render/stage/platforms.h"

void DrawPlatform(PlatformRecord&, double) {}
void DrawPlatformContents(PlatformRecord&) {}
