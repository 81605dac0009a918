// The save-file container: format, backups, locations and failures.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>

#include <functional>

#include "save_test_support.h"

namespace {

// The one file name used throughout; Save writes it with format version 4.
const char* kName = "QRV102";

// Byte i is fill plus 7 times i, wrapped to 8 bits: fill 3 gives 3, 10, 17 and so on. Payloads
// whose fills differ do so at every byte, so a mixed-up copy cannot compare equal.
Bytes SamplePayload(uint8_t fill, size_t size = 933) {
    Bytes p(size);
    for (size_t i = 0; i < size; i++) p[i] = static_cast<uint8_t>(fill + i * 7);
    return p;
}

// Fills the save buffer with the payload and sets the cursor to its length, as a serialiser leaves
// them, then writes it under version 4; flush asks for a flushed write.
bool Save(const Bytes& payload, int location, bool flush = false) {
    PutPayload(payload);
    SaveCursor = static_cast<uint32_t>(payload.size());
    return WriteSaveFile(kName, 4, location, flush);
}

// The first length bytes that the last read left in SaveBuffer.
Bytes Loaded(uint32_t length) { return Bytes(SaveBuffer, SaveBuffer + length); }

using SaveContainerTest = SaveFilesTest;

TEST_F(SaveContainerTest, WritesTheMaskedHeaderAndScrambledStreamAndReadsThemBack) {
    Bytes payload = SamplePayload(3);
    ASSERT_TRUE(Save(payload, 2));
    // The file on disk equals the reference encoding of the support code, byte for byte.
    EXPECT_EQ(ReadFileBytes(PathOf(2, kName, ".dat")), EncodeSaveFile(4, payload));

    uint8_t version = 0;
    uint32_t length = 0;
    EXPECT_EQ(ReadSaveFile(PathOf(2, kName, ".dat").c_str(), &version, &length), 0);
    EXPECT_EQ(version, 4);
    EXPECT_EQ(length, payload.size());
    EXPECT_EQ(Loaded(length), payload);
    // A read leaves the cursor at the start for the loaders, and a zero byte just past the
    // payload.
    EXPECT_EQ(SaveCursor, 0u);
    EXPECT_EQ(SaveBuffer[length], 0);

    struct stat st;
    ASSERT_EQ(stat(PathOf(2, kName, ".dat").c_str(), &st), 0);
    // The new copy is readable and writable by its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Results are 0 for a good read, 1 for a missing file and 2 for a corrupt one.
TEST_F(SaveContainerTest, ReadTellsMissingAndShortFilesFromCorruptOnes) {
    Bytes good = EncodeSaveFile(4, SamplePayload(9));
    Bytes flipped = good;
    flipped[20] ^= 0x40;
    Bytes truncated(good.begin(), good.end() - 1);
    Bytes wrongLength = good;
    wrongLength[12] ^= 1;  // the uncompressed length's low byte
    // The payload is one byte larger than the save buffer holds.
    Bytes tooLarge = EncodeSaveFile(4, Bytes(kSaveBufferSize + 1, 1));
    Bytes pastTheStream = good;
    pastTheStream.push_back(0);
    Bytes afterTheZlibStream = EncodeSaveFile(4, SamplePayload(9), {1, 2, 3});
    struct Case {
        const char* what;
        Bytes file;
        int result;
    } cases[] = {
        {"good", good, 0},
        // A file that exists but is shorter than its header is corrupt, not
        // missing.
        {"12 bytes", Bytes(good.begin(), good.begin() + 12), 2},
        {"empty", Bytes(), 2},
        {"checksum", flipped, 2},
        {"short payload", truncated, 2},
        {"inflated length differs", wrongLength, 2},
        {"inflates past the buffer", tooLarge, 2},
        {"a byte after the stored stream", pastTheStream, 2},
        {"bytes after the compressed payload", afterTheZlibStream, 2},
    };
    std::string path = PathOf(3, kName, ".dat");
    uint8_t version;
    uint32_t length;
    // Nothing has been written at this path yet, so it reads as missing.
    EXPECT_EQ(ReadSaveFile(path.c_str(), &version, &length), 1) << "missing";
    // Each case overwrites the same path, so only the bytes of that case are read.
    for (const Case& c : cases) {
        WriteFileBytes(path, c.file);
        EXPECT_EQ(ReadSaveFile(path.c_str(), &version, &length), c.result) << c.what;
    }
    // Something other than a regular file named like a save file.
    unlink(path.c_str());
    // The link points at a good copy and still reads as corrupt.
    ASSERT_EQ(symlink(PathOf(2, kName, ".dat").c_str(), path.c_str()), 0);
    WriteFileBytes(PathOf(2, kName, ".dat"), good);
    EXPECT_EQ(ReadSaveFile(path.c_str(), &version, &length), 2) << "link";
    unlink(path.c_str());
    // A folder at the save file's path reads as corrupt too.
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    EXPECT_EQ(ReadSaveFile(path.c_str(), &version, &length), 2) << "folder";
}

TEST_F(SaveContainerTest, APipeNamedLikeASaveFileDoesNotStallTheRead) {
    std::string path = PathOf(1, kName, ".dat");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // Read in a child process, so that a read that blocks fails the test
    // instead of hanging it.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        uint8_t version;
        uint32_t length;
        _exit(ReadSaveFile(path.c_str(), &version, &length));
    }
    int status = 0;
    // Polls up to 500 times at 10 ms, about five seconds, for the child to exit.
    for (int waited = 0; waited < 500 && waitpid(child, &status, WNOHANG) == 0; waited++) usleep(10000);
    // The child is still running: it is killed and reaped before the test fails.
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "reading a pipe blocked";
    }
    ASSERT_TRUE(WIFEXITED(status));
    // The pipe reads as corrupt, as the link and the folder do.
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST_F(SaveContainerTest, CopiesShorterThanTheirHeaderBringTheCorruptNotice) {
    // Both copies hold the same stub, so neither loads and the ticket passed to the load is
    // queued.
    for (size_t size : {size_t(0), size_t(5), size_t(12)}) {
        SCOPED_TRACE(size);
        ClearTicketBlock();
        Bytes whole = EncodeSaveFile(4, SamplePayload(1));
        Bytes stub(whole.begin(), whole.begin() + static_cast<long>(size));
        WriteFileBytes(PathOf(2, kName, ".dat"), stub);
        WriteFileBytes(PathOf(2, kName, ".dab"), stub);
        EXPECT_FALSE(LoadSaveFile(kName, 2, 2, 127, nullptr));
        EXPECT_TRUE(TicketQueued(127));
    }
}

TEST_F(SaveContainerTest, OnlyARegularCurrentCopyReplacesTheBackup) {
    Bytes backup = EncodeSaveFile(4, SamplePayload(7));
    std::string dat = PathOf(2, kName, ".dat"), dab = PathOf(2, kName, ".dab");
    std::string elsewhere = root + "/elsewhere.dat";
    WriteFileBytes(elsewhere, EncodeSaveFile(4, SamplePayload(8)));
    struct Case {
        const char* what;
        std::function<int()> make;
        // A folder keeps the save from writing; a pipe or a link can be replaced by the new copy.
        bool saves;  // the new copy can take the name
    } cases[] = {
        {"folder", [&] { return mkdir(dat.c_str(), 0700); }, false},
        {"pipe", [&] { return mkfifo(dat.c_str(), 0600); }, true},
        {"link", [&] { return symlink(elsewhere.c_str(), dat.c_str()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(dab, backup);
        ASSERT_EQ(c.make(), 0);
        EXPECT_EQ(Save(SamplePayload(9), 2), c.saves);
        // In every case the backup stays as written: what stands at the current copy's name is
        // never moved over it.
        EXPECT_EQ(ReadFileBytes(dab), backup) << "the backup was lost";
        if (c.saves) {
            EXPECT_EQ(ReadFileBytes(dat), EncodeSaveFile(4, SamplePayload(9)));
        }
        // The link's target is never written through the link.
        EXPECT_EQ(ReadFileBytes(elsewhere), EncodeSaveFile(4, SamplePayload(8)));
        // The folder case needs rmdir and the others unlink; the call that does not match the case
        // fails and is ignored.
        rmdir(dat.c_str());
        unlink(dat.c_str());
    }
}

TEST_F(SaveContainerTest, EachSaveKeepsTheCopyItReplacedAsBackup) {
    ASSERT_TRUE(Save(SamplePayload(1), 2));
    // The first save has no earlier copy, so the backup comes out empty.
    EXPECT_TRUE(ReadFileBytes(PathOf(2, kName, ".dab")).empty());
    ASSERT_TRUE(Save(SamplePayload(2), 2));
    ASSERT_TRUE(Save(SamplePayload(3), 2));
    // After three saves the backup is the second payload and the current copy the third.
    EXPECT_EQ(ReadFileBytes(PathOf(2, kName, ".dab")), EncodeSaveFile(4, SamplePayload(2)));
    EXPECT_EQ(ReadFileBytes(PathOf(2, kName, ".dat")), EncodeSaveFile(4, SamplePayload(3)));
}

TEST_F(SaveContainerTest, NothingAnywhereLoadsNothingSilently) {
    uint8_t version;
    uint32_t length;
    EXPECT_FALSE(LoadNewestSaveFile(kName, 2, 2, &version, &length));
    // With no copy in any location, the load returns false with status 0 and queues no ticket.
    EXPECT_EQ(SaveLoadStatus, 0);
    EXPECT_EQ(TicketQueue.count, 0);
}

TEST_F(SaveContainerTest, CorruptCopyFallsBackToItsBackupWithTicketAtTheFront) {
    // A ticket queued before the load, to show where the backup's ticket goes.
    QueueTicket(40, false);
    WriteFileBytes(PathOf(2, kName, ".dab"), EncodeSaveFile(4, SamplePayload(5)));
    Bytes corrupt = EncodeSaveFile(4, SamplePayload(6));
    // Flipping the last byte makes the current copy corrupt while its backup stays good.
    corrupt.back() ^= 0xff;
    WriteFileBytes(PathOf(2, kName, ".dat"), corrupt);
    uint8_t version;
    uint32_t length;
    ASSERT_TRUE(LoadNewestSaveFile(kName, 2, 2, &version, &length));
    EXPECT_EQ(Loaded(length), SamplePayload(5));
    // Status 1 records that the backup was loaded.
    EXPECT_EQ(SaveLoadStatus, 1);
    ASSERT_EQ(TicketQueue.count, 2);
    // The backup ticket is put in front of the earlier one: two entries, the first being 128.
    EXPECT_EQ(TicketQueue.entries[0].id, 128);
}

TEST_F(SaveContainerTest, CorruptCopyWithoutBackupReportsCorruption) {
    // Forty bytes of 0x55 with no backup beside them.
    WriteFileBytes(PathOf(2, kName, ".dat"), Bytes(40, 0x55));
    EXPECT_FALSE(LoadSaveFile(kName, 2, 2, 127, nullptr));
    ASSERT_EQ(TicketQueue.count, 1);
    EXPECT_EQ(TicketQueue.entries[0].id, 127);
    EXPECT_EQ(SaveLoadStatus, 0);
}

// With equal stamps the copy in location 1 loads; once location 2's stamp is a second later, its
// copy loads instead.
TEST_F(SaveContainerTest, NewestLocationLoadsFirstAndEqualStampsKeepTheFirstLocation) {
    WriteFileBytes(PathOf(1, kName, ".dat"), EncodeSaveFile(4, SamplePayload(1)));
    WriteFileBytes(PathOf(2, kName, ".dat"), EncodeSaveFile(4, SamplePayload(2)));
    SetFileTime(PathOf(1, kName, ".dat"), 1700000000);
    SetFileTime(PathOf(2, kName, ".dat"), 1700000000);
    uint8_t version;
    uint32_t length;
    ASSERT_TRUE(LoadNewestSaveFile(kName, 2, 2, &version, &length));
    EXPECT_EQ(Loaded(length), SamplePayload(1));

    SetFileTime(PathOf(2, kName, ".dat"), 1700000001);
    ASSERT_TRUE(LoadNewestSaveFile(kName, 2, 2, &version, &length));
    EXPECT_EQ(Loaded(length), SamplePayload(2));

    // The newest location's copy is corrupt: the next newest one loads.
    WriteFileBytes(PathOf(2, kName, ".dat"), Bytes(30, 1));
    // The newest copy is corrupt: the load moves on to location 1's copy instead of failing.
    SetFileTime(PathOf(2, kName, ".dat"), 1700000002);
    ASSERT_TRUE(LoadNewestSaveFile(kName, 2, 2, &version, &length));
    EXPECT_EQ(Loaded(length), SamplePayload(1));
}

TEST_F(SaveContainerTest, AFileOnlyInTheProgramFolderLoadsFromThere) {
    WriteFileBytes(PathOf(3, kName, ".dat"), EncodeSaveFile(4, SamplePayload(7)));
    uint8_t version;
    uint32_t length;
    // Location 3 is searched as well although the load is asked for location 2.
    ASSERT_TRUE(LoadNewestSaveFile(kName, 2, 2, &version, &length));
    EXPECT_EQ(Loaded(length), SamplePayload(7));
}

TEST_F(SaveContainerTest, StampsPackTheCalendarTime) {
    EXPECT_EQ(PackFileTime(0), 0u);
    // 2010-09-15 13:45:30 UTC
    EXPECT_EQ(PackFileTime(1284558330), 10u << 26 | 9u << 22 | 15u << 17 | 13u << 12 | 45u << 6 | 30u);
    // Before 2001 the year packs to 0, after 2063 to 63.
    EXPECT_EQ(PackFileTime(946684800) >> 26, 0u);
    EXPECT_EQ(PackFileTime(3000000000) >> 26, 63u);
    // No file in the user folder gives stamp 0.
    EXPECT_EQ(GetSaveFileStamp(user.c_str(), kName, ".dat"), 0u);
}

TEST_F(SaveContainerTest, ForceWriteDecidesWhetherASaveIsFlushed) {
    // A flush is one more file operation of the save.
    ASSERT_TRUE(Save(SamplePayload(1), 2));
    // Counts one save's file operations by starting the fail countdown at 1000 and reading how far
    // it ran down, then sets it back to -1 as the other tests leave it.
    auto operations = [&](int option, bool request) {
        SetFrameworkOptionValue(OPT_FORCE_WRITE, option);
        SaveIoFailCountdown = 1000;
        EXPECT_TRUE(Save(SamplePayload(1), 2, request));
        int used = 1000 - SaveIoFailCountdown;
        SaveIoFailCountdown = -1;
        return used;
    };
    // Option 0 never adds the flush, option 1 adds it only when the save asks for it, and option 2
    // adds it even when the save does not ask.
    int plain = operations(0, false);
    EXPECT_EQ(operations(0, true), plain);
    EXPECT_EQ(operations(1, false), plain);
    EXPECT_EQ(operations(1, true), plain + 1);
    EXPECT_EQ(operations(2, false), plain + 1);
}

TEST_F(SaveContainerTest, SavingFallsBackAndStopsAfterEveryLocationFailed) {
    TestSys_SetFolders(user, "", program);
    PutPayload(SamplePayload(1));
    SaveCursor = 933;
    // The shared folder is empty, so the save asked for location 1 falls back and writes the copy
    // in location 2.
    EXPECT_TRUE(SaveWithFallback(kName, 4, 1, false));
    EXPECT_FALSE(ReadFileBytes(PathOf(2, kName, ".dat")).empty());

    TestSys_SetFolders("", "", "");
    // With no folder at all every location fails and saving is disabled.
    EXPECT_FALSE(SaveWithFallback(kName, 4, 2, false));
    EXPECT_TRUE(SavingDisabled);
    TestSys_SetFolders(user, shared, program);
    SaveIoFailCountdown = 0;  // any file operation now would fail the test below
    // Once saving is disabled a save returns false at once, even with the folders back.
    EXPECT_FALSE(SaveWithFallback(kName, 4, 2, false));
    EXPECT_EQ(SaveIoFailCountdown, 0);
}

TEST_F(SaveContainerTest, MissingUserFolderIsCreatedPrivate) {
    // Two folder levels below the user folder, neither of which exists yet.
    std::string nested = user + "/Vantro/Dropvale";
    TestSys_SetFolders(nested, shared, program);
    EXPECT_TRUE(Save(SamplePayload(1), 2));
    struct stat st;
    ASSERT_EQ(stat(nested.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The all-users folder is never created.
    TestSys_SetFolders(nested, shared + "/missing", program);
    // A save to location 1 fails when its folder is missing.
    EXPECT_FALSE(Save(SamplePayload(1), 1));
}

TEST_F(SaveContainerTest, AnInterruptedSaveLeavesTheOldOrTheNewCopy) {
    // The write is failed at each file operation in turn, from the first to the twelfth.
    for (int failAt = 0; failAt < 12; failAt++) {
        SCOPED_TRACE(failAt);
        // Each round starts with no current copy, no backup and no temporary file.
        for (const char* ext : {".dat", ".dab", ".tmp"}) unlink(PathOf(2, kName, ext).c_str());
        ASSERT_TRUE(Save(SamplePayload(1), 2));
        ASSERT_TRUE(Save(SamplePayload(2), 2));
        SaveIoFailCountdown = failAt;
        Save(SamplePayload(3), 2, true);
        SaveIoFailCountdown = -1;
        ClearTicketBlock();
        uint8_t version;
        uint32_t length;
        ASSERT_TRUE(LoadNewestSaveFile(kName, 2, 2, &version, &length));
        Bytes got = Loaded(length);
        // Whichever operation failed, the load gives either the old payload or the new one, never
        // a mix.
        EXPECT_TRUE(got == SamplePayload(2) || got == SamplePayload(3));
        // No ticket means the load took neither the backup nor the defaults, so the current copy
        // read cleanly.
        EXPECT_EQ(TicketQueue.count, 0) << "the current copy was damaged";
    }
}

// A save only reads the record it saves: while the settings are saved at
// start-up, pictures prepared on other threads read them. Every field is
// saved from a page that cannot be written, and comes out in the payload.
void SaveFieldsFromAReadOnlyPage() {
    // The fields lie at fixed offsets of one page, which is made read-only before saving; any
    // write to a field would end the process on a fault instead of exit code 0.
    const long page = sysconf(_SC_PAGESIZE);
    void* memory = mmap(nullptr, size_t(page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Exit codes 4 and 5 fail the test as surely as a fault does.
    if (memory == MAP_FAILED) std::exit(4);
    auto* p = static_cast<uint8_t*>(memory);
    const uint8_t u8 = 0x81;
    const uint16_t u16 = 0x8283;
    const uint32_t u32 = 0x84858687u;
    const int32_t i32 = -5, ranged = 7;
    const double number = 300.0;
    std::memcpy(p, &u8, 1);
    std::memcpy(p + 2, &u16, 2);
    std::memcpy(p + 4, &u32, 4);
    std::memcpy(p + 8, &i32, 4);
    std::memcpy(p + 12, &ranged, 4);
    std::memcpy(p + 16, &number, 8);
    std::memcpy(p + 24, "name", 4);
    if (mprotect(memory, size_t(page), PROT_READ) != 0) std::exit(4);
    SaveIoBegin(false);
    IoU8(*p);
    IoU16(*reinterpret_cast<uint16_t*>(p + 2));
    IoU32(*reinterpret_cast<uint32_t*>(p + 4));
    IoI32(*reinterpret_cast<int32_t*>(p + 8));
    IoRanged(*reinterpret_cast<int32_t*>(p + 12), 0, 10, 0);
    IoDoubleAsU32(*reinterpret_cast<double*>(p + 16));
    IoBytes(p + 24, 4);
    // The payload is big-endian: 0x8283 gives 82 83, -5 gives ff ff ff fb, the ranged 7 gives 00
    // 00 00 07, and 300.0 is saved as the integer 300, giving 00 00 01 2c.
    const Bytes want = {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0xff, 0xff, 0xff, 0xfb,
                        0,    0,    0,    7,    0,    0,    1,    0x2c, 'n',  'a',  'm', 'e'};
    if (SaveCursor != want.size() || Bytes(SaveBuffer, SaveBuffer + SaveCursor) != want) {
        std::fprintf(stderr, "the payload is not the fields saved\n");
        std::exit(5);
    }
    std::exit(0);
}

// EXPECT_EXIT runs the function in a child process, so a fault there fails this test without
// ending the test run.
TEST(SaveFieldTransferDeathTest, SavingAFieldNeverWritesIt) {
    EXPECT_EXIT(SaveFieldsFromAReadOnlyPage(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
