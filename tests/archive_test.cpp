// The data archive reader on small archives written by the tests.
#include "framework/archive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/archive_fixture.h"

namespace {

// Each test writes its archive to a temporary file. TearDown closes the archive before deleting
// that file.
class ArchiveTest : public ::testing::Test {
   protected:
    std::string path;
    void TearDown() override {
        CloseArchive();
        if (!path.empty()) unlink(path.c_str());
    }
    bool Open(const FixtureArchive& archive) { return OpenFile(BuildFixtureArchive(archive)); }
    bool OpenFile(const std::vector<uint8_t>& bytes) {
        // Removing the previous file first means a test that opens several archives leaves only
        // one behind.
        if (!path.empty()) unlink(path.c_str());
        path = WriteFixtureFile(bytes);
        return OpenArchiveFile(path.c_str());
    }
    // Contents of an entry, or "<fail>".
    std::string Read(const char* name) {
        uint8_t* buffer = nullptr;
        uint32_t size = 0;
        if (!ReadArchiveEntry(name, &buffer, &size)) return "<fail>";
        // The text is built from size, not from a terminator, and the buffer is released with
        // free.
        std::string text(reinterpret_cast<char*>(buffer), size);
        free(buffer);
        return text;
    }
};

// Checks that a close or a failed open has reset every field of the reader's shared state.
void ExpectClosed() {
    EXPECT_EQ(ArchiveState.directory, nullptr);
    EXPECT_EQ(ArchiveState.entryCount, 0);
    EXPECT_EQ(ArchiveState.handle, nullptr);
    EXPECT_EQ(ArchiveState.dataBase, 0u);
}

TEST_F(ArchiveTest, ReadsStoredAndCompressedEntriesAtTheirOffsets) {
    std::string big(5000, 'x');
    FixtureArchive archive;
    archive.entries = {{"Loading.tga", Bytes("stored bytes")},
                       {"big.tga", Bytes(big), true},
                       {"sound.ogg", Bytes("OggS...")}};
    std::vector<uint8_t> file = BuildFixtureArchive(archive);
    ASSERT_TRUE(OpenFile(file));
    EXPECT_EQ(ArchiveState.entryCount, 3);

    EXPECT_EQ(Read("Loading.tga"), "stored bytes");
    EXPECT_EQ(Read("big.tga"), big);
    // Five thousand 'x' bytes deflate to far less than 5000, so this shows the size lookup reports
    // stored bytes.
    EXPECT_LT(ArchiveEntrySize("big.tga"), 5000u);  // the stored size

    // A sound is found in place: its absolute offset points at its bytes.
    uint32_t offset = ArchiveEntryOffset("sound.ogg");
    ASSERT_EQ(ArchiveEntrySize("sound.ogg"), 7u);
    ASSERT_LE(offset + 7, file.size());
    EXPECT_EQ(std::string(file.begin() + offset, file.begin() + offset + 7), "OggS...");

    // Either out-pointer may be null.
    uint32_t size = 0;
    // With no buffer wanted, the size still comes back, and it is the unpacked 5000.
    EXPECT_TRUE(ReadArchiveEntry("big.tga", nullptr, &size));
    EXPECT_EQ(size, 5000u);
    uint8_t* buffer = nullptr;
    EXPECT_TRUE(ReadArchiveEntry("Loading.tga", &buffer, nullptr));
    free(buffer);
    EXPECT_TRUE(ReadArchiveEntry("Loading.tga", nullptr, nullptr));

    CloseArchive();
    ExpectClosed();
    // After the close, lookups find nothing and return 0.
    EXPECT_EQ(ArchiveEntrySize("Loading.tga"), 0u);
}

TEST_F(ArchiveTest, EmptyArchiveOpensAndFindsNothing) {
    // No entries still yields a valid deflated empty directory and an entry count of 0.
    ASSERT_TRUE(Open(FixtureArchive{}));
    EXPECT_EQ(ArchiveEntrySize("Loading.tga"), 0u);
    EXPECT_EQ(ArchiveEntryOffset("Loading.tga"), 0u);
    EXPECT_EQ(Read("Loading.tga"), "<fail>");
}

TEST_F(ArchiveTest, LookupIsExactAndTakesTheFirstOfEqualNames) {
    std::string thirty(30, 'n');
    FixtureArchive archive;
    archive.entries = {{"Loading.tga", Bytes("first")},
                       {"Loading.tga", Bytes("second")},
                       {thirty, Bytes("thirty")},
                       {"empty.dat", {}},
                       {"empty.z", {}, true}};
    ASSERT_TRUE(Open(archive));
    // The first of two equal names wins. The checks that follow show lookup is case-sensitive and
    // does not match prefixes or trailing spaces.
    EXPECT_EQ(Read("Loading.tga"), "first");
    EXPECT_EQ(Read("loading.tga"), "<fail>");
    EXPECT_EQ(Read("Loading.tg"), "<fail>");
    EXPECT_EQ(Read("Loading.tga "), "<fail>");
    EXPECT_EQ(Read(thirty.c_str()), "thirty");
    EXPECT_EQ(Read((thirty + "n").c_str()), "<fail>");
    // Empty entries read successfully with size 0.
    EXPECT_EQ(Read("empty.dat"), "");
    // A compressed empty entry still has a short zlib stream as its stored bytes, with an unpacked
    // size of 0.
    EXPECT_EQ(Read("empty.z"), "");
}

TEST_F(ArchiveTest, NameFieldWithoutTerminatorIsComparedWithinItsField) {
    std::string full(31, 'q');  // fills the field, no NUL
    FixtureArchive archive;
    archive.entries = {{full, Bytes("full")}, {"after", Bytes("after")}};
    ASSERT_TRUE(Open(archive));
    EXPECT_EQ(Read(full.c_str()), "full");
    EXPECT_EQ(Read((full + "q").c_str()), "<fail>");
    // A 30-byte query misses the 31-byte name, so a match needs the whole field and not just the
    // query's length.
    EXPECT_EQ(Read(full.substr(0, 30).c_str()), "<fail>");
    EXPECT_EQ(Read("after"), "after");
}

TEST_F(ArchiveTest, CompressedEntryMustInflateWithinItsUnpackedSize) {
    FixtureArchive archive;
    FixtureEntry tooLong{"long", Bytes("0123456789"), true};
    tooLong.unpackedSizeOverride = 9;
    FixtureEntry shorter{"short", Bytes("0123456789"), true};
    shorter.unpackedSizeOverride = 64;
    FixtureEntry absurd{"absurd", Bytes("0123456789"), true};
    absurd.unpackedSizeOverride = 0xFFFFFFF0;
    archive.entries = {tooLong, shorter, absurd};
    ASSERT_TRUE(Open(archive));
    // Ten bytes inflate past the declared 9, so the read fails.
    EXPECT_EQ(Read("long"), "<fail>");
    // A declared size larger than the real output still reads, and it returns only the 10 bytes
    // that inflated.
    EXPECT_EQ(Read("short"), "0123456789");
    EXPECT_EQ(Read("absurd"), "<fail>");
}

TEST_F(ArchiveTest, AnEntryPastTheEndOfTheFileMakesTheArchiveCorrupt) {
    // The audio library reads sounds in place and cannot tell a cut file
    // from a short sound, so the open checks every entry.
    FixtureEntry wraps{"wraps", Bytes("abc")};
    // 0xFFFFFFF0 + 0x20 = 0x100000010, which wraps to 0x10 in 32 bits and would pass a naive
    // bounds check.
    wraps.offsetOverride = 0xFFFFFFF0;  // offset + size wraps in 32 bits
    wraps.storedSizeOverride = 0x20;
    FixtureArchive wrapping;
    wrapping.entries = {{"good", Bytes("good")}, wraps};
    FixtureArchive whole;
    whole.entries = {{"good", Bytes("good")}, {"last", Bytes("0123456789")}};
    std::vector<uint8_t> cut = BuildFixtureArchive(whole);
    // Cutting 4 bytes leaves "last" with only 6 of its 10 bytes in the file.
    cut.resize(cut.size() - 4);  // the last entry loses its tail

    for (const std::vector<uint8_t>& file : {BuildFixtureArchive(wrapping), cut}) {
        EXPECT_FALSE(OpenFile(file));
        ExpectClosed();
        EXPECT_EQ(ArchiveFailure.kind, ARCHIVE_CORRUPT);
        EXPECT_STREQ(ArchiveFailure.reason, "an entry lies past the end of the file");
    }
    // A good open after failed ones resets the failure kind to NONE.
    ASSERT_TRUE(OpenFile(BuildFixtureArchive(whole)));
    EXPECT_EQ(ArchiveFailure.kind, ARCHIVE_FAILURE_NONE);
    EXPECT_EQ(Read("last"), "0123456789");
}

TEST_F(ArchiveTest, DirectoryShorterThanPromisedKeepsOnlyWholeEntries) {
    FixtureArchive archive;
    archive.entries = {{"a", Bytes("A")}, {"b", Bytes("B")}, {"c", Bytes("C")}};
    archive.extraDirectoryBytes = -50;  // the third entry loses its tail
    ASSERT_TRUE(Open(archive));
    // The 3 x 44 = 132 directory bytes minus 50 leave 82: record "a" whole and 38 bytes of "b", so
    // only "a" is kept.
    EXPECT_EQ(ArchiveState.entryCount, 1);
    EXPECT_EQ(Read("a"), "A");
    EXPECT_EQ(Read("b"), "<fail>");
    EXPECT_EQ(Read("c"), "<fail>");
}

TEST_F(ArchiveTest, HostileHeadersAndDirectoriesFailTheOpen) {
    struct Case {
        const char* what;
        FixtureArchive archive;
    };
    auto with = [](auto edit) {
        // A one-entry archive "a", which each case then edits.
        FixtureArchive a{{{"a", Bytes("A")}}};
        edit(a);
        return a;
    };
    std::vector<Case> cases = {
        // The directory inflates to more than N x 44 bytes.
        {"directory too long", with([](FixtureArchive& a) { a.extraDirectoryBytes = 1; })},
        {"directory past the end",
         with([](FixtureArchive& a) { a.directorySizeOverride = 100000; })},
        {"directory size wraps",
         with([](FixtureArchive& a) { a.directorySizeOverride = 0xFFFFFFFF; })},
        // N x 44 overflows 32 bits.
        {"entry count too large",
         with([](FixtureArchive& a) { a.entryCountOverride = 0x7FFFFFFF; })},
        {"negative entry count",
         with([](FixtureArchive& a) { a.entryCountOverride = 0x80000000; })},
        // A cut zlib stream.
        {"directory does not inflate",
         with([](FixtureArchive& a) { a.directorySizeOverride = 5; })},
        {"header cut short", with([](FixtureArchive& a) { a.truncateFileTo = 6; })},
        {"directory cut short", with([](FixtureArchive& a) { a.truncateFileTo = 12; })},
    };
    // Every case must fail with ARCHIVE_CORRUPT and leave the state fully reset. Cut at 6 bytes,
    // even the header is incomplete; cut at 12, only 4 directory bytes remain.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Open(c.archive));
        ExpectClosed();
        EXPECT_EQ(ArchiveFailure.kind, ARCHIVE_CORRUPT);
    }
    // Only an archive that is not there is missing.
    EXPECT_FALSE(OpenArchiveFile("/nonexistent/D001.dat"));
    EXPECT_EQ(ArchiveFailure.kind, ARCHIVE_MISSING);
    // The path exists but is a directory, so the failure is corrupt, not missing.
    EXPECT_FALSE(OpenArchiveFile("/tmp"));
    EXPECT_EQ(ArchiveFailure.kind, ARCHIVE_CORRUPT);
    ExpectClosed();
}

}  // namespace
