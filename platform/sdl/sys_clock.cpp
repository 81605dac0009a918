// Clocks, timers and calendar on Linux.
#include <pthread.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "platform/sys.h"
#include "platform/thread_affinity.h"

// Nanoseconds of the monotonic clock, in step with the fixed frequency of Sys_PerfFrequency.
bool Sys_PerfCounter(int64_t* count) {
    timespec ts;
    if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) return false;
    *count = static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
    return true;
}

bool Sys_PerfFrequency(int64_t* countsPerSecond) {
    *countsPerSecond = 1000000000LL;
    return true;
}

// Whole milliseconds of the monotonic clock cut to 32 bits, which wrap about every 49.7 days, so
// ticks are compared by unsigned difference.
uint32_t Sys_TickCount() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

bool Sys_TimerCaps(uint32_t* minPeriodMs, uint32_t* maxPeriodMs) {
    *minPeriodMs = 1;
    *maxPeriodMs = 1000000;
    return true;
}

// Linux sleeps at fine granularity on its own: a period needs no set-up.
bool Sys_TimeBeginPeriod(uint32_t periodMs) { return periodMs > 0; }
void Sys_TimeEndPeriod(uint32_t) {}

namespace {

// Four slots; ids are the slot index plus one, so 0 can mean failure.
constexpr int kMaxTimers = 4;

// running marks the slot as taken until Sys_TimerStop has joined the thread. stop asks the thread
// to leave at its next wake.
struct PeriodicTimer {
    std::thread thread;
    std::atomic<bool> running{false};
    std::atomic<bool> stop{false};
};

PeriodicTimer timers[kMaxTimers];

// Sleeps to absolute deadlines advanced from the start time, so a slow callback does not push
// later ticks back. A period of 1500 ms adds 1 s and 500000000 ns, carrying into the seconds past
// a full second. stop is checked after each wake, so stopping waits up to one period.
void TimerThread(PeriodicTimer* t, uint32_t periodMs, SysTimerProc proc, void* user) {
    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    while (!t->stop.load()) {
        next.tv_nsec += static_cast<long>(periodMs % 1000) * 1000000L;
        next.tv_sec += periodMs / 1000;
        if (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            next.tv_sec++;
        }
        // clock_nanosleep returns the error number instead of setting errno; an interrupted sleep
        // resumes toward the same deadline.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
        }
        if (t->stop.load()) break;
        proc(user);
    }
}

}  // namespace

uint32_t Sys_TimerStart(uint32_t periodMs, SysTimerProc proc, void* user) {
    if (periodMs == 0 || !proc) return 0;
    // The first free slot is taken; with all four running the call returns 0.
    for (int i = 0; i < kMaxTimers; i++) {
        if (timers[i].running.load()) continue;
        timers[i].stop = false;
        timers[i].running = true;
        UnpinnedThreadStart unpinned;
        timers[i].thread = std::thread(TimerThread, &timers[i], periodMs, proc, user);
        return static_cast<uint32_t>(i + 1);
    }
    return 0;
}

void Sys_TimerStop(uint32_t id) {
    if (id == 0 || id > kMaxTimers) return;
    PeriodicTimer& t = timers[id - 1];
    if (!t.running.load()) return;
    t.stop = true;
    // The join comes before the slot is freed, so after this returns the callback has stopped and
    // the slot can be reused.
    if (t.thread.joinable()) t.thread.join();
    t.running = false;
}

void Sys_Sleep(uint32_t ms) {
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // nanosleep writes the time left into ts, so after a signal it sleeps only the remainder.
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
}

void Sys_LocalTime(SysDateTime* out) {
    time_t now = time(nullptr);
    tm t{};
    localtime_r(&now, &t);
    out->year = t.tm_year + 1900;
    out->month = t.tm_mon + 1;
    out->day = t.tm_mday;
    out->hour = t.tm_hour;
    out->minute = t.tm_min;
    out->second = t.tm_sec;
    out->dayOfWeek = t.tm_wday;
}

uint64_t Sys_SystemTime100ns() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    // 1601-01-01 to 1970-01-01 is 11644473600 seconds.
    return (static_cast<uint64_t>(ts.tv_sec) + 11644473600ull) * 10000000ull +
           static_cast<uint64_t>(ts.tv_nsec) / 100u;
}

// The system clock source reads Sys_TickCount, whole milliseconds of the
// monotonic clock: it steps by a millisecond, or by the clock's own
// resolution where that is coarser.
bool Sys_SystemTimeIncrement(uint32_t* increment, int32_t* error) {
    timespec res;
    if (clock_getres(CLOCK_MONOTONIC, &res) != 0) {
        *error = errno;
        return false;
    }
    uint64_t ns = static_cast<uint64_t>(res.tv_sec) * 1000000000ull + static_cast<uint64_t>(res.tv_nsec);
    if (ns < 1000000ull) ns = 1000000ull;
    // Converts to 100 ns units, rounding up after the 1 ms floor: a 1 ns resolution gives 10000,
    // and 4 ms gives 40000.
    uint64_t units = (ns + 99) / 100;
    *increment = units > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(units);
    return true;
}
