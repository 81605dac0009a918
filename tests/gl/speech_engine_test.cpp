// The real speech engine: heard through the audio library for as long as the
// speech lasts, behind what is already being said, cut off at once, and
// speech made before the library started is heard once it has.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/audio_lib.h"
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

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(SpeechEngineTest, SpeaksThroughTheAudioLibraryOnADeviceOrWithout) {
    if (!Sys_SpeechStart()) GTEST_SKIP() << "no espeak-ng voice on this machine";
    for (int32_t device : {AUDIO_DEVICE_NOSOUND, AUDIO_DEVICE_DEFAULT}) {
        if (!AudioInit(device, 44100, 0, nullptr)) continue;  // no device, not even a dummy one
        Sys_SpeechSetVolume(80);
        Sys_SpeechSetRate(175);
        Sys_SpeechSetPitch(25);
        ASSERT_TRUE(Sys_SpeechSpeak("Loading."));
        ASSERT_TRUE(Sys_SpeechSpeak("One sentence that takes a good second to say."));
        // Played in real time: still heard a while later.
        Pause(500);
        EXPECT_TRUE(Sys_SpeechIsSpeaking()) << device;
        EXPECT_TRUE(Sys_SpeechCancel());
        EXPECT_FALSE(Sys_SpeechIsSpeaking()) << device;
        ASSERT_TRUE(Sys_SpeechSpeak("Goodbye."));
        EXPECT_TRUE(FallsSilentWithin(20000)) << device;
        AudioFree();
    }
}

TEST(SpeechEngineTest, SpeechMadeBeforeTheLibraryStartsIsHeardOnceItHas) {
    if (!Sys_SpeechStart()) GTEST_SKIP() << "no espeak-ng voice on this machine";
    ASSERT_TRUE(Sys_SpeechSpeak("Loading."));
    EXPECT_TRUE(FallsSilentWithin(5000));  // made, but nowhere to be heard yet
    ASSERT_TRUE(AudioInit(AUDIO_DEVICE_NOSOUND, 44100, 0, nullptr));
    EXPECT_TRUE(Sys_SpeechIsSpeaking());
    EXPECT_TRUE(FallsSilentWithin(5000));
    AudioFree();
}

}  // namespace
