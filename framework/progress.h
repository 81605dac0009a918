// The progress block kept in the unlock file.
#pragma once

#include <cstdint>

struct ProgressBlockRecord {
    uint32_t playTimeSeconds;  // time played, whole seconds
    uint32_t startCount;       // program starts
};

extern ProgressBlockRecord ProgressBlock;

// Stand-in fields until the unlock file lands: stages cleared on hard and very
// hard (`StageClearedFlags`, stage 1 first), and each of those difficulties'
// own flag byte among `ProgressBytes`, which turns the "not cleared" remark on.
extern uint8_t StageClearedFlags[2][7];
extern uint8_t StageClearedTracking[2];
