// Writes small archives for the tests: well-formed ones from a list of
// entries, and hostile ones by overriding the header or the directory.
#pragma once

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// One entry as the fixture writes it. An override left at -1 writes the real value; any value from
// 0 up is written instead, cut to 32 bits, so 0xFFFFFFF0 goes in as is.
struct FixtureEntry {
    // Longer names are cut to 31 bytes. Shorter ones are padded with zeros, because the directory
    // starts zero-filled. A name of exactly 31 bytes therefore has no terminator.
    std::string name;  // written into the 31-byte field as is
    std::vector<uint8_t> contents;
    // When set, the stored bytes are the zlib stream of contents and the record's flag byte is 1.
    bool compressed = false;
    int64_t unpackedSizeOverride = -1;  // stored in place of the real size
    // Replaces the offset, which otherwise counts from the first byte after the packed directory.
    int64_t offsetOverride = -1;
    int64_t storedSizeOverride = -1;
};

// The file is an 8-byte header of two little-endian words (packed directory size D, then entry
// count N), then the deflated directory of 44-byte records, then each entry's stored bytes in
// order.
struct FixtureArchive {
    std::vector<FixtureEntry> entries;
    int64_t entryCountOverride = -1;     // header N
    int64_t directorySizeOverride = -1;  // header D
    int extraDirectoryBytes = 0;         // raw directory grows (>0) or shrinks (<0)
    // Only a value below the built file's size shortens it; SIZE_MAX leaves it whole.
    size_t truncateFileTo = SIZE_MAX;
};

namespace fixture_detail {

// Writes v little-endian into four bytes that must already exist from at; out is never grown.
inline void PutLe32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}

// compressBound leaves room even for incompressible input, and the result is trimmed to the length
// compress wrote.
inline std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
    uLongf size = compressBound(data.size());
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, data.data(), data.size());
    out.resize(size);
    return out;
}

}  // namespace fixture_detail

// The text's bytes, with no terminator.
inline std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The file's bytes.
inline std::vector<uint8_t> BuildFixtureArchive(const FixtureArchive& archive) {
    // Each record holds the offset at 0, the stored size at 4, the unpacked size at 8, the flag at
    // 12 and the name in bytes 13 to 43.
    std::vector<uint8_t> directory(archive.entries.size() * 44);
    std::vector<uint8_t> data;
    for (size_t i = 0; i < archive.entries.size(); ++i) {
        const FixtureEntry& e = archive.entries[i];
        std::vector<uint8_t> stored =
            e.compressed ? fixture_detail::Deflate(e.contents) : e.contents;
        size_t at = i * 44;
        fixture_detail::PutLe32(directory, at,
                                uint32_t(e.offsetOverride >= 0 ? e.offsetOverride : data.size()));
        fixture_detail::PutLe32(
            directory, at + 4,
            uint32_t(e.storedSizeOverride >= 0 ? e.storedSizeOverride : stored.size()));
        fixture_detail::PutLe32(
            directory, at + 8,
            uint32_t(e.unpackedSizeOverride >= 0 ? e.unpackedSizeOverride : e.contents.size()));
        directory[at + 12] = e.compressed ? 1 : 0;
        memcpy(&directory[at + 13], e.name.data(), std::min<size_t>(e.name.size(), 31));
        data.insert(data.end(), stored.begin(), stored.end());
    }
    // Growth appends zero bytes and shrinking drops bytes from the end. For example, three records
    // (132 bytes) with -50 leave 82: one whole record and 38 bytes of the next.
    if (archive.extraDirectoryBytes > 0)
        directory.resize(directory.size() + archive.extraDirectoryBytes, 0);
    else
        directory.resize(directory.size() - size_t(-archive.extraDirectoryBytes));
    // Deflating after the resize keeps the altered directory a valid stream, and D below matches
    // it unless overridden.
    std::vector<uint8_t> packed = fixture_detail::Deflate(directory);

    std::vector<uint8_t> file(8);
    fixture_detail::PutLe32(
        file, 0,
        uint32_t(archive.directorySizeOverride >= 0 ? archive.directorySizeOverride
                                                    : packed.size()));
    fixture_detail::PutLe32(file, 4,
                            uint32_t(archive.entryCountOverride >= 0 ? archive.entryCountOverride
                                                                     : archive.entries.size()));
    file.insert(file.end(), packed.begin(), packed.end());
    file.insert(file.end(), data.begin(), data.end());
    if (archive.truncateFileTo < file.size()) file.resize(archive.truncateFileTo);
    return file;
}

// Writes the bytes into a fresh temporary file and returns its path.
inline std::string WriteFixtureFile(const std::vector<uint8_t>& bytes) {
    // mkstemp rewrites the XXXXXX in place, so the template must be a writable array.
    char path[] = "/tmp/dropvale_fixture_XXXXXX";
    int fd = mkstemp(path);
    // An empty path means no file could be made.
    if (fd < 0) return "";
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop resumes after them. It stops on an error
    // or a zero write, which leaves the file short without reporting it.
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    close(fd);
    return path;
}
