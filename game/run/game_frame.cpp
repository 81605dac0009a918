// The run's frame driver.
#include "game/run/game_frame.h"

#include "framework/audio.h"
#include "framework/clock.h"
#include "framework/key_repeat.h"
#include "framework/options.h"
#include "framework/progress.h"
#include "framework/window.h"
#include "frontend/frame_statistics.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "game/run/game_step.h"
#include "game/scenes/scenes.h"
#include "platform/sys.h"
#include "render/frame/run_frame.h"
#include "scores/score_blocks.h"

// 25, 40, 60, 80, 100, 125, 150 and 200 percent. Three are not the exact
// reciprocals of their percentages (25, 60 and 150 percent).
const double GameSpeedFactors[8] = {3.6, 2.5, 1.7, 1.25, 1.0, 0.8, 0.67, 0.5};
// Index 4 selects factor 1.0, which is normal speed.
int32_t SpeedIndex = 4;

FrameClockRecord FrameClock;
int32_t LagCounter;
int32_t LagClass;
double LagRaiseTime;
int32_t FastFrameRun;
uint32_t DamageSoundChannel;

namespace {

// This is the real time of one game step at 100 percent speed. It is multiplied by the speed
// factor, so at index 7 (factor 0.5) a step lasts 8.5 ms and twice as many steps run per second.
constexpr double kStepMs = 17.0;
// Capped frames owe at most 50 ms. Uncapped frames owe the full elapsed time but run at most 10
// whole steps.
constexpr double kFrameCapMs = 50.0;
constexpr int kMaxUncappedSteps = 10;
// Without a rate limiter, any leftover below 5 percent of a step is carried into the next frame
// instead of being stepped.
constexpr double kSmallestPartialStep = 0.05;
// Rate limiter values.
constexpr int kLimiterNice = 0;
constexpr int kLimiterDisabled = 2;

double SpeedFactor() {
    int i = SpeedIndex;
    // An out-of-range index falls back to normal speed.
    if (i < 0 || i > 7) i = 4;
    return GameSpeedFactors[i];
}

bool FrameIsUncapped() {
    return DemoRunActive || CinematicActive || (EndingWalkState == 2 && ScreenFadeAlpha < 0.98);
}

// The first 300 frames only feed the count and the sum; the extremes and the above- and below-mean
// counts start after that. The mean is taken over owed time but compared with elapsed time. For
// example, with a mean of 17, a 30 ms frame counts above the mean (more than 25.5) and an 8 ms
// frame counts below it (less than 8.5).
void CountFrameStatistics(double elapsed, double owed) {
    FrameStatisticsRecord& s = FrameStatistics;
    s.framesCounted++;
    s.frameTimeSum += owed;
    if (elapsed > kFrameCapMs) s.framesAbove50++;
    if (s.framesCounted <= 300) return;
    if (elapsed > s.longestFrame) s.longestFrame = elapsed;
    double mean = s.frameTimeSum / s.framesCounted;
    if (elapsed <= kFrameCapMs && elapsed > 1.5 * mean)
        s.framesAboveMean++;
    else if (elapsed < 0.5 * mean)
        s.framesBelowMean++;
    if (s.shortestFrame == 0.0 || s.shortestFrame > elapsed) s.shortestFrame = elapsed;
}

// A frame slower than 50 ms raises the counter at most once per second. 500 fast frames in a row
// lower it by one, but only while it is 1..9; class 3 pins it at 20, so it never comes back down.
void UpdateLagState(double elapsed, double now) {
    if (GameOverFlag || PausedFlag) return;
    if (elapsed > kFrameCapMs) {
        FastFrameRun = 0;
        if (now > LagRaiseTime + 1000.0) {
            LagRaiseTime = now;
            LagCounter++;
            ClassifyCounterLevel();
        }
        return;
    }
    FastFrameRun++;
    if (FastFrameRun > 500 && LagCounter >= 1 && LagCounter <= 9) {
        LagCounter--;
        FastFrameRun = 0;
        ClassifyCounterLevel();
    }
}

// The run is over: books the stage's play time (without the pause still
// running) and lets the next title entry ask for a name.
void EndRun() {
    double now = GetTimeMs();
    if (PausedFlag) FrameClock.pausedTime += now - FrameClock.pauseStart;
    // A clock that went back without a re-base must not book a negative
    // time, which would wrap to billions of seconds in the saved statistics.
    double played = (now - FrameClock.stageStart - FrameClock.pausedTime) / 1000.0;
    // The cast is guarded because a negative double converted to uint32_t would be undefined.
    uint32_t seconds = played > 0.0 ? static_cast<uint32_t>(played) : 0;
    StageStatisticsRecord* stats = CurrentStageStatistics();
    if (stats) {
        stats->closing[kStatPlaySeconds] += seconds;
        stats->closing[kStatRunPlaySeconds] += seconds;
    }
    // The summary is cleared so it is made again, unless the player quit.
    if (!QuitRequested) RunSubmitSummary.summaryMade = 0;
}

}  // namespace

double RealTime(double fraction) { return fraction * SpeedFactor(); }

