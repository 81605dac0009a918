#include "game/bonus/sentries.h"

// Stand-in until the sentries land.
void UpdateSentries(int32_t, int32_t, double) {}
