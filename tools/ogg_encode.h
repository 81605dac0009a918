// Ogg Vorbis encoding of synthesised sound for the data archive.
#pragma once

#include <cstdint>
#include <vector>

// Encodes interleaved samples (-1..1) of `channels` channels (1 or 2) at the
// given rate. The stream serial is fixed by the caller so that the output is
// the same every run. The decoded length is exactly the number of frames
// passed in.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate, float quality,
                                     int serial);
