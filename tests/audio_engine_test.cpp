// The audio engine over the audio library, with a small archive of test
// sounds, on the library's no-sound output driven by a manual clock.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "framework/archive.h"
#include "framework/audio.h"
#include "framework/shell.h"
#include "framework/window.h"
#include "game/run/game_frame.h"
#include "game/game_state.h"
#include "game/run/stage_completion.h"
#include "game/run/stage_progress.h"
#include "platform/audio/audio_lib.h"
#include "tests/archive_fixture.h"
#include "tests/ogg_fixture.h"

namespace {

double ClockMs;
double ManualClock() { return ClockMs; }

// Frames of 44100 Hz stereo for a byte count.
int Frames(int64_t bytes) { return int(bytes / 4); }

float Volume(uint32_t channel) {
    float v = -1;
    AudioChannelGetAttribute(channel, AUDIO_ATTRIB_VOL, &v);
    return v;
}

// The stage tune is long enough for stage 0's section and its end; the
// others are short.
const std::string& ArchiveFolder() {
    // Never destroyed: the clean-up at exit still reads it.
    static const std::string& folder = *new std::string([] {
        FixtureArchive archive;
        archive.entries.push_back({"tone.ogg", ToneOgg(22050)});
        archive.entries.push_back({"song.ogg", ToneOgg(44100)});
        archive.entries.push_back({"stage.ogg", SilentOgg(size_t(MusicSectionStarts[1] / 4) + 50000)});
        archive.entries.push_back({"bad.ogg", Bytes("this is not an ogg file at all")});
        char tmpl[] = "/tmp/dropvale_audio_engine_XXXXXX";
        std::string dir = mkdtemp(tmpl);
        mkdir((dir + "/Data").c_str(), 0700);
        std::vector<uint8_t> bytes = BuildFixtureArchive(archive);
        FILE* f = fopen((dir + "/Data/D001.dat").c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
        // Only the process that made it removes it: the child of an exit
        // test runs these handlers too.
        static const pid_t maker = getpid();
        atexit([] {
            if (getpid() != maker) return;
            unlink((ArchiveFolder() + "/Data/D001.dat").c_str());
            rmdir((ArchiveFolder() + "/Data").c_str());
            rmdir(ArchiveFolder().c_str());
        });
        return dir;
    }());
    return folder;
}

// The default device opens the no-sound output, so the engine runs as with
// a sound card while the test moves time on by hand.
bool InitWithDevice(int32_t, uint32_t freq, uint32_t flags, void* window) {
    return AudioInit(AUDIO_DEVICE_NOSOUND, freq, flags, window);
}

class AudioEngineTest : public ::testing::Test {
protected:
    // The shared records these tests change, back to their start (also
    // afterwards, so that other tests find them untouched).
    static void ResetShared() {
        GameSettings = GameSettingsRecord{};
        AppState = APP_STARTUP;
        WindowInactive = 0;
        StageIndex = HighestStage = StageGoalReached = 0;
        CinematicActive = 0;
        SpeedIndex = 4;
        StageEndRequest = 0;
        NoSoundFlag = 0;
        AudioPaused = 0;
        EffectsVolume = MusicVolume = 0.0;
        AppliedEffectsLevel = AppliedMusicLevel = 0;
    }
    // False: start as on a machine without a sound device.
    virtual bool WithDevice() { return true; }

    void SetUp() override {
        ResetShared();
        savedApi = BassApi;
        ASSERT_EQ(chdir(ArchiveFolder().c_str()), 0);
        ASSERT_TRUE(OpenArchive());
        ClockMs = 0;
        AudioSetClock(ManualClock);
        AppState = APP_FRONT_END;
        ASSERT_TRUE(LoadAudioLibrary());
        if (WithDevice()) BassApi.Init = InitWithDevice;
        else AudioRefuseDevice(true);
        ASSERT_TRUE(InitAudio());
        SetEffectsVolumeLevel(3);
        SetMusicVolumeLevel(3);
    }
    void TearDown() override {
        ShutdownAudio();
        BassApi = savedApi;
        AudioSetClock(nullptr);
        AudioRefuseDevice(false);
        CloseArchive();
        ResetShared();
    }

    BassApiTable savedApi;

    static void Advance(int frames) { AudioMixOutput(nullptr, frames); }

    static AudioHandle Stream(int id) {
        std::lock_guard<std::recursive_mutex> lock(AudioEngineLock);
        return MusicStreams[id].handle;
    }
    static MusicStreamRecord Record(int id) {
        std::lock_guard<std::recursive_mutex> lock(AudioEngineLock);
        return MusicStreams[id];
    }
    static uint64_t Position(int id) { return AudioChannelGetPosition(Stream(id), AUDIO_POS_BYTE); }
};

TEST_F(AudioEngineTest, SamplePlayConditions) {
    ASSERT_TRUE(LoadSample(20, 2, 0, false, "tone.ogg"));
    ASSERT_TRUE(LoadSample(kLocatorPingSound, 2, 0, false, "tone.ogg"));
    struct Case {
        const char* what;
        int effectsLevel;
        uint8_t inactive, paused;
        int32_t appState;
        bool plays20, playsPing, pitchedPing;
    } cases[] = {
        {"normal", 2, 0, 0, APP_IN_RUN, true, true, true},
        {"effects off: only the ping", 0, 0, 0, APP_FRONT_END, false, true, false},
        {"window inactive", 3, 1, 0, APP_FRONT_END, false, false, false},
        {"paused run", 3, 0, 1, APP_IN_RUN, false, false, false},
        {"paused at the start of a run", 3, 0, 1, APP_RUN_START, false, false, false},
        {"paused in the menus", 3, 0, 1, APP_FRONT_END, true, true, true},
    };
    for (const Case& c : cases) {
        SetEffectsVolumeLevel(c.effectsLevel);
        WindowInactive = c.inactive;
        AudioPaused = c.paused;
        AppState = c.appState;
        uint32_t ch = PlaySample(20, 0, 0.5);
        EXPECT_EQ(ch != 0, c.plays20) << c.what;
        if (ch) {
            EXPECT_FLOAT_EQ(Volume(ch), float(0.5 * EffectsVolume)) << c.what;
        }
        uint32_t ping = PlaySample(kLocatorPingSound, 0, 0.5);
        EXPECT_EQ(ping != 0, c.playsPing) << c.what;
        if (ping) {
            EXPECT_FLOAT_EQ(Volume(ping), 0.5f) << "the ping is at full gain: " << c.what;
        }
        uint32_t pitched = PlaySamplePitched(kLocatorPingSound, 0, 0.5, 1.0);
        EXPECT_EQ(pitched != 0, c.pitchedPing) << c.what;
        StopAllSamples();
    }
}

TEST_F(AudioEngineTest, SampleVolumePanPitchAndClamps) {
    ASSERT_TRUE(LoadSample(20, 4, 0, false, "tone.ogg"));
    SetEffectsVolumeLevel(2);  // 0.6
    uint32_t ch = PlaySamplePitched(20, -250, 2.0, 1.5);
    ASSERT_NE(ch, 0u);
    float pan = 0, freq = 0;
    AudioChannelGetAttribute(ch, AUDIO_ATTRIB_PAN, &pan);
    AudioChannelGetAttribute(ch, AUDIO_ATTRIB_FREQ, &freq);
    EXPECT_FLOAT_EQ(Volume(ch), 0.6f);
    EXPECT_FLOAT_EQ(pan, -1.0f);
    EXPECT_FLOAT_EQ(freq, 66150.0f);
    // Within 0.001 of 1 the frequency is left alone.
    uint32_t plain = PlaySamplePitched(20, 0, 1.0, 1.0005);
    AudioChannelGetAttribute(plain, AUDIO_ATTRIB_FREQ, &freq);
    EXPECT_FLOAT_EQ(freq, 44100.0f);
    SetChannelVolumePan(ch, 0.5, 40);
    AudioChannelGetAttribute(ch, AUDIO_ATTRIB_PAN, &pan);
    EXPECT_FLOAT_EQ(Volume(ch), 0.3f);
    EXPECT_FLOAT_EQ(pan, 0.4f);
    ScaleChannelFrequency(ch, 0.5);
    AudioChannelGetAttribute(ch, AUDIO_ATTRIB_FREQ, &freq);
    EXPECT_FLOAT_EQ(freq, 33075.0f);
    EXPECT_TRUE(IsChannelPlaying(ch));
    StopChannel(ch);
    EXPECT_FALSE(IsChannelPlaying(ch));
}

TEST_F(AudioEngineTest, PoolFlagsChooseThePlaybackTakenOver) {
    struct Case {
        int flags;
        int lost;  // which of two busy plays a third one takes, -1 none
    } cases[] = {{0, -1}, {2, 1}, {4, 0}, {5, 0}};
    int id = 30;
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadSample(id, 2, c.flags, false, "tone.ogg"));
        uint32_t first = PlaySample(id, 0, 0.2);
        Advance(1000);
        uint32_t second = PlaySample(id, 0, 0.9);
        uint32_t third = PlaySample(id, 0, 0.5);
        EXPECT_EQ(third != 0, c.lost >= 0) << c.flags;
        if (c.lost >= 0) {
            EXPECT_FALSE(IsChannelPlaying(c.lost == 0 ? first : second)) << c.flags;
            EXPECT_TRUE(IsChannelPlaying(c.lost == 0 ? second : first)) << c.flags;
        }
        id++;
    }
    EXPECT_EQ(LargestMaxPlaybacks, 2);
}

