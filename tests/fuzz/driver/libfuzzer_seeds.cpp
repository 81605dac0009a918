// Linked into the libFuzzer builds of the fuzz targets: before libFuzzer reads
// its corpus folder, writes the target's seeds (LLVMFuzzerSeedInput) into it,
// so short runs start from well-formed inputs.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" __attribute__((weak)) size_t LLVMFuzzerSeedInput(size_t index, uint8_t* out, size_t max);

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (!LLVMFuzzerSeedInput) return 0;
    for (int i = 1; i < *argc; i++) {
        std::string dir = (*argv)[i];
        if (dir.empty() || dir[0] == '-') continue;
        mkdir(dir.c_str(), 0700);
        std::vector<uint8_t> seed(1 << 20);
        for (size_t k = 0;; k++) {
            size_t n = LLVMFuzzerSeedInput(k, seed.data(), seed.size());
            if (n == 0) break;
            std::string path = dir + "/seed_" + std::to_string(k);
            if (FILE* f = std::fopen(path.c_str(), "wb")) {
                std::fwrite(seed.data(), 1, n, f);
                std::fclose(f);
            }
        }
        break;
    }
    return 0;
}
