/*
 * Reads the process's processor set once, during static initialisation, and relies on that
 * snapshot in two ways. ProcessAffinityMask turns it into a 64-bit mask. UnpinnedThreadStart
 * widens the calling thread to the whole set for as long as the object lives, and its destructor
 * puts back the thread's own set.
 */
#include "platform/thread_affinity.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

namespace {

struct ProcessSet {
    bool readable;
    cpu_set_t set;
};

ProcessSet ReadProcessSet() {
    ProcessSet p{};
    CPU_ZERO(&p.set);
    // An empty set counts as unreadable, so no thread is ever widened to an empty set.
    p.readable = sched_getaffinity(getpid(), sizeof p.set, &p.set) == 0 && CPU_COUNT(&p.set) > 0;
    return p;
}

// Read while the program loads, before main and before any thread is pinned.
const ProcessSet processSet = ReadProcessSet();

}  // namespace

bool ProcessAffinityMask(uint64_t* mask) {
    if (!processSet.readable) return false;
    uint64_t m = 0;
    for (int i = 0; i < 64; i++)
        if (CPU_ISSET(i, &processSet.set)) m |= 1ull << i;
    *mask = m;
    return true;
}

UnpinnedThreadStart::UnpinnedThreadStart() : restore_(false) {
    static_assert(sizeof(cpu_set_t) <= sizeof saved_, "room for a processor set");
    cpu_set_t* own = reinterpret_cast<cpu_set_t*>(saved_);
    CPU_ZERO(own);
    if (!processSet.readable || pthread_getaffinity_np(pthread_self(), sizeof *own, own) != 0) return;
    // A thread that already runs on the whole set is left alone, and the destructor then has
    // nothing to restore.
    if (CPU_EQUAL(own, &processSet.set)) return;
    restore_ = pthread_setaffinity_np(pthread_self(), sizeof processSet.set, &processSet.set) == 0;
}

UnpinnedThreadStart::~UnpinnedThreadStart() {
    if (restore_) pthread_setaffinity_np(pthread_self(), sizeof(cpu_set_t), reinterpret_cast<cpu_set_t*>(saved_));
}
