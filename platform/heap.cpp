#include "platform/heap.h"

#include <malloc.h>

void ConfigureHeap() {
    // Large buffers (decoded pictures and sounds, many of them made on
    // worker threads while loading) go straight back to the system when
    // freed, instead of raising the allocator's threshold and staying in
    // the heap for the rest of the game.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // Setting the mmap threshold also fixes the trim threshold at its small
    // default, so the heap top would be handed back to the system after every
    // frame and the renderer's per-frame buffers faulted in again on the next.
    // Keep the freed top of the heap instead: only small chunks live there.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
}
