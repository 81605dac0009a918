// The "Timer" row of the framework settings screen in the whole game on the
// real backend (under Xvfb), driven as a player drives it: the settings word
// typed on the title, Tab, the arrows (xdotool through the X server). Each
// clock it chooses is watched against the real time: the multimedia clock
// counts the timer thread's periods, the system clock the tick count, each by
// its own step, at the rate of real time; the screen's timer line shows that
// step, and the detailed frame-rate bar switched on over the system clock
// counts real time. With DROPVALE_SCREENSHOT_DIR set the frames are also
// written there as timer_multimedia.ppm and timer_system.ppm.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/clock.h"
#include "framework/framework_screen.h"
#include "framework/options.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/frame/frame_end.h"
#include "render/text.h"
#include "tests/drawn_font_text.h"
#include "tests/drawn_glyphs.h"
#include "tests/gl/game_in_process.h"
#include "tests/gl/window_run.h"
#include "tests/program/key_driving.h"

namespace {

double RealMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs the game's passes for ms of real time.
void RunFor(double ms) {
    const double until = RealMs() + ms;
    while (RealMs() < until) ASSERT_TRUE(RunStatePasses(1));
}

// The player's keyboard: xdotool acts on the X server while the game runs its
// passes, and the game runs on until `taken` says it took the action (which
// is done again after three seconds without it: a busy machine may not have
// taken the keys yet), then for longer than the screen's key repeat.
void Player(const std::string& window, const std::string& action, const std::function<bool()>& taken) {
    for (int attempt = 0; attempt < 3 && !taken(); attempt++) {
        std::atomic<bool> done{false};
        int status = -1;
        std::thread keys([&] {
            status = std::system(("xdotool windowfocus --sync " + window + " " + action).c_str());
            done = true;
        });
        bool running = true;
        while (!done && running) running = RunStatePasses(1);
        keys.join();
        ASSERT_TRUE(running) << "the game ended";
        ASSERT_EQ(status, 0) << action;
        for (const double until = RealMs() + 3000.0; RealMs() < until && !taken();) ASSERT_TRUE(RunStatePasses(1));
    }
    RunFor(300.0);
}

// One press of an arrow that moves the screen's selection.
void MoveSelection(const std::string& window, const char* action) {
    const int32_t before = FrameworkSelectedRow;
    Player(window, action, [before] { return FrameworkSelectedRow != before; });
}

// One press of the right arrow on the selected row, which steps its option.
void StepOption(const std::string& window, int row) {
    const int32_t before = FrameworkOption(row);
    Player(window, "key Right", [row, before] { return FrameworkOption(row) != before; });
}

// One press of the right arrow on the "Timer" row: the clock restarts near 0
// when the row changes the source.
void ChooseNextTimer(const std::string& window) {
    const double before = RealMs();
    StepOption(window, OPT_TIMER);
    const double now = GetTimeMs();
    EXPECT_GE(now, 0.0);
    EXPECT_LE(now, RealMs() - before + 1.0) << "the clock does not count from the moment it was chosen";
}

// The game's clock read as fast as it can for ms of real time: the smallest
// step it took, whether every step was a whole number of that smallest step
// and whether it ever went back.
struct ClockSteps {
    double smallest = 0.0;
    bool whole = true, forward = true;
};
ClockSteps WatchSteps(double ms) {
    std::vector<double> steps;
    double last = GetTimeMs();
    for (const double until = RealMs() + ms; RealMs() < until;) {
        const double t = GetTimeMs();
        if (t == last) continue;
        steps.push_back(t - last);
        last = t;
    }
    ClockSteps watched;
    if (steps.empty()) return watched;
    watched.smallest = *std::min_element(steps.begin(), steps.end());
    for (double step : steps) {
        if (step < 0.0) watched.forward = false;
        const double n = step / watched.smallest;
        if (std::fabs(n - std::round(n)) > 1e-6) watched.whole = false;
    }
    return watched;
}

// The game's clock and the real time read together: the real time is taken
// on both sides of the game's reading, until nothing came between them.
struct ClockPair {
    double game, real;
};
ClockPair ReadBoth() {
    ClockPair pair{};
    for (int i = 0; i < 100; i++) {
        const double before = RealMs();
        pair.game = GetTimeMs();
        const double after = RealMs();
        pair.real = (before + after) / 2.0;
        if (after - before < 0.2) break;
    }
    return pair;
}

// How far the game's clock goes while the game runs for a second of real
// time, against how far real time goes.
void ExpectRealTimeRate(double slackMs, double slackShare) {
    const ClockPair start = ReadBoth();
    RunFor(1000.0);
    const ClockPair end = ReadBoth();
    const double real = end.real - start.real;
    EXPECT_NEAR(end.game - start.game, real, slackMs + slackShare * real);
}

// The screen's timer line, as drawn and as seen: the glyphs of the screen's
// drawing hold the line, and in the window the line's pixels are those of
// the line drawn alone on a black canvas.
void ExpectTimerLine(const std::string& line, const char* screenshot) {
    QGL_InitRecording();
    DrawFrameworkSettingsScreen();
    const GlyphRun drawn = DrawnGlyphs();
    const GlyphRun wanted = GlyphsOfText(line.c_str(), 0);
    QGL_InitReal();
    EXPECT_TRUE(ShowsGlyphs(drawn, wanted)) << "the screen does not draw \"" << line << "\"";

    ASSERT_TRUE(RunStatePasses(1));
    const std::vector<uint8_t> frame = ReadCanvas(screenshot);
    ClearCanvasForOneLayer();
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    ASSERT_LT(DrawGlyphText(line.c_str(), 0, 0, 1, 0, nullptr, 0, 0, 0, 514.0, 118.0, 1.0, 1.0), 780.0 - 514.0);
    const std::vector<uint8_t> alone = ReadCanvas();
    int lit = 0, missing = 0, extra = 0;
    for (int y = 112; y < 136; y++)
        for (int x = 505; x < 795; x++) {
            const size_t i = (static_cast<size_t>(y) * 800 + x) * 3;
            const int want = std::max({alone[i], alone[i + 1], alone[i + 2]});
            const int seen = std::max({frame[i], frame[i + 1], frame[i + 2]});
            if (want >= 160) lit++;
            if (want >= 160 && seen < 96) missing++;
            if (want < 32 && seen >= 160) extra++;
        }
    EXPECT_GT(lit, 100) << line;
    EXPECT_EQ(missing, 0) << "pixels of \"" << line << "\" not shown";
    EXPECT_EQ(extra, 0) << "pixels beside \"" << line << "\" shown";
}

// The detailed frame-rate bar as the frame end draws it now, on the system
// clock: its clock letter and limiter letter, and its time since the bar was
// switched on (between `pressed` and `taken`) is the real time.
void ExpectDetailedBarOnTheSystemClock(double pressed, double taken) {
    QGL_InitRecording();
    DrawFpsOverlay();
    std::string bar;
    for (const DrawnFontText& t : DrawnFontTexts())
        if (t.y == 20.0) bar = t.text;
    QGL_InitReal();
    const double now = RealMs();
    double rate = 0.0, seconds = 0.0;
    char clock = 0, limiter = 0;
    int frames = 0;
    ASSERT_EQ(std::sscanf(bar.c_str(), "%lf:%c:%c   F:%d", &rate, &clock, &limiter, &frames), 4) << bar;
    const size_t t = bar.find("T:");
    ASSERT_NE(t, std::string::npos) << bar;
    ASSERT_EQ(std::sscanf(bar.c_str() + t, "T:%lfs", &seconds), 1) << bar;
    EXPECT_EQ(clock, '?') << bar;
    EXPECT_EQ(limiter, 'N') << bar;
    EXPECT_GE(seconds, (now - taken) / 1000.0 - 0.05) << bar;
    EXPECT_LE(seconds, (now - pressed) / 1000.0 + 0.05) << bar;
    // The time is shown to a tenth of a second.
    EXPECT_NEAR(rate, frames / seconds, 0.05 + frames / seconds * 0.05 / seconds) << bar;
}

// The game started in this process, ended however the test ends.
struct GameInProcess {
    ~GameInProcess() {
        ShutdownGameTimer();
        EndGameInProcess();
    }
};

TEST(SystemTimerWindowTest, TheTimerRowChoosesClocksThatKeepRealTimeInTheStepTheScreenShows) {
    GameInProcess game;
    if (!StartGameInProcess()) GTEST_SKIP() << "no display or no built data";
    const std::string window = GameWindow(getpid());
    ASSERT_FALSE(window.empty());
    RunFor(500.0);

    Player(window, "type --delay 60 brisko", [] { return FrameworkLockMarker == 'R'; });
    ASSERT_EQ(FrameworkLockMarker, 'R') << "the settings word did not make the screen available";
    Player(window, "key Tab", [] { return FrameworkScreenActive == 1; });
    ASSERT_EQ(FrameworkScreenActive, 1);
    ASSERT_EQ(GameTimer.mode, 1) << "a first start runs on the performance counter";
    for (int i = 0; i < 9 && FrameworkSelectedRow != OPT_TIMER; i++) MoveSelection(window, "key Down");
    ASSERT_EQ(FrameworkSelectedRow, OPT_TIMER);

    // "multimedia": the timer thread adds its period, the chosen resolution.
    ChooseNextTimer(window);
    ASSERT_EQ(FrameworkOption(OPT_TIMER), 1);
    ASSERT_EQ(GameTimer.mode, 2);
    ASSERT_NE(GameTimer.multimediaTimerId, 0u);
    const double period = TimerResolutionsMs[FrameworkOption(OPT_TIMER_RESOLUTION)];
    ClockSteps steps = WatchSteps(200.0);
    EXPECT_TRUE(steps.forward);
    EXPECT_TRUE(steps.whole);
    EXPECT_EQ(steps.smallest, period);
    // The timer thread may be late by its scheduling at either end.
    ExpectRealTimeRate(5.0 * period, 0.03);
    ExpectTimerLine("active timer: multimedia R" + std::to_string(static_cast<int>(period)), "timer_multimedia");

    // "system": the timer thread stops; the tick count steps by the system
    // time increment the screen shows, in 100-ns units.
    ChooseNextTimer(window);
    ASSERT_EQ(FrameworkOption(OPT_TIMER), 2);
    ASSERT_EQ(GameTimer.mode, 3);
    EXPECT_EQ(GameTimer.multimediaTimerId, 0u);
    const double counted = GameTimer.accumulator.load();
    RunFor(50.0);
    EXPECT_EQ(GameTimer.accumulator.load(), counted) << "the timer thread still runs";
    steps = WatchSteps(200.0);
    EXPECT_TRUE(steps.forward);
    EXPECT_TRUE(steps.whole);
    EXPECT_GT(steps.smallest, 0.0);
    ExpectRealTimeRate(2.0 * steps.smallest, 0.01);
    ExpectTimerLine("active timer: system R" + std::to_string(std::lround(steps.smallest * 10000.0)), "timer_system");

    // The detailed frame-rate bar switched on over the system clock.
    for (int i = 0; i < 4 && FrameworkSelectedRow != OPT_FPS_DISPLAY; i++) MoveSelection(window, "key Down");
    ASSERT_EQ(FrameworkSelectedRow, OPT_FPS_DISPLAY);
    StepOption(window, OPT_FPS_DISPLAY);
    const double pressed = RealMs();
    StepOption(window, OPT_FPS_DISPLAY);
    const double taken = RealMs();
    ASSERT_EQ(FrameworkOption(OPT_FPS_DISPLAY), 2);
    Player(window, "key Tab", [] { return FrameworkScreenActive == 0; });
    EXPECT_EQ(FrameworkScreenActive, 0);
    RunFor(1000.0);
    ExpectDetailedBarOnTheSystemClock(pressed, taken);
}

}  // namespace
