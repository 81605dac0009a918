// Control of the scripted test backend: tests set the clock, the calendar,
// the folders and what the system answers, and read what the game asked of it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sys.h"

// Puts every scripted value back to its start: clock 0, counters available,
// no folders, no other copy running, nothing recorded.
void TestSys_Reset();

// Clock. The performance counter counts nanoseconds; AdvanceMs moves it and
// the tick count together, and calls each running periodic timer once per
// period that passes. Sys_Sleep advances the clock by what it sleeps.
void TestSys_AdvanceMs(double ms);
void TestSys_SetTickCount(uint32_t ms);
void TestSys_SetPerfCounterAvailable(bool available);
// The system time's step (1 by default), or an error when unreadable.
void TestSys_SetSystemTimeIncrement(bool readable, uint32_t increment, int32_t error);
void TestSys_SetTimerCaps(bool available, uint32_t minMs, uint32_t maxMs);
void TestSys_SetRefusePeriod(bool refuse);
void TestSys_SetTimerStartFails(bool fails);
uint32_t TestSys_CurrentPeriod();  // period begun and not ended, 0 for none
// Calls every running periodic timer's callback `times` times.
void TestSys_FireTimers(int times);
int TestSys_RunningTimerCount();
double TestSys_SleptMs();

void TestSys_SetLocalTime(const SysDateTime& t);
void TestSys_SetSystemTime100ns(uint64_t t);

// Process.
int TestSys_Priority();  // last class set, -1 when never set
void TestSys_SetSystemAffinityMask(bool readable, uint64_t mask);
uint64_t TestSys_MainThreadAffinity();  // last mask set, 0 when never set
void TestSys_SetUserName(const char* name);  // nullptr: unknown
// The cryptographic random source: fails, or repeats the given value's four
// bytes (little-endian) over every request.
void TestSys_SetCryptoRandom(bool available, uint32_t value);
void TestSys_RaiseQuitSignal();

// Last error box shown.
const std::string& TestSys_LastErrorTitle();
const std::string& TestSys_LastErrorText();

// Folders; an empty path makes that location fail.
void TestSys_SetFolders(const std::string& user, const std::string& shared, const std::string& program);

// Single instance.
void TestSys_SetOtherInstanceRunning(bool running, bool answers);
void TestSys_QueueRaiseRequest();
int TestSys_RaiseRequestsSent();
