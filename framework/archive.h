// The data archive "Data/D001.dat": one read-only file holding every picture,
// sound and music entry, opened once at start-up and kept open for the run.
#pragma once

#include <cstdint>
#include <cstdio>

// One directory entry as stored (44 bytes, little-endian fields).
struct ArchiveEntry {
    uint32_t offset;        // from the data base
    uint32_t storedSize;    // bytes occupied in the file
    uint32_t unpackedSize;  // bytes after inflating
    uint8_t compressed;     // 0 stored as is, else one zlib stream
    char name[31];          // NUL-terminated, at most 30 characters
};
static_assert(sizeof(ArchiveEntry) == 44, "directory entries are 44 bytes");

// The open archive; all zero while closed.
struct ArchiveStateRecord {
    ArchiveEntry* directory;
    int32_t entryCount;
    FILE* handle;
    uint32_t dataBase;  // 8 + compressed directory size
};
extern ArchiveStateRecord ArchiveState;

// Why the last open failed: the file is not there, or it is there but cannot
// be used (with a short reason for messages).
enum ArchiveFailureKind { ARCHIVE_FAILURE_NONE, ARCHIVE_MISSING, ARCHIVE_CORRUPT };
struct ArchiveFailureRecord {
    ArchiveFailureKind kind;
    const char* reason;  // static text, empty when nothing failed
};
extern ArchiveFailureRecord ArchiveFailure;

constexpr const char* kArchivePath = "Data/D001.dat";
constexpr int kArchiveEntrySize = 44;
constexpr int kArchiveNameField = 31;

// Opens "Data/D001.dat" relative to the current directory. Every entry must
// lie inside the file. On failure ArchiveFailure says why.
bool OpenArchive();
// Opens the archive at an explicit path (the data builder's list mode, tests).
bool OpenArchiveFile(const char* path);
void CloseArchive();

// Stored size of the first entry named `name`; 0 when there is none.
uint32_t ArchiveEntrySize(const char* name);
// Absolute file offset of the entry's bytes; 0 when there is none.
uint32_t ArchiveEntryOffset(const char* name);
// Reads (and inflates) an entry into a new malloc'd buffer owned by the
// caller. Either out-pointer may be null.
bool ReadArchiveEntry(const char* name, uint8_t** outBuffer, uint32_t* outSize);

// The first entry named `name`, or null.
const ArchiveEntry* FindArchiveEntry(const char* name);

// Test hook: called by every ReadArchiveEntry once it has found its entry,
// before the entry's bytes are read; null (the default) for none.
extern void (*ArchiveReadStarted)(const char* name);
