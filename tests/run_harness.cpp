#include "tests/run_harness.h"

#include <cstddef>
#include <cstdio>

#include "framework/archive.h"
#include "framework/audio.h"
#include "framework/canvas_projection.h"
#include "framework/clock.h"
#include "framework/progress.h"
#include "framework/save_container.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/window.h"
#include "frontend/frame_statistics.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/tutorial/tutorial_script.h"
#include "game/hero/hud_eyes.h"
#include "game/run/screen_fades.h"
#include "game/hero/camera.h"
#include "game/run/game_frame.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "game/world/platform_generation.h"
#include "game/world/platform_record.h"
#include "game/hero/score.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "platform/test/test_backend.h"
#include "tests/run_setup.h"

namespace {

// Bytes of 16-bit stereo 44100 Hz sound.
constexpr double kBytesPerMs = 44100.0 * 4.0 / 1000.0;

bool musicRuns;
double musicBytes;      // position in the stage music, from the start of the whole tune
double musicClockMs;    // the clock when the position was last moved on
// What the last frame slept (the "nice" limiter's 1 ms moves the scripted
// clock): the next frame takes it out of its own length, so that a frame
// lasts what the test asks for.
double frameOverrunMs;

// The position sync of stage n sits this far into the stage music: its
// section's end less the lead for the difficulty and game speed.
double StageSyncByte(int stage) {
    double lead = double(StageEndLeads[DifficultyIndex & 3][stage]) * GameSpeedFactors[SpeedIndex & 7];
    return double(int64_t(double(MusicSectionStarts[stage + 1]) - lead));
}

// The stage music plays on through the stage ends as one tune; it holds
// while the audio is paused and stops once the fall has ended. Each stage's
// sync is passed once and raises the request only for the current stage.
// The intro and the scene after it play their own music: the stage's tune
// starts from its section once the scene has ended.
void PlayMusicOn() {
    double now = GetTimeMs();
    double played = now - musicClockMs;
    musicClockMs = now;
    if (CinematicActive || ScriptedSceneActive) {
        if (StageIndex < kBonusStage) musicBytes = double(MusicSectionStarts[StageIndex]);
        return;
    }
    if (!musicRuns || AudioPaused || GameOverFlag || played <= 0.0) return;
    double before = musicBytes;
    musicBytes += played * kBytesPerMs;
    for (int n = 0; n < 7; n++) {
        double sync = StageSyncByte(n);
        if (before < sync && musicBytes >= sync && n == StageIndex && !CinematicActive) HarnessEndMusicSection();
    }
}

}  // namespace

void HarnessStartRun(const HarnessRunSetup& setup) {
    TestSys_Reset();
    ShutdownGameTimer();
    GameTimer.mode = 0;
    GameTimer.base = 0.0;
    GameTimer.wrapApplied = 0;
    ClockRebaseRequest = 0;
    InitGameTimer(true);
    QGL_InitRecording();
    GraphicsReady = 1;
    WindowInactive = 0;
    AudioPaused = 0;
    // The canvas fills an 800 x 600 window: pointer events land where they
    // are made.
    CanvasScale = {1.0, 1.0};
    LetterboxOffset = {0, 0};
    // Pictures that open with new content load from the built archive, as
    // in the game.
    if (!ArchiveState.handle) OpenArchiveFile(DROPVALE_GAME_DATA);

    BeginHarnessRun(setup);

    musicRuns = setup.musicRuns;
    musicBytes = StageIndex < kBonusStage ? double(MusicSectionStarts[StageIndex]) : 0.0;
    musicClockMs = GetTimeMs();
    frameOverrunMs = 0.0;
}

double HarnessMusicPosition() {
    double section = StageIndex < kBonusStage ? double(MusicSectionStarts[HighestStage & 7]) : 0.0;
    return musicBytes > section ? (musicBytes - section) / kBytesPerMs : 0.0;
}

void HarnessEndMusicSection() { StageEndRequest.store(1); }

bool HarnessFrame(double ms) {
    double advance = ms - frameOverrunMs;
    frameOverrunMs = advance < 0.0 ? -advance : 0.0;
    if (advance > 0.0) TestSys_AdvanceMs(advance);
    PlayMusicOn();
    QGL_ClearRecording();
    double start = GetTimeMs();
    bool goesOn = GameFrame();
    frameOverrunMs += GetTimeMs() - start;
    return goesOn;
}

int HarnessFrames(int count, double ms) {
    for (int i = 0; i < count; i++)
        if (!HarnessFrame(ms)) return i + 1;
    return count;
}

void HarnessQueueQuit() { TestSys_RaiseQuitSignal(); }

std::string HarnessSnapshot() {
    char text[512];
    std::snprintf(text, sizeof text,
                  "rand %u stage %d difficulty %d score %.6f health %.6f hero %.3f,%.3f view %.3f over %d paused %d "
                  "platforms %d steps %d lag %d/%d",
                  Rand15State(), StageIndex, DifficultyIndex, GameScore, HeroState.health, HeroState.x, HeroState.y,
                  StageScroll.viewDepth, GameOverFlag, PausedFlag, PlatformCount, FrameStatistics.stepsRun,
                  LagCounter, LagClass);
    std::string s = text;
    uint32_t hash = 2166136261u;
    for (const PlatformRecord& p : PlatformTable) {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&p);
        // The record holds pointers into itself; hash only its values.
        for (size_t i = 0; i < offsetof(PlatformRecord, extension); i++) hash = (hash ^ bytes[i]) * 16777619u;
        hash = (hash ^ p.flags ^ (p.kind << 8) ^ (p.cells << 16)) * 16777619u;
    }
    s += " table " + std::to_string(hash);
    return s;
}
