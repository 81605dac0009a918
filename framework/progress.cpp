#include "framework/progress.h"

// Stand-in record until the unlock file lands.
ProgressBlockRecord ProgressBlock;
uint8_t StageClearedFlags[2][7];
uint8_t StageClearedTracking[2];
