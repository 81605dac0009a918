#include "game/world/platform_update.h"

// Stand-in until the platform update lands.
bool UpdatePlatform(PlatformRecord*, uint8_t, double, double) { return false; }
