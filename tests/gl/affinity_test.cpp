// Processor affinity on the real backend: only the main thread is pinned,
// every thread started after the pin keeps all the processors of the
// process, and "default" gives the main thread all of them back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "framework/clock.h"
#include "framework/options.h"
#include "framework/settings.h"
#include "platform/audio/audio_lib.h"
#include "platform/speech.h"
#include "platform/sys.h"
#include "platform/sys_input.h"
#include "tests/thread_mask.h"

namespace {

std::atomic<int> ticks{0};
void Tick(void*) { ticks++; }

TEST(ProcessAffinityTest, OnlyTheMainThreadIsPinnedAndDefaultUndoesIt) {
    uint64_t all = 0;
    ASSERT_TRUE(Sys_GetSystemAffinityMask(&all));
    ASSERT_EQ(all, ThreadMask(getpid()));
    const int cpus = CountProcessCpus();
    if (cpus < 2) GTEST_SKIP() << "the process may use one processor only";
    GameSettings = GameSettingsRecord{};

    SetFrameworkOptionValue(OPT_AFFINITY, 2);
    ApplyCpuAffinity();
    const uint64_t second = 1ull << (NthCpuIndex(2) - 1);
    EXPECT_EQ(ThreadMask(getpid()), second);
    // The pin does not shrink the process's set: the row still offers every
    // processor, and each can still be chosen.
    EXPECT_EQ(CountProcessCpus(), cpus);
    SetFrameworkOptionValue(OPT_AFFINITY, cpus);
    ApplyCpuAffinity();
    EXPECT_EQ(ThreadMask(getpid()), 1ull << (NthCpuIndex(cpus) - 1));

    // The timer, the audio output (SDL's mixing thread), the speech engine
    // and the joysticks all start after the pin.
    uint32_t timer = Sys_TimerStart(2, Tick, nullptr);
    ASSERT_NE(timer, 0u);
    ASSERT_TRUE(AudioInit(AUDIO_DEVICE_DEFAULT, 44100, 0, nullptr) ||
                AudioInit(AUDIO_DEVICE_NOSOUND, 44100, 0, nullptr));
    Sys_SpeechStart();
    Sys_JoystickCount();
    int others = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        pid_t tid = std::stoi(entry.path().filename().string());
        if (tid == getpid()) continue;
        others++;
        EXPECT_EQ(ThreadMask(tid), all) << "thread " << tid << " inherited the main thread's pin";
    }
    EXPECT_GE(others, 2);  // the timer and the audio output at least
    EXPECT_EQ(ThreadMask(getpid()), 1ull << (NthCpuIndex(cpus) - 1));  // the main thread stays pinned

    SetFrameworkOptionValue(OPT_AFFINITY, 0);
    ApplyCpuAffinity();
    EXPECT_EQ(ThreadMask(getpid()), all);

    Sys_TimerStop(timer);
    AudioFree();
}

}  // namespace
