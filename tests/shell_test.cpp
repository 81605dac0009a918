// The top-level state loop with scripted frame drivers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "framework/archive.h"
#include "framework/clock.h"
#include "framework/picture_preparation.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/texture_tables.h"
#include "framework/window.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "platform/qgl.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_window.h"
#include "save_test_support.h"

namespace {

std::vector<int32_t> frontEndResults;
std::vector<bool> gameResults;
std::vector<std::string> calls;

void ScriptedStartTitle() { calls.push_back("title"); }
int32_t ScriptedFrontEndFrame() {
    calls.push_back("frontend");
    if (frontEndResults.empty()) return 1;
    int32_t r = frontEndResults.front();
    frontEndResults.erase(frontEndResults.begin());
    return r;
}
void ScriptedBeginGameRun() { calls.push_back("begin"); }
bool ScriptedGameFrame() {
    calls.push_back("game");
    if (gameResults.empty()) return true;
    bool r = gameResults.front();
    gameResults.erase(gameResults.begin());
    return r;
}

class StateLoopTest : public ::testing::Test {
protected:
    StateLoopDrivers saved;
    void SetUp() override {
        TestSys_Reset();
        saved = LoopDrivers;
        LoopDrivers = {ScriptedStartTitle, ScriptedFrontEndFrame, ScriptedBeginGameRun, ScriptedGameFrame};
        frontEndResults.clear();
        gameResults.clear();
        calls.clear();
        QuitRequested = 0;
        WindowInactive = 0;
        AppState = APP_TITLE_ENTRY;
    }
    void TearDown() override { LoopDrivers = saved; }
};

TEST_F(StateLoopTest, TitleEntryRunsTheFrontEndInTheSamePass) {
    frontEndResults = {1};
    EXPECT_TRUE(RunStatePass());
    EXPECT_EQ(calls, (std::vector<std::string>{"title", "frontend"}));
    EXPECT_EQ(AppState, APP_FRONT_END);
}

TEST_F(StateLoopTest, FrontEndResultsChooseTheNextState) {
    struct Case {
        int32_t result;
        int32_t state;
    } cases[] = {{0, APP_SHUTDOWN}, {1, APP_FRONT_END}, {-1, APP_FRONT_END}, {2, APP_TITLE_ENTRY}, {3, APP_RUN_START}};
    for (const Case& c : cases) {
        AppState = APP_FRONT_END;
        frontEndResults = {c.result};
        RunStatePass();
        EXPECT_EQ(AppState, c.state) << "result " << c.result;
    }
}

TEST_F(StateLoopTest, RunStartRunsTheFirstRunFrameInTheSamePass) {
    AppState = APP_FRONT_END;
    frontEndResults = {3};
    gameResults = {true, false};
    RunStatePass();  // the front end asks for a run; it starts next pass
    EXPECT_EQ(calls, (std::vector<std::string>{"frontend"}));
    RunStatePass();
    EXPECT_EQ(calls, (std::vector<std::string>{"frontend", "begin", "game"}));
    EXPECT_EQ(AppState, APP_IN_RUN);
    RunStatePass();  // the run ends without a quit: back to the title
    EXPECT_EQ(AppState, APP_TITLE_ENTRY);
}

TEST_F(StateLoopTest, RunEndingWithQuitGoesStraightToShutDown) {
    AppState = APP_IN_RUN;
    QuitRequested = 1;
    gameResults = {false};
    RunStatePass();
    EXPECT_EQ(AppState, APP_SHUTDOWN);
    EXPECT_FALSE(RunStatePass());
    EXPECT_EQ(calls, (std::vector<std::string>{"game"}));
}

TEST_F(StateLoopTest, InactiveWindowSleepsFiftyMillisecondsAPass) {
    AppState = APP_FRONT_END;
    WindowInactive = 1;
    RunStatePass();
    RunStatePass();
    EXPECT_DOUBLE_EQ(TestSys_SleptMs(), 100.0);
    WindowInactive = 0;
    RunStatePass();
    EXPECT_DOUBLE_EQ(TestSys_SleptMs(), 100.0);
}

TEST(FatalMessageTest, AdviceCarriesTheAddressesBetweenBlanks) {
    char text[4096];
    FormatFatalMessage(FatalSoundMessage, "EBI 02", text, sizeof text);
    std::string s = text;
    EXPECT_EQ(s.rfind("Sound initialization failed: EBI 02\n\nThe sound library", 0), 0u);
    EXPECT_NE(s.find(std::string("error code above to ") + SupportEmailAddress + " with a couple"), std::string::npos);

    FormatFatalMessage(FatalDataMessage, "EDC 01-0", text, sizeof text);
    s = text;
    EXPECT_EQ(s.rfind("Data missing or corrupted: EDC 01-0\n\n", 0), 0u);
    EXPECT_NE(s.find(std::string("run \"repair\" and see if that helps. Otherwise try downloading a fresh copy of "
                                 "the game from ") +
                     MakerWebAddress + " and see if that helps."),
              std::string::npos);

    FormatFatalMessage(FatalDataFolderMessage, "", text, sizeof text);
    s = text;
    EXPECT_EQ(s.rfind("Failed to find the data folder or file!\n\nThis folder", 0), 0u);
    EXPECT_EQ(s.back(), '\n');
    EXPECT_NE(s.find("\n\n4. The file or folder was moved or deleted.\n\nIf none"), std::string::npos);
}

// The display goes away under the game: the files are saved as a fatal
// error saves them, once, and the game ends with the fatal exit code without
// another call to the window system (the test backend ends with code 3 on
// one).
class LostDisplayDeathTest : public SaveFilesTest {
protected:
    void SetUp() override {
        SaveFilesTest::SetUp();
        TestWin_Reset();
        QGL_InitRecording();
        InitDefaultSettings();
        ResetProgressRecord();
        ExitFilesSaved = 0;
        InitGameTimer(true);
        StartWindowSystem();
        ReadDesktopMode();
        BuildDisplayModeList();
        ASSERT_TRUE(InitGraphics());
        TestSys_AdvanceMs(5400);  // five whole seconds of play
    }
    void TearDown() override {
        ShutdownGraphics();
        TestWin_Reset();
        ShutdownGameTimer();
        ResetProgressRecord();
        ExitFilesSaved = 0;
        SaveFilesTest::TearDown();
    }
};

TEST_F(LostDisplayDeathTest, TheFilesAreSavedOnceAndTheGameEndsAsAFatalError) {
    struct Case {
        const char* what;
        void (*lose)();
    } cases[] = {
        {"lost while the game runs", [] { TestWin_LoseDisplay(); }},
        {"lost while the shut down releases the window",
         [] {
             TestWin_SetDisplayLostOnDestroy(true);
             SaveAndShutdown();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(c.lose(), ::testing::ExitedWithCode(2), "");
        ResetProgressRecord();
        ASSERT_TRUE(LoadUnlockFile());
        EXPECT_EQ(ProgressBlock.playTimeSeconds, 5u);
        // The next case finds only what it saves itself.
        for (const std::string& folder : {user, shared, program})
            for (const auto& file : std::filesystem::directory_iterator(folder)) std::filesystem::remove(file);
        ResetProgressRecord();
    }
}

// A quit in the middle of loading while a worker preparing a picture ahead is
// inside an archive read: the shut-down saves, then waits for the worker to
// leave the archive before it closes it. The worker is held in its read for
// up to a second, or until the archive closes under it.
std::thread::id QuittingThread;
std::atomic<bool> WorkerInRead;

void HoldWorkerInRead(const char*) {
    if (std::this_thread::get_id() == QuittingThread || WorkerInRead.exchange(true)) return;
    for (int i = 0; i < 100 && ArchiveState.handle; i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::fprintf(stderr, ArchiveState.handle ? "the worker left its read with the archive open\n"
                                             : "the archive closed under the worker\n");
}

using QuitWhileLoadingDeathTest = SaveFilesTest;

// The quit, from the middle of preparing the loading picture ahead.
void QuitWhileAWorkerReads() {
    InitDefaultSettings();
    if (!OpenArchiveFile(DROPVALE_GAME_DATA)) std::exit(4);
    QuittingThread = std::this_thread::get_id();
    ArchiveReadStarted = HoldWorkerInRead;
    const PictureRequest request = {LoadingPicture.name, PICTURE_SINGLE, LoadingPicture.mode, 0, 0, nullptr, 0};
    PreparePicturesAhead(&request, 1, 1, 1);
    while (!WorkerInRead) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ShutdownPlatformAndExit();
}

TEST_F(QuitWhileLoadingDeathTest, TheArchiveStaysOpenUntilTheWorkersHaveLeftIt) {
    EXPECT_EXIT(QuitWhileAWorkerReads(), ::testing::ExitedWithCode(0), "the worker left its read with the archive open");
}

}  // namespace
