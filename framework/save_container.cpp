#include "framework/save_container.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "framework/options.h"
#include "frontend/tickets/ticket_queue.h"
#include "platform/sys.h"

uint8_t SaveBuffer[kSaveBufferSize];
uint32_t SaveCursor;
uint8_t SavingDisabled;
int32_t SaveLoadStatus;
int32_t SaveRangeFaults;
bool SaveIoLoading;
int SaveIoFailCountdown = -1;

namespace {

constexpr uint8_t kMask1 = 0x91, kMask2 = 0x72, kMask3 = 0x9e, kMask4 = 0xd7;
constexpr uint8_t kScrambleStart = 0x29, kScrambleStep = 0x3e;
constexpr size_t kPathSize = 4096;

bool saveOverflow;

// One file operation of a save; false when the test hook makes it fail.
bool IoStepAllowed() {
    if (SaveIoFailCountdown < 0) return true;
    return SaveIoFailCountdown-- != 0;
}

bool LocationFolder(int location, char* out, size_t size) {
    switch (location) {
        case SAVE_LOCATION_SHARED: return Sys_SharedDataFolder(out, size);
        case SAVE_LOCATION_USER: return Sys_UserDataFolder(out, size);
        case SAVE_LOCATION_PROGRAM: return Sys_ProgramFolder(out, size);
        default: return false;
    }
}

bool JoinPath(char* out, size_t size, const char* folder, const char* name, const char* extension) {
    int n = std::snprintf(out, size, "%s/%s%s", folder, name, extension);
    return n > 0 && static_cast<size_t>(n) < size;
}

// Creates the folder and its missing parents with mode 0700.
void MakeFolders(const char* folder) {
    std::string path(folder);
    for (size_t pos = 1; pos != std::string::npos;) {
        pos = path.find('/', pos + 1);
        mkdir(path.substr(0, pos).c_str(), 0700);
    }
}

// A fresh file for writing, 0600, never through a link.
int CreateTempFile(const char* path) {
    if (!IoStepAllowed()) return -1;
    unlink(path);
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    if (!IoStepAllowed()) return false;
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = read(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool RenameStep(const char* from, const char* to) {
    if (!IoStepAllowed()) return false;
    return rename(from, to) == 0;
}

// Makes `to` a second name of `from`, replacing an existing `to` only once
// its replacement exists: the second name is made under `spare` first, then
// renamed over `to`.
bool LinkStep(const char* from, const char* spare, const char* to) {
    if (!IoStepAllowed()) return false;
    unlink(spare);
    if (link(from, spare) != 0) return false;
    if (rename(spare, to) == 0) return true;
    unlink(spare);
    return false;
}

bool IsRegularFile(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0 && S_ISREG(st.st_mode);
}

void FlushFolder(const char* folder) {
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

uint32_t Checksum(const uint8_t* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i < size; i++) sum += static_cast<uint32_t>(i + 1) * data[i];
    return sum;
}

void BuildHeader(uint8_t* h, uint8_t version, uint32_t checksum, uint32_t compressed, uint32_t uncompressed) {
    h[0] = version;
    h[1] = static_cast<uint8_t>(checksum >> 24) ^ kMask1;
    h[2] = static_cast<uint8_t>(checksum >> 16) ^ kMask2;
    h[3] = static_cast<uint8_t>(compressed >> 24) ^ kMask2;
    h[4] = static_cast<uint8_t>(checksum >> 8) ^ kMask3;
    h[5] = static_cast<uint8_t>(compressed >> 16) ^ kMask1;
    h[6] = static_cast<uint8_t>(checksum) ^ kMask4;
    h[7] = static_cast<uint8_t>(compressed >> 8) ^ kMask3;
    h[8] = static_cast<uint8_t>(compressed) ^ kMask4;
    h[9] = static_cast<uint8_t>(uncompressed >> 24) ^ kMask4;
    h[10] = static_cast<uint8_t>(uncompressed >> 16) ^ kMask3;
    h[11] = static_cast<uint8_t>(uncompressed >> 8) ^ kMask1;
    h[12] = static_cast<uint8_t>(uncompressed) ^ kMask2;
}

void ParseHeader(const uint8_t* h, uint32_t* checksum, uint32_t* compressed, uint32_t* uncompressed) {
    auto b = [h](int i, uint8_t mask) { return static_cast<uint32_t>(h[i] ^ mask); };
    *checksum = b(1, kMask1) << 24 | b(2, kMask2) << 16 | b(4, kMask3) << 8 | b(6, kMask4);
    *compressed = b(3, kMask2) << 24 | b(5, kMask1) << 16 | b(7, kMask3) << 8 | b(8, kMask4);
    *uncompressed = b(9, kMask4) << 24 | b(10, kMask3) << 16 | b(11, kMask1) << 8 | b(12, kMask2);
}

// The saving order for a preferred location; false for an unknown one.
bool SavingOrder(int preferred, int order[3]) {
    static const int orders[3][3] = {{1, 2, 3}, {2, 1, 3}, {3, 1, 2}};
    if (preferred < 1 || preferred > 3) return false;
    std::memcpy(order, orders[preferred - 1], sizeof orders[0]);
    return true;
}

// Current copies that did not load while their backup did, by path and file
// identity: a save there must not rotate such a copy over the good backup.
struct RejectedCopyRecord {
    char path[kPathSize];
    dev_t device;
    ino_t inode;
};
RejectedCopyRecord RejectedCopies[4];
int RejectedCopyNext;

bool FileIdentity(const char* path, dev_t* device, ino_t* inode) {
    struct stat st;
    if (lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    *device = st.st_dev;
    *inode = st.st_ino;
    return true;
}

void RememberRejectedCopy(const char* path) {
    RejectedCopyRecord& r = RejectedCopies[RejectedCopyNext];
    if (!FileIdentity(path, &r.device, &r.inode)) return;
    std::snprintf(r.path, sizeof r.path, "%s", path);
    RejectedCopyNext = (RejectedCopyNext + 1) % 4;
}

// True when the file at path is a copy that did not load; the mark is
// dropped, since the save about to run replaces that copy.
bool TakeRejectedCopy(const char* path) {
    dev_t device;
    ino_t inode;
    bool known = FileIdentity(path, &device, &inode);
    bool rejected = false;
    for (RejectedCopyRecord& r : RejectedCopies) {
        if (r.path[0] == 0 || std::strcmp(r.path, path) != 0) continue;
        if (known && r.device == device && r.inode == inode) rejected = true;
        r.path[0] = 0;
    }
    return rejected;
}

// Reads one copy and hands it to the file's parser; 0 loaded, 1 cannot be
// read, 2 corrupt or rejected by the parser.
int LoadCopy(const char* path, SavePayloadParser parse, uint8_t* formatVersion, uint32_t* uncompressedLength) {
    int result = ReadSaveFile(path, formatVersion, uncompressedLength);
    if (result == 0 && parse && !parse(*formatVersion, *uncompressedLength)) result = 2;
    return result;
}

uint8_t BackupTicket(int fileNumber) {
    switch (fileNumber) {
        case 1: return 129;
        case 2: return 128;
        case 3: return 130;
        default: return 0;
    }
}

}  // namespace

bool WriteSaveFile(const char* name, uint8_t formatVersion, int location, bool flushRequest) {
    if (SaveCursor > kSaveBufferSize) return false;
    int forceWrite = FrameworkOption(OPT_FORCE_WRITE);
    bool flush = forceWrite == 2 || (forceWrite != 0 && flushRequest);

    char folder[kPathSize], dat[kPathSize], dab[kPathSize], tmp[kPathSize], spare[kPathSize];
    if (!LocationFolder(location, folder, sizeof folder)) return false;
    if (!JoinPath(dat, sizeof dat, folder, name, ".dat") || !JoinPath(dab, sizeof dab, folder, name, ".dab") ||
        !JoinPath(tmp, sizeof tmp, folder, name, ".tmp") || !JoinPath(spare, sizeof spare, folder, name, ".dab.tmp"))
        return false;

    // The new copy goes to a temporary file first, so a failed save never
    // damages the current ".dat".
    int fd = CreateTempFile(tmp);
    if (fd < 0) {
        if (location == SAVE_LOCATION_PROGRAM) return false;
        // The all-users folder is never created; the per-user one is.
        if (location == SAVE_LOCATION_USER) MakeFolders(folder);
        fd = CreateTempFile(tmp);
        if (fd < 0) return false;
    }

    uint32_t n = SaveCursor;
    uLongf capacity = static_cast<uLongf>(static_cast<double>(n) * 1.1 + 15.0);
    std::vector<uint8_t> out(capacity);
    bool ok = compress2(out.data(), &capacity, SaveBuffer, n, 1) == Z_OK;
    if (ok) {
        uint8_t key = kScrambleStart;
        uint32_t checksum = 0;
        for (uLongf i = 0; i < capacity; i++) {
            out[i] ^= key;
            key = static_cast<uint8_t>(key + kScrambleStep);
            checksum += static_cast<uint32_t>(i + 1) * out[i];
        }
        uint8_t header[kSaveHeaderSize];
        BuildHeader(header, formatVersion, checksum, static_cast<uint32_t>(capacity), n);
        ok = WriteAll(fd, header, sizeof header) && WriteAll(fd, out.data(), capacity);
    }
    if (ok && flush) ok = IoStepAllowed() && fsync(fd) == 0;
    if (close(fd) != 0 || !IoStepAllowed()) ok = false;
    if (!ok) {
        unlink(tmp);
        return false;
    }
    // The current copy becomes the backup (there may be none yet), then the
    // new copy replaces it as current. The backup is made as a second name
    // of the current copy, so a current copy exists at every moment, and
    // only a regular file is rotated: anything else named like the current
    // copy (a folder, a pipe, a link) must not replace the backup.
    bool rotate = !TakeRejectedCopy(dat) && IsRegularFile(dat);
    if (rotate && !LinkStep(dat, spare, dab)) RenameStep(dat, dab);
    if (!RenameStep(tmp, dat)) {
        unlink(tmp);
        return false;
    }
    if (flush) FlushFolder(folder);
    return true;
}

bool SaveWithFallback(const char* name, uint8_t formatVersion, int preferredLocation, bool flushRequest) {
    if (SavingDisabled) return false;
    int order[3];
    if (!SavingOrder(preferredLocation, order)) return false;
    for (int location : order)
        if (WriteSaveFile(name, formatVersion, location, flushRequest)) return true;
    SavingDisabled = 1;
    return false;
}

int ReadSaveFile(const char* path, uint8_t* formatVersion, uint32_t* uncompressedLength) {
    *formatVersion = 0;
    *uncompressedLength = 0;
    // Only a file that does not exist is missing. Anything else named like a
    // save file that cannot be read whole is corrupt: a link, a folder, a
    // pipe (opened without blocking, so that it cannot stall the start), a
    // file shorter than its header.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? 1 : 2;
    uint8_t header[kSaveHeaderSize];
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !ReadAll(fd, header, sizeof header)) {
        close(fd);
        return 2;
    }
    uint32_t checksum, compressed, uncompressed;
    *formatVersion = header[0];
    ParseHeader(header, &checksum, &compressed, &uncompressed);
    *uncompressedLength = uncompressed;
    // The stream fills the file exactly: a length beyond its end is a short
    // read, bytes after the stream are damage. Both are corrupt.
    if (static_cast<uint64_t>(compressed) + kSaveHeaderSize != static_cast<uint64_t>(st.st_size)) {
        close(fd);
        return 2;
    }
    std::vector<uint8_t> data(compressed);
    bool complete = ReadAll(fd, data.data(), compressed);
    close(fd);
    if (!complete || Checksum(data.data(), compressed) != checksum) return 2;
    uint8_t key = kScrambleStart;
    for (uint8_t& b : data) {
        b ^= key;
        key = static_cast<uint8_t>(key + kScrambleStep);
    }
    std::memset(SaveBuffer, 0, sizeof SaveBuffer);
    SaveCursor = 0;
    uLongf inflated = kSaveBufferSize;
    uLong consumed = compressed;
    if (uncompress2(SaveBuffer, &inflated, data.data(), &consumed) != Z_OK) return 2;
    // Every byte of the stream belongs to the compressed payload.
    if (consumed != compressed || inflated != uncompressed) return 2;
    return 0;
}

bool LoadSaveFileAt(int location, const char* name, int fileNumber, uint8_t* formatVersion,
                    uint32_t* uncompressedLength, SavePayloadParser parse) {
    char folder[kPathSize], dat[kPathSize], dab[kPathSize];
    if (!LocationFolder(location, folder, sizeof folder)) return false;
    if (!JoinPath(dat, sizeof dat, folder, name, ".dat") || !JoinPath(dab, sizeof dab, folder, name, ".dab"))
        return false;
    int datResult = LoadCopy(dat, parse, formatVersion, uncompressedLength);
    if (datResult == 0) return true;
    int dabResult = LoadCopy(dab, parse, formatVersion, uncompressedLength);
    if (dabResult == 0) {
        QueueTicket(BackupTicket(fileNumber), true);
        SaveLoadStatus = 1;
        if (datResult == 2) RememberRejectedCopy(dat);
        return true;
    }
    if (datResult == 2 || dabResult == 2) SaveLoadStatus = 2;
    return false;
}

uint32_t PackFileTime(time_t fileTime) {
    if (fileTime == 0) return 0;
    struct tm t;
    if (!gmtime_r(&fileTime, &t)) return 0;
    int year = t.tm_year + 1900 - 2000;
    if (year < 1) year = 0;
    if (year > 63) year = 63;
    return static_cast<uint32_t>(year) << 26 | static_cast<uint32_t>(t.tm_mon + 1) << 22 |
           static_cast<uint32_t>(t.tm_mday) << 17 | static_cast<uint32_t>(t.tm_hour) << 12 |
           static_cast<uint32_t>(t.tm_min) << 6 | static_cast<uint32_t>(t.tm_sec);
}

uint32_t GetSaveFileStamp(const char* folder, const char* name, const char* extension) {
    char path[kPathSize];
    if (!JoinPath(path, sizeof path, folder ? folder : ".", name, extension)) return 0;
    struct stat st;
    if (stat(path, &st) != 0) return 0;
    uint32_t stamp = PackFileTime(st.st_mtime);
    if (stamp == 0) stamp = PackFileTime(st.st_ctime);
    if (stamp == 0) stamp = PackFileTime(st.st_atime);
    return stamp;
}

bool LoadNewestSaveFile(const char* name, int fileNumber, int preferredLocation, uint8_t* formatVersion,
                        uint32_t* uncompressedLength, SavePayloadParser parse) {
    int ranked[3];
    uint32_t rankedStamp[3];
    int count = 0;
    // A candidate copy ranks its location: a new location enters at the end,
    // then any location moves up past each ranked one whose stamp is strictly
    // older (equal stamps keep the earlier one ahead); it never moves down.
    auto offer = [&](int location, uint32_t stamp) {
        if (stamp == 0) return;
        int at = 0;
        while (at < count && ranked[at] != location) at++;
        if (at == count) {
            ranked[count] = location;
            rankedStamp[count++] = stamp;
        } else if (stamp > rankedStamp[at]) {
            rankedStamp[at] = stamp;
        }
        for (; at > 0 && rankedStamp[at] > rankedStamp[at - 1]; at--) {
            std::swap(ranked[at], ranked[at - 1]);
            std::swap(rankedStamp[at], rankedStamp[at - 1]);
        }
    };
    for (int location = 1; location <= 3; location++) {
        char folder[kPathSize];
        if (!LocationFolder(location, folder, sizeof folder)) continue;
        uint32_t datStamp = GetSaveFileStamp(folder, name, ".dat");
        offer(location, datStamp);
        if (location != SAVE_LOCATION_SHARED || datStamp == 0) offer(location, GetSaveFileStamp(folder, name, ".dab"));
    }
    if (count == 0) {
        if (!SavingOrder(preferredLocation, ranked)) return false;
        count = 3;
    }
    for (int i = 0; i < count; i++)
        if (LoadSaveFileAt(ranked[i], name, fileNumber, formatVersion, uncompressedLength, parse)) return true;
    return false;
}

bool LoadSaveFile(const char* name, int fileNumber, int preferredLocation, uint8_t noCopyTicket,
                  SavePayloadParser parse) {
    SaveLoadStatus = 0;
    uint8_t formatVersion;
    uint32_t uncompressedLength;
    if (LoadNewestSaveFile(name, fileNumber, preferredLocation, &formatVersion, &uncompressedLength, parse))
        return true;
    if (SaveLoadStatus == 2) QueueTicket(noCopyTicket, true);
    SaveLoadStatus = 0;
    return false;
}

bool AcceptParsedPayload(uint32_t uncompressedLength) {
    return SaveCursor == uncompressedLength && SaveRangeFaults < 3;
}

// --- field transfer ------------------------------------------------------------

void SaveIoBegin(bool loading) {
    SaveIoLoading = loading;
    SaveCursor = 0;
    saveOverflow = false;
    if (loading) SaveRangeFaults = 0;
}

bool SaveIoOverflowed() { return saveOverflow; }

void IoBytes(void* data, size_t count) {
    uint8_t* bytes = static_cast<uint8_t*>(data);
    bool fits = SaveCursor <= kSaveBufferSize && count <= kSaveBufferSize - SaveCursor;
    if (SaveIoLoading) {
        if (fits) std::memcpy(bytes, SaveBuffer + SaveCursor, count);
        else std::memset(bytes, 0, count);
    } else if (fits) {
        std::memcpy(SaveBuffer + SaveCursor, bytes, count);
    } else {
        saveOverflow = true;
    }
    // The cursor saturates instead of wrapping, so a length check still fails.
    SaveCursor = count > UINT32_MAX - SaveCursor ? UINT32_MAX : SaveCursor + static_cast<uint32_t>(count);
}

void IoU8(uint8_t& v) { IoBytes(&v, 1); }

void IoU16(uint16_t& v) {
    uint8_t b[2] = {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    IoBytes(b, 2);
    if (SaveIoLoading) v = static_cast<uint16_t>(b[0] << 8 | b[1]);
}

void IoU32(uint32_t& v) {
    uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                    static_cast<uint8_t>(v)};
    IoBytes(b, 4);
    if (SaveIoLoading)
        v = static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
            static_cast<uint32_t>(b[2]) << 8 | b[3];
}

void IoI32(int32_t& v) {
    uint32_t u = static_cast<uint32_t>(v);
    IoU32(u);
    // A save only reads the record: pictures being prepared on other threads
    // may read the same settings meanwhile.
    if (SaveIoLoading) v = static_cast<int32_t>(u);
}

void IoRanged(int32_t& v, int32_t lo, int32_t hi, int32_t defaultValue) {
    IoI32(v);
    if (SaveIoLoading && (v < lo || v > hi)) {
        v = defaultValue;
        SaveRangeFaults++;
    }
}

void IoDoubleAsU32(double& v) {
    uint32_t u = 0;
    if (!SaveIoLoading) {
        // Whole numbers only; values outside 32 bits (and NaN) are kept in range.
        double t = v;
        if (!(t > -2147483648.0)) t = t != t ? 0.0 : -2147483648.0;
        if (t > 4294967295.0) t = 4294967295.0;
        u = t < 0 ? static_cast<uint32_t>(static_cast<int32_t>(t)) : static_cast<uint32_t>(t);
    }
    IoU32(u);
    if (SaveIoLoading) v = u;
}
