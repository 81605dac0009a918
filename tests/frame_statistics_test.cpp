// The frame-rate display as a player turns it on: the framework settings
// screen opened with Tab over the menus or a run, its "FPS display" row
// stepped with the arrows, then frames of a known length on the scripted
// clock, from each clock source the "Timer" row offers. What the frame
// drivers count is what the overlay shows.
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
#include "framework/window.h"
#include "frontend/frame_statistics.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/tickets/ticket_queue.h"
#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "tests/run_harness.h"

namespace {

constexpr double kFrameMs = 20.0;  // 50 frames a second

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

struct ClockCase {
    const char* name;
    int timer;        // the "Timer" row: 0 performance, 1 multimedia, 2 system
    int clockMode;    // the source the clock runs on
    double rateSlack;  // the multimedia clock counts in whole periods (3 ms)
};

class FrameStatisticsTest : public ::testing::Test {
protected:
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
        TestSys_Reset();
    }

    // The frame driver under test: the front end's or the run's.
    bool inRun = false;
    double overrunMs = 0.0;

    // One frame lasting ms of the scripted clock, what the frame itself
    // slept included.
    void Frame(double ms) {
        double advance = ms - overrunMs;
        overrunMs = advance < 0.0 ? -advance : 0.0;
        if (advance > 0.0) TestSys_AdvanceMs(advance);
        // Only the frame's sleeps take time on the scripted clock; the
        // clock the game reads may count it in whole timer periods.
        const double slept = TestSys_SleptMs();
        if (inRun)
            ASSERT_TRUE(GameFrame());
        else
            ASSERT_EQ(FrontEndFrame(), 1);
        overrunMs += TestSys_SleptMs() - slept;
    }
    void Frames(int n, double ms) {
        for (int i = 0; i < n && !HasFatalFailure(); i++) Frame(ms);
    }

    void Tab() {
        SysEvent e{};
        e.type = SYS_EVENT_KEY_DOWN;
        e.key = VK_TAB;
        TestInput_QueueEvent(e);
        Frame(kFrameMs);
    }
    // Holds the up or down arrow until the screen's selection is on the row.
    void SelectRow(int row) {
        const int32_t target = static_cast<int32_t>(FrameworkOptionTable[row].sequence);
        const int key = target < FrameworkSelectedSeq ? VK_UP : VK_DOWN;
        TestInput_SetKeyDown(key, true);
        for (int i = 0; i < 400 && FrameworkSelectedSeq != target && !HasFatalFailure(); i++) Frame(kFrameMs);
        TestInput_SetKeyDown(key, false);
        ASSERT_EQ(FrameworkSelectedSeq, target);
        ASSERT_EQ(FrameworkSelectedRow, row);
    }
    // Holds the right arrow until the row reads the value.
    void StepRowTo(int row, int value) {
        TestInput_SetKeyDown(VK_RIGHT, true);
        for (int i = 0; i < 400 && FrameworkOption(row) != value && !HasFatalFailure(); i++) Frame(kFrameMs);
        TestInput_SetKeyDown(VK_RIGHT, false);
        ASSERT_EQ(FrameworkOption(row), value);
    }
    // Tab, the arrows to the row and to its value, Tab again.
    void SetOnScreen(int row, int value) {
        Tab();
        ASSERT_EQ(FrameworkScreenActive, 1);
        SelectRow(row);
        StepRowTo(row, value);
        Tab();
        ASSERT_EQ(FrameworkScreenActive, 0);
    }

    // The frame rate the overlay shows, as it is drawn: frames counted over
    // the seconds since the record was started, read at the frame's drawing
    // (steps take no time on the scripted clock, so the frame start).
    static double ShownRate() {
        const double seconds = (FrameClock.frameStart - FrameStatistics.startTime) / 1000.0;
        return seconds > 0.0 ? FrameStatistics.framesCounted / seconds : 0.0;
    }
    static double MeanFrame() { return FrameStatistics.frameTimeSum / FrameStatistics.framesCounted; }

