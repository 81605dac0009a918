// The online score client.
#pragma once

#include <cstdint>

// Puts a composed query into a free request slot and sends it; false when
// every slot is busy.
bool QueueScoreRequest(const char* query, int32_t kind);
// The online state for the status icon: 0 idle with data, 1 idle without
// data, 2 connecting, 3 transferring, 4 error with data, 5 error without
// data, 6 blocked; -1 nothing to show.
int32_t GetOnlineScoresStatus();
