#include "game/platform_extensions.h"

// Stand-ins until platform extensions land.
void FreePlatformExtensions() {}
void PrunePlatformExtensions() {}
