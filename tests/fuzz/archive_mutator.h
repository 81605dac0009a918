// A mutator for data archives: the directory is one zlib stream, so byte
// mutations of the file almost always break it and never reach the entries.
// This one inflates the directory, mutates the raw entries with the given
// byte mutator, deflates them again and fixes the header up.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

// Mutates data[0..size) in place within maxSize bytes; returns the new size.
using ByteMutator = size_t (*)(uint8_t* data, size_t size, size_t maxSize);

// Mutates the archive's directory; 0 when the input has no directory that
// inflates (the caller then mutates the bytes as they are).
inline size_t MutateArchiveDirectory(uint8_t* data, size_t size, size_t maxSize, unsigned seed,
                                     ByteMutator mutate) {
    constexpr size_t kEntrySize = 44, kLargestDirectory = 1 << 16;
    if (size < 8) return 0;
    auto le32 = [](const uint8_t* p) {
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    };
    uint32_t packedSize = le32(data), count = le32(data + 4);
    if (packedSize > size - 8) return 0;
    std::vector<uint8_t> raw(kLargestDirectory);
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, data + 8, packedSize) != Z_OK) return 0;

    // Room for a few more entries.
    size_t mutated = mutate(raw.data(), rawSize, std::min<size_t>(rawSize + 2 * kEntrySize, raw.size()));
    raw.resize(mutated);
    // Mostly the entry count follows the directory; sometimes it stays and
    // disagrees with it.
    std::minstd_rand random(seed);
    if (random() % 8 != 0) count = uint32_t(mutated / kEntrySize);

    uLongf repackedSize = compressBound(raw.size());
    std::vector<uint8_t> out(8 + repackedSize);
    if (compress(out.data() + 8, &repackedSize, raw.data(), raw.size()) != Z_OK) return 0;
    out.resize(8 + repackedSize);
    for (int i = 0; i < 4; i++) {
        out[i] = uint8_t(repackedSize >> (8 * i));
        out[4 + i] = uint8_t(count >> (8 * i));
    }
    out.insert(out.end(), data + 8 + packedSize, data + size);
    if (out.size() > maxSize) return 0;
    std::memcpy(data, out.data(), out.size());
    return out.size();
}
