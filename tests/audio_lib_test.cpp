// The audio library on its no-sound output with a manual clock: lengths and
// positions, syncs, channel pools, slides, pause, mixing and hostile data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "platform/audio/audio_lib.h"
#include "tests/ogg_fixture.h"

namespace {

double ClockMs;
double ManualClock() { return ClockMs; }

class AudioLibTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClockMs = 0;
        AudioSetClock(ManualClock);
        ASSERT_TRUE(AudioInit(AUDIO_DEVICE_NOSOUND, 44100, 0, nullptr));
    }
    void TearDown() override {
        AudioFree();
        AudioSetClock(nullptr);
    }

    // Mixes `frames` frames and returns them (interleaved stereo).
    static std::vector<int16_t> Mix(int frames) {
        std::vector<int16_t> out(size_t(frames) * 2);
        AudioMixOutput(out.data(), frames);
        return out;
    }

    static AudioHandle Sample(const std::vector<uint8_t>& ogg, uint32_t max = 1, uint32_t flags = 0) {
        return AudioSampleLoad(true, ogg.data(), 0, uint32_t(ogg.size()), max, flags);
    }
};

const std::vector<uint8_t>& OneSecondTone() {
    static const std::vector<uint8_t> ogg = ToneOgg(44100);
    return ogg;
}

TEST_F(AudioLibTest, LengthsArePcmBytesAt44100Stereo) {
    struct Case {
        int channels, rate;
        size_t frames;
        uint64_t bytes;
    } cases[] = {
        {2, 44100, 44100, 176400},
        {2, 44100, 12345, 49380},
        {1, 44100, 1000, 4000},   // mono counts as if stereo
        {1, 22050, 22050, 176400},  // half rate: one second is still one second
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> ogg = ToneOgg(c.frames, c.channels, c.rate);
        AudioHandle stream = AudioStreamCreateFile(true, ogg.data(), 0, ogg.size(), 0);
        ASSERT_NE(stream, 0u);
        EXPECT_EQ(AudioChannelGetLength(stream, AUDIO_POS_BYTE), c.bytes) << c.channels << " " << c.rate;
        AudioHandle sample = Sample(ogg);
        AudioHandle ch = AudioSampleGetChannel(sample, false);
        EXPECT_EQ(AudioChannelGetLength(ch, AUDIO_POS_BYTE), c.bytes);
    }
}

TEST_F(AudioLibTest, StreamPositionFollowsPlaybackAndSeeks) {
    const std::vector<uint8_t>& ogg = OneSecondTone();
    AudioHandle stream = AudioStreamCreateFile(true, ogg.data(), 0, ogg.size(), 0);
    EXPECT_EQ(AudioChannelGetPosition(stream, AUDIO_POS_BYTE), 0u);
    ASSERT_TRUE(AudioChannelPlay(stream, false));
    Mix(1000);
    EXPECT_EQ(AudioChannelGetPosition(stream, AUDIO_POS_BYTE), 4000u);
    ASSERT_TRUE(AudioChannelSetPosition(stream, 100000, AUDIO_POS_BYTE));
    EXPECT_EQ(AudioChannelGetPosition(stream, AUDIO_POS_BYTE), 100000u);
    Mix(10);
    EXPECT_EQ(AudioChannelGetPosition(stream, AUDIO_POS_BYTE), 100040u);
    // Past the end is refused and changes nothing.
    EXPECT_FALSE(AudioChannelSetPosition(stream, 176400, AUDIO_POS_BYTE));
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_POSITION);
    EXPECT_EQ(AudioChannelGetPosition(stream, AUDIO_POS_BYTE), 100040u);
    // Playing on to the end stops the stream there; a new play starts over.
    Mix(44100);
    EXPECT_EQ(AudioChannelIsActive(stream), AUDIO_ACTIVE_STOPPED);
    EXPECT_EQ(AudioChannelGetPosition(stream, AUDIO_POS_BYTE), 176400u);
    ASSERT_TRUE(AudioChannelPlay(stream, false));
    EXPECT_EQ(AudioChannelGetPosition(stream, AUDIO_POS_BYTE), 0u);
}

