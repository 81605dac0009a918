// Start-up on the test backend with the built game data: every sound group
// loads, at start-up or once unlocked, and sound stays on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/audio.h"
#include "framework/progress.h"
#include "framework/shell.h"
#include "framework/sound_table.h"
#include "framework/window.h"
#include "game/game_state.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "platform/test/test_window.h"

namespace {

TEST(StartupSoundsTest, EveryGroupLoadsWithSoundOn) {
    std::string data = DROPVALE_GAME_DATA;
    std::string gameDir = data.substr(0, data.size() - std::string("/Data/D001.dat").size());
    char tmpl[] = "/tmp/dropvale_startup_sounds_XXXXXX";
    std::string saves = mkdtemp(tmpl);
    TestSys_Reset();
    TestWin_Reset();
    TestInput_Reset();
    TestSpeech_Reset();
    TestSys_SetFolders(saves, "", saves);
    ASSERT_EQ(chdir(gameDir.c_str()), 0);

    // Runs played by other tests in this process leave their context and
    // audio behind.
    GraphicsReady = 0;
    ShutdownAudio();
    NoSoundFlag = 0;
    AppState = APP_STARTUP;
    ASSERT_TRUE(RunStatePass());
    ASSERT_EQ(AppState, APP_TITLE_ENTRY);
    EXPECT_FALSE(NoSoundFlag.load()) << "audio error " << AudioErrorCode;
    EXPECT_TRUE(SoundGroupLoaded[SOUND_GROUP_BASE]);
    EXPECT_TRUE(SoundGroupLoaded[SOUND_GROUP_VOICE]);
    EXPECT_FALSE(SoundGroupLoaded[SOUND_GROUP_MALL]);

    // Everything opens during play; the next asset load brings it all in.
    for (int marker : {0, 1, 2, 3, 15, 16, 19})
        ProgressBlock.unlockMarkers[marker] = UnlockMarkerOpenValues[marker];
    MallExtraSet = 1;
    LoadAssets();
    for (int g = 0; g < SOUND_GROUP_COUNT; g++) EXPECT_TRUE(SoundGroupLoaded[g]) << "group " << g;
    EXPECT_FALSE(NoSoundFlag.load()) << "audio error " << AudioErrorCode;

    AppState = APP_SHUTDOWN;
    EXPECT_FALSE(RunStatePass());
    std::filesystem::remove_all(saves);
}

}  // namespace