TEST_F(AudioEngineTest, MissingOrRefusedEntriesSilenceAudio) {
    ASSERT_TRUE(LoadSample(20, 1, 0, false, "tone.ogg"));
    ASSERT_TRUE(LoadMusicStream(9, "song.ogg", true));
    PlayStream(9, 1.0, false);
    EXPECT_FLOAT_EQ(Volume(Stream(9)), float(MusicVolume));

    EXPECT_FALSE(LoadMusicStream(4, "nothere.ogg", true));
    EXPECT_EQ(AudioErrorCode, 304);
    EXPECT_TRUE(NoSoundFlag);
    NoSoundFlag = 0;
    EXPECT_TRUE(LoadMusicStream(6, "bad.ogg", true));
    EXPECT_EQ(AudioErrorCode, 206);
    EXPECT_FALSE(Record(6).loaded);
    EXPECT_TRUE(NoSoundFlag);
    NoSoundFlag = 0;
    EXPECT_FALSE(LoadSample(21, 1, 0, false, "bad.ogg"));
    EXPECT_TRUE(NoSoundFlag);

    NoSoundFlag = 0;
    ApplyStreamVolumes();
    EXPECT_FALSE(LoadSample(22, 1, 0, false, "nothere.ogg"));
    EXPECT_EQ(AudioErrorCode, 422);
    EXPECT_TRUE(NoSoundFlag);
    // From then on no sample plays, not even the ping...
    EXPECT_EQ(PlaySample(20, 0, 1.0), 0u);
    EXPECT_EQ(PlaySample(kLocatorPingSound, 0, 1.0), 0u);
    // ...and the music goes silent, but still runs.
    EXPECT_FLOAT_EQ(Volume(Stream(9)), 0.0f);
    Advance(4410);
    EXPECT_EQ(Position(9), 4410u * 4);
    StopAllStreams();
    PlayStream(9, 1.0, false);
    EXPECT_FLOAT_EQ(Volume(Stream(9)), 0.0f);
}

