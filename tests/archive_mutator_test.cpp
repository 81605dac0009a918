// The archive fuzzer's mutator reaches the entries behind the deflated
// directory.
#include "tests/fuzz/archive_mutator.h"

#include <gtest/gtest.h>

#include "tests/archive_fixture.h"

namespace {

// The fixed seed makes every run flip the same bytes.
std::minstd_rand flips(7);

// XORs one byte with a value from 1 to 255, so the chosen byte always changes. The size comes back
// unchanged, and the capacity argument is ignored.
size_t FlipOneByte(uint8_t* data, size_t size, size_t) {
    if (size) data[flips() % size] ^= uint8_t(1 + flips() % 255);
    return size;
}

// Inflates the directory, sized by the header's first word, into at most 4096 bytes. Returns empty
// when that size runs past the file or the stream fails to inflate.
std::vector<uint8_t> RawDirectory(const std::vector<uint8_t>& file) {
    uint32_t packed = uint32_t(file[0]) | uint32_t(file[1]) << 8 | uint32_t(file[2]) << 16 | uint32_t(file[3]) << 24;
    std::vector<uint8_t> raw(4096);
    uLongf size = raw.size();
    if (packed > file.size() - 8 || uncompress(raw.data(), &size, file.data() + 8, packed) != Z_OK) return {};
    raw.resize(size);
    return raw;
}

TEST(ArchiveMutatorTest, MutatesTheInflatedDirectoryAndKeepsTheEntryData) {
    FixtureArchive archive;
    archive.entries = {{"Loading.tga", Bytes("stored")}, {"pic.tga", std::vector<uint8_t>(300, 7), true}};
    const std::vector<uint8_t> seed = BuildFixtureArchive(archive);
    const std::vector<uint8_t> seedDirectory = RawDirectory(seed);
    // Entry data length is the file minus the header minus the packed directory. The low two bytes
    // of D suffice because this directory deflates to far less than 65536 bytes.
    size_t dataSize = seed.size() - 8 - (seed[0] | seed[1] << 8);
    for (unsigned round = 0; round < 200; round++) {
        std::vector<uint8_t> file = seed;
        // The 256 spare bytes let the re-deflated directory come out longer than the seed's.
        file.resize(seed.size() + 256);
        size_t size = MutateArchiveDirectory(file.data(), seed.size(), file.size(), round, FlipOneByte);
        ASSERT_GT(size, 0u);
        file.resize(size);
        std::vector<uint8_t> directory = RawDirectory(file);
        ASSERT_EQ(directory.size(), seedDirectory.size()) << "the directory must still inflate";
        EXPECT_NE(directory, seedDirectory);
        // Comparing the file's tail requires the entry bytes to survive unchanged, even when the
        // packed directory changes length and shifts them.
        EXPECT_TRUE(std::equal(seed.end() - long(dataSize), seed.end(), file.end() - long(dataSize)));
    }
    // Bytes whose directory does not inflate are left to the caller.
    std::vector<uint8_t> junk(64, 0x55);
    EXPECT_EQ(MutateArchiveDirectory(junk.data(), junk.size(), junk.size(), 1, FlipOneByte), 0u);
}

}  // namespace