TEST_F(AudioLibTest, StreamDecodesTheSameAsTheWholeSample) {
    // Playing a stream through its decode buffer (with refills and a seek)
    // gives the same output as the fully decoded sample.
    const std::vector<uint8_t>& ogg = OneSecondTone();
    AudioHandle stream = AudioStreamCreateFile(true, ogg.data(), 0, ogg.size(), 0);
    AudioHandle ch = AudioSampleGetChannel(Sample(ogg), false);
    ASSERT_TRUE(AudioChannelSetPosition(stream, 40000, AUDIO_POS_BYTE));
    ASSERT_TRUE(AudioChannelSetPosition(ch, 40000, AUDIO_POS_BYTE));
    ASSERT_TRUE(AudioChannelPlay(stream, false));
    std::vector<int16_t> a = Mix(10000);
    AudioChannelStop(stream);
    ASSERT_TRUE(AudioChannelPlay(ch, false));
    std::vector<int16_t> b = Mix(10000);
    EXPECT_EQ(a, b);
    bool heard = false;
    for (int16_t v : a) heard = heard || std::abs(v) > 1000;
    EXPECT_TRUE(heard);
}

TEST_F(AudioLibTest, StreamReadsInPlaceFromAFileRegion) {
    const std::vector<uint8_t>& ogg = OneSecondTone();
    char path[] = "/tmp/dropvale_audio_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::vector<uint8_t> file(777 + ogg.size() + 500, 0xAB);
    std::copy(ogg.begin(), ogg.end(), file.begin() + 777);
    ASSERT_EQ(write(fd, file.data(), file.size()), ssize_t(file.size()));
    close(fd);

    AudioHandle stream = AudioStreamCreateFile(false, path, 777, ogg.size(), AUDIO_SAMPLE_LOOP);
    ASSERT_NE(stream, 0u);
    EXPECT_EQ(AudioChannelGetLength(stream, AUDIO_POS_BYTE), 176400u);
    AudioHandle sample = AudioSampleLoad(false, path, 777, uint32_t(ogg.size()), 1, 0);
    ASSERT_NE(sample, 0u);
    // The wrong offset is not an Ogg file; a path that is not there fails too.
    EXPECT_EQ(AudioStreamCreateFile(false, path, 0, ogg.size(), 0), 0u);
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_FORMAT);
    EXPECT_EQ(AudioSampleLoad(false, "/nonexistent/x.dat", 0, 10, 1, 0), 0u);
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_FILEOPEN);
    unlink(path);
}

TEST_F(AudioLibTest, HostileBytesFailCleanly) {
    std::vector<uint8_t> ogg = ToneOgg(5000);
    std::vector<uint8_t> garbage(4000);
    for (size_t i = 0; i < garbage.size(); i++) garbage[i] = uint8_t(i * 37 + 11);
    std::vector<uint8_t> headersOnly(ogg.begin(), ogg.begin() + 60);
    std::vector<uint8_t> flipped = ogg;
    for (size_t i = 200; i < flipped.size(); i += 7) flipped[i] ^= 0x5A;
    for (const std::vector<uint8_t>* bytes : {&garbage, &headersOnly}) {
        EXPECT_EQ(Sample(*bytes), 0u);
        EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_FORMAT);
        EXPECT_EQ(AudioStreamCreateFile(true, bytes->data(), 0, bytes->size(), 0), 0u);
    }
    // Damaged audio data may load or not, but never crashes, and a stream
    // of it plays to an end.
    Sample(flipped);
    AudioHandle stream = AudioStreamCreateFile(true, flipped.data(), 0, flipped.size(), 0);
    if (stream) {
        AudioChannelPlay(stream, false);
        Mix(10000);
        EXPECT_EQ(AudioChannelIsActive(stream), AUDIO_ACTIVE_STOPPED);
    }
}

