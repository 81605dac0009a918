#include "framework/progress.h"

// Stand-in record until the unlock file lands.
ProgressBlockRecord ProgressBlock;
