// Shared set-up of the save-file tests: the three save locations in a fresh
// temporary folder, and an encoder of save files written from the file
// format itself (not from the game's code), to craft files byte by byte.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/options.h"
#include "framework/save_container.h"
#include "frontend/tickets/ticket_queue.h"
#include "platform/test/test_backend.h"

using Bytes = std::vector<uint8_t>;

// streamTail: bytes stored after the zlib stream, counted in the stored
// length and the checksum.
inline Bytes EncodeSaveFile(uint8_t version, const Bytes& payload, const Bytes& streamTail = {}) {
    // compress2 writes at most compressBound bytes at level 1 and replaces size with the length it
    // really used, which the resize below keeps.
    uLongf size = compressBound(payload.size());
    Bytes packed(size);
    compress2(packed.data(), &size, payload.data(), payload.size(), 1);
    packed.resize(size);
    // The tail goes in before masking and summing, so a parser that honours the stored length and
    // checksum still accepts bytes past the end of the zlib stream.
    packed.insert(packed.end(), streamTail.begin(), streamTail.end());
    // Each byte is XORed with a rolling key that grows by a fixed step and wraps at 256, so the
    // first four bytes use keys 0x29, 0x67, 0xa5 and 0xe3, and the fifth uses 0x21.
    uint8_t key = 0x29;
    uint32_t sum = 0;
    for (size_t i = 0; i < packed.size(); i++) {
        packed[i] ^= key;
        key = static_cast<uint8_t>(key + 0x3e);
        // The checksum is taken over the masked bytes, each weighted by its 1-based position, and
        // wraps modulo 2^32; bytes with value 2 at positions 1 and 2 give 1*2 + 2*2 = 6.
        sum += static_cast<uint32_t>(i + 1) * packed[i];
    }
    // c counts the masked bytes including streamTail, while u is the payload length before
    // compression.
    uint32_t c = static_cast<uint32_t>(packed.size()), u = static_cast<uint32_t>(payload.size());
    // Byte 0 is the version. Bytes 1, 2, 4 and 6 hold the checksum, high byte first; bytes 3, 5, 7
    // and 8 hold c; bytes 9 to 12 hold u. Each byte is XORed with one of four constants.
    const uint8_t header[13] = {version,
                                static_cast<uint8_t>((sum >> 24) ^ 0x91), static_cast<uint8_t>((sum >> 16) ^ 0x72),
                                static_cast<uint8_t>((c >> 24) ^ 0x72),   static_cast<uint8_t>((sum >> 8) ^ 0x9e),
                                static_cast<uint8_t>((c >> 16) ^ 0x91),   static_cast<uint8_t>(sum ^ 0xd7),
                                static_cast<uint8_t>((c >> 8) ^ 0x9e),    static_cast<uint8_t>(c ^ 0xd7),
                                static_cast<uint8_t>((u >> 24) ^ 0xd7),   static_cast<uint8_t>((u >> 16) ^ 0x9e),
                                static_cast<uint8_t>((u >> 8) ^ 0x91),    static_cast<uint8_t>(u ^ 0x72)};
    Bytes file(sizeof header + packed.size());
    std::memcpy(file.data(), header, sizeof header);
    // The copy is guarded because data() of an empty vector may be null, and memcpy must not get a
    // null pointer even when the size is 0.
    if (!packed.empty()) std::memcpy(file.data() + sizeof header, packed.data(), packed.size());
    return file;
}

// Returns an empty vector when the file cannot be opened, so a missing file and an empty file read
// the same.
inline Bytes ReadFileBytes(const std::string& path) {
    Bytes bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    return bytes;
}

inline void WriteFileBytes(const std::string& path, const Bytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    // A failing ASSERT returns from this helper only, not from the calling test, so nothing is
    // written when the open fails.
    ASSERT_NE(f, nullptr) << path;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The payload the last serialiser left in SaveBuffer.
inline Bytes SerialisedPayload() { return Bytes(SaveBuffer, SaveBuffer + SaveCursor); }

// The whole buffer is zeroed first, so reads past the payload find zeros rather than bytes left by
// an earlier test. The payload must fit in kSaveBufferSize, and the cursor goes back to 0 so the
// next reader starts at the first byte.
inline void PutPayload(const Bytes& payload) {
    std::memset(SaveBuffer, 0, kSaveBufferSize);
    std::memcpy(SaveBuffer, payload.data(), payload.size());
    SaveCursor = 0;
}

// Reads four bytes high byte first: 00 00 01 02 gives 258. The range at to at + 3 must lie inside
// b.
inline uint32_t GetU32At(const Bytes& b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// This is the inverse of GetU32At and writes the high byte first; 258 becomes 00 00 01 02.
inline void SetU32At(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Searches only the first count entries of the queue, so stale ids past count are never matched.
inline bool TicketQueued(uint8_t id) {
    for (int i = 0; i < TicketQueue.count; i++)
        if (TicketQueue.entries[i].id == id) return true;
    return false;
}

class SaveFilesTest : public ::testing::Test {
protected:
    std::string root, shared, user, program;

    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, which is why the pattern is a writable array
        // rather than a literal.
        char pattern[] = "/tmp/dropvale-saves-XXXXXX";
        root = mkdtemp(pattern);
        shared = root + "/shared";
        user = root + "/user";
        program = root + "/program";
        for (const std::string& d : {shared, user, program}) mkdir(d.c_str(), 0700);
        // The backend and the save globals are reset on every SetUp, so each test starts from the
        // same state whatever the previous test left.
        TestSys_Reset();
        TestSys_SetFolders(user, shared, program);
        SavingDisabled = 0;
        SaveLoadStatus = 0;
        SaveIoFailCountdown = -1;
        ClearTicketBlock();
        SetFrameworkOptionValue(OPT_FORCE_WRITE, 1);
    }

    void TearDown() override {
        // This is reset again here so a value a test set cannot carry into the next test's SetUp
        // or other fixtures.
        SaveIoFailCountdown = -1;
        // The path is single-quoted for the shell; the whole temporary tree, with all three
        // locations, is removed.
        std::string command = "rm -rf '" + root + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    std::string Folder(int location) const {
        // Location 1 is shared, 2 is user, and any other value falls to program.
        return location == 1 ? shared : location == 2 ? user : program;
    }
    std::string PathOf(int location, const char* name, const char* extension) const {
        return Folder(location) + "/" + name + extension;
    }
    void SetFileTime(const std::string& path, time_t when) {
        // Both the access and the modification time are set to when seconds, with no nanoseconds.
        struct timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
    }
};