struct SyncLog {
    std::vector<uint64_t> positions;  // the channel's position when the sync ran
    AudioHandle stopOnFire = 0;
    AudioHandle playOnFire = 0;
};

void RecordSync(AudioHandle, AudioHandle channel, uint32_t, void* user) {
    SyncLog* log = static_cast<SyncLog*>(user);
    log->positions.push_back(AudioChannelGetPosition(channel, AUDIO_POS_BYTE));
    if (log->stopOnFire) AudioChannelStop(log->stopOnFire);
    if (log->playOnFire) AudioChannelPlay(log->playOnFire, true);
}

TEST_F(AudioLibTest, PositionSyncFiresWithinOneMixingBlock) {
    const std::vector<uint8_t>& ogg = OneSecondTone();
    AudioHandle stream = AudioStreamCreateFile(true, ogg.data(), 0, ogg.size(), 0);
    SyncLog log;
    const uint64_t at = 50001;  // not on a frame boundary
    AudioHandle sync = AudioChannelSetSync(stream, AUDIO_SYNC_POS, at, RecordSync, &log);
    ASSERT_NE(sync, 0u);
    AudioChannelPlay(stream, false);
    for (int block = 0; block < 40; block++) Mix(512);
    ASSERT_EQ(log.positions.size(), 1u);
    EXPECT_GT(log.positions[0], at);
    EXPECT_LE(log.positions[0], at + 512 * 4);
    // A seek back past the byte passes it again; a seek over it does not.
    AudioChannelSetPosition(stream, 40000, AUDIO_POS_BYTE);
    Mix(4096);
    EXPECT_EQ(log.positions.size(), 2u);
    AudioChannelSetPosition(stream, 40000, AUDIO_POS_BYTE);
    AudioChannelSetPosition(stream, 60000, AUDIO_POS_BYTE);
    Mix(4096);
    EXPECT_EQ(log.positions.size(), 2u);
    // Removed, it fires no more.
    EXPECT_TRUE(AudioChannelRemoveSync(stream, sync));
    EXPECT_FALSE(AudioChannelRemoveSync(stream, sync));
    AudioChannelSetPosition(stream, 40000, AUDIO_POS_BYTE);
    Mix(4096);
    EXPECT_EQ(log.positions.size(), 2u);
}

TEST_F(AudioLibTest, EndSyncMayStopItsOwnStreamAndStartAnother) {
    std::vector<uint8_t> shortOgg = ToneOgg(3000);
    AudioHandle first = AudioStreamCreateFile(true, shortOgg.data(), 0, shortOgg.size(), AUDIO_SAMPLE_LOOP);
    const std::vector<uint8_t>& ogg = OneSecondTone();
    AudioHandle next = AudioStreamCreateFile(true, ogg.data(), 0, ogg.size(), 0);
    SyncLog log;
    log.stopOnFire = first;
    log.playOnFire = next;
    ASSERT_NE(AudioChannelSetSync(first, AUDIO_SYNC_END, 0, RecordSync, &log), 0u);
    AudioChannelPlay(first, false);
    Mix(3000 + 2048);
    ASSERT_EQ(log.positions.size(), 1u);  // the loop was stopped by the callback
    EXPECT_EQ(AudioChannelIsActive(first), AUDIO_ACTIVE_STOPPED);
    EXPECT_EQ(AudioChannelIsActive(next), AUDIO_ACTIVE_PLAYING);
    EXPECT_GT(AudioChannelGetPosition(next, AUDIO_POS_BYTE), 0u);
}

