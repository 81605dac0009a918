// The game clock on the scripted test backend.
#include <gtest/gtest.h>

#include "framework/clock.h"
#include "framework/options.h"
#include "framework/settings.h"
#include "platform/test/test_backend.h"

namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSys_Reset();
        ShutdownGameTimer();
        GameTimer.mode = 0;
        GameTimer.wrapApplied = 0;
        GameTimer.base = 0;
        ClockRebaseRequest = 0;
        GameSettings = GameSettingsRecord{};
    }
    void TearDown() override { ShutdownGameTimer(); }
    void SetTimerOptions(int timer, int resolution) {
        SetFrameworkOptionValue(OPT_TIMER, timer);
        SetFrameworkOptionValue(OPT_TIMER_RESOLUTION, resolution);
    }
};

TEST_F(ClockTest, EachSourceCountsFromTheMomentItWasChosen) {
    TestSys_AdvanceMs(123456.0);
    SetTimerOptions(0, 3);
    InitGameTimer(true);
    EXPECT_EQ(GameTimer.mode, 1);
    EXPECT_DOUBLE_EQ(GetTimeMs(), 0.0);
    TestSys_AdvanceMs(16.5);
    EXPECT_NEAR(GetTimeMs(), 16.5, 1e-6);

    SetTimerOptions(1, 3);  // multimedia: 3 ms ticks from the timer thread
    InitGameTimer(false);
    EXPECT_EQ(GameTimer.mode, 2);
    EXPECT_EQ(ClockRebaseRequest, 1);
    EXPECT_EQ(TestSys_RunningTimerCount(), 1);
    TestSys_FireTimers(5);
    EXPECT_DOUBLE_EQ(GetTimeMs(), 15.0);

    SetTimerOptions(2, 3);
    InitGameTimer(false);
    EXPECT_EQ(GameTimer.mode, 3);
    EXPECT_EQ(TestSys_RunningTimerCount(), 0);
    TestSys_AdvanceMs(40.0);
    EXPECT_DOUBLE_EQ(GetTimeMs(), 40.0);
}

TEST_F(ClockTest, SourcesFallBackInOrder) {
    // No performance counter: behaves as "multimedia".
    TestSys_SetPerfCounterAvailable(false);
    SetTimerOptions(0, 2);
    InitGameTimer(true);
    EXPECT_EQ(GameTimer.mode, 2);
    // Resolution "none": "multimedia" behaves as "system".
    SetTimerOptions(1, 0);
    InitGameTimer(true);
    EXPECT_EQ(GameTimer.mode, 3);
    // A periodic timer that will not start also ends on "system".
    TestSys_SetTimerStartFails(true);
    SetTimerOptions(1, 2);
    InitGameTimer(true);
    EXPECT_EQ(GameTimer.mode, 3);
}

TEST_F(ClockTest, SystemTickWrapsOnceAndKeepsCountingUp) {
    SetTimerOptions(2, 0);
    TestSys_SetTickCount(0x7ffffff0u);  // 16 ms before the signed count turns negative
    InitGameTimer(true);
    TestSys_AdvanceMs(10.0);
    EXPECT_DOUBLE_EQ(GetTimeMs(), 10.0);
    TestSys_AdvanceMs(20.0);  // past 2^31
    double afterWrap = GetTimeMs();
    EXPECT_EQ(GameTimer.wrapApplied, 1);
    // The correction adds 2^32 - 1, not 2^32: one millisecond short.
    EXPECT_DOUBLE_EQ(afterWrap, 29.0);
    TestSys_AdvanceMs(5.0);
    EXPECT_DOUBLE_EQ(GetTimeMs(), 34.0);
}

TEST_F(ClockTest, ASystemTickAlreadyPast2To31IsNoWrap) {
    SetTimerOptions(2, 0);
    for (uint32_t start : {0x80000000u, 0x90000000u, 0xfffffff0u}) {
        SCOPED_TRACE(start);
        GameTimer.wrapApplied = 0;
        TestSys_SetTickCount(start);
        InitGameTimer(true);
        EXPECT_DOUBLE_EQ(GetTimeMs(), 0.0);
        TestSys_AdvanceMs(100.0);  // from 0xfffffff0 past 2^32, where the signed count passes 0
        EXPECT_DOUBLE_EQ(GetTimeMs(), 100.0);
        EXPECT_EQ(GameTimer.wrapApplied, 0);
    }
}

