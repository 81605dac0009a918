// The queries of the online score client.
#pragma once

#include <cstdint>

constexpr int kScoreQuerySize = 301;  // at most 300 characters and the terminator

// Writes the query of type 1..4 into out (kScoreQuerySize bytes); index is
// the table of a fetch, the category of a submission or the message number.
void ComposeScoreQuery(int32_t type, int32_t index, const char* name, char* out);