TEST_F(AudioEngineTest, PauseAndResumeAllAudio) {
    ASSERT_TRUE(LoadSample(20, 3, 0, false, "tone.ogg"));
    ASSERT_TRUE(LoadMusicStream(4, "song.ogg", true));
    uint32_t a = PlaySample(20, 0, 1.0);
    uint32_t b = PlaySample(20, 0, 1.0);
    PlayStream(4, 1.0, false);
    Advance(100);
    PauseAllAudio();
    EXPECT_TRUE(AudioPaused);
    EXPECT_TRUE(Record(4).paused);
    for (uint32_t ch : {a, b, uint32_t(Stream(4))}) EXPECT_EQ(AudioChannelIsActive(ch), AUDIO_ACTIVE_PAUSED);
    Advance(1000);
    EXPECT_EQ(Position(4), 400u);
    ResumeAllAudio();
    EXPECT_FALSE(AudioPaused);
    EXPECT_FALSE(Record(4).paused);
    for (uint32_t ch : {a, b, uint32_t(Stream(4))}) EXPECT_EQ(AudioChannelIsActive(ch), AUDIO_ACTIVE_PLAYING);
}

TEST_F(AudioEngineTest, NewStreamWhilePaused) {
    ASSERT_TRUE(LoadMusicStream(4, "song.ogg", true));
    ASSERT_TRUE(LoadMusicStream(9, "song.ogg", true));
    // In a run, a stream started while audio is paused waits paused.
    AppState = APP_IN_RUN;
    PauseAllAudio();
    PlayStream(4, 1.0, false);
    EXPECT_TRUE(Record(4).playing);
    EXPECT_TRUE(Record(4).paused);
    EXPECT_EQ(AudioChannelIsActive(Stream(4)), AUDIO_ACTIVE_PAUSED);
    // In the menus, with the window active, it ends the pause.
    AppState = APP_FRONT_END;
    PlayStream(9, 0.5, false);
    EXPECT_FALSE(AudioPaused);
    EXPECT_EQ(AudioChannelIsActive(Stream(9)), AUDIO_ACTIVE_PLAYING);
    EXPECT_FLOAT_EQ(Volume(Stream(9)), float(0.5 * MusicVolume));
    // A stream already playing is not restarted.
    Advance(1000);
    PlayStream(9, 1.0, false);
    EXPECT_EQ(Position(9), 4000u);
    // Started paused: silent and everything paused.
    StopAllStreams();
    PlayStream(4, 1.0, true);
    EXPECT_TRUE(AudioPaused);
    EXPECT_FLOAT_EQ(Volume(Stream(4)), 0.0f);
}

