// The scripted test backend of the system services.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/test/test_backend.h"
#include "platform/test/test_window.h"

namespace {

// One of four timer slots; the id handed out is the slot index plus one.
struct ScriptedTimer {
    bool running;
    SysTimerProc proc;
    void* user;
    uint32_t periodMs;
    double sinceLastCall;  // ms of the scripted clock since the last call
};

// Zero-initialised, then given its non-zero defaults by TestSys_Reset.
struct TestSystem {
    int64_t perfNs;
    uint32_t tickMs;
    // The part of a millisecond not yet added to tickMs.
    double tickFraction;
    bool perfAvailable;
    bool incrementUnreadable;
    uint32_t timeIncrement;
    int32_t incrementError;
    bool timerCapsAvailable;
    uint32_t timerMin, timerMax;
    bool refusePeriod;
    bool timerStartFails;
    uint32_t period;
    ScriptedTimer timers[4];
    double sleptMs;
    SysDateTime localTime;
    uint64_t systemTime;
    int priority;
    bool affinityReadable;
    uint64_t affinityMask;
    uint64_t mainThreadAffinity;
    bool userKnown;
    char userName[64];
    bool cryptoAvailable;
    uint32_t cryptoValue;
    bool quit;
    std::string errorTitle, errorText;
    std::string userFolder, sharedFolder, programFolder;
    bool otherRunning, otherAnswers;
    // Pending raise requests; one poll consumes all of them.
    int raiseQueued;
    int raiseSent;
};

TestSystem ts;

// An empty string fails, which is how an empty folder path makes that location fail. The
// terminator needs room too: a 5-character string needs size 6. On failure, out is left untouched.
bool CopyOut(const std::string& s, char* out, size_t size) {
    if (s.empty() || s.size() + 1 > size) return false;
    std::memcpy(out, s.c_str(), s.size() + 1);
    return true;
}

}  // namespace

// Value-initialisation stops every timer, ends the period, clears the quit flag and empties the
// folders; the lines after it set the non-zero defaults.
void TestSys_Reset() {
    ts = TestSystem{};
    ts.perfAvailable = true;
    ts.timeIncrement = 1;
    ts.timerCapsAvailable = true;
    ts.timerMin = 1;
    ts.timerMax = 1000000;
    ts.localTime = SysDateTime{2026, 6, 15, 12, 0, 0, 1};
    ts.systemTime = 134000000000000000ull;
    ts.priority = -1;
    ts.affinityReadable = true;
    ts.affinityMask = 0x3;
    ts.userKnown = true;
    std::snprintf(ts.userName, sizeof ts.userName, "%s", "player");
    ts.cryptoAvailable = true;
    ts.cryptoValue = 0x2468ace1u;
}

namespace {
// A static object runs the reset before main, so the defaults hold even in a test that never calls
// TestSys_Reset.
struct ResetAtStart {
    ResetAtStart() { TestSys_Reset(); }
} resetAtStart;
}  // namespace

