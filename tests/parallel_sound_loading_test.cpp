// Samples decoded ahead on worker threads load into the same sample table,
// with the same loading steps and the same failures, as samples decoded one
// after the other; a quit in the middle of loading still ends the program at
// once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/archive.h"
#include "framework/audio.h"
#include "framework/loading_progress.h"
#include "framework/progress.h"
#include "framework/shell.h"
#include "framework/sound_table.h"
#include "framework/window.h"
#include "game/game_state.h"
#include "platform/audio/audio_lib.h"
#include "tests/archive_fixture.h"

namespace {

bool InitNoSoundDevice(int32_t, uint32_t freq, uint32_t flags, void* window) {
    return AudioInit(AUDIO_DEVICE_NOSOUND, freq, flags, window);
}

double ClockMs;
double ManualClock() { return ClockMs; }

// What a load leaves behind, as far as the game can see it.
struct LoadOutcome {
    std::vector<uint64_t> lengths;  // by sound id: 0 = no sample
    double steps = 0;
    int pumps = 0;
    bool noSound = false;
    int32_t errorCode = 0;
    bool operator==(const LoadOutcome& o) const {
        return lengths == o.lengths && steps == o.steps && noSound == o.noSound && errorCode == o.errorCode;
    }
};

LoadOutcome* Recording;
void CountSteps(double steps) { Recording->steps += steps; }
bool CountPumps(bool) {
    Recording->pumps++;
    return false;
}

// A quit while loading: the game stops its audio and ends the process from
// inside the loading screen's pump.
int QuitAfterPumps;
bool QuitWhilePumping(bool) {
    if (--QuitAfterPumps <= 0) {
        ShutdownAudio();
        std::exit(0);
    }
    return false;
}

class ParallelSoundLoadingTest : public ::testing::Test {
protected:
    std::string savedDir, folder;
    std::vector<FixtureEntry> entries;  // every sound entry of the start-up groups

    void SetUp() override {
        // A first start: nothing is unlocked and no Mall run has asked for its
        // extra set, so the start-up groups alone load.
        std::memcpy(ProgressBlock.unlockMarkers, UnlockMarkerLockedValues, kUnlockMarkerCount);
        MallExtraSet = 0;
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        savedDir = cwd;
        // The built archive's sound entries, copied into fixtures of ours.
        ASSERT_TRUE(OpenArchiveFile(DROPVALE_GAME_DATA));
        for (const SoundGroupTable& g : SoundGroups) {
            for (int i = 0; i < g.rowCount; i++) Add(g.rows[i].entry);
            for (int i = 0; i < g.streamCount; i++) Add(g.streams[i].entry);
        }
        CloseArchive();
        char pattern[] = "/tmp/dropvale-sounds-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_EQ(mkdir((folder + "/Data").c_str(), 0700), 0);
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }
    void TearDown() override {
        ClearLoadingProgress();
        SampleDecodeThreads = 0;
        ASSERT_EQ(chdir(savedDir.c_str()), 0);
        std::filesystem::remove_all(folder);
    }
    void Add(const char* name) {
        for (const FixtureEntry& e : entries)
            if (e.name == name) return;
        uint8_t* bytes = nullptr;
        uint32_t size = 0;
        ASSERT_TRUE(ReadArchiveEntry(name, &bytes, &size)) << name;
        entries.push_back({name, std::vector<uint8_t>(bytes, bytes + size)});
        std::free(bytes);
    }
    void WriteArchive(const std::vector<FixtureEntry>& list) {
        FixtureArchive archive;
        archive.entries = list;
        std::vector<uint8_t> bytes = BuildFixtureArchive(archive);
        FILE* f = std::fopen("Data/D001.dat", "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
    }

    // Loads every start-up group with `threads` decoding ahead.
    static LoadOutcome Load(int threads) {
        LoadOutcome out;
        Recording = &out;
        RegisterLoadingProgress({CountSteps, CountPumps, nullptr});
        SampleDecodeThreads = threads;
        EXPECT_TRUE(OpenArchive());
        AudioSetClock(ManualClock);
        AppState = APP_FRONT_END;
        WindowInactive = 0;
        NoSoundFlag = 0;
        AudioErrorCode = 0;
        EXPECT_TRUE(LoadAudioLibrary());
        BassApi.Init = InitNoSoundDevice;
        EXPECT_TRUE(InitAudio());
        ClearSoundGroupFlags();
        ResetProgressRecord();
        LoadSoundTable(true);
        for (uint32_t sample : SampleTable) {
            AudioHandle ch = sample ? BassApi.SampleGetChannel(sample, false) : 0;
            out.lengths.push_back(ch ? BassApi.ChannelGetLength(ch, AUDIO_POS_BYTE) : 0);
        }
        out.noSound = NoSoundFlag.load();
        out.errorCode = AudioErrorCode;
        ShutdownAudio();
        AudioSetClock(nullptr);
        CloseArchive();
        Recording = nullptr;
        return out;
    }
};

TEST_F(ParallelSoundLoadingTest, DecodingAheadLoadsWhatALoadOneByOneLoads) {
    // A sample entry that is missing, and one whose bytes are no sound.
    std::vector<FixtureEntry> missing, corrupt;
    for (const FixtureEntry& e : entries) {
        if (e.name != "ping.ogg") missing.push_back(e);
        corrupt.push_back(e);
        if (e.name == "ping.ogg") corrupt.back().contents.assign(e.contents.size(), 0x5a);
    }
    struct Case {
        const char* what;
        const std::vector<FixtureEntry>* list;
    } cases[] = {{"every entry", &entries}, {"a missing entry", &missing}, {"a corrupt entry", &corrupt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteArchive(*c.list);
        LoadOutcome oneByOne = Load(-1);
        LoadOutcome ahead = Load(0);
        EXPECT_TRUE(ahead == oneByOne);
        EXPECT_EQ(ahead.steps, oneByOne.steps);
        EXPECT_GT(ahead.steps, 200);
        EXPECT_EQ(ahead.noSound, c.list != &entries);
        int loaded = 0;
        for (uint64_t length : ahead.lengths) loaded += length != 0;
        EXPECT_EQ(loaded, c.list == &entries ? 217 + 47 + 4 + 1 : 217 + 47 + 4);
    }
}

TEST_F(ParallelSoundLoadingTest, QuitWhileDecodingAheadEndsAtOnce) {
    WriteArchive(entries);
    EXPECT_EXIT(
        {
            QuitAfterPumps = 3;
            RegisterLoadingProgress({nullptr, QuitWhilePumping, nullptr});
            SampleDecodeThreads = 4;
            OpenArchive();
            AppState = APP_FRONT_END;
            LoadAudioLibrary();
            BassApi.Init = InitNoSoundDevice;
            InitAudio();
            ClearSoundGroupFlags();
            ResetProgressRecord();
            LoadSoundTable(true);
            std::exit(3);  // loading ran to its end: the quit was lost
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
