// The game clock and process set-up.
#include "framework/clock.h"

#include <mutex>

#include "framework/input.h"
#include "framework/options.h"
#include "framework/window.h"
#include "platform/sys.h"

GameTimerRecord GameTimer;
uint8_t ClockRebaseRequest;

// Indexed by the Timer resolution option. Entry 0 is never read, because SetTimerResolution
// returns before the lookup for option 0.
const uint32_t TimerResolutionsMs[6] = {0, 1, 2, 3, 5, 10};

namespace {
// Guards the tick source's base and wrap flag, which a reader on another
// thread could otherwise see half-updated.
std::mutex tickBaseLock;
}  // namespace

bool SetTimerResolution() {
    // Ends any period begun by an earlier call, so each begin is matched by one end even when the
    // new option turns the resolution off.
    if (GameTimer.period != 0) {
        Sys_TimeEndPeriod(GameTimer.period);
        GameTimer.period = 0;
    }
    int option = FrameworkOption(OPT_TIMER_RESOLUTION);
    if (option <= 0 || option >= 6) return false;
    uint32_t minPeriod = 0, maxPeriod = 0;
    if (!Sys_TimerCaps(&minPeriod, &maxPeriod)) return false;
    uint32_t wanted = TimerResolutionsMs[option];
    uint32_t period;
    // Clamps the wanted value into the system's range. With caps of 1 to 1000000, option 4 gives 5
    // ms; with a minimum of 2, option 1 gives 2 ms; a value at or past the maximum gives the
    // maximum.
    if ((minPeriod > wanted ? minPeriod : wanted) >= maxPeriod)
        period = maxPeriod;
    else if (minPeriod > wanted)
        period = minPeriod;
    else
        period = wanted;
    GameTimer.period = period;
    // A refused begin leaves the period at 0 but still returns true; ChooseMultimedia checks the
    // period for that case.
    if (!Sys_TimeBeginPeriod(period)) GameTimer.period = 0;
    GameTimer.accumulator.store(0.0);
    return true;
}

void TimerTickProc(void*) {
    double expected = GameTimer.accumulator.load(std::memory_order_relaxed);
    double period = static_cast<double>(GameTimer.period);
    // Runs on the timer's thread. On a failed exchange, expected is reloaded with the current
    // value, so the sum is redone and a concurrent reset to 0 is not overwritten by a stale total.
    while (!GameTimer.accumulator.compare_exchange_weak(expected, expected + period)) {
    }
}

namespace {

void KillMultimediaTimer() {
    if (GameTimer.multimediaTimerId != 0) {
        Sys_TimerStop(GameTimer.multimediaTimerId);
        GameTimer.multimediaTimerId = 0;
    }
}

void ChooseSystemTick() {
    KillMultimediaTimer();
    // Held while base is written, because GetTimeMs holds the same lock while it reads and
    // corrects base.
    std::lock_guard<std::mutex> hold(tickBaseLock);
    GameTimer.mode = 3;
    GameTimer.base = -static_cast<double>(static_cast<int32_t>(Sys_TickCount()));
}

void ChooseMultimedia() {
    // Falls back to the system tick count when no resolution could be set, the period is 0, or the
    // periodic timer did not start.
    if (SetTimerResolution() && GameTimer.period != 0) {
        GameTimer.mode = 2;
        GameTimer.multimediaTimerId = Sys_TimerStart(GameTimer.period, TimerTickProc, nullptr);
        GameTimer.base = -static_cast<double>(Sys_TickCount());
        if (GameTimer.multimediaTimerId != 0) return;
    }
    ChooseSystemTick();
}

}  // namespace

void InitGameTimer(bool atStartup) {
    // Only start-up sets the resolution here. A later call leaves the period as it is and raises
    // ClockRebaseRequest instead.
    if (atStartup)
        SetTimerResolution();
    else
        ClockRebaseRequest = 1;
    KillMultimediaTimer();
    // Option 0 prefers the performance counter, then the multimedia timer, then the tick count. An
    // unknown option leaves the mode as it was.
    switch (FrameworkOption(OPT_TIMER)) {
        case 0: {
            int64_t frequency = 0, count = 0;
            if (Sys_PerfFrequency(&frequency) && Sys_PerfCounter(&count) && frequency > 0) {
                GameTimer.mode = 1;
                // A frequency of 10000000 counts per second gives 0.0001 ms per count.
                GameTimer.msPerCount = 1000.0 / static_cast<double>(frequency);
                GameTimer.base = -static_cast<double>(count);
                return;
            }
            ChooseMultimedia();
            return;
        }
        case 1: ChooseMultimedia(); return;
        case 2: ChooseSystemTick(); return;
        default: return;
    }
}