// Whole milliseconds carry into the tick count: advancing 0.4 three times leaves tickMs up by 1
// with 0.2 kept. The nanosecond counter truncates each step on its own.
void TestSys_AdvanceMs(double ms) {
    ts.perfNs += static_cast<int64_t>(ms * 1000000.0);
    ts.tickFraction += ms;
    uint32_t whole = static_cast<uint32_t>(ts.tickFraction);
    ts.tickMs += whole;
    ts.tickFraction -= whole;
    // A periodic timer is called once for every period of the clock, as its
    // thread would be.
    for (ScriptedTimer& t : ts.timers) {
        if (!t.running) continue;
        t.sinceLastCall += ms;
        // A large step fires a timer several times: with period 10, advancing 35 calls it three
        // times and keeps 5. The loop rechecks running, so a callback that stops its own timer
        // gets no further calls.
        while (t.running && t.sinceLastCall >= t.periodMs) {
            t.sinceLastCall -= t.periodMs;
            t.proc(t.user);
        }
    }
}
void TestSys_SetTickCount(uint32_t ms) { ts.tickMs = ms; }
void TestSys_SetPerfCounterAvailable(bool available) { ts.perfAvailable = available; }
void TestSys_SetSystemTimeIncrement(bool readable, uint32_t increment, int32_t error) {
    ts.incrementUnreadable = !readable;
    ts.timeIncrement = increment;
    ts.incrementError = error;
}
void TestSys_SetTimerCaps(bool available, uint32_t minMs, uint32_t maxMs) {
    ts.timerCapsAvailable = available;
    ts.timerMin = minMs;
    ts.timerMax = maxMs;
}
void TestSys_SetRefusePeriod(bool refuse) { ts.refusePeriod = refuse; }
void TestSys_SetTimerStartFails(bool fails) { ts.timerStartFails = fails; }
uint32_t TestSys_CurrentPeriod() { return ts.period; }
// Calls the callbacks without moving the clock or any timer's sinceLastCall.
void TestSys_FireTimers(int times) {
    for (int n = 0; n < times; n++)
        for (auto& t : ts.timers)
            if (t.running) t.proc(t.user);
}
int TestSys_RunningTimerCount() {
    int n = 0;
    for (auto& t : ts.timers) n += t.running ? 1 : 0;
    return n;
}
double TestSys_SleptMs() { return ts.sleptMs; }
void TestSys_SetLocalTime(const SysDateTime& t) { ts.localTime = t; }
void TestSys_SetSystemTime100ns(uint64_t t) { ts.systemTime = t; }
int TestSys_Priority() { return ts.priority; }
void TestSys_SetSystemAffinityMask(bool readable, uint64_t mask) {
    ts.affinityReadable = readable;
    ts.affinityMask = mask;
}
uint64_t TestSys_MainThreadAffinity() { return ts.mainThreadAffinity; }
void TestSys_SetUserName(const char* name) {
    ts.userKnown = name != nullptr;
    std::snprintf(ts.userName, sizeof ts.userName, "%s", name ? name : "");
}
void TestSys_SetCryptoRandom(bool available, uint32_t value) {
    ts.cryptoAvailable = available;
    ts.cryptoValue = value;
}
void TestSys_RaiseQuitSignal() { ts.quit = true; }
const std::string& TestSys_LastErrorTitle() { return ts.errorTitle; }
const std::string& TestSys_LastErrorText() { return ts.errorText; }
void TestSys_SetFolders(const std::string& user, const std::string& shared, const std::string& program) {
    ts.userFolder = user;
    ts.sharedFolder = shared;
    ts.programFolder = program;
}
void TestSys_SetOtherInstanceRunning(bool running, bool answers) {
    ts.otherRunning = running;
    ts.otherAnswers = answers;
}
void TestSys_QueueRaiseRequest() { ts.raiseQueued++; }
int TestSys_RaiseRequestsSent() { return ts.raiseSent; }

// --- the system services -----------------------------------------------------

