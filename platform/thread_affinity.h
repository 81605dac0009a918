// The processors the process may run on, and threads that start on all of
// them while the main thread is pinned to one.
//
// The set is read once, before main runs and before anything can pin a
// thread: once the main thread is pinned, the system reports the pinned set
// for it, and "default" could never undo the pin.
#pragma once

#include <cstdint>

// The process's processors as a mask (bit 0 = first CPU); processors past the
// 64th are left out. False when the set could not be read.
bool ProcessAffinityMask(uint64_t* mask);

// While one of these lives, the calling thread runs on every processor of
// the process, so that threads started meanwhile (by us or by a library) do
// not inherit a pin of the main thread; the pin comes back at the end.
class UnpinnedThreadStart {
public:
    UnpinnedThreadStart();
    ~UnpinnedThreadStart();
    UnpinnedThreadStart(const UnpinnedThreadStart&) = delete;
    UnpinnedThreadStart& operator=(const UnpinnedThreadStart&) = delete;

private:
    alignas(8) unsigned char saved_[128];  // the calling thread's own set, restored at the end
    bool restore_;
};