TEST_F(AudioEngineTest, FadesAndCrossFade) {
    ASSERT_TRUE(LoadMusicStream(4, "song.ogg", true));
    ASSERT_TRUE(LoadMusicStream(7, "song.ogg", true));
    ASSERT_TRUE(LoadMusicStream(9, "song.ogg", true));
    PlayStream(4, 1.0, false);
    PlayStream(7, 1.0, false);
    AudioChannelPause(Stream(7));
    {
        std::lock_guard<std::recursive_mutex> lock(AudioEngineLock);
        MusicStreams[7].paused = 1;
    }
    CrossFadeToStream(0.5);
    // The playing stream fades out and stops when its slide ends; the paused
    // one stops at once.
    EXPECT_TRUE(Record(4).fading);
    EXPECT_FALSE(Record(4).playing);
    EXPECT_EQ(AudioChannelIsActive(Stream(7)), AUDIO_ACTIVE_STOPPED);
    EXPECT_FLOAT_EQ(Volume(Stream(9)), 0.0f);
    Advance(22050);
    EXPECT_EQ(AudioChannelIsActive(Stream(4)), AUDIO_ACTIVE_PLAYING);
    EXPECT_NEAR(Volume(Stream(9)), 0.5 * MusicVolume * 0.5, 0.02);
    Advance(22050 + 512);
    EXPECT_EQ(AudioChannelIsActive(Stream(4)), AUDIO_ACTIVE_STOPPED);
    EXPECT_FLOAT_EQ(Volume(Stream(9)), float(0.5 * MusicVolume));
    // The cross-faded stream keeps its factor when the volume changes.
    SetMusicVolumeLevel(1);
    ApplyStreamVolumes();
    EXPECT_FLOAT_EQ(Volume(Stream(9)), float(0.5 * MusicVolume));
    // A second cross-fade while stream 9 plays does nothing.
    CrossFadeToStream(1.0);
    EXPECT_TRUE(Record(9).playing);

    // A fading stream played again first finishes its fade and restarts.
    FadeOutStream(9, 1000);
    EXPECT_TRUE(Record(9).fading);
    PlayStream(9, 1.0, false);
    EXPECT_FALSE(Record(9).fading);
    Advance(44100 * 2);
    EXPECT_EQ(AudioChannelIsActive(Stream(9)), AUDIO_ACTIVE_PLAYING);
}