TEST_F(AudioLibTest, LoopingChannelsWrapAndTheFlagCanBeChanged) {
    std::vector<uint8_t> ogg = ToneOgg(1000);
    AudioHandle ch = AudioSampleGetChannel(Sample(ogg, 1, AUDIO_SAMPLE_LOOP), false);
    SyncLog log;
    AudioChannelSetSync(ch, AUDIO_SYNC_END, 0, RecordSync, &log);
    AudioChannelPlay(ch, false);
    Mix(512);
    Mix(512);
    Mix(512);
    EXPECT_EQ(AudioChannelIsActive(ch), AUDIO_ACTIVE_PLAYING);
    EXPECT_EQ(AudioChannelGetPosition(ch, AUDIO_POS_BYTE), 536u * 4);
    EXPECT_EQ(log.positions.size(), 1u);
    EXPECT_EQ(AudioChannelFlags(ch, 0, AUDIO_SAMPLE_LOOP), 0u);
    Mix(1000);
    EXPECT_EQ(AudioChannelIsActive(ch), AUDIO_ACTIVE_STOPPED);
    EXPECT_EQ(log.positions.size(), 2u);
}

TEST_F(AudioLibTest, ChannelPoolsAndOverrides) {
    const std::vector<uint8_t>& ogg = OneSecondTone();
    struct Case {
        uint32_t flags;
        int takenOver;  // index of the busy channel a third play takes, -1 none
    } cases[] = {{0, -1}, {AUDIO_SAMPLE_OVER_POS, 1}, {AUDIO_SAMPLE_OVER_VOL, 0}};
    for (const Case& c : cases) {
        AudioHandle sample = Sample(ogg, 2, c.flags);
        AudioHandle a = AudioSampleGetChannel(sample, false);
        AudioChannelSetAttribute(a, AUDIO_ATTRIB_VOL, 0.2f);
        AudioChannelPlay(a, false);
        Mix(1000);  // a is further on than b
        AudioHandle b = AudioSampleGetChannel(sample, false);
        AudioChannelSetAttribute(b, AUDIO_ATTRIB_VOL, 0.8f);
        AudioChannelPlay(b, false);
        EXPECT_NE(a, b);
        AudioHandle busy[2];
        ASSERT_EQ(AudioSampleGetChannels(sample, busy), 2u);

        AudioHandle third = AudioSampleGetChannel(sample, false);
        if (c.takenOver < 0) {
            EXPECT_EQ(third, 0u);
            EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_NOCHAN);
            continue;
        }
        ASSERT_NE(third, 0u) << c.flags;
        AudioHandle lost = c.takenOver == 0 ? a : b, kept = c.takenOver == 0 ? b : a;
        EXPECT_EQ(AudioChannelIsActive(lost), AUDIO_ACTIVE_STOPPED) << c.flags;
        EXPECT_FALSE(AudioChannelPlay(lost, false)) << "an old handle no longer reaches the playback";
        EXPECT_EQ(AudioChannelIsActive(kept), AUDIO_ACTIVE_PLAYING);
        EXPECT_EQ(AudioChannelGetPosition(third, AUDIO_POS_BYTE), 0u);
        // Asking for a new channel only never takes one over.
        AudioChannelPlay(third, false);
        EXPECT_EQ(AudioSampleGetChannel(sample, true), 0u);
    }
    // A stopped playback is free again; stopping the sample stops them all.
    AudioHandle sample = Sample(ogg, 2, 0);
    AudioHandle a = AudioSampleGetChannel(sample, false);
    AudioChannelPlay(a, false);
    AudioHandle b = AudioSampleGetChannel(sample, false);
    AudioChannelPlay(b, false);
    AudioChannelStop(a);
    EXPECT_NE(AudioSampleGetChannel(sample, false), 0u);
    EXPECT_TRUE(AudioSampleStop(sample));
    EXPECT_EQ(AudioSampleGetChannels(sample, nullptr), 0u);
}

