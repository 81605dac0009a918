// The program's one clock, the timer resolution, and the process set-up that
// start-up runs once the window exists.
#pragma once

#include <atomic>
#include <cstdint>

struct GameTimerRecord {
    uint32_t period;                  // timer resolution begun with the system, ms (0 = none)
    uint32_t multimediaTimerId;       // 0 = no periodic timer running
    std::atomic<double> accumulator;  // ms counted by the periodic timer callback
    double base;                      // offset added to the raw reading
    double msPerCount;                // performance-counter source only
    uint8_t wrapApplied;              // the tick-count wrap correction has been applied
    int32_t mode;                     // 1 performance counter, 2 multimedia timer, 3 system tick count
};

extern GameTimerRecord GameTimer;
extern uint8_t ClockRebaseRequest;

// "Timer resolution" values, ms.
extern const uint32_t TimerResolutionsMs[6];

double GetTimeMs();
void TimerTickProc(void* user);
bool SetTimerResolution();
void InitGameTimer(bool atStartup);
uint32_t GetTimeSeconds();
uint32_t PackLocalTimeNow();
int32_t CountProcessCpus();
int32_t NthCpuIndex(int32_t n);
void ApplyCpuAffinity();
void ApplyProcessPriority();
bool PlatformInit();
// Kills the periodic timer and ends the timer period (shut down).
void ShutdownGameTimer();
