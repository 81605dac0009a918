// Push streams of the audio library: PCM handed over while the channel plays,
// on the no-sound output with a manual clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_lib.h"

namespace {

// A clock that stands still: the no-sound output moves only when mixed here.
double StoppedClock() { return 0.0; }

class AudioPushStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSetClock(StoppedClock);
        ASSERT_TRUE(AudioInit(AUDIO_DEVICE_NOSOUND, 44100, 0, nullptr));
    }
    void TearDown() override {
        AudioFree();
        AudioSetClock(nullptr);
    }

    static std::vector<int16_t> Mix(int frames) {
        std::vector<int16_t> out(size_t(frames) * 2);
        AudioMixOutput(out.data(), frames);
        return out;
    }
};

TEST_F(AudioPushStreamTest, PlaysWhatIsHandedOverAndWaitsForMore) {
    AudioHandle voice = AudioStreamCreatePush(44100, 1);
    ASSERT_NE(voice, 0u);
    ASSERT_TRUE(AudioChannelPlay(voice, false));
    std::vector<int16_t> mono(100, 1000);
    EXPECT_EQ(AudioStreamPutData(voice, mono.data(), 200), 200u);
    std::vector<int16_t> out = Mix(150);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1], 1000);    // mono on both sides
    EXPECT_EQ(out[2 * 99 + 1], 1000);
    EXPECT_EQ(out[2 * 100], 0);  // then silence while it waits
    EXPECT_EQ(AudioStreamPutData(voice, nullptr, 0), 0u);
    EXPECT_EQ(AudioChannelIsActive(voice), AUDIO_ACTIVE_PLAYING);

    // More data plays on; a stop drops what is still queued.
    EXPECT_EQ(AudioStreamPutData(voice, mono.data(), 200), 200u);
    out = Mix(40);
    EXPECT_EQ(out[79], 1000);
    EXPECT_EQ(AudioStreamPutData(voice, nullptr, 0), 120u);
    ASSERT_TRUE(AudioChannelStop(voice));
    EXPECT_EQ(AudioStreamPutData(voice, nullptr, 0), 0u);
    ASSERT_TRUE(AudioChannelPlay(voice, false));
    EXPECT_EQ(Mix(10)[0], 0);
}

TEST_F(AudioPushStreamTest, LowerRatesAreResampledAndTheQueueDrainsWithoutADevice) {
    AudioHandle voice = AudioStreamCreatePush(22050, 2);
    ASSERT_TRUE(AudioChannelPlay(voice, false));
    std::vector<int16_t> stereo(2 * 22050, 300);  // one second
    EXPECT_EQ(AudioStreamPutData(voice, stereo.data(), uint32_t(stereo.size() * 2)), 88200u);
    std::vector<int16_t> out = Mix(22050);  // half a second of output
    EXPECT_EQ(out[2 * 22049], 300);
    EXPECT_EQ(AudioStreamPutData(voice, nullptr, 0), 44100u);
    AudioMixOutput(nullptr, 22050);  // the no-sound output only moves it on
    EXPECT_EQ(AudioStreamPutData(voice, nullptr, 0), 0u);
}

TEST_F(AudioPushStreamTest, BadCallsAreRefused) {
    EXPECT_EQ(AudioStreamCreatePush(44100, 3), 0u);
    EXPECT_EQ(AudioStreamCreatePush(0, 1), 0u);
    AudioHandle voice = AudioStreamCreatePush(44100, 2);
    int16_t half[3] = {1, 2, 3};
    EXPECT_EQ(AudioStreamPutData(voice, half, 6), ~0u);  // not whole frames
    EXPECT_FALSE(AudioChannelSetPosition(voice, 0, AUDIO_POS_BYTE));
    AudioFree();
    EXPECT_EQ(AudioStreamPutData(voice, nullptr, 0), ~0u);
    ASSERT_TRUE(AudioInit(AUDIO_DEVICE_NOSOUND, 44100, 0, nullptr));
}

}  // namespace