void ResetLagState() {
    LagCounter = 0;
    LagClass = 0;
    LagRaiseTime = 0.0;
    FastFrameRun = 0;
}

// Counter 0..1 gives class 0, 2..4 gives class 1, and 5..7 gives class 2. From 8 on, the class is
// 3 and the run loses online validity.
void ClassifyCounterLevel() {
    if (LagCounter < 2) {
        LagClass = 0;
    } else if (LagCounter < 5) {
        LagClass = 1;
    } else if (LagCounter < 8) {
        LagClass = 2;
    } else {
        LagCounter = 20;
        LagClass = 3;
        OnlineRunValid = 0;
    }
}

bool GameFrame() {
    // The recorded channel is forgotten once it has finished, or whenever sound is off.
    if (DamageSoundChannel != 0 && (NoSoundFlag || !IsChannelPlaying(DamageSoundChannel))) DamageSoundChannel = 0;

    double step = SpeedFactor() * kStepMs;
    // Late in a cinematic whose intro actor is not the player's own character, each step covers 20
    // percent more real time, so fewer steps run.
    if (CinematicActive && CinematicClock > 4720.0 && !IntroActorIsOwnCharacter) step *= 1.2;

    double now = GetTimeMs();
    double previousStepTime = FrameClock.lastStepTime;
    FrameClock.frameStart = now;
    double elapsed = now - FrameClock.lastStepTime;

    bool uncapped = FrameIsUncapped();
    // Example: 80 ms elapsed with a 17 ms step is capped to 50 ms owed. That runs two whole steps
    // (33, then 16 left), and then a partial step with ratio 16 / 17 ≈ 0.94.
    double owed = uncapped ? elapsed : (elapsed < kFrameCapMs ? elapsed : kFrameCapMs);
    FrameClock.accumulator = owed;

    if (FrameworkOption(OPT_FPS_DISPLAY) != 0) CountFrameStatistics(elapsed, owed);
    UpdateLagState(elapsed, now);

    // lastStepTime moves to the frame start before stepping, so any leftover can later be carried
    // by subtracting it from this value.
    FrameClock.lastStepTime = FrameClock.frameStart;
    double stepPhaseStart = GetTimeMs();

    int stepsThisFrame = 0;
    // The test is a strict >, so an accumulator of exactly one step runs as a partial step with
    // ratio 1.
    while (FrameClock.accumulator > step) {
        // The uncapped modes can change during the steps (a cinematic ends).
        if (FrameIsUncapped() && stepsThisFrame == kMaxUncappedSteps) break;
        FrameStatistics.stepsRun++;
        BeginFrameStep(stepsThisFrame);
        // A finished run still closes the frame's steps before its play time is booked.
        if (!GameStep(1.0)) {
            EndFrameSteps();
            EndRun();
            return false;
        }
        FrameClock.accumulator -= step;
        stepsThisFrame++;
    }

    if (!FrameIsUncapped()) {
        if (FrameClock.accumulator != 0.0) {
            double ratio = FrameClock.accumulator / step;
            // A disabled limiter runs every leftover as a partial step, however small.
            if (FrameworkOption(OPT_RATE_LIMITER) == kLimiterDisabled || ratio >= kSmallestPartialStep) {
                FrameStatistics.stepsRun++;
                BeginFrameStep(stepsThisFrame);
                if (!GameStep(ratio)) {
                    EndFrameSteps();
                    EndRun();
                    return false;
                }
            } else {
                FrameStatistics.leftoversCarried++;
                // Moving lastStepTime back makes the next frame's elapsed time include this
                // leftover.
                FrameClock.lastStepTime -= FrameClock.accumulator;
            }
        }
    } else if (stepsThisFrame < kMaxUncappedSteps) {
        FrameClock.lastStepTime -= FrameClock.accumulator;
    }
    EndFrameSteps();

    // A re-based clock skips drawing and sleeping for this frame.
    if (ClockRebaseRequest) {
        ClockRebaseRequest = 0;
        double t = GetTimeMs();
        FrameClock.frameStart = t;
        FrameClock.lastStepTime = t;
        // The stage's play time and a running pause move with the clock, so
        // the time already played stays booked whatever the new clock reads.
        FrameClock.stageStart += t - previousStepTime;
        FrameClock.pauseStart += t - previousStepTime;
        return true;
    }

    double drawStart = GetTimeMs();
    FrameStatistics.timeInSteps += drawStart - stepPhaseStart;
    if (!WindowInactive) {
        FrameStatistics.framesDrawn++;
        if (GraphicsReady) DrawGameFrame();
        FrameStatistics.timeDrawing += GetTimeMs() - drawStart;
    }

    // The nice limiter sleeps 1 ms when the frame so far took under 5 ms.
    if (FrameworkOption(OPT_RATE_LIMITER) == kLimiterNice && GetTimeMs() - FrameClock.frameStart < 5.0) {
        FrameStatistics.sleeps++;
        double sleepStart = GetTimeMs();
        Sys_Sleep(1);
        FrameStatistics.timeSleeping += GetTimeMs() - sleepStart;
    }
    return true;
}
