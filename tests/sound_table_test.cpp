// The sound table loading from the built game archive, and the sounds
// placed relative to the hero, on the audio library's no-sound output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "framework/archive.h"
#include "framework/audio.h"
#include "framework/loading_screen.h"
#include "framework/positional_sound.h"
#include "framework/progress.h"
#include "framework/shell.h"
#include "framework/sound_table.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "game/hero/camera.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "platform/audio/audio_lib.h"

namespace {

bool InitNoSoundDevice(int32_t, uint32_t freq, uint32_t flags, void* window) {
    return AudioInit(AUDIO_DEVICE_NOSOUND, freq, flags, window);
}

double ClockMs;
double ManualClock() { return ClockMs; }

class SoundTableTest : public ::testing::Test {
protected:
    std::string savedDir;
    void SetUp() override {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        savedDir = cwd;
        std::string data = DROPVALE_GAME_DATA;
        ASSERT_EQ(chdir(data.substr(0, data.size() - std::string("/Data/D001.dat").size()).c_str()), 0);
        ASSERT_TRUE(OpenArchive());
        AudioSetClock(ManualClock);
        AppState = APP_FRONT_END;
        WindowInactive = 0;
        NoSoundFlag = 0;
        AudioPaused = 0;
        ASSERT_TRUE(LoadAudioLibrary());
        BassApi.Init = InitNoSoundDevice;
        ASSERT_TRUE(InitAudio());
        SetEffectsVolumeLevel(3);
        ClearSoundGroupFlags();
        ResetProgressRecord();
        MallExtraSet = 0;
    }
    void TearDown() override {
        ShutdownAudio();
        AudioSetClock(nullptr);
        CloseArchive();
        ASSERT_EQ(chdir(savedDir.c_str()), 0);
    }
    static int LoadedSamples() {
        int n = 0;
        for (uint32_t h : SampleTable) n += h != 0;
        return n;
    }
    static bool StreamLoaded(int id) {
        std::lock_guard<std::recursive_mutex> hold(AudioEngineLock);
        return MusicStreams[id].loaded != 0;
    }
    static void Unlock(int marker) { ProgressBlock.unlockMarkers[marker] = UnlockMarkerOpenValues[marker]; }
};

TEST_F(SoundTableTest, StartUpLoadsTheBaseGroupVoiceLinesAndBaseStreams) {
    int steps = SoundStepsToLoad();
    LoadSoundTable(false);
    // 217 base rows, 47 voice lines, the four breathing sounds and sound 256.
    EXPECT_EQ(LoadedSamples(), 217 + 47 + 4 + 1);
    EXPECT_EQ(steps, LoadedSamples());
    EXPECT_FALSE(NoSoundFlag.load());
    for (int id : {1, 2, 4, 5, 9, 10, 12, 13}) EXPECT_TRUE(StreamLoaded(id)) << id;
    for (int id : {3, 6, 7, 8, 11}) EXPECT_FALSE(StreamLoaded(id)) << id;
    for (int id : {334, 335, 336, 337, 256}) EXPECT_NE(SampleTable[id], 0u) << id;
    // Nothing is due any more.
    EXPECT_EQ(SoundStepsToLoad(), 0);
    uint32_t before = SampleTable[20];
    LoadSoundTable(false);
    EXPECT_EQ(SampleTable[20], before);
}

TEST_F(SoundTableTest, UnlockedGroupsLoadOnceAndSharedSamplesAreNotLoadedTwice) {
    LoadSoundTable(false);
    int afterStart = LoadedSamples();
    Unlock(2);  // the Mall
    EXPECT_EQ(SoundStepsToLoad(), 21);
    LoadSoundTable(false);
    EXPECT_EQ(LoadedSamples(), afterStart + 21);
    EXPECT_TRUE(StreamLoaded(7));
    uint32_t shared[3] = {SampleTable[52], SampleTable[56], SampleTable[66]};
    Unlock(15);  // Chaos
    Unlock(1);   // Void
    LoadSoundTable(false);
    EXPECT_EQ(SampleTable[52], shared[0]);
    EXPECT_EQ(SampleTable[56], shared[1]);
    EXPECT_EQ(SampleTable[66], shared[2]);
    EXPECT_TRUE(StreamLoaded(6));
    EXPECT_TRUE(StreamLoaded(11));  // the teaser comes with Chaos
    EXPECT_NE(SampleTable[318], 0u);
}

TEST_F(SoundTableTest, BreathingStopsLoadingOnceHeavenIsOpen) {
    Unlock(0);
    int steps = SoundStepsToLoad();
    LoadSoundTable(false);
    EXPECT_EQ(steps, LoadedSamples());
    for (int id : {334, 335, 336, 337}) EXPECT_EQ(SampleTable[id], 0u) << id;
    EXPECT_TRUE(StreamLoaded(8));
    EXPECT_NE(SampleTable[315], 0u);
}

TEST_F(SoundTableTest, LoadingTotalCountsSoundsAndPictures) {
    CountAssetsToLoad();
    EXPECT_EQ(LoadingTotal, SoundStepsToLoad() + TextureStepsToLoad());
    LoadSoundTable(false);
    CountAssetsToLoad();
    EXPECT_EQ(LoadingTotal, TextureStepsToLoad());
}

TEST_F(SoundTableTest, PositionalSounds) {
    LoadSoundTable(false);
    HeroState.x = 400;
    HeroState.y = 300;
    auto volumeOf = [](uint32_t ch) {
        float v = -1;
        AudioChannelGetAttribute(ch, AUDIO_ATTRIB_VOL, &v);
        return v;
    };
    // The visible band is -50..650.
    EXPECT_NE(PlayPositionalSound(20, 400, 650, 0.5, 300, 0, 1), 0u);
    EXPECT_EQ(PlayPositionalSound(20, 400, 651, 0.5, 300, 0, 1), 0u);
    EXPECT_EQ(PlayPositionalSound(20, 400, -51, 0.5, 300, 0, 1), 0u);
    // A given volume ignores the distance; a volume of 0 fades with it.
    uint32_t far = PlayPositionalSound(21, 400, 600, 0.5, 100, 0, 1);
    EXPECT_NEAR(volumeOf(far), 0.5, 1e-4);
    uint32_t near = PlayPositionalSound(21, 460, 300, 0.0, 300, 0, 1);
    EXPECT_NEAR(volumeOf(near), 1.0, 1e-4);  // 1.2 - 60/300 = 1.0
    uint32_t mid = PlayPositionalSound(109, 400, 600, 0.0, 300, 0, 0.5);
    EXPECT_NEAR(volumeOf(mid), 0.1, 1e-4);  // (1.2 - 300/300) x 0.5
}

TEST_F(SoundTableTest, LoopSoundsFollowTheirOwners) {
    LoadSoundTable(false);
    ClearLoopSoundSlots();
    HeroState.x = 400;
    HeroState.y = -60;
    StageScroll.viewDepth = 1000;
    double depth = 940;  // 60 px above the top of the view
    LoopSoundLink link{0, 0, 0, &depth};
    auto volumeOf = [](uint32_t ch) {
        float v = -1;
        AudioChannelGetAttribute(ch, AUDIO_ATTRIB_VOL, &v);
        return v;
    };
    UpdateLoopSound(&link, 14, 400, 300, 0.0, 1.0, 1.0);
    ASSERT_NE(link.channel, 0u);
    EXPECT_EQ(link.slot, 0u);
    EXPECT_EQ(LoopSoundSlots[0].owner, &link);
    // Beside the hero at 60 px above the top: half of the full volume 1.2,
    // cut to 1 by the channel.
    EXPECT_NEAR(volumeOf(link.channel), 0.6, 1e-4);
    depth = 880;  // 120 px above: silent
    HeroState.y = -120;
    UpdateLoopSound(&link, 14, 400, 300, 0.0, 1.0, 1.0);
    EXPECT_NEAR(volumeOf(link.channel), 0.0, 1e-4);

    // A pitch change of 0.04 keeps the loop, 0.06 restarts it.
    uint32_t first = link.channel;
    UpdateLoopSound(&link, 14, 400, 300, 0.0, 1.04, 1.0);
    EXPECT_EQ(link.channel, first);
    UpdateLoopSound(&link, 14, 400, 300, 0.0, 1.10, 1.0);
    EXPECT_NE(link.channel, 0u);
    EXPECT_NE(link.channel, first);
    EXPECT_FALSE(IsChannelPlaying(first));

    // The loop in slot 0 is released like any other.
    ASSERT_EQ(link.slot, 0u);
    uint32_t playing = link.channel;
    ReleaseLoopSound(&link);
    EXPECT_FALSE(IsChannelPlaying(playing));
    EXPECT_EQ(LoopSoundSlots[0].active, 0);
    EXPECT_EQ(link.channel, 0u);
}

TEST_F(SoundTableTest, LoopWithoutASlotIsFollowedAndStoppedWithoutTouchingOthers) {
    LoadSoundTable(false);
    ClearLoopSoundSlots();
    StageScroll.viewDepth = 0;
    double depth = 300;
    // Ten different sounds, so that no sample's playbacks run out.
    const int sounds[10] = {1, 2, 3, 4, 5, 11, 15, 16, 17, 18};
    LoopSoundLink owners[10];
    for (int i = 0; i < 10; i++) {
        owners[i] = LoopSoundLink{0, 0, 0, &depth};
        UpdateLoopSound(&owners[i], sounds[i], 400, 300, 0.0, 1.0, 1.0);
    }
    // Every slot is busy: the eleventh loop plays without a slot, its slot
    // index still pointing at another owner's slot.
    LoopSoundLink extra{0, 0, 0, &depth};
    UpdateLoopSound(&extra, 31, 400, 300, 0.0, 1.0, 1.0);
    uint32_t first = extra.channel;
    ASSERT_NE(first, 0u);
    // A change of sound restarts it.
    UpdateLoopSound(&extra, 24, 400, 300, 0.0, 1.0, 1.0);
    EXPECT_FALSE(IsChannelPlaying(first));
    ASSERT_NE(extra.channel, 0u);
    EXPECT_TRUE(IsChannelPlaying(extra.channel));
    // Releasing it stops it and leaves the slot's owner playing.
    uint32_t second = extra.channel;
    ReleaseLoopSound(&extra);
    EXPECT_FALSE(IsChannelPlaying(second));
    EXPECT_EQ(extra.channel, 0u);
    EXPECT_TRUE(IsChannelPlaying(owners[0].channel));
    EXPECT_EQ(LoopSoundSlots[0].owner, &owners[0]);

    // Owners that leave the band -200..1000 lose their loops, the one
    // without a slot too.
    UpdateLoopSound(&extra, 31, 400, 300, 0.0, 1.0, 1.0);
    uint32_t third = extra.channel;
    ASSERT_NE(third, 0u);
    depth = 1200;
    UpdateLoopSoundSlots();
    for (const LoopSoundSlot& s : LoopSoundSlots) EXPECT_EQ(s.active, 0);
    EXPECT_EQ(owners[3].channel, 0u);
    EXPECT_FALSE(IsChannelPlaying(third));
    EXPECT_EQ(extra.channel, 0u);
}

}  // namespace
