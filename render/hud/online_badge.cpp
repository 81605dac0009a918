#include "render/hud/online_badge.h"

// Stand-in until the badge lands.
void DrawOnlineStatusBadge(int32_t) {}
