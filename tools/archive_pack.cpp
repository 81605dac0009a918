// Packing and listing the data archive.
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include "framework/archive.h"
#include "tools/databuild.h"

namespace {

// Writes v low byte first into the four bytes at p.
void PutLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// Compresses at level 9 into a buffer of compressBound's size, then shrinks it to the real size.
// On any zlib error it returns false with the buffer left at the bound.
bool Deflate(const std::vector<uint8_t>& in, std::vector<uint8_t>* out) {
    uLongf size = compressBound(uLong(in.size()));
    out->resize(size);
    if (compress2(out->data(), &size, in.data(), uLong(in.size()), 9) != Z_OK) return false;
    out->resize(size);
    return true;
}

// Compresses the entries that ask for it on every core; the result does not
// depend on the order in which the threads finish.
bool PackEntries(const DataEntryList& entries, std::vector<std::vector<uint8_t>>* packed) {
    // Each entry has its own slot, so threads never write the same vector. Entries stored raw keep
    // an empty slot.
    packed->assign(entries.size(), {});
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::atomic<size_t> done{0};
    auto work = [&] {
        // The atomic post-increment hands out each index exactly once, so each entry is compressed
        // by one thread.
        for (size_t i; (i = next++) < entries.size();) {
            if (entries[i].compress && !Deflate(entries[i].data, &(*packed)[i])) failed = true;
            // Progress prints after every 25th finished entry and after the last one, whatever
            // order the entries finish in.
            size_t count = ++done;
            if (count % 25 == 0 || count == entries.size())
                std::printf("  packed %zu of %zu entries\n", count, entries.size());
        }
    };
    // hardware_concurrency may report 0, so the pool has at least 1 thread and at most 8.
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    // failed is read only after every thread has joined.
    return !failed;
}

}  // namespace

bool WriteArchive(const std::string& path, const DataEntryList& entries, std::string* error) {
    std::vector<std::vector<uint8_t>> packed;
    if (!PackEntries(entries, &packed)) {
        *error = "compressing an entry failed";
        return false;
    }

    std::vector<uint8_t> directory(entries.size() * kArchiveEntrySize, 0);
    uint64_t offset = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const DataEntry& e = entries[i];
        uint64_t stored = e.compress ? packed[i].size() : e.data.size();
        // Offsets count from the start of the entry data. The sum must stay 1 MiB short of the
        // 32-bit limit before it is written as a 32-bit field.
        if (offset + stored > 0xFFFFFFFFull - 0x100000) {
            *error = "the archive would be larger than 4 GB";
            return false;
        }
        uint8_t* p = &directory[i * kArchiveEntrySize];
        // Each record holds the offset at 0, the stored size at 4, the unpacked size at 8, the
        // compressed flag at 12 and the name from 13. Unused name bytes stay zero from the
        // vector's fill.
        PutLe32(p, uint32_t(offset));
        PutLe32(p + 4, uint32_t(stored));
        PutLe32(p + 8, uint32_t(e.data.size()));
        p[12] = e.compress ? 1 : 0;
        std::memcpy(p + 13, e.name.data(), e.name.size());
        offset += stored;
    }
    std::vector<uint8_t> packedDirectory;
    if (!Deflate(directory, &packedDirectory)) {
        *error = "compressing the directory failed";
        return false;
    }

    // Writing to a temporary file and renaming it leaves path holding either its old contents or a
    // complete archive.
    std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        *error = "cannot write " + temporary + ": " + std::strerror(errno);
        return false;
    }
    // The 8-byte header holds the packed directory's size and then the entry count.
    uint8_t header[8];
    PutLe32(header, uint32_t(packedDirectory.size()));
    PutLe32(header + 4, uint32_t(entries.size()));
    bool ok = std::fwrite(header, 1, 8, file) == 8 &&
              std::fwrite(packedDirectory.data(), 1, packedDirectory.size(), file) ==
                  packedDirectory.size();
    for (size_t i = 0; ok && i < entries.size(); ++i) {
        const std::vector<uint8_t>& bytes = entries[i].compress ? packed[i] : entries[i].data;
        // Empty entries skip fwrite, and the first failed write stops the loop.
        ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    // fclose always runs, and a failed close also fails the write.
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool ListArchive(const std::string& path, std::string* error) {
    if (!OpenArchiveFile(path.c_str())) {
        if (ArchiveFailure.kind == ARCHIVE_MISSING)
            *error = path + " is missing";
        else
            *error = path + " cannot be read: " + ArchiveFailure.reason;
        return false;
    }
    std::printf("%-31s %10s %10s %s\n", "name", "stored", "unpacked", "compressed");
    uint64_t stored = 0, unpacked = 0;
    int unreadable = 0;
    for (int32_t i = 0; i < ArchiveState.entryCount; ++i) {
        const ArchiveEntry& e = ArchiveState.directory[i];
        char name[32] = {};
        std::memcpy(name, e.name, sizeof e.name);
        // Reading each entry back finds truncated or corrupt data.
        uint32_t size = 0;
        // Passing a null buffer asks only for the size. An entry counts as readable only when its
        // read succeeds and that size matches the directory.
        bool readable = ReadArchiveEntry(name, nullptr, &size) && size == e.unpackedSize;
        if (!readable) ++unreadable;
        std::printf("%-31s %10u %10u %s%s\n", name, e.storedSize, e.unpackedSize,
                    e.compressed ? "yes" : "no", readable ? "" : "  (cannot be read)");
        stored += e.storedSize;
        unpacked += e.unpackedSize;
    }
    std::printf("%d entries, %llu bytes stored, %llu bytes unpacked\n", ArchiveState.entryCount,
                (unsigned long long)stored, (unsigned long long)unpacked);
    // The archive is closed before an unreadable count is reported as failure.
    CloseArchive();
    if (unreadable) {
        *error = path + ": " + std::to_string(unreadable) + " entries cannot be read";
        return false;
    }
    return true;
}
