// The queries of the online score client: a time-and-random header masks
// every other field; a check sum over the hex-encoded fields closes it.
#pragma once

#include <cstdint>
#include <string>

constexpr int kScoreQuerySize = 301;  // at most 300 characters and the terminator

// Writes the query of type 1..4 into out (kScoreQuerySize bytes); index is
// the table of a fetch, the category of a submission or the message number.
// name is the player's name for a submission (type 2), else unused.
void ComposeScoreQuery(int32_t type, int32_t index, const char* name, char* out);

// Appends count bytes as 2 x count characters of the query alphabet, adding
// each byte to *sum when sum is not null.
void EncodeQueryHex(std::string& out, const uint8_t* data, int count, uint32_t* sum);

// The packed description of the recorded run that a submission carries,
// with its check byte; returns its length (at most 64).
int DescribeRunForQuery(uint8_t* out);

// The check byte of a payload: the sum of its bytes modulo 197.
uint8_t QueryCheckByte(const uint8_t* data, int count);