TEST_F(AudioEngineTest, StageEndSyncPositionsScaleWithTheGameSpeed) {
    ASSERT_TRUE(LoadMusicStream(kStageMusicStream, "stage.ogg", false));
    struct Case {
        int difficulty, speedIndex;
        int64_t syncByte;
    } cases[] = {
        {0, 4, 11592440 - 1560000},
        {0, 7, 11592440 - 780000},   // 200 %
        {0, 0, 11592440 - 5616000},  // 25 %
        {3, 4, 11592440 - 780000},
    };
    for (const Case& c : cases) {
        DifficultyIndex = c.difficulty;
        SpeedIndex = c.speedIndex;
        SetMusicSyncs();
        StopAllStreams();
        PlayMusicTrack(-1, false);
        ASSERT_TRUE(AudioChannelSetPosition(Stream(kStageMusicStream), uint64_t(c.syncByte - 4000), AUDIO_POS_BYTE));
        StageEndRequest = 0;
        Advance(999);
        EXPECT_EQ(StageEndRequest.load(), 0) << c.syncByte;
        Advance(2);
        EXPECT_EQ(StageEndRequest.load(), 1) << c.syncByte;
    }
    // Only the current stage's sync raises the request, and not in the cinematic.
    for (int variant = 0; variant < 2; variant++) {
        StageIndex = variant == 0 ? 1 : 0;
        CinematicActive = variant == 1;
        AudioChannelSetPosition(Stream(kStageMusicStream), uint64_t(cases[3].syncByte - 4000), AUDIO_POS_BYTE);
        StageEndRequest = 0;
        Advance(2000);
        EXPECT_EQ(StageEndRequest.load(), 0) << variant;
    }
}

TEST_F(AudioEngineTest, StageTuneStartsAtItsSectionWithItsEnvelope) {
    ASSERT_TRUE(LoadMusicStream(kStageMusicStream, "stage.ogg", false));
    SetMusicVolumeLevel(2);
    PlayMusicTrack(-1, false);
    EXPECT_EQ(MusicSection, MusicSectionStarts[1]);
    EXPECT_FLOAT_EQ(Volume(Stream(kStageMusicStream)), float(0.4 * MusicVolume));
    Advance(1000);
    EXPECT_EQ(GetMusicPosition(), 4000);
    // Playing again while it plays changes nothing.
    PlayMusicTrack(-1, false);
    EXPECT_EQ(GetMusicPosition(), 4000);
    // Muted: silent while paused, heard at its volume once resumed.
    StopAllStreams();
    PlayMusicTrack(-1, true);
    EXPECT_TRUE(AudioPaused);
    EXPECT_EQ(AudioChannelIsActive(Stream(kStageMusicStream)), AUDIO_ACTIVE_PAUSED);
    ResumeAllAudio();
    EXPECT_FLOAT_EQ(Volume(Stream(kStageMusicStream)), float(0.4 * MusicVolume));
    // The cached position outlives the stream; after the goal it is -1.
    Advance(2000);
    EXPECT_EQ(GetMusicPosition(), 8000);
    StopAllStreams();
    EXPECT_EQ(GetMusicPosition(), 8000);
    StageGoalReached = 1;
    EXPECT_EQ(GetMusicPosition(), -1);
}

