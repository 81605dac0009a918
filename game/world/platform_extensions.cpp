#include "game/world/platform_extensions.h"

// Stand-ins until platform extensions land.
void FreePlatformExtensions() {}
void PrunePlatformExtensions() {}