TEST_F(AudioLibTest, SlidesMoveInOutputTimeAndMinusOneStops) {
    const std::vector<uint8_t>& ogg = OneSecondTone();
    AudioHandle ch = AudioSampleGetChannel(Sample(ogg), false);
    AudioChannelPlay(ch, false);
    ASSERT_TRUE(AudioChannelSlideAttribute(ch, AUDIO_ATTRIB_VOL, 0.5f, 100));
    Mix(2205);  // 50 ms
    float vol = 0;
    AudioChannelGetAttribute(ch, AUDIO_ATTRIB_VOL, &vol);
    EXPECT_NEAR(vol, 0.75f, 0.02f);
    Mix(2205);
    AudioChannelGetAttribute(ch, AUDIO_ATTRIB_VOL, &vol);
    EXPECT_FLOAT_EQ(vol, 0.5f);

    // Setting the attribute ends its slide.
    AudioChannelSlideAttribute(ch, AUDIO_ATTRIB_VOL, 1.0f, 1000);
    AudioChannelSetAttribute(ch, AUDIO_ATTRIB_VOL, 0.3f);
    Mix(2205);
    AudioChannelGetAttribute(ch, AUDIO_ATTRIB_VOL, &vol);
    EXPECT_FLOAT_EQ(vol, 0.3f);

    // A slide to -1 fades out and stops the channel when it ends, not before.
    AudioChannelSlideAttribute(ch, AUDIO_ATTRIB_VOL, -1.0f, 100);
    Mix(3000);
    EXPECT_EQ(AudioChannelIsActive(ch), AUDIO_ACTIVE_PLAYING);
    Mix(1500);
    EXPECT_EQ(AudioChannelIsActive(ch), AUDIO_ACTIVE_STOPPED);
    // Paused channels do not slide.
    AudioHandle other = AudioSampleGetChannel(Sample(ogg), false);
    AudioChannelPlay(other, false);
    AudioChannelSlideAttribute(other, AUDIO_ATTRIB_VOL, -1.0f, 10);
    AudioChannelPause(other);
    Mix(4410);
    EXPECT_EQ(AudioChannelIsActive(other), AUDIO_ACTIVE_PAUSED);
    AudioChannelGetAttribute(other, AUDIO_ATTRIB_VOL, &vol);
    EXPECT_FLOAT_EQ(vol, 1.0f);
}

TEST_F(AudioLibTest, PauseHoldsThePositionAndPlayResumes) {
    const std::vector<uint8_t>& ogg = OneSecondTone();
    AudioHandle stream = AudioStreamCreateFile(true, ogg.data(), 0, ogg.size(), 0);
    AudioChannelPlay(stream, false);
    Mix(1000);
    EXPECT_TRUE(AudioChannelPause(stream));
    EXPECT_FALSE(AudioChannelPause(stream));
    Mix(1000);
    EXPECT_EQ(AudioChannelIsActive(stream), AUDIO_ACTIVE_PAUSED);
    EXPECT_EQ(AudioChannelGetPosition(stream, AUDIO_POS_BYTE), 4000u);
    AudioChannelPlay(stream, false);
    Mix(1000);
    EXPECT_EQ(AudioChannelGetPosition(stream, AUDIO_POS_BYTE), 8000u);
    // Stop keeps a stream's place; a restart goes back to the start.
    AudioChannelStop(stream);
    EXPECT_EQ(AudioChannelGetPosition(stream, AUDIO_POS_BYTE), 8000u);
    AudioChannelPlay(stream, true);
    EXPECT_EQ(AudioChannelGetPosition(stream, AUDIO_POS_BYTE), 0u);
}

