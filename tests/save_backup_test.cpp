// The three save files when the current copy is a sound container whose
// contents the game cannot use: the backup is loaded instead and survives
// the next save.
#include "framework/progress.h"
#include "framework/save_files.h"
#include "framework/settings.h"
#include "save_test_support.h"
#include "scores/score_blocks.h"
#include "scores/scores_file.h"

namespace {

// One save file under test: its name and location as PathOf takes them, its format version, the
// ticket a load queues when it takes the backup and the one it queues when no copy is usable, and
// hooks that set and read one field, serialise the record and load the file.
struct SaveFileCase {
    const char* name;
    int location;
    uint8_t version;
    uint8_t backupTicket, noCopyTicket;
    void (*setValue)(uint32_t);
    uint32_t (*value)();
    void (*serialise)();
    void (*load)();
};

const SaveFileCase kFiles[] = {
    {"QRV102", 2, 4, 128, 127, [](uint32_t v) { GameSettings.soundLevel = static_cast<int32_t>(v); },
     [] { return static_cast<uint32_t>(GameSettings.soundLevel); }, SerialiseSettings, [] { LoadAllFiles(); }},
    {"QRV101", 2, 3, 129, 125, [](uint32_t v) { ProgressBlock.playTimeSeconds = v; },
     [] { return ProgressBlock.playTimeSeconds; }, SerialiseUnlockFile, [] { LoadUnlockFile(); }},
    {"QRV103", 1, 2, 130, 126, [](uint32_t v) { LocalScoreBlocks[0].entries[9].value = v; },
     [] { return LocalScoreBlocks[0].entries[9].value; }, SerialiseScoresFile, [] { LoadScoresFile(); }},
};

// Resets all three records together, so every payload starts from the same defaults and a load
// that keeps the defaults has known values to compare with.
void TakeDefaults() {
    InitDefaultSettings();
    ResetProgressRecord();
    SetDefaultScoreTables(true, true);
}

// The uncompressed payload with the case's one field set to value; values 1 and 2 give payloads
// that differ there, so the loaded field shows which copy was taken.
Bytes PayloadWith(const SaveFileCase& file, uint32_t value) {
    TakeDefaults();
    file.setValue(value);
    file.serialise();
    return SerialisedPayload();
}

using SaveBackupTest = SaveFilesTest;

// Each case writes a good backup holding 1 and a current copy that is a well-formed container
// whose payload cannot be used: one byte too long, a version other than the file's own, version 0,
// or bytes left after the compressed stream.
TEST_F(SaveBackupTest, AnUnusableCurrentCopyLoadsTheBackupAndIsNotRotatedOverIt) {
    for (const SaveFileCase& file : kFiles) {
        const Bytes good = PayloadWith(file, 1);
        const Bytes other = PayloadWith(file, 2);
        Bytes longer = other;
        longer.push_back(0);
        struct Case {
            const char* what;
            Bytes current;
        } cases[] = {
            {"a payload one byte too long", EncodeSaveFile(file.version, longer)},
            {"an unknown format version", EncodeSaveFile(9, other)},
            {"format version 0", EncodeSaveFile(0, other)},
            {"bytes after the compressed payload", EncodeSaveFile(file.version, other, {0, 0})},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(file.name) + ": " + c.what);
            const Bytes backup = EncodeSaveFile(file.version, good);
            WriteFileBytes(PathOf(file.location, file.name, ".dab"), backup);
            WriteFileBytes(PathOf(file.location, file.name, ".dat"), c.current);
            // Defaults are taken before the load, so the field read afterwards comes from the
            // files and not from the previous case.
            TakeDefaults();
            ClearTicketBlock();
            file.load();
            EXPECT_EQ(file.value(), 1u);
            EXPECT_TRUE(TicketQueued(file.backupTicket));
            EXPECT_FALSE(TicketQueued(file.noCopyTicket));

            // The first save after the fallback writes the loaded data as the current copy and
            // keeps the backup as it was, instead of rotating the unusable copy into the backup.
            SaveAllFiles(false);
            EXPECT_EQ(ReadFileBytes(PathOf(file.location, file.name, ".dab")), backup);
            EXPECT_EQ(ReadFileBytes(PathOf(file.location, file.name, ".dat")), EncodeSaveFile(file.version, good));
            // The next save rotates as ever.
            file.setValue(3);
            SaveAllFiles(false);
            // After the next save the backup holds the payload with 1, the copy it replaced, while
            // the new current copy holds 3.
            EXPECT_EQ(ReadFileBytes(PathOf(file.location, file.name, ".dab")), EncodeSaveFile(file.version, good));
            // Both copies are removed so the next case starts with no files.
            for (const char* extension : {".dat", ".dab"}) unlink(PathOf(file.location, file.name, extension).c_str());
        }
    }
}

TEST_F(SaveBackupTest, AnUnusableCopyWithoutAUsableBackupTakesTheDefaultsWithTheNotice) {
    for (const SaveFileCase& file : kFiles) {
        SCOPED_TRACE(file.name);
        const Bytes other = PayloadWith(file, 2);
        // The comma expression resets to the defaults and reads the field's default value before
        // any file is written.
        const uint32_t defaultValue = (TakeDefaults(), file.value());
        // Versions 255 and 5 are neither file's own version (4, 3 or 2), so the current copy and
        // the backup are both unusable.
        WriteFileBytes(PathOf(file.location, file.name, ".dat"), EncodeSaveFile(255, other));
        WriteFileBytes(PathOf(file.location, file.name, ".dab"), EncodeSaveFile(5, other));
        ClearTicketBlock();
        // A value set before the load, which the load must replace with the default.
        file.setValue(2);
        file.load();
        EXPECT_EQ(file.value(), defaultValue);
        EXPECT_TRUE(TicketQueued(file.noCopyTicket));
        EXPECT_FALSE(TicketQueued(file.backupTicket));
        for (const char* extension : {".dat", ".dab"}) unlink(PathOf(file.location, file.name, extension).c_str());
    }
}

}  // namespace