TEST_F(AudioEngineTest, EndOfTheStageTuneStopsItAndPlaysTheEndMusic) {
    ASSERT_TRUE(LoadMusicStream(kStageMusicStream, "stage.ogg", false));
    ASSERT_TRUE(LoadMusicStream(13, "song.ogg", true));
    ASSERT_TRUE(LoadMusicStream(4, "song.ogg", true));
    SetMusicSyncs();
    StageIndex = 6;  // no marker of stage 0 on the way
    PlayMusicTrack(-1, false);
    PlayStream(4, 1.0, false);
    uint64_t length = AudioChannelGetLength(Stream(kStageMusicStream), AUDIO_POS_BYTE);
    AudioChannelSetPosition(Stream(kStageMusicStream), length - 400, AUDIO_POS_BYTE);
    Advance(512);
    // The end sync stopped its own stream and every other, then started 13.
    EXPECT_EQ(StageEndRequest.load(), 1);
    EXPECT_FALSE(Record(kStageMusicStream).playing);
    EXPECT_FALSE(Record(4).playing);
    EXPECT_EQ(AudioChannelIsActive(Stream(4)), AUDIO_ACTIVE_STOPPED);
    EXPECT_TRUE(Record(13).playing);
    EXPECT_FLOAT_EQ(Volume(Stream(13)), float(MusicVolume));
    Advance(512);
    EXPECT_GT(Position(13), 0u);
    // After the goal, the end raises no request.
    StageGoalReached = 1;
    StageEndRequest = 0;
    StopAllStreams();
    PlayMusicTrack(-1, false);
    AudioChannelSetPosition(Stream(kStageMusicStream), length - 400, AUDIO_POS_BYTE);
    Advance(512);
    EXPECT_EQ(StageEndRequest.load(), 0);
    EXPECT_TRUE(Record(13).playing);
}

// The Chaos tune, loaded as a stream that plays once, keeps playing round
// when the title ends and when the stage music starts it.
TEST_F(AudioEngineTest, ChaosMusicPlaysOnPastItsEnd) {
    struct Case {
        const char* what;
        int soundLevel;
        void (*start)();
    } cases[] = {
        {"the title ends", 2,
         [] {
             StageTitleTimer = 0.5;
             StageEntryDelay = 0.0;
             UpdateStageProgress(1.0);
         }},
        {"the stage music starts", 0, [] { StartStageMusic(false); }},
    };
    GameOverFlag = StageGoalReached = 0;
    EndingWalkState = ScriptedSceneActive = 0;
    DemoRunActive = CinematicActive = PointerSteeringRun = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadMusicStream(11, "tone.ogg", false)) << c.what;
        ChaosMode = 1;
        GameSettings.soundLevel = c.soundLevel;
        c.start();
        ASSERT_TRUE(Record(11).playing) << c.what;
        Advance(3 * 22050);  // three times the tune's length
        EXPECT_EQ(AudioChannelIsActive(Stream(11)), AUDIO_ACTIVE_PLAYING) << c.what;
        StopAllStreams();
    }
    ChaosMode = 0;
    StageTitleTimer = 0.0;
}

class AudioEngineNoDeviceTest : public AudioEngineTest {
protected:
    bool WithDevice() override { return false; }
};

// Without any sound device the stage music still runs (silently) in real
// time, so its syncs still end the stages.
TEST_F(AudioEngineNoDeviceTest, StagesStillEndWithoutASoundDevice) {
    EXPECT_TRUE(NoSoundFlag);
    AppState = APP_IN_RUN;
    ASSERT_TRUE(LoadMusicStream(kStageMusicStream, "stage.ogg", false));
    SetMusicSyncs();
    PlayMusicTrack(-1, false);
    const double syncMs = double(Frames(11592440 - 1560000)) * 1000.0 / 44100.0;
    ClockMs = syncMs - 20;
    AudioPumpNoSound();
    EXPECT_EQ(StageEndRequest.load(), 0);
    EXPECT_GT(GetMusicPosition(), 11592440 - 1560000 - 4000);
    // A pause holds the music where it is.
    PauseAllAudio();
    ClockMs += 5000;
    AudioPumpNoSound();
    EXPECT_EQ(StageEndRequest.load(), 0);
    ResumeAllAudio();
    ClockMs += 40;
    AudioPumpNoSound();
    EXPECT_EQ(StageEndRequest.load(), 1);
    EXPECT_FLOAT_EQ(Volume(Stream(kStageMusicStream)), 0.0f);
}

}  // namespace