TEST_F(AudioLibTest, VolumePanAndFrequencyShapeTheOutput) {
    const std::vector<uint8_t>& ogg = OneSecondTone();
    AudioHandle sample = Sample(ogg, 4);
    auto render = [&](float vol, float pan, float freq, int frames) {
        AudioHandle ch = AudioSampleGetChannel(sample, false);
        AudioChannelSetAttribute(ch, AUDIO_ATTRIB_VOL, vol);
        AudioChannelSetAttribute(ch, AUDIO_ATTRIB_PAN, pan);
        if (freq > 0) AudioChannelSetAttribute(ch, AUDIO_ATTRIB_FREQ, freq);
        AudioChannelPlay(ch, false);
        std::vector<int16_t> out = Mix(frames);
        AudioChannelStop(ch);
        return std::make_pair(ch, out);
    };
    std::vector<int16_t> full = render(1.0f, 0.0f, 0, 2000).second;
    std::vector<int16_t> half = render(0.5f, 0.0f, 0, 2000).second;
    std::vector<int16_t> left = render(1.0f, -1.0f, 0, 2000).second;
    for (size_t i = 0; i < full.size(); i++) {
        EXPECT_NEAR(half[i], full[i] / 2.0, 1.0);
        EXPECT_EQ(left[i], i % 2 == 0 ? full[i] : 0);
    }
    // At double frequency the channel moves twice as fast through its data.
    auto fast = render(1.0f, 0.0f, 88200.0f, 1000);
    float freq = 0;
    AudioChannelGetAttribute(fast.first, AUDIO_ATTRIB_FREQ, &freq);
    EXPECT_FLOAT_EQ(freq, 88200.0f);
    for (int i = 0; i < 1000; i++) EXPECT_NEAR(fast.second[2 * i], full[4 * i], 1.0);
}

TEST_F(AudioLibTest, NoSoundOutputAdvancesInRealTimeAndFiresSyncs) {
    const std::vector<uint8_t>& ogg = OneSecondTone();
    AudioHandle stream = AudioStreamCreateFile(true, ogg.data(), 0, ogg.size(), 0);
    SyncLog pos, end;
    AudioChannelSetSync(stream, AUDIO_SYNC_POS, 88200, RecordSync, &pos);  // at 500 ms
    AudioChannelSetSync(stream, AUDIO_SYNC_END, 0, RecordSync, &end);
    ClockMs = 100;
    AudioPumpNoSound();  // nothing plays yet: the clock runs on regardless
    AudioChannelPlay(stream, false);
    ClockMs = 600;
    AudioPumpNoSound();
    EXPECT_EQ(AudioChannelGetPosition(stream, AUDIO_POS_BYTE), 88200u);
    EXPECT_TRUE(pos.positions.empty());
    ClockMs = 601;
    AudioPumpNoSound();
    EXPECT_EQ(pos.positions.size(), 1u);
    ClockMs = 1200;
    AudioPumpNoSound();
    EXPECT_EQ(end.positions.size(), 1u);
    EXPECT_EQ(AudioChannelIsActive(stream), AUDIO_ACTIVE_STOPPED);
}

// On the real clock the no-sound output runs on a thread of its own. When
// that thread could not run for a while (a loaded machine), a sound started
// meanwhile is played from its start, not from the moment the thread fell
// behind: a short one would otherwise be over as soon as it began.
std::atomic<int> outputHeld{0};
void HoldTheOutput(AudioHandle, AudioHandle, uint32_t, void*) {
    outputHeld = 1;
    usleep(1500 * 1000);
    outputHeld = 2;
}

TEST(AudioNoSoundThreadTest, SoundStartedWhileTheOutputLagsIsNotPlayedInThePast) {
    ASSERT_TRUE(AudioInit(AUDIO_DEVICE_NOSOUND, 44100, 0, nullptr));
    static const std::vector<uint8_t> ogg = ToneOgg(3 * 44100);
    AudioHandle holder = AudioStreamCreateFile(true, ogg.data(), 0, ogg.size(), 0);
    AudioHandle late = AudioStreamCreateFile(true, ogg.data(), 0, ogg.size(), 0);
    // The holder's sync runs on the output's thread and keeps it busy.
    AudioChannelSetSync(holder, AUDIO_SYNC_POS, 4, HoldTheOutput, nullptr);
    AudioChannelPlay(holder, false);
    while (outputHeld == 0) usleep(1000);
    AudioChannelPlay(late, false);
    while (outputHeld != 2) usleep(1000);
    usleep(50 * 1000);
    // Far less than the 1.5 s the output was held (176400 bytes a second).
    EXPECT_LT(AudioChannelGetPosition(late, AUDIO_POS_BYTE), 176400u * 7 / 10);
    EXPECT_EQ(AudioChannelIsActive(late), AUDIO_ACTIVE_PLAYING);
    AudioFree();
}

