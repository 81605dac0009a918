// The main window on the scripted window backend: display modes, creation
// with its fallbacks, focus in full screen, gamma and the cursor.
#include "framework/window.h"

#include <gtest/gtest.h>

#include "framework/archive.h"
#include "framework/audio.h"
#include "framework/clock.h"
#include "framework/framework_screen.h"
#include "framework/input.h"
#include "framework/loading_screen.h"
#include "framework/options.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/textures.h"
#include "frontend/front_end_services.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "platform/qgl.h"
#include "platform/sys_input.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_window.h"

namespace {

class WindowTest : public ::testing::Test {
   protected:
    void SetUp() override {
        ShutdownGraphics();
        TestSys_Reset();
        TestWin_Reset();
        QGL_InitRecording();
        GameSettings = GameSettingsRecord{};
        FullScreenActive = 0;
        DisplayModeChanged = 0;
        DisplayDeviceIndex = 0;
        LeftFullScreenOnDeactivation = 0;
        AppliedGamma = 0;
        WindowBusy = 0;
        WindowShowState = 0;
        AppState = APP_STARTUP;
        PointerFlags = PointerFlagsRecord{};
        PointerActivity = 0;
        ReadDesktopMode();
    }
    void TearDown() override {
        ShutdownGraphics();
        // Leave no scripted answer or refused format behind for later tests.
        TestWin_Reset();
        CloseArchive();
        ShutdownGameTimer();
        AppState = APP_STARTUP;
    }
};

TEST_F(WindowTest, AspectRatioCodes) {
    struct {
        int32_t w, h, code;
    } cases[] = {{1024, 768, 43},    {1280, 1024, 54}, {1680, 1050, 1610}, {1920, 1080, 169},
                 {1366, 768, 169},   // 1.7786 lies inside the 16:9 band
                 {1280, 800, 1610}, {1024, 600, 0},   {800, 600, 43},     {640, 0, 0}};
    for (auto c : cases) EXPECT_EQ(AspectRatioCode(c.w, c.h), c.code) << c.w << " x " << c.h;
}

SysDisplayMode Mode(int32_t w, int32_t h, int32_t bits = 32) { return SysDisplayMode{w, h, bits, 60}; }

TEST_F(WindowTest, FullScreenModeChoice) {
    struct {
        const char* what;
        SysDisplayMode desktop;
        std::vector<SysDisplayMode> modes;
        int32_t w, h;
    } cases[] = {
        {"wide desktop takes the wide mode nearest 600 lines", Mode(1920, 1080),
         {Mode(1920, 1080), Mode(1600, 900), Mode(1280, 720)}, 1280, 720},
        {"nothing within 125 lines of 600: 800 x 600", Mode(1920, 1080), {Mode(800, 600), Mode(1920, 1200)}, 800, 600},
        {"modes below 32 bits, 576 lines or 800 columns do not qualify", Mode(1024, 768),
         {Mode(800, 600, 16), Mode(720, 576), Mode(1024, 768), Mode(800, 480)}, 1024, 768},
        {"narrow desktop keeps its class", Mode(1280, 1024), {Mode(1280, 1024), Mode(1280, 720), Mode(1024, 768)},
         1024, 768},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWin_SetDisplays({c.desktop}, {c.modes});
        ReadDesktopMode();
        BuildDisplayModeList();
        EXPECT_EQ(ChosenDisplayMode.width, c.w);
        EXPECT_EQ(ChosenDisplayMode.height, c.h);
        EXPECT_EQ(ChosenDisplayMode.bitsPerPixel, 32);
    }

    // "expand" takes the desktop; a listed size the saved full-screen size.
    SetFrameworkOptionValue(OPT_FULLSCREEN_RESOLUTION, 2);
    BuildDisplayModeList();
    EXPECT_EQ(ChosenDisplayMode.width, 1280);
    SetFrameworkOptionValue(OPT_FULLSCREEN_RESOLUTION, 4);
    GameSettings.fullScreenWidth = 1024, GameSettings.fullScreenHeight = 768;
    BuildDisplayModeList();
    EXPECT_EQ(ChosenDisplayMode.width, 1024);
    EXPECT_EQ(ChosenDisplayMode.height, 768);
}

TEST_F(WindowTest, ModeListCountsTwentyNineDistinctSizes) {
    std::vector<SysDisplayMode> modes;
    for (int i = 0; i < 35; i++) {
        modes.push_back(Mode(800 + 16 * i, 600 + 8 * i));
        modes.push_back(Mode(800 + 16 * i, 600 + 8 * i));  // duplicates count once
    }
    TestWin_SetDisplays({Mode(1920, 1080)}, {modes});
    BuildDisplayModeList();
    EXPECT_EQ(DisplayModeCount, 29);
    EXPECT_EQ(DisplayModeList[28].width, 800 + 16 * 28);
}

TEST_F(WindowTest, WindowOpensHiddenWithTheBestFormatAndShowsAfterItsFirstPicture) {
    TestWin_SetMaxStencilBits(8);
    ASSERT_TRUE(InitGraphics());
    const TestWindowState& w = TestWin_State();
    EXPECT_TRUE(GraphicsReady);
    EXPECT_TRUE(w.exists);
    EXPECT_FALSE(w.shown);
    EXPECT_EQ(w.title, "Dropvale");
    EXPECT_EQ(w.createAttempts, 2);  // 16 stencil bits refused, 8 taken
    EXPECT_EQ(w.format.alphaBits, 8);
    EXPECT_EQ(w.format.depthBits, 16);
    EXPECT_EQ(w.format.stencilBits, 8);
    EXPECT_EQ(w.width, 800);
    EXPECT_EQ(w.minWidth, 800);  // no scaling: the size is fixed
    EXPECT_EQ(w.maxHeight, 600);
    EXPECT_EQ(WindowShowState, 1);

    WindowShowState = 2;
    ShowPendingWindow();
    EXPECT_TRUE(w.shown);
    EXPECT_TRUE(w.activated);
    EXPECT_EQ(w.swaps, 1);
    EXPECT_EQ(WindowShowState, 0);
    EXPECT_TRUE(WindowShown);
}

TEST_F(WindowTest, ScaledWindowTakesItsSavedSizeAndMayBeResized) {
    SetFrameworkOptionValue(OPT_WINDOW_SCALING, 2);
    GameSettings.windowWidth = 1000, GameSettings.windowHeight = 700;
    GameSettings.windowX = 40, GameSettings.windowY = 30;
    ASSERT_TRUE(InitGraphics());
    const TestWindowState& w = TestWin_State();
    EXPECT_TRUE(w.desc.resizable);
    EXPECT_EQ(w.x, 40);
    EXPECT_EQ(w.width, 1000);
    EXPECT_EQ(w.minWidth, 400);
    EXPECT_EQ(w.maxWidth, 12800);

    // The player drags the frame: the window has the new size, then the
    // window procedure hears of it.
    auto drag = [](int32_t width, int32_t height) {
        TestWin_SetClientSize(width, height);
        MainWindowProc(SYS_WINDOW_RESIZED, width, height);
    };
    drag(1200, 900);
    EXPECT_EQ(GameSettings.windowWidth, 1200);
    EXPECT_EQ(GameSettings.windowHeight, 900);
    EXPECT_EQ(ScreenWidth, 1200);
    EXPECT_EQ(ScreenHeight, 900);
    MainWindowProc(SYS_WINDOW_MOVED, 5, 6);
    EXPECT_EQ(GameSettings.windowX, 5);

    // Proportional scaling puts a dragged frame back to 4:3: a side or a
    // corner sets the height from the width, the top or bottom edge the
    // width from the height.
    SetFrameworkOptionValue(OPT_WINDOW_SCALING, 1);
    struct {
        const char* what;
        int32_t width, height;
        int32_t correctedWidth, correctedHeight;
    } drags[] = {
        {"right edge", 1000, 900, 1000, 750},
        {"bottom edge", 1000, 600, 800, 600},
        {"top edge", 800, 900, 1200, 900},
        {"corner", 1040, 700, 1040, 780},
    };
    for (auto d : drags) {
        SCOPED_TRACE(d.what);
        drag(d.width, d.height);
        EXPECT_EQ(w.width, d.correctedWidth);
        EXPECT_EQ(w.height, d.correctedHeight);
        // The corrected size comes back and is taken.
        MainWindowProc(SYS_WINDOW_RESIZED, w.width, w.height);
        EXPECT_EQ(ScreenWidth, d.correctedWidth);
        EXPECT_EQ(ScreenHeight, d.correctedHeight);
        EXPECT_EQ(GameSettings.windowHeight, d.correctedHeight);
    }

    // A maximised window keeps the size it was given, whatever its shape,
    // and so does a restored one.
    TestWin_SetMaximised(true);
    drag(1920, 1050);
    MainWindowProc(SYS_WINDOW_MAXIMIZED, 0, 0);
    EXPECT_EQ(w.width, 1920);
    EXPECT_EQ(w.height, 1050);
    EXPECT_EQ(ScreenWidth, 1920);
    EXPECT_EQ(ScreenHeight, 1050);
    EXPECT_EQ(GameSettings.windowWidth, 1920);
    TestWin_SetMaximised(false);
    TestWin_SetClientSize(1040, 780);
    MainWindowProc(SYS_WINDOW_RESTORED, 0, 0);
    EXPECT_EQ(ScreenWidth, 1040);
    EXPECT_EQ(GameSettings.windowHeight, 780);
}

TEST_F(WindowTest, NoAcceptableFormatAsksAndNoEndsTheStart) {
    TestWin_SetMaxAlphaBits(0);
    TestWin_SetQuestionAnswer(SYS_ANSWER_NO);
    EXPECT_FALSE(InitGraphics());
    EXPECT_FALSE(GraphicsReady);
    EXPECT_EQ(TestWin_State().questionsAsked, 1);
    EXPECT_NE(TestWin_State().lastQuestion.find("Warning!\nFailed to find a suitable pixel format."),
              std::string::npos);

    TestWin_SetQuestionAnswer(SYS_ANSWER_YES);
    EXPECT_TRUE(InitGraphics());
    EXPECT_EQ(TestWin_State().format.redBits, 0);  // whatever the system gives
}

using WindowDeathTest = WindowTest;

// With no acceptable format and no way to put the question to the player,
// nobody has said yes or no: the window cannot be made, which is fatal.
TEST_F(WindowDeathTest, AQuestionThatCannotBeShownIsNoAnswer) {
    TestWin_SetMaxAlphaBits(0);
    TestWin_SetQuestionAnswer(SYS_NOT_ASKED);
    EXPECT_EXIT(InitGraphics(), ::testing::ExitedWithCode(2), "Fatal error\nUnexpected error: EWN 03-");
}

TEST_F(WindowTest, RefusedFullScreenFallsBackToAWindow) {
    GameSettings.fullScreenOn = 1;
    BuildDisplayModeList();
    TestWin_SetFullScreenRefused(true);
    ASSERT_TRUE(InitGraphics());
    EXPECT_FALSE(FullScreenActive);
    EXPECT_EQ(GameSettings.fullScreenOn, 0);
    EXPECT_EQ(ScreenWidth, 800);
    EXPECT_FALSE(DisplayModeChanged);

    ShutdownGraphics();
    TestWin_SetFullScreenRefused(false);
    GameSettings.fullScreenOn = 1;
    ASSERT_TRUE(InitGraphics());
    EXPECT_TRUE(FullScreenActive);
    EXPECT_TRUE(DisplayModeChanged);
    EXPECT_EQ(TestWin_State().fullScreenMode.width, ChosenDisplayMode.width);
    EXPECT_TRUE(DestroyMainWindow());  // the desktop's mode came back
}

TEST_F(WindowTest, FocusLossLeavesFullScreenAndItsReturnComesBack) {
    ASSERT_TRUE(OpenArchiveFile(DROPVALE_GAME_DATA));
    InitGameTimer(true);
    GameSettings.fullScreenOn = 1;
    BuildDisplayModeList();
    ASSERT_TRUE(InitGraphics());
    ShowLoadingScreen(true, false);
    LoadingScreen.fullReloadRunning = 1;
    LoadAllTextures();
    LoadingScreen.fullReloadRunning = 0;
    ASSERT_TRUE(TexturesReady);

    MainWindowProc(SYS_WINDOW_FOCUS_LOST, 0, 0);
    EXPECT_FALSE(FullScreenActive);
    EXPECT_EQ(LeftFullScreenOnDeactivation, 1);
    EXPECT_TRUE(GraphicsReady);
    EXPECT_TRUE(TexturesReady);  // rebuilt in the new context
    EXPECT_EQ(WindowShowState, 2);
    EXPECT_TRUE(WindowShowNoActivate);

    // Coming back blocks pointer presses on the menus for a moment.
    ClickBlockTimer = 0.0;
    MainWindowProc(SYS_WINDOW_FOCUS_GAINED, 0, 0);
    EXPECT_TRUE(FullScreenActive);
    EXPECT_EQ(LeftFullScreenOnDeactivation, 0);
    EXPECT_EQ(ClickBlockTimer, 2.0);

    // A running run pauses before the window leaves full screen, so that
    // the toggle does not start its sound again.
    AppState = APP_IN_RUN;
    PausedFlag = AutoPaused = GameOverFlag = 0;
    CinematicActive = ScriptedSceneActive = EndingWalkState = 0;  // a stage, no scene playing
    SetFrameworkOptionValue(OPT_AUTO_PAUSE, 1);
    MainWindowProc(SYS_WINDOW_FOCUS_LOST, 0, 0);
    EXPECT_FALSE(FullScreenActive);
    EXPECT_EQ(AutoPaused, 1);
    EXPECT_EQ(AudioPaused, 1);
    PausedFlag = AutoPaused = 0;
    AppState = APP_STARTUP;
    MainWindowProc(SYS_WINDOW_FOCUS_GAINED, 0, 0);

    // "scale" and "expand" stay in full screen.
    SetFrameworkOptionValue(OPT_FULLSCREEN_RESOLUTION, 1);
    MainWindowProc(SYS_WINDOW_FOCUS_LOST, 0, 0);
    EXPECT_TRUE(FullScreenActive);
}

// F12 moves the full-screen game to the next display, and past the last
// one back to the first; in a window, or with the framework settings locked,
// it does nothing.
TEST_F(WindowTest, F12MovesFullScreenToTheNextDisplay) {
    ASSERT_TRUE(OpenArchiveFile(DROPVALE_GAME_DATA));
    InitGameTimer(true);
    TestWin_SetDisplays({Mode(1920, 1080), Mode(1280, 1024)},
                        {{Mode(800, 600), Mode(1920, 1080)}, {Mode(800, 600), Mode(1280, 1024)}});
    ReadDesktopMode();
    GameSettings.fullScreenOn = 1;
    BuildDisplayModeList();
    ASSERT_TRUE(InitGraphics());
    ASSERT_TRUE(FullScreenActive);
    const uint8_t savedMarker = FrameworkLockMarker;
    FrameworkLockMarker = 'R';
    PendingFrontEndAction = ACTION_NONE;
    auto pressF12 = [] {
        TestInput_SetKeyDown(VK_F1 + 11, true);
        HandleStatusHotkeys(1.0, 1);
        TestInput_SetKeyDown(VK_F1 + 11, false);
        HandleStatusHotkeys(1.0, 1);
    };
    EXPECT_EQ(TestWin_State().desc.display, 0);
    pressF12();
    EXPECT_EQ(TestWin_State().desc.display, 1);
    EXPECT_EQ(TestWin_State().desc.x, 1920) << "at the second display's origin";
    EXPECT_TRUE(TestWin_State().fullScreen);
    EXPECT_TRUE(GraphicsReady);
    EXPECT_EQ(GameSettings.fullScreenOn, 1);
    pressF12();
    EXPECT_EQ(TestWin_State().desc.display, 0) << "past the last display: the first again";
    EXPECT_EQ(TestWin_State().desc.x, 0);

    FrameworkLockMarker = 17;
    pressF12();
    EXPECT_EQ(TestWin_State().desc.display, 0) << "locked: no move";
    FrameworkLockMarker = 'R';
    const int made = TestWin_State().createAttempts;
    ToggleFullScreen(1);
    ASSERT_FALSE(FullScreenActive);
    const int windowed = TestWin_State().createAttempts;
    EXPECT_GT(windowed, made);
    pressF12();
    EXPECT_EQ(TestWin_State().createAttempts, windowed) << "in a window the key does nothing";
    FrameworkLockMarker = savedMarker;
}

TEST_F(WindowTest, LosingThePlayerPausesARunningRunWhenAsked) {
    struct {
        const char* what;
        int32_t event;
        int autoPause;
        uint8_t over;
        bool pauses;
    } cases[] = {
        {"focus lost", SYS_WINDOW_FOCUS_LOST, 1, 0, true},
        // Moving waits for the game step (see the run-control tests).
        {"window moved", SYS_WINDOW_MOVED, 1, 0, false},
        {"option disabled", SYS_WINDOW_FOCUS_LOST, 0, 0, false},
        {"run already over", SYS_WINDOW_FOCUS_LOST, 1, 1, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        AppState = APP_IN_RUN;
        PausedFlag = AutoPaused = 0;
        GameOverFlag = c.over;
        SetFrameworkOptionValue(OPT_AUTO_PAUSE, c.autoPause);
        MainWindowProc(c.event, 10, 10);
        EXPECT_EQ(AutoPaused, c.pauses ? 1 : 0);
    }
    PausedFlag = AutoPaused = GameOverFlag = 0;
}

TEST_F(WindowTest, GammaRampFollowsTheOptionInFullScreenOnly) {
    ASSERT_TRUE(InitGraphics());
    const TestWindowState& w = TestWin_State();
    SetFrameworkOptionValue(OPT_GAMMA, 15);
    ApplyGamma(false);  // windowed: the linear ramp, already in force
    EXPECT_FALSE(w.gammaSet);

    FullScreenActive = 1;
    SetFrameworkOptionValue(OPT_GAMMA, 10);
    ApplyGamma(false);  // level 0 with nothing applied: nothing to do
    EXPECT_FALSE(w.gammaSet);

    SetFrameworkOptionValue(OPT_GAMMA, 15);  // +0.5
    ApplyGamma(false);
    ASSERT_TRUE(w.gammaSet);
    EXPECT_EQ(w.gamma[0][100], 31925);  // 100 x (0.75 x 255 + 128)
    EXPECT_EQ(w.gamma[2][255], 65535);
    EXPECT_DOUBLE_EQ(AppliedGamma, 0.5);

    ApplyGamma(true);  // shut down puts the linear ramp back
    EXPECT_EQ(w.gamma[1][100], 25550);
    EXPECT_EQ(AppliedGamma, 0.0);

    ApplyGamma(false);
    DestroyMainWindow();  // the window takes its ramp with it
    EXPECT_EQ(w.gamma[1][100], 25550);
    EXPECT_EQ(AppliedGamma, 0.0);

    ASSERT_TRUE(InitGraphics());
    FullScreenActive = 1;
    TestWin_SetGammaRefused(true);  // a display that refuses is no error
    ApplyGamma(false);
    EXPECT_DOUBLE_EQ(AppliedGamma, 0.5);
}

TEST_F(WindowTest, CursorHiddenDuringStartUpAndShownOverTheFrame) {
    PointerFlags.cursorShown = 1;
    UpdateCursorVisibility(true);
    EXPECT_FALSE(TestWin_State().cursorVisible);

    AppState = APP_FRONT_END;
    PointerActivity = 2;  // left the window
    UpdateCursorVisibility(false);
    EXPECT_TRUE(TestWin_State().cursorVisible);
    EXPECT_EQ(PointerFlags.cursorHideWanted, 0);

    PointerActivity = 0;
    UpdateCursorVisibility(false);
    EXPECT_FALSE(TestWin_State().cursorVisible);
    EXPECT_EQ(PointerFlags.cursorHideWanted, 1);
    int calls = TestWin_State().cursorCalls;
    UpdateCursorVisibility(false);  // hidden once, not again
    EXPECT_EQ(TestWin_State().cursorCalls, calls);
}

}  // namespace
