// Runs a fuzz target without libFuzzer: the empty input, then a fixed number
// of inputs made from a seeded generator (random bytes, and mutations of the
// last input), so a run is repeatable. Usage: fuzz_x [iterations] [files...]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) size_t LLVMFuzzerSeedInput(size_t index, uint8_t* out, size_t max);
extern "C" __attribute__((weak)) size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                                                unsigned int seed);

static uint64_t state = 0x9e3779b97f4a7c15ull;
static uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<uint32_t>(state);
}

// A few byte edits: replaced, flipped, cut, inserted. The same interface as
// libFuzzer's own, for targets with a mutator of their own.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize) {
    int edits = 1 + static_cast<int>(Next() % 8);
    for (int e = 0; e < edits && size > 0; e++) {
        size_t at = Next() % size;
        switch (Next() % 4) {
            case 0: data[at] = static_cast<uint8_t>(Next()); break;
            case 1: data[at] ^= static_cast<uint8_t>(1u << (Next() % 8)); break;
            case 2: size = at; break;
            default:
                if (size < maxSize) {
                    std::memmove(data + at + 1, data + at, size - at);
                    data[at] = static_cast<uint8_t>(Next());
                    size++;
                }
                break;
        }
    }
    return size;
}

int main(int argc, char** argv) {
    long iterations = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    for (int i = 2; i < argc; i++) {
        FILE* f = std::fopen(argv[i], "rb");
        if (!f) continue;
        std::vector<uint8_t> bytes;
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    LLVMFuzzerTestOneInput(nullptr, 0);
    std::vector<uint8_t> input;
    // A target may offer well-formed seeds to mutate (LLVMFuzzerSeedInput).
    std::vector<std::vector<uint8_t>> seeds;
    if (LLVMFuzzerSeedInput) {
        for (size_t k = 0;; k++) {
            std::vector<uint8_t> seed(1 << 20);
            size_t n = LLVMFuzzerSeedInput(k, seed.data(), seed.size());
            if (n == 0) break;
            seed.resize(n);
            seeds.push_back(seed);
        }
    }
    for (long it = 0; it < iterations; it++) {
        uint32_t choice = Next() % 4;
        if (choice == 0 || input.empty()) {
            if (!seeds.empty() && (Next() & 1)) {
                input = seeds[Next() % seeds.size()];
            } else {
                input.resize(Next() % 512);
                for (auto& b : input) b = static_cast<uint8_t>(Next());
            }
        } else {
            size_t size = input.size();
            input.resize(size + 64);
            if (LLVMFuzzerCustomMutator)
                size = LLVMFuzzerCustomMutator(input.data(), size, input.size(), Next());
            else
                size = LLVMFuzzerMutate(input.data(), size, input.size());
            input.resize(size);
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld inputs run\n", iterations + 1);
    return 0;
}
