#include "render/stage/platform_features.h"

// Stand-ins until the platform features land: nothing is drawn.
void DrawPlatformFeatures() {}
