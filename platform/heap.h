// How the process's heap hands memory to and from the system: set once at
// the start of the program before any thread runs, and changed while the
// game loads its pictures and sounds.
#pragma once

void ConfigureHeap();

// Loading, at start-up and later. Buffers up to the largest texture come
// from the heap instead of mappings of their own: the decoders' buffers
// (made on worker threads) are freed as their textures are uploaded, and the
// texture storage the renderer allocates and clears on the main thread takes
// those pages again, already in memory, instead of fresh ones that fault in
// page by page. At the end large buffers are mapped again, and whatever the
// loading left free in the heap goes back to the system.
void BeginLoadingHeap();
void EndLoadingHeap();
