// The online score client.
#pragma once

#include <cstdint>

// Puts a composed query into a free request slot and sends it; false when
// every slot is busy.
bool QueueScoreRequest(const char* query, int32_t kind);