TEST(AudioLibStartTest, RefusedDeviceAndDoubleStartFail) {
    AudioRefuseDevice(true);
    EXPECT_FALSE(AudioInit(AUDIO_DEVICE_DEFAULT, 44100, 0, nullptr));
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_DRIVER);
    AudioRefuseDevice(false);
    EXPECT_EQ(AudioStreamCreateFile(true, OneSecondTone().data(), 0, OneSecondTone().size(), 0), 0u);
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_INIT);
    ASSERT_TRUE(AudioInit(AUDIO_DEVICE_NOSOUND, 44100, 0, nullptr));
    EXPECT_FALSE(AudioInit(AUDIO_DEVICE_NOSOUND, 44100, 0, nullptr));
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_ALREADY);
    EXPECT_TRUE(AudioFree());
    EXPECT_FALSE(AudioFree());
}

// Push streams: PCM handed over while the channel plays.
TEST_F(AudioLibTest, PushStreamPlaysWhatIsHandedOverAndWaitsForMore) {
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

// A mono sample is kept mono and spread to both sides as it mixes: panned
// left, centre and right it sounds exactly as its stereo copy (the same
// decoded frames on both sides, played here through a push stream).
TEST_F(AudioLibTest, MonoSampleMixesAsItsStereoCopy) {
    std::vector<uint8_t> ogg = ToneOgg(4000, 1);
    std::vector<int16_t> copy;
    {
        FILE* f = fmemopen(ogg.data(), ogg.size(), "rb");
        ASSERT_NE(f, nullptr);
        OggVorbis_File vf;
        ASSERT_EQ(ov_open(f, &vf, nullptr, 0), 0);  // takes over the file
        ASSERT_EQ(ov_info(&vf, -1)->channels, 1);
        int16_t buf[1024];
        int link;
        for (long got; (got = ov_read(&vf, reinterpret_cast<char*>(buf), sizeof buf, 0, 2, 1, &link)) > 0;)
            for (long i = 0; i < got / 2; i++) copy.insert(copy.end(), {buf[i], buf[i]});
        ov_clear(&vf);
    }
    ASSERT_EQ(copy.size(), 8000u);
    AudioHandle sample = Sample(ogg);
    AudioHandle stereo = AudioStreamCreatePush(44100, 2);
    ASSERT_NE(stereo, 0u);
    for (float pan : {-1.0f, 0.0f, 1.0f}) {
        SCOPED_TRACE(pan);
        AudioHandle ch = AudioSampleGetChannel(sample, false);
        AudioChannelSetAttribute(ch, AUDIO_ATTRIB_PAN, pan);
        AudioChannelSetAttribute(ch, AUDIO_ATTRIB_VOL, 0.8f);
        ASSERT_TRUE(AudioChannelPlay(ch, true));
        std::vector<int16_t> mono = Mix(4000);
        AudioChannelStop(ch);

        AudioChannelStop(stereo);  // from the start again
        AudioStreamPutData(stereo, copy.data(), uint32_t(copy.size() * 2));
        AudioChannelSetAttribute(stereo, AUDIO_ATTRIB_PAN, pan);
        AudioChannelSetAttribute(stereo, AUDIO_ATTRIB_VOL, 0.8f);
        ASSERT_TRUE(AudioChannelPlay(stereo, false));
        std::vector<int16_t> reference = Mix(4000);
        EXPECT_EQ(mono, reference);
        double left = 0, right = 0;
        for (size_t i = 0; i < mono.size(); i += 2) left += std::abs(mono[i]), right += std::abs(mono[i + 1]);
        EXPECT_GT(pan <= 0 ? left : right, 1e5);
        if (pan != 0) {
            EXPECT_EQ(pan < 0 ? right : left, 0.0);
        }
    }
}

TEST_F(AudioLibTest, PushStreamAtALowerRateIsResampledAndDrainsWithoutADevice) {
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

TEST_F(AudioLibTest, PushStreamRefusesBadCalls) {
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