TEST_F(ClockTest, ResolutionIsClampedToTheDeviceAndEndedWhenSwitchedOff) {
    struct Case {
        uint32_t minMs, maxMs;
        int option;
        uint32_t expected;
    } cases[] = {
        {1, 1000, 4, 5},   // wanted value inside the range
        {4, 1000, 2, 4},   // below the minimum
        {1, 3, 5, 3},      // at or above the maximum
        {12, 10, 1, 10},   // a minimum above the maximum takes the maximum
    };
    for (const Case& c : cases) {
        TestSys_SetTimerCaps(true, c.minMs, c.maxMs);
        SetTimerOptions(2, c.option);
        EXPECT_TRUE(SetTimerResolution());
        EXPECT_EQ(GameTimer.period, c.expected) << c.minMs << ".." << c.maxMs;
        EXPECT_EQ(TestSys_CurrentPeriod(), c.expected);
    }
    SetTimerOptions(2, 0);
    EXPECT_FALSE(SetTimerResolution());
    EXPECT_EQ(GameTimer.period, 0u);
    EXPECT_EQ(TestSys_CurrentPeriod(), 0u);
    // A refused period is not remembered as begun.
    TestSys_SetRefusePeriod(true);
    SetTimerOptions(2, 1);
    EXPECT_TRUE(SetTimerResolution());
    EXPECT_EQ(GameTimer.period, 0u);
}

TEST(CalendarTest, PackLocalTimeClampsTheYear) {
    TestSys_Reset();
    struct Case {
        SysDateTime t;
        uint32_t expected;
    } cases[] = {
        {{2026, 12, 12, 18, 30, 45, 6}, (26u << 26) | (12u << 22) | (12u << 17) | (18u << 12) | (30u << 6) | 45u},
        {{2075, 1, 1, 0, 0, 0, 0}, (63u << 26) | (1u << 22) | (1u << 17)},
        {{1999, 12, 31, 23, 59, 59, 5}, (12u << 22) | (31u << 17) | (23u << 12) | (59u << 6) | 59u},
    };
    for (const Case& c : cases) {
        TestSys_SetLocalTime(c.t);
        EXPECT_EQ(PackLocalTimeNow(), c.expected) << c.t.year;
    }
}

TEST(CalendarTest, SecondsCountFromSeptember2000) {
    TestSys_Reset();
    // 26 September 2000 00:00 UTC, then one day later.
    TestSys_SetSystemTime100ns(126144000000000000ull);
    EXPECT_EQ(GetTimeSeconds(), 0u);
    TestSys_SetSystemTime100ns(126144000000000000ull + 86400ull * 10000000ull);
    EXPECT_EQ(GetTimeSeconds(), 86400u);
}

TEST(ProcessTest, CpuCountAndAffinity) {
    TestSys_Reset();
    GameSettings = GameSettingsRecord{};
    TestSys_SetSystemAffinityMask(true, 0b101100);  // CPUs at bits 2, 3 and 5
    EXPECT_EQ(CountProcessCpus(), 3);
    EXPECT_EQ(NthCpuIndex(0), 0);
    EXPECT_EQ(NthCpuIndex(1), 3);
    EXPECT_EQ(NthCpuIndex(3), 6);
    EXPECT_EQ(NthCpuIndex(4), 0);

    SetFrameworkOptionValue(OPT_AFFINITY, 2);
    ApplyCpuAffinity();
    EXPECT_EQ(TestSys_MainThreadAffinity(), 0b1000u);
    SetFrameworkOptionValue(OPT_AFFINITY, 0);
    ApplyCpuAffinity();
    EXPECT_EQ(TestSys_MainThreadAffinity(), 0b101100u);
    // More than the CPUs there are: nothing changes.
    SetFrameworkOptionValue(OPT_AFFINITY, 4);
    ApplyCpuAffinity();
    EXPECT_EQ(TestSys_MainThreadAffinity(), 0b101100u);

    // Processors past the 32nd can be chosen like any other.
    TestSys_SetSystemAffinityMask(true, 1ull | (1ull << 40));
    SetFrameworkOptionValue(OPT_AFFINITY, 2);
    ApplyCpuAffinity();
    EXPECT_EQ(TestSys_MainThreadAffinity(), 1ull << 40);

    TestSys_SetSystemAffinityMask(false, 0);
    EXPECT_EQ(CountProcessCpus(), 1);
    EXPECT_EQ(NthCpuIndex(1), 0);

    SetFrameworkOptionValue(OPT_PRIORITY, 3);
    ApplyProcessPriority();
    EXPECT_EQ(TestSys_Priority(), 3);
}

}  // namespace