    // Ten frames, then the case's clock and the frame-rate display (shown
    // as `display`) switched on from the settings screen, then 100 frames of
    // 20 ms: 50 a second shown, 20 ms the mean frame.
    void TurnOnTheDisplayAndCountFifty(const ClockCase& c, int display) {
        Frames(10, kFrameMs);
        if (c.timer != 0) SetOnScreen(OPT_TIMER, c.timer);
        ASSERT_EQ(GameTimer.mode, c.clockMode);
        SetOnScreen(OPT_FPS_DISPLAY, display);
        Frames(100, kFrameMs);
        EXPECT_NEAR(ShownRate(), 50.0, c.rateSlack);
        EXPECT_NEAR(MeanFrame(), kFrameMs, c.rateSlack);
    }
};


const ClockCase kClockCases[] = {
    {"performance", 0, 1, 1e-9},
    {"multimedia", 1, 2, 0.2},
    {"system", 2, 3, 1e-9},
};

// Over the menus: the display is switched on, then the frames counted at 50
// a second show 50.0 on every clock source; a stall over 50 ms and a frame
// far quicker than the mean are counted once 300 frames have set the mean.
TEST_F(FrameStatisticsTest, TheMenusCountTheirFramesOnEveryClock) {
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
        InFrontEnd = 1;
        AppState = APP_FRONT_END;
        LowFrameRateCheckDone = 1;
        inRun = false;
        overrunMs = 0.0;
        FrameClock.lastStepTime = FrameClock.frameStart = GetTimeMs();

        TurnOnTheDisplayAndCountFifty(c, 1);
        if (HasFatalFailure()) return;
        // A whole step and a partial one of a quarter each frame: none is
        // carried, none is above 50 ms.
        EXPECT_EQ(FrameStatistics.leftoversCarried, 0);
        EXPECT_EQ(FrameStatistics.framesAbove50, 0);
        EXPECT_NEAR(FrameStatistics.stepsRun, 2 * FrameStatistics.framesCounted, 2);

        Frames(220, kFrameMs);
        Frame(80.0);  // a stall
        Frame(5.0);   // and a quick frame after it
        EXPECT_EQ(FrameStatistics.framesAbove50, 1);
        EXPECT_EQ(FrameStatistics.framesAboveMean, 0) << "the stall counts only above 50 ms";
        EXPECT_EQ(FrameStatistics.framesBelowMean, 1);
        EXPECT_NEAR(FrameStatistics.longestFrame, 80.0, 3.0);
        EXPECT_NEAR(FrameStatistics.shortestFrame, 5.0, 3.0);
        TearDown();
    }
}

// In a run the settings screen works too: the display switched on over the
// fall counts the run's frames, and 50 a second show 50.0 at every clock.
TEST_F(FrameStatisticsTest, ARunCountsItsFramesOnEveryClock) {
    for (const ClockCase& c : kClockCases) {
        SCOPED_TRACE(c.name);
        HarnessRunSetup setup;
        HarnessStartRun(setup);
        SaveFolder folder;
        TestInput_Reset();
        FrameworkLockMarker = 'R';
        BuildFrameworkOptionTable();
        inRun = true;
        overrunMs = 0.0;

        TurnOnTheDisplayAndCountFifty(c, 2);
        if (HasFatalFailure()) return;
        EXPECT_EQ(FrameStatistics.leftoversCarried, 0);
        EXPECT_NEAR(FrameStatistics.stepsRun, 2 * FrameStatistics.framesCounted, 2);

        Frames(220, kFrameMs);
        const double sumBefore = FrameStatistics.frameTimeSum;
        Frame(80.0);  // a stall: the run owes at most 50 ms of it
        EXPECT_NEAR(FrameStatistics.frameTimeSum - sumBefore, 50.0, 1e-9);
        Frame(5.0);
        EXPECT_EQ(FrameStatistics.framesAbove50, 1);
        EXPECT_EQ(FrameStatistics.framesAboveMean, 0);
        EXPECT_EQ(FrameStatistics.framesBelowMean, 1);
        EXPECT_NEAR(FrameStatistics.longestFrame, 80.0, 3.0);
        EXPECT_NEAR(FrameStatistics.shortestFrame, 5.0, 3.0);
        TearDown();
    }
}

}  // namespace
