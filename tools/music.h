// Music of the data builder: every stream, composed from seeded patterns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Composes a stream by its entry name, as interleaved stereo at 44100 Hz.
// Looping streams loop without a seam. Returns an empty buffer for an
// unknown name.
std::vector<float> ComposeStream(const std::string& entry, bool loop);
