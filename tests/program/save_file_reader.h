// Reading the game's save files from whole-program tests.
#pragma once

#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "program_runner.h"

using Bytes = std::vector<uint8_t>;

inline Bytes ReadAll(const std::string& path) {
    Bytes bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    return bytes;
}

// The payload of a save file (empty when it does not decode).
inline Bytes Payload(const std::string& path) {
    Bytes file = ReadAll(path);
    if (file.size() < 13) return {};
    auto b = [&](int i, uint8_t mask) { return static_cast<uint32_t>(file[i] ^ mask); };
    uint32_t c = b(3, 0x72) << 24 | b(5, 0x91) << 16 | b(7, 0x9e) << 8 | b(8, 0xd7);
    uint32_t u = b(9, 0xd7) << 24 | b(10, 0x9e) << 16 | b(11, 0x91) << 8 | b(12, 0x72);
    if (file.size() != 13 + static_cast<size_t>(c)) return {};
    uint8_t key = 0x29;
    for (size_t i = 13; i < file.size(); i++, key = static_cast<uint8_t>(key + 0x3e)) file[i] ^= key;
    Bytes payload(u);
    uLongf size = u;
    if (uncompress(payload.data(), &size, file.data() + 13, c) != Z_OK || size != u) return {};
    return payload;
}

inline uint32_t U32At(const Bytes& b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

constexpr size_t kUnlockStartCountAt = 6233;  // program starts, in the unlock file's payload

// Waits until the unlock file counts `count` starts: the game saves it once
// start-up is over and the title begins.
inline bool WaitForStartCount(const GameSandbox& box, uint32_t count, int timeoutMs) {
    std::string path = box.userData + "/Vantro/Dropvale/QRV101.dat";
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        Bytes unlocks = Payload(path);
        if (unlocks.size() >= kUnlockStartCountAt + 4 && U32At(unlocks, kUnlockStartCountAt) == count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}
