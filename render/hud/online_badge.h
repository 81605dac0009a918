// The online status badge of the very high contrast screens.
#pragma once

#include <cstdint>

void DrawOnlineStatusBadge(int32_t offset);
