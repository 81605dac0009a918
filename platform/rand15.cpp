#include "platform/rand15.h"

#include <atomic>

namespace {
// Only the main thread draws numbers; the atomic keeps a stray draw from a
// callback thread well defined.
std::atomic<uint32_t> randState{1};
}  // namespace

void SeedRand15(uint32_t seed) { randState.store(seed, std::memory_order_relaxed); }

int Rand15() {
    uint32_t s = randState.load(std::memory_order_relaxed) * 214013u + 2531011u;
    randState.store(s, std::memory_order_relaxed);
    return static_cast<int>((s >> 16) & 0x7fff);
}

uint32_t Rand15State() { return randState.load(std::memory_order_relaxed); }
