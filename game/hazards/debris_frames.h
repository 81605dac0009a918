// The frames of each debris kind's animation (kinds 1..28): the falling
// debris cycles through them, and the data builder paints each of them.
#pragma once

#include <cstdint>

inline int32_t DebrisFrameCount(int32_t kind) {
    if (kind >= 9 && kind <= 12) return 4;
    if (kind >= 23) return 8;
    return 6;
}
