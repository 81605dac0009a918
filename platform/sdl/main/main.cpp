// Process entry: the game takes no command-line arguments.
#include <malloc.h>

#include "framework/shell.h"

int main() {
    // Large buffers (decoded pictures and sounds, many of them made on
    // worker threads while loading) go straight back to the system when
    // freed, instead of raising the allocator's threshold and staying in
    // the heap for the rest of the game.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    return WinMain();
}
