#include "scores/online/score_query.h"

// Stand-in until the online query format lands: an empty query.
void ComposeScoreQuery(int32_t, int32_t, const char*, char* out) { out[0] = '\0'; }
