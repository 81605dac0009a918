// The processors a thread of any process may run on, as a mask (bit 0 = the
// first processor; 0 when it cannot be read): for the affinity tests.
#pragma once

#include <sched.h>
#include <sys/types.h>

#include <cstdint>

inline uint64_t ThreadMask(pid_t tid) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(tid, sizeof set, &set) != 0) return 0;
    uint64_t m = 0;
    for (int i = 0; i < 64; i++)
        if (CPU_ISSET(i, &set)) m |= 1ull << i;
    return m;
}
