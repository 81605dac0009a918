#include "framework/archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

ArchiveStateRecord ArchiveState;
ArchiveFailureRecord ArchiveFailure;
void (*ArchiveReadStarted)(const char* name);

namespace {

std::mutex ArchiveReadLock;

// zlib cannot inflate more than about 1032 bytes from one input byte, so a
// stream of n bytes that claims more than this is not a real stream.
uint64_t MaxInflatedSize(uint64_t compressedSize) {
    return compressedSize * 1032 + 64;
}

uint32_t ReadLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool ReadExactly(FILE* file, void* buffer, size_t size) {
    return size == 0 || fread(buffer, 1, size, file) == size;
}

// A name matches when it equals the entry's name within its 31-byte field.
bool EntryNameEquals(const ArchiveEntry& entry, const char* name) {
    size_t length = strnlen(entry.name, kArchiveNameField);
    return strncmp(entry.name, name, length) == 0 && name[length] == '\0';
}

bool Fail(FILE* file, ArchiveFailureKind kind, const char* reason) {
    if (file) fclose(file);
    ArchiveFailure = {kind, reason};
    return false;
}

}  // namespace

bool OpenArchive() {
    return OpenArchiveFile(kArchivePath);
}

bool OpenArchiveFile(const char* path) {
    CloseArchive();
    ArchiveFailure = {ARCHIVE_FAILURE_NONE, ""};

    // Opened without blocking, so that a pipe in its place cannot stall the
    // start; only a regular file is an archive.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Fail(nullptr, ARCHIVE_MISSING, "the file does not exist");
        return Fail(nullptr, ARCHIVE_CORRUPT, "the file cannot be opened");
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return Fail(nullptr, ARCHIVE_CORRUPT, "it is not a regular file");
    }
    FILE* file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
        return Fail(nullptr, ARCHIVE_CORRUPT, "the file cannot be opened");
    }
    posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    uint64_t fileSize = uint64_t(info.st_size);

    uint8_t header[8];
    if (!ReadExactly(file, header, sizeof header)) return Fail(file, ARCHIVE_CORRUPT, "its header is cut short");
    uint32_t directorySize = ReadLe32(header);
    int32_t entryCount = int32_t(ReadLe32(header + 4));

    // The counts must fit the file: the compressed directory lies inside it,
    // and N entries of 44 bytes must be reachable by inflating it.
    uint64_t wanted = uint64_t(uint32_t(entryCount)) * kArchiveEntrySize;
    if (entryCount < 0 || directorySize > fileSize - sizeof header || wanted > MaxInflatedSize(directorySize))
        return Fail(file, ARCHIVE_CORRUPT, "its header does not fit the file");

    uint8_t* packed = static_cast<uint8_t*>(malloc(directorySize ? directorySize : 1));
    if (!packed || !ReadExactly(file, packed, directorySize)) {
        free(packed);
        return Fail(file, ARCHIVE_CORRUPT, "its directory cannot be read");
    }
    uint8_t* raw = static_cast<uint8_t*>(malloc(wanted ? wanted : 1));
    uLongf rawSize = uLongf(wanted);
    int result = raw ? uncompress(raw, &rawSize, packed, directorySize) : Z_MEM_ERROR;
    free(packed);
    if (result != Z_OK) {
        free(raw);
        return Fail(file, ARCHIVE_CORRUPT, "its directory does not inflate");
    }

    // A directory shorter than promised is accepted: only the entries that
    // were inflated in full exist.
    int32_t count = int32_t(rawSize / kArchiveEntrySize);
    ArchiveEntry* directory =
        static_cast<ArchiveEntry*>(calloc(count ? size_t(count) : 1, sizeof(ArchiveEntry)));
    if (!directory) {
        free(raw);
        return Fail(file, ARCHIVE_CORRUPT, "its directory does not fit in memory");
    }
    uint64_t dataBase = uint64_t(directorySize) + 8;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* p = raw + size_t(i) * kArchiveEntrySize;
        directory[i].offset = ReadLe32(p);
        directory[i].storedSize = ReadLe32(p + 4);
        directory[i].unpackedSize = ReadLe32(p + 8);
        directory[i].compressed = p[12];
        memcpy(directory[i].name, p + 13, kArchiveNameField);
        // Sounds are read in place by the audio library, which cannot tell
        // a cut file from silence: a file that does not hold every entry
        // whole is corrupt.
        if (dataBase + directory[i].offset + directory[i].storedSize > fileSize) {
            free(raw);
            free(directory);
            return Fail(file, ARCHIVE_CORRUPT, "an entry lies past the end of the file");
        }
    }
    free(raw);

    ArchiveState.directory = directory;
    ArchiveState.entryCount = count;
    ArchiveState.handle = file;
    ArchiveState.dataBase = uint32_t(dataBase);
    return true;
}