double GetTimeMs() {
    switch (GameTimer.mode) {
        case 1: {
            int64_t count = 0;
            Sys_PerfCounter(&count);
            return (static_cast<double>(count) + GameTimer.base) * GameTimer.msPerCount;
        }
        // Advances in whole periods, so readings step by the period in ms.
        case 2: return GameTimer.accumulator.load();
        case 3: {
            double t = static_cast<double>(static_cast<int32_t>(Sys_TickCount()));
            std::lock_guard<std::mutex> hold(tickBaseLock);
            // The signed tick count wraps from 2^31 - 1 to -2^31 ms: a reading
            // below the one the clock started from is a wrap seen while
            // running, and one correction keeps the clock counting up. A
            // count already negative when the clock started is no wrap of
            // ours (correcting it would add 49.7 days to the time played).
            if (t + GameTimer.base < 0.0 && !GameTimer.wrapApplied) {
                GameTimer.base += 4294967295.0;
                GameTimer.wrapApplied = 1;
            }
            return t + GameTimer.base;
        }
        default: return 0.0;
    }
}

uint32_t GetTimeSeconds() {
    // Whole seconds past a fixed point: the 100-ns system time minus the constant, divided by
    // 10000000.
    uint64_t t = Sys_SystemTime100ns();
    // 100-ns units from 1601 to 26 September 2000.
    return static_cast<uint32_t>((t - 126144000000000000ull) / 10000000ull);
}

uint32_t PackLocalTimeNow() {
    SysDateTime now;
    Sys_LocalTime(&now);
    int year = now.year - 2000;
    // Bits 26 to 31 hold the year offset clamped to 0 to 63, then month in bits 22 to 25, day 17
    // to 21, hour 12 to 16, minute 6 to 11 and second 0 to 5.
    if (year < 0) year = 0;
    if (year > 63) year = 63;
    return (static_cast<uint32_t>(year) << 26) | (static_cast<uint32_t>(now.month & 15) << 22) |
           (static_cast<uint32_t>(now.day & 31) << 17) | (static_cast<uint32_t>(now.hour & 31) << 12) |
           (static_cast<uint32_t>(now.minute & 63) << 6) | static_cast<uint32_t>(now.second & 63);
}

int32_t CountProcessCpus() {
    uint64_t mask = 0;
    if (!Sys_GetSystemAffinityMask(&mask) || mask == 0) return 1;
    int32_t n = 0;
    // Counts the set bits of the mask, so 0b1011 gives 3. A mask that can't be read, or is empty,
    // counts as one processor.
    for (int bit = 0; bit < 64; bit++) n += (mask >> bit) & 1u ? 1 : 0;
    return n;
}

int32_t NthCpuIndex(int32_t n) {
    uint64_t mask = 0;
    if (n <= 0 || !Sys_GetSystemAffinityMask(&mask) || mask == 0) return 0;
    for (int bit = 0; bit < 64; bit++) {
        if ((mask >> bit) & 1u) {
            // Returns a 1-based bit number. For mask 0b1011 and n = 3 the set bits are 0, 1 and 3,
            // so the result is 4. Returns 0 when n is below 1 or exceeds the number of set bits.
            if (--n == 0) return bit + 1;
        }
    }
    return 0;
}

void ApplyCpuAffinity() {
    uint64_t mask = 0;
    if (!Sys_GetSystemAffinityMask(&mask) || mask == 0) return;
    int option = FrameworkOption(OPT_AFFINITY);
    if (option == 0) {
        Sys_SetMainThreadAffinity(mask);
        return;
    }
    // The n-th processor of the mask: every processor the Affinity row
    // offers can be chosen.
    int32_t bit = NthCpuIndex(option);
    if (bit >= 1 && bit <= 64) Sys_SetMainThreadAffinity(1ull << (bit - 1));
}

void ApplyProcessPriority() {
    int option = FrameworkOption(OPT_PRIORITY);
    // Values outside 0 to 3 leave the priority unchanged.
    if (option >= 0 && option <= 3) Sys_SetProcessPriority(option);
}

bool PlatformInit() {
    PendingMessage.message = 0;
    // Alt+Enter is handled by the input layer, which toggles full screen.
    ApplyCpuAffinity();
    ApplyProcessPriority();
    InitGameTimer(true);
    // When the swap interval can't be set, vertical sync is switched off in the options.
    if (SwapIntervalSupported()) {
        SetSwapInterval(0);
        SwapIntervalState = 2;
    } else {
        SetFrameworkOptionValue(OPT_VERTICAL_SYNC, 0);
    }
    PointerLightMode = 2;
    UpdateCursorVisibility(!PointerFlags.cursorHideWanted);
    ApplyGamma(false);
    return true;
}

void ShutdownGameTimer() {
    KillMultimediaTimer();
    if (GameTimer.period != 0) {
        Sys_TimeEndPeriod(GameTimer.period);
        GameTimer.period = 0;
    }
}
