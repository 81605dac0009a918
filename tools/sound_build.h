// Makes every sample and music entry the game's sound table names, as
// Ogg Vorbis files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BuiltSound {
    std::string name;
    std::vector<uint8_t> ogg;
};

// Builds every sound on `threads` threads, printing progress. The result is
// in table order and the same on every run.
std::vector<BuiltSound> BuildAllSounds(int threads);