bool Sys_PerfCounter(int64_t* count) {
    if (!ts.perfAvailable) return false;
    *count = ts.perfNs;
    return true;
}
bool Sys_PerfFrequency(int64_t* countsPerSecond) {
    if (!ts.perfAvailable) return false;
    *countsPerSecond = 1000000000LL;
    return true;
}
uint32_t Sys_TickCount() { return ts.tickMs; }
bool Sys_SystemTimeIncrement(uint32_t* increment, int32_t* error) {
    if (ts.incrementUnreadable) {
        *error = ts.incrementError;
        return false;
    }
    *increment = ts.timeIncrement;
    return true;
}
bool Sys_TimerCaps(uint32_t* minPeriodMs, uint32_t* maxPeriodMs) {
    if (!ts.timerCapsAvailable) return false;
    *minPeriodMs = ts.timerMin;
    *maxPeriodMs = ts.timerMax;
    return true;
}
// Only the last period begun is kept; ending a different period leaves it in place.
bool Sys_TimeBeginPeriod(uint32_t periodMs) {
    if (ts.refusePeriod) return false;
    ts.period = periodMs;
    return true;
}
void Sys_TimeEndPeriod(uint32_t periodMs) {
    if (ts.period == periodMs) ts.period = 0;
}
// Takes the first free slot, with sinceLastCall at 0, so the first call comes after one full
// period. A fifth running timer gets 0.
uint32_t Sys_TimerStart(uint32_t periodMs, SysTimerProc proc, void* user) {
    if (ts.timerStartFails || periodMs == 0 || !proc) return 0;
    for (int i = 0; i < 4; i++) {
        if (ts.timers[i].running) continue;
        ts.timers[i] = ScriptedTimer{true, proc, user, periodMs, 0.0};
        return static_cast<uint32_t>(i + 1);
    }
    return 0;
}
// Ids outside 1..4 are ignored; a stopped slot is reused, so ids repeat.
void Sys_TimerStop(uint32_t id) {
    if (id >= 1 && id <= 4) ts.timers[id - 1].running = false;
}
// Sleeping moves the scripted clock, so running timers fire during the sleep.
void Sys_Sleep(uint32_t ms) {
    ts.sleptMs += ms;
    TestSys_AdvanceMs(ms);
}
void Sys_LocalTime(SysDateTime* out) { *out = ts.localTime; }
uint64_t Sys_SystemTime100ns() { return ts.systemTime; }

// A class outside 0..3 leaves the recorded priority unchanged.
void Sys_SetProcessPriority(int priorityClass) {
    if (priorityClass >= 0 && priorityClass <= 3) ts.priority = priorityClass;
}
bool Sys_GetSystemAffinityMask(uint64_t* mask) {
    if (!ts.affinityReadable) return false;
    *mask = ts.affinityMask;
    return true;
}
void Sys_SetMainThreadAffinity(uint64_t mask) { ts.mainThreadAffinity = mask; }
bool Sys_UserName(char* out, size_t size) {
    if (!ts.userKnown) return false;
    return CopyOut(ts.userName, out, size);
}
// Byte i is bits 8*(i%4) of the value: value 0x11223344 fills 44 33 22 11 44 ...
bool Sys_CryptoRandom(void* out, size_t size) {
    if (!ts.cryptoAvailable) return false;
    uint8_t* bytes = static_cast<uint8_t*>(out);
    for (size_t i = 0; i < size; i++) bytes[i] = static_cast<uint8_t>(ts.cryptoValue >> (8 * (i % 4)));
    return true;
}
void Sys_InstallQuitSignals() {}
bool Sys_QuitSignalled() { return ts.quit; }
void Sys_ClearQuitSignal() { ts.quit = false; }
// After the display is lost, the process exits with code 3 and nothing is recorded. Otherwise the
// box is recorded and echoed to standard error.
void Sys_ErrorBox(const char* title, const char* text) {
    if (TestWin_DisplayLost()) {
        // The box would be shown on the display that is gone.
        std::fprintf(stderr, "Sys_ErrorBox after the display was lost\n");
        _exit(3);
    }
    ts.errorTitle = title;
    ts.errorText = text;
    std::fprintf(stderr, "%s\n%s\n", title, text);
    std::fflush(stderr);
}
// Flushes stdio by hand, since _exit ends the process without flushing its buffers.
void Sys_Exit(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
}

bool Sys_UserDataFolder(char* out, size_t size) { return CopyOut(ts.userFolder, out, size); }
bool Sys_SharedDataFolder(char* out, size_t size) { return CopyOut(ts.sharedFolder, out, size); }
bool Sys_ProgramFolder(char* out, size_t size) { return CopyOut(ts.programFolder, out, size); }

bool Sys_AcquireSingleInstance() { return !ts.otherRunning; }
// Counts every attempt, answered or not; the timeout is not used.
bool Sys_SendRaiseRequest(uint32_t) {
    ts.raiseSent++;
    return ts.otherRunning && ts.otherAnswers;
}
// Several queued requests collapse into a single true.
bool Sys_PollRaiseRequest() {
    if (ts.raiseQueued == 0) return false;
    ts.raiseQueued = 0;
    return true;
}
