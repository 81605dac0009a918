// The frame-rate display as a player turns it on: the framework settings
// screen opened with Tab over the menus or a run, its "FPS display" row
// stepped with the arrows, then frames of a known length on the scripted
// clock, from each clock source the "Timer" row offers. The bar's drawn text
// shows the numbers those frame times make.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "framework/clock.h"
#include "framework/framework_screen.h"
#include "framework/input.h"
#include "framework/options.h"
#include "framework/progress.h"
#include "framework/save_container.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "frontend/frame_statistics.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/tickets/ticket_queue.h"
#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "platform/qgl.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "render/text.h"
#include "tests/drawn_font_text.h"
#include "tests/run_harness.h"

namespace {

// The save files the timer rows write go to a folder of the test's own.
class SaveFolder {
public:
    SaveFolder() {
        char path[] = "/tmp/dropvale_fps_XXXXXX";
        if (mkdtemp(path)) folder_ = path;
        TestSys_SetFolders(folder_, "", folder_);
    }
    ~SaveFolder() {
        if (folder_.empty()) return;
        std::string command = "rm -rf '" + folder_ + "'";
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", folder_.c_str());
    }

private:
    std::string folder_;
};

// A quick frame among the first 300 frames, which sets no record yet; after
// them a stall and another quick frame. On the multimedia clock all of them
// last whole timer periods.
constexpr double kEarlyQuickMs = 6.0;
constexpr double kStallMs = 81.0;
constexpr double kQuickMs = 9.0;

struct ClockCase {
    const char* name;
    int timer;       // the "Timer" row: 0 performance, 1 multimedia, 2 system
    int clockMode;   // the source the clock runs on
    double frameMs;  // the machine's frame time (whole 3 ms periods on the multimedia clock)
    // The short bar after 100 frames; the detailed bar after 300 frames, the
    // stall and the quick frame, over the menus and in a run. A run owes at
    // most 50 ms of a frame to its steps, and it sleeps once after each frame
    // is drawn; the steps of the frame that switched the display on count
    // from the step that switched it.
    const char* shortBar;
    const char* menusBar;
    const char* runBar;
};

const ClockCase kClockCases[] = {
    {"performance", 0, 1, 20.0, "50.0",
     "49.7:1:N   F:302   L:607   R:303   A:20.1   L:9.0   H:81.0   C:1   S:0   F:1   "
     "T:6.1s   L:0.0s   R:0.0s   D:0   S:0",
     "49.7:1:N   F:302   L:604   R:303   A:20.0   L:9.0   H:81.0   C:1   S:0   F:1   "
     "T:6.1s   L:0.0s   R:0.0s   D:0   S:302"},
    {"multimedia", 1, 2, 24.0, "41.7",
     "41.5:0:N   F:302   L:607   R:303   A:24.1   L:9.0   H:81.0   C:1   S:0   F:1   "
     "T:7.3s   L:0.0s   R:0.0s   D:0   S:0",
     "41.5:0:N   F:302   L:603   R:303   A:24.0   L:9.0   H:81.0   C:1   S:0   F:1   "
     "T:7.3s   L:0.0s   R:0.0s   D:0   S:302"},
    {"system", 2, 3, 25.0, "40.0",
     "39.9:?:N   F:302   L:607   R:303   A:25.1   L:9.0   H:81.0   C:1   S:0   F:1   "
     "T:7.6s   L:0.0s   R:0.0s   D:0   S:0",
     "39.9:?:N   F:302   L:604   R:303   A:25.0   L:9.0   H:81.0   C:1   S:0   F:1   "
     "T:7.6s   L:0.0s   R:0.0s   D:0   S:302"},
};

class FrameStatisticsTest : public ::testing::Test {
protected:
    uint8_t savedTexturesReady = TexturesReady;
    uint8_t savedGraphicsReady = GraphicsReady;

    void TearDown() override {
        TestInput_SetKeyDown(VK_UP, false);
        TestInput_SetKeyDown(VK_DOWN, false);
        TestInput_SetKeyDown(VK_RIGHT, false);
        FrameworkScreenActive = 0;
        FrameworkSelectedSeq = FrameworkSelectedRow = 0;
        FrameworkDialogState = 0;
        FrameworkKeyRepeat = 0.0;
        ShutdownGameTimer();
        TestInput_Reset();
        TestSpeech_Reset();
        SpeechVoice = SpeechVoiceRecord{};
        GameSettings = GameSettingsRecord{};
        ProgressBlock = ProgressBlockRecord{};
        FrameStatistics = FrameStatisticsRecord{};
        ClearTicketBlock();
        ResetFrontEndBlock();
        ClockRebaseRequest = 0;
        SavingDisabled = 0;
        AppState = APP_STARTUP;
        TexturesReady = savedTexturesReady;
        GraphicsReady = savedGraphicsReady;
        QGL_ClearRecording();
        TestSys_Reset();
    }

    // The frame driver under test: the front end's or the run's.
    bool inRun = false;
    double frameMs = 20.0;
    double overrunMs = 0.0;

    // One frame lasting ms of the scripted clock, what the frame itself
    // slept included; the recording holds what it drew.
    void Frame(double ms) {
        double advance = ms - overrunMs;
        overrunMs = advance < 0.0 ? -advance : 0.0;
        if (advance > 0.0) TestSys_AdvanceMs(advance);
        // Only the frame's sleeps take time on the scripted clock; the
        // clock the game reads may count it in whole timer periods.
        const double slept = TestSys_SleptMs();
        QGL_ClearRecording();
        if (inRun)
            ASSERT_TRUE(GameFrame());
        else
            ASSERT_EQ(FrontEndFrame(), 1);
        overrunMs += TestSys_SleptMs() - slept;
    }
    void Frames(int n) {
        for (int i = 0; i < n && !HasFatalFailure(); i++) Frame(frameMs);
    }

