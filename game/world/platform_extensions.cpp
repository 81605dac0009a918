#include "game/world/platform_extensions.h"

// Stand-ins until platform extensions land.
void FreePlatformExtensions() {}
void PrunePlatformExtensions() {}
void AttachPlatformExtension(PlatformRecord*, int32_t, int32_t, int32_t, double) {}
