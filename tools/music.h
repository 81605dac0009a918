// Music of the data builder: every stream, composed from seeded patterns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Byte positions (decoded 16-bit stereo at 44100 Hz) where each stage tune
// of the stage music begins; the last entry is the stream's length.
extern const int64_t StageMusicSectionStarts[8];

// Composes a stream by its entry name, as interleaved stereo at 44100 Hz.
// Looping streams loop without a seam. Returns an empty buffer for an
// unknown name.
std::vector<float> ComposeStream(const std::string& entry, bool loop);
