#include "platform/heap.h"

#include <malloc.h>

namespace {

constexpr int kMmapThreshold = 128 * 1024;
// Above the largest texture the game loads (256 x 256 RGBA is 256 KiB).
constexpr int kLoadingMmapThreshold = 4 * 1024 * 1024;

bool loadingHeap;

}  // namespace

void ConfigureHeap() {
    // Large buffers (decoded pictures and sounds, many of them made on
    // worker threads while loading) go straight back to the system when
    // freed, instead of raising the allocator's threshold and staying in
    // the heap for the rest of the game.
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    // Setting the mmap threshold also fixes the trim threshold at its small
    // default, so the heap top would be handed back to the system after every
    // frame and the renderer's per-frame buffers faulted in again on the next.
    // Keep the freed top of the heap instead: only small chunks live there.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    // One heap for every thread. The decoders run on worker threads; a heap
    // of their own would keep its free top for the rest of the game, where
    // the main heap gives it back after loading.
    mallopt(M_ARENA_MAX, 1);
}

void BeginLoadingHeap() {
    if (loadingHeap) return;
    mallopt(M_MMAP_THRESHOLD, kLoadingMmapThreshold);
    loadingHeap = true;
}

void EndLoadingHeap() {
    if (!loadingHeap) return;
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    malloc_trim(0);
    loadingHeap = false;
}
