// The scratch file a fuzz target writes its inputs into: made once in the
// build folder and removed when the run ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

inline const std::string& FuzzScratchFile() {
    static std::string path;
    if (path.empty()) {
        std::string pattern = std::string(DROPVALE_FUZZ_SCRATCH_DIR) + "/fuzz-scratch-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0) return path;
        close(fd);
        path = pattern;
        std::atexit([] { unlink(path.c_str()); });
    }
    return path;
}
