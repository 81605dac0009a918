// The progress block kept in the unlock file.
#pragma once

#include <cstdint>

struct ProgressBlockRecord {
    uint32_t playTimeSeconds;  // time played, whole seconds
    uint32_t startCount;       // program starts
};

extern ProgressBlockRecord ProgressBlock;
