// The visible window lists.
#pragma once

#include <cstdint>

struct VisibleListFlagsRecord {
    uint8_t backdrop;
    uint8_t walls;
    uint8_t platforms;
    uint8_t items;
};
extern VisibleListFlagsRecord VisibleListFlags;
// Collects each list whose flag is set.
void CollectVisibleLists();