void CloseArchive() {
    free(ArchiveState.directory);
    if (ArchiveState.handle) fclose(ArchiveState.handle);
    ArchiveState = ArchiveStateRecord{};
}

const ArchiveEntry* FindArchiveEntry(const char* name) {
    if (!name || ArchiveState.entryCount < 1) return nullptr;
    for (int32_t i = 0; i < ArchiveState.entryCount; ++i)
        if (EntryNameEquals(ArchiveState.directory[i], name)) return &ArchiveState.directory[i];
    return nullptr;
}

uint32_t ArchiveEntrySize(const char* name) {
    const ArchiveEntry* entry = FindArchiveEntry(name);
    return entry ? entry->storedSize : 0;
}

uint32_t ArchiveEntryOffset(const char* name) {
    const ArchiveEntry* entry = FindArchiveEntry(name);
    if (!entry) return 0;
    // A position that does not fit 32 bits cannot be in the file.
    uint64_t position = uint64_t(ArchiveState.dataBase) + entry->offset;
    return position > UINT32_MAX ? 0 : uint32_t(position);
}

bool ReadArchiveEntry(const char* name, uint8_t** outBuffer, uint32_t* outSize) {
    const ArchiveEntry* entry = FindArchiveEntry(name);
    if (!entry) return false;
    if (ArchiveReadStarted) ArchiveReadStarted(name);

    // Every entry lies inside the file (checked at open).
    uint64_t start = uint64_t(ArchiveState.dataBase) + entry->offset;
    uint8_t* stored = static_cast<uint8_t*>(malloc(entry->storedSize ? entry->storedSize : 1));
    if (!stored) return false;
    {
        // Pictures are read from worker threads too: one seek and read at a
        // time on the shared file; the inflating runs in parallel.
        std::lock_guard<std::mutex> hold(ArchiveReadLock);
        if (fseeko(ArchiveState.handle, off_t(start), SEEK_SET) != 0 ||
            !ReadExactly(ArchiveState.handle, stored, entry->storedSize)) {
            free(stored);
            return false;
        }
    }

    uint8_t* result = stored;
    uint32_t resultSize = entry->storedSize;
    if (entry->compressed) {
        if (entry->unpackedSize > MaxInflatedSize(entry->storedSize)) {
            free(stored);
            return false;
        }
        uint8_t* unpacked =
            static_cast<uint8_t*>(malloc(entry->unpackedSize ? entry->unpackedSize : 1));
        uLongf unpackedSize = entry->unpackedSize;
        int status =
            unpacked ? uncompress(unpacked, &unpackedSize, stored, entry->storedSize) : Z_MEM_ERROR;
        free(stored);
        if (status != Z_OK) {
            free(unpacked);
            return false;
        }
        result = unpacked;
        resultSize = uint32_t(unpackedSize);
    }

    if (outBuffer)
        *outBuffer = result;
    else
        free(result);
    if (outSize) *outSize = resultSize;
    return true;
}
