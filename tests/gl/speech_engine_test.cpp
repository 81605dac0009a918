// The real speech engine: it starts, speaks a text behind another, falls
// silent on its own and can be cut off.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/speech.h"

namespace {

bool FallsSilentWithin(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (!Sys_SpeechIsSpeaking()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(SpeechEngineTest, SpeaksQueuedTextsAndFallsSilent) {
    if (!Sys_SpeechStart()) GTEST_SKIP() << "no espeak-ng voice on this machine";
    EXPECT_TRUE(Sys_SpeechStart());
    Sys_SpeechSetVolume(80);
    Sys_SpeechSetRate(450);
    Sys_SpeechSetPitch(25);
    ASSERT_TRUE(Sys_SpeechSpeak("Loading."));
    ASSERT_TRUE(Sys_SpeechSpeak("Goodbye."));
    EXPECT_TRUE(Sys_SpeechIsSpeaking());
    EXPECT_TRUE(FallsSilentWithin(20000));

    ASSERT_TRUE(Sys_SpeechSpeak("This sentence is cut off long before its end, so nothing of it is left."));
    EXPECT_TRUE(Sys_SpeechCancel());
    EXPECT_TRUE(FallsSilentWithin(1000));
    // Markup is read as text, not obeyed.
    ASSERT_TRUE(Sys_SpeechSpeak("<pitch absmiddle=\"10\">x</pitch> & y"));
    EXPECT_TRUE(FallsSilentWithin(20000));
}

}  // namespace