    void Tab() {
        SysEvent e{};
        e.type = SYS_EVENT_KEY_DOWN;
        e.key = VK_TAB;
        TestInput_QueueEvent(e);
        Frame(frameMs);
    }
    // Holds the up or down arrow until the screen's selection is on the row.
    void SelectRow(int row) {
        const int32_t target = static_cast<int32_t>(FrameworkOptionTable[row].sequence);
        const int key = target < FrameworkSelectedSeq ? VK_UP : VK_DOWN;
        TestInput_SetKeyDown(key, true);
        for (int i = 0; i < 400 && FrameworkSelectedSeq != target && !HasFatalFailure(); i++) Frame(frameMs);
        TestInput_SetKeyDown(key, false);
        ASSERT_EQ(FrameworkSelectedSeq, target);
        ASSERT_EQ(FrameworkSelectedRow, row);
    }
    // Holds the right arrow until the row reads the value.
    void StepRowTo(int row, int value) {
        TestInput_SetKeyDown(VK_RIGHT, true);
        for (int i = 0; i < 400 && FrameworkOption(row) != value && !HasFatalFailure(); i++) Frame(frameMs);
        TestInput_SetKeyDown(VK_RIGHT, false);
        ASSERT_EQ(FrameworkOption(row), value);
    }
    // Tab, the arrows to the row and to its value, Tab again: the frame
    // that closes the screen is the first one the value counts.
    void SetOnScreen(int row, int value) {
        Tab();
        ASSERT_EQ(FrameworkScreenActive, 1);
        SelectRow(row);
        StepRowTo(row, value);
        Tab();
        ASSERT_EQ(FrameworkScreenActive, 0);
    }

    // The text the last frame drew on the frame-rate bar: font 2 with its
    // pen on the bar's line.
    static DrawnFontText BarText() {
        DrawnFontText bar;
        for (const DrawnFontText& t : DrawnFontTexts())
            if (t.y == 20.0 && t.font == 2) bar = t;
        return bar;
    }

    // Ten frames of the case's length, its clock chosen and the frame-rate
    // display switched on (as `display`) from the settings screen.
    void TurnOnTheDisplay(const ClockCase& c, int display) {
        frameMs = c.frameMs;
        Frames(10);
        if (c.timer != 0) SetOnScreen(OPT_TIMER, c.timer);
        ASSERT_EQ(GameTimer.mode, c.clockMode);
        SetOnScreen(OPT_FPS_DISPLAY, display);
    }
    // 299 more frames, the 150th of them quick, then the stall and the
    // quick frame: lowest, highest and the frames far from the mean count
    // once 300 frames are counted.
    void StallAfterThreeHundredFrames() {
        Frames(149);
        Frame(kEarlyQuickMs);
        Frames(149);
        Frame(kStallMs);
        Frame(kQuickMs);
    }
};

// Over the menus: the short bar shows the frame rate, centred on the bar;
// stepped on to "detailed", the whole bar shows the rate, the clock and the
// limiter, the counts, the mean, lowest and highest frame and the time.
TEST_F(FrameStatisticsTest, TheMenusShowTheirFrameRateOnEveryClock) {
    for (const ClockCase& c : kClockCases) {
        SCOPED_TRACE(c.name);
        TestSys_Reset();
        SaveFolder folder;
        TestInput_Reset();
        ShutdownGameTimer();
        GameTimer.mode = 0;
        GameSettings = GameSettingsRecord{};
        GameSettings.controlSetting = 1;
        GameSettings.ticketHiddenMasks[0] = 1u << 29;  // the welcome ticket was seen
        ProgressBlock = ProgressBlockRecord{};
        FrameworkLockMarker = 'R';
        BuildFrameworkOptionTable();
        InitGameTimer(true);
        ResetFrontEndBlock();
        QGL_InitRecording();
        GraphicsReady = 1;
        TexturesReady = 1;
        InFrontEnd = 1;
        AppState = APP_FRONT_END;
        LowFrameRateCheckDone = 1;
        inRun = false;
        overrunMs = 0.0;
        FrameClock.lastStepTime = FrameClock.frameStart = GetTimeMs();

        TurnOnTheDisplay(c, 1);
        Frames(99);
        if (HasFatalFailure()) return;
        const DrawnFontText bar = BarText();
        EXPECT_EQ(bar.text, c.shortBar);
        EXPECT_NEAR(bar.x + DrawFontText(bar.text.c_str(), 0, 0, 0, 0, 0, 0) * 0.5, 27.0, 1.0);

        SetOnScreen(OPT_FPS_DISPLAY, 2);
        StallAfterThreeHundredFrames();
        if (HasFatalFailure()) return;
        EXPECT_EQ(BarText().text, c.menusBar);
        EXPECT_EQ(BarText().x, 10.0);
        TearDown();
    }
}

// In a run the settings screen works too: the detailed bar switched on over
// the fall shows the run's frames.
TEST_F(FrameStatisticsTest, ARunShowsItsFrameRateOnEveryClock) {
    for (const ClockCase& c : kClockCases) {
        SCOPED_TRACE(c.name);
        HarnessRunSetup setup;
        HarnessStartRun(setup);
        SaveFolder folder;
        TestInput_Reset();
        TexturesReady = 1;
        FrameworkLockMarker = 'R';
        BuildFrameworkOptionTable();
        inRun = true;
        overrunMs = 0.0;

        TurnOnTheDisplay(c, 2);
        StallAfterThreeHundredFrames();
        if (HasFatalFailure()) return;
        EXPECT_EQ(BarText().text, c.runBar);
        TearDown();
    }
}

}  // namespace
