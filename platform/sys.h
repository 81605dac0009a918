// System services of the platform layer.
//
// The game's framework talks to the operating system only through these
// functions. Two backends implement every one of them:
//   platform/sdl/   the real one (SDL2 and POSIX), linked into the game;
//   platform/test/  a scripted one for unit tests (see platform/test/test_backend.h).
// Both must implement the whole interface: the core is linked as object files,
// so a function missing from one backend fails that link.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Clocks
// ---------------------------------------------------------------------------

// High-resolution counter (CLOCK_MONOTONIC in nanoseconds on the real backend).
// Returns false when no such counter can be read.
bool Sys_PerfCounter(int64_t* count);
bool Sys_PerfFrequency(int64_t* countsPerSecond);

// Millisecond tick count since some fixed moment, wrapping at 2^32.
uint32_t Sys_TickCount();

// Timer device: the range of periods the periodic timer supports, in ms.
bool Sys_TimerCaps(uint32_t* minPeriodMs, uint32_t* maxPeriodMs);
// Begin and end a timer period (the sleep granularity). Begin returns false
// when refused.
bool Sys_TimeBeginPeriod(uint32_t periodMs);
void Sys_TimeEndPeriod(uint32_t periodMs);

// Periodic timer on its own thread: calls proc(user) every periodMs.
// Returns a non-zero id, or 0 when the timer cannot start.
typedef void (*SysTimerProc)(void* user);
uint32_t Sys_TimerStart(uint32_t periodMs, SysTimerProc proc, void* user);
void Sys_TimerStop(uint32_t id);

void Sys_Sleep(uint32_t ms);

// Wall-clock time.
struct SysDateTime {
    int year;       // e.g. 2026
    int month;      // 1..12
    int day;        // 1..31
    int hour;       // 0..23
    int minute;     // 0..59
    int second;     // 0..59
    int dayOfWeek;  // 0 Sunday .. 6 Saturday
};
void Sys_LocalTime(SysDateTime* out);
// UTC now as 100-ns units since 1 January 1601.
uint64_t Sys_SystemTime100ns();
// The step by which the tick count advances, in 100-ns units (at least 1).
// False with the system's error number when the clock's resolution cannot be
// read.
bool Sys_SystemTimeIncrement(uint32_t* increment, int32_t* error);

// ---------------------------------------------------------------------------
// Process
// ---------------------------------------------------------------------------

// Priority class: 0 below normal, 1 normal, 2 above normal, 3 high.
// A refusal (no permission) is silent.
void Sys_SetProcessPriority(int priorityClass);
// Processors the process may run on, as a bit mask (bit 0 = first CPU), as
// they were when the program started: pinning the main thread does not
// change them. Returns false when the mask cannot be read.
bool Sys_GetSystemAffinityMask(uint64_t* mask);
// Pins the main thread to the processors of the mask; the threads the
// platform layer starts keep every processor of the process. Refusal is
// silent.
void Sys_SetMainThreadAffinity(uint64_t mask);

// The login name of the user, UTF-8. Returns false when unknown.
bool Sys_UserName(char* out, size_t size);

// Fills `out` with bytes from the system's cryptographic random source.
// Returns false when the source cannot be read.
bool Sys_CryptoRandom(void* out, size_t size);

// SIGINT, SIGTERM and SIGHUP (the terminal the game was started from closed)
// become the quit message: after Sys_InstallQuitSignals the flag reads true
// once such a signal arrived. A hang-up that was already ignored when the
// game started (nohup) stays ignored.
void Sys_InstallQuitSignals();
bool Sys_QuitSignalled();
void Sys_ClearQuitSignal();

// Message box with an error icon and an OK button. Falls back to standard
// error when no display can show it.
void Sys_ErrorBox(const char* title, const char* text);

// Ends the process at once with the given exit code (no destructors run).
[[noreturn]] void Sys_Exit(int code);

// ---------------------------------------------------------------------------
// Folders
// ---------------------------------------------------------------------------

// Per-user data folder ($XDG_DATA_HOME or ~/.local/share, + /Vantro/Dropvale),
// created 0700 when missing. Returns false when it cannot be used.
bool Sys_UserDataFolder(char* out, size_t size);
// All-users folder ($DROPVALE_SHARED_DIR, else /var/games/Vantro/Dropvale):
// only when it already exists, is a real folder and is writable.
bool Sys_SharedDataFolder(char* out, size_t size);
// The program folder: the current directory.
bool Sys_ProgramFolder(char* out, size_t size);

// ---------------------------------------------------------------------------
// Single instance
// ---------------------------------------------------------------------------

// Takes the single-instance lock. Returns true when this is the only running
// copy (the lock is then held until the process ends and the raise socket is
// listening). Returns false when another copy holds it.
bool Sys_AcquireSingleInstance();
// Sends the raise request to the running copy and waits at most timeoutMs for
// its answer. Returns true when it answered.
bool Sys_SendRaiseRequest(uint32_t timeoutMs);
// Called by the running copy once per pass: true when a raise request from a
// process of the same user arrived since the last call (it is answered here).
bool Sys_PollRaiseRequest();
