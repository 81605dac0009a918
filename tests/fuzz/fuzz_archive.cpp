// Fuzz target: any file opened as the data archive, then every entry read.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/archive.h"
#include "tests/archive_fixture.h"
#include "tests/fuzz/archive_mutator.h"
#include "tests/fuzz/scratch_file.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = FuzzScratchFile();
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return 0;
    if (size) fwrite(data, 1, size, file);
    fclose(file);
    if (OpenArchiveFile(path.c_str())) {
        for (int32_t i = 0; i < ArchiveState.entryCount; ++i) {
            char name[32] = {};
            memcpy(name, ArchiveState.directory[i].name, 31);
            ArchiveEntrySize(name);
            ArchiveEntryOffset(name);
            uint8_t* buffer = nullptr;
            uint32_t length = 0;
            if (ReadArchiveEntry(name, &buffer, &length)) {
                // Touch every byte the reader claims to have produced.
                volatile uint8_t sum = 0;
                for (uint32_t k = 0; k < length; ++k) sum = uint8_t(sum + buffer[k]);
                free(buffer);
            }
        }
        CloseArchive();
    }
    return 0;
}

extern "C" size_t LLVMFuzzerSeedInput(size_t index, uint8_t* out, size_t max) {
    FixtureArchive archive;
    switch (index) {
        case 0:
            archive.entries = {{"Loading.tga", Bytes("stored")},
                               {"pic.tga", std::vector<uint8_t>(300, 7), true},
                               {"empty", {}}};
            break;
        case 1:
            archive.entries = {{std::string(30, 'n'), Bytes("thirty")}};
            break;
        default:
            return 0;
    }
    std::vector<uint8_t> bytes = BuildFixtureArchive(archive);
    if (bytes.size() > max) return 0;
    memcpy(out, bytes.data(), bytes.size());
    return bytes.size();
}

// Three mutations in four go into the inflated directory, so that the entry
// fields are reached; the rest mutate the file as it is.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    if (seed % 4 != 0) {
        size_t mutated = MutateArchiveDirectory(data, size, maxSize, seed, LLVMFuzzerMutate);
        if (mutated) return mutated;
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
