// Ogg Vorbis encoding of synthesised sound for the data archive.
#pragma once

#include <cstdint>
#include <vector>

// Encodes interleaved stereo samples (-1..1) at the given rate. The stream
// serial is fixed by the caller so that the output is the same every run.
// The decoded length is exactly the number of frames passed in.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& stereo, int rate, float quality, int serial);
