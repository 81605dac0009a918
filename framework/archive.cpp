#include "framework/archive.h"

#include <cstdio>

namespace {
FILE* archiveFile;
}

// Stand-in until the archive reader lands: only checks that the file opens.
bool OpenArchive() {
    archiveFile = std::fopen("Data/D001.dat", "rb");
    return archiveFile != nullptr;
}

void CloseArchive() {
    if (archiveFile) std::fclose(archiveFile);
    archiveFile = nullptr;
}
