// Processor affinity on the real backend: only the main thread is pinned,
// every thread started after the pin keeps all the processors of the
// process, and "default" gives the main thread all of them back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <SDL.h>

#include "framework/clock.h"
#include "framework/options.h"
#include "framework/settings.h"
#include "platform/audio/audio_lib.h"
#include "platform/qgl.h"
#include "platform/speech.h"
#include "platform/sys.h"
#include "platform/sys_input.h"
#include "platform/sys_window.h"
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

// The threads of the process, by id.
std::set<pid_t> ThreadIds() {
    std::set<pid_t> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(std::stoi(entry.path().filename().string()));
    return ids;
}

std::string ThreadName(pid_t tid) {
    std::string name;
    std::ifstream("/proc/self/task/" + std::to_string(tid) + "/comm") >> name;
    return name;
}

// The window and context made while the main thread is pinned (as full
// screen toggled after start-up makes them) start the software renderer's
// threads on every processor, and as many as there are processors.
TEST(ProcessAffinityTest, TheRendererStartedWhilePinnedRunsOnEveryProcessor) {
    uint64_t all = 0;
    ASSERT_TRUE(Sys_GetSystemAffinityMask(&all));
    if (CountProcessCpus() < 2) GTEST_SKIP() << "the process may use one processor only";
    for (pid_t tid : ThreadIds())
        if (ThreadName(tid).rfind("llvmpipe", 0) == 0) GTEST_SKIP() << "the renderer started earlier in this process";
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
    GameSettings = GameSettingsRecord{};
    SetFrameworkOptionValue(OPT_AFFINITY, 2);
    ApplyCpuAffinity();
    const uint64_t pinned = ThreadMask(getpid());
    ASSERT_NE(pinned, all);

    ASSERT_TRUE(Sys_CreateWindow(SysWindowDesc{"affinity", 0, 0, 320, 240, 0, false}, SysPixelFormat{8, 8, 8, 0, 16, 0}));
    ASSERT_TRUE(Sys_CreateGLContext());
    ASSERT_TRUE(QGL_InitReal());
    qglClear(GL_COLOR_BUFFER_BIT);
    qglFinish();
    const std::string renderer = reinterpret_cast<const char*>(qglGetString(GL_RENDERER));
    if (renderer.find("llvmpipe") != std::string::npos) {
        int renderers = 0;
        for (pid_t tid : ThreadIds()) {
            if (ThreadName(tid).rfind("llvmpipe", 0) != 0) continue;
            renderers++;
            EXPECT_EQ(ThreadMask(tid), all) << "thread " << tid << " inherited the main thread's pin";
        }
        EXPECT_EQ(renderers, CountProcessCpus());
    }
    EXPECT_EQ(ThreadMask(getpid()), pinned);

    Sys_DestroyWindow();
    QGL_InitRecording();
    SetFrameworkOptionValue(OPT_AFFINITY, 0);
    ApplyCpuAffinity();
}

}  // namespace
