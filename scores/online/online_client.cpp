#include "scores/online/online_client.h"

// Stand-in until the online client lands: nothing is sent.
bool QueueScoreRequest(const char*, int32_t) { return false; }
int32_t GetOnlineScoresStatus() { return -1; }
