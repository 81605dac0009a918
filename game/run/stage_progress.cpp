/*
 * Carries the run into each new stage and tints the scene. UpdateStageProgress waits until the
 * hero has fallen past a bottom in view, or until the current stage is already the highest, lets
 * StageEntryDelay run out and calls EnterStage. It then plays the second title sample and counts
 * StageTitleTimer down to 0. EnterStage pays the completion bonus owed by CompleteStage and
 * records progress, and only while the title timer is at 100 or more plays the title and resets
 * the fall distance. UpdateAmbientLight sets StageLight from the contrast mode, poison and bonus
 * stage.
 */
#include "game/run/stage_progress.h"

#include "framework/audio.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "frontend/front_end_services.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/run/game_frame.h"
#include "game/run/game_step.h"
#include "game/run/screen_fades.h"
#include "game/run/stage_bottom.h"
#include "game/run/stage_start.h"
#include "game/scenes/awards.h"
#include "platform/rand15.h"

double StageProgressDepth;
double StageLight[3] = {1.0, 1.0, 1.0};
double StageLightTargets[3] = {1.0, 1.0, 1.0};
double StageTitleTimer;
double StageEntryDelay;
int32_t StageCompletionPending;
uint8_t MusicChangePending;
uint8_t SecondAnnouncementPending;

namespace {

constexpr int kStagesWonCategory = 8;
constexpr int kRainSample = 10;
constexpr int kChaosMusicStream = 11;
constexpr int kMixedBlend = 1;

// Scales the step by the game-speed factor chosen by SpeedIndex.
double RealStep(double dt) { return GameSpeedFactors[SpeedIndex & 7] * dt; }

bool StageEntered() {
    if (StageIndex == HighestStage) return true;
    // b is the bottom's position relative to the wall scroll: with b at 300 and the hero at y 450,
    // 350 > 300 holds and the stage is entered, but only while StageBottom is 2.
    double b = StageBottomDepth - StageScroll.wallDepth;
    return StageBottom == 2 && HeroState.y - 100.0 > b && b > -150.0;
}

int FirstTitleSample() {
    if (AlpsMode) return 221;
    if (ChaosMode) return 206;
    static constexpr int kStageSamples[7] = {16, 1, 2, 3, 4, 17, 5};
    static constexpr int kBonusSamples[4] = {198, 202, 193, 35};
    if (StageIndex >= 0 && StageIndex < kBonusStage) return kStageSamples[StageIndex];
    return kBonusSamples[DifficultyIndex & 3];
}

int SecondTitleSample() {
    if (ChaosMode) return 207;
    if (AlpsMode) return 222;
    if (InBonusStage(BONUS_VOID)) return 194;
    if (InBonusStage(BONUS_MALL)) return 199;
    if (InBonusStage(BONUS_GAME)) return 204;
    return 11;
}

// The first entry of a stage: its title, its announcements and the
// completion bonus of the stage before.
void EnterStage() {
    // The bonus stages play tracks of their own: no section of the stage
    // music is theirs.
    bool regular = StageIndex >= 0 && StageIndex < kBonusStage;
    // The section length is the gap between consecutive section starts; AnnounceProgress treats it
    // as 100 percent.
    MusicSection = regular ? MusicSectionStarts[StageIndex + 1] - MusicSectionStarts[StageIndex] : 0;
    // From now on StageEntered returns true at once for this stage.
    HighestStage = StageIndex;
    if (StageCompletionPending) {
        AddScore(false, 3, false, GameScore / 10.0);
        StageCompletionPending = 0;
        if (!DemoRunActive && !CinematicActive && !ScriptedSceneActive) AddAwardProgress(kStagesWonCategory, 1, false);
        RecordStageSeen();
    }
    if (StageIndex < kBonusStage) {
        int next = StageIndex + 1;
        // The highest stage per difficulty only grows. The stage setting is stored one-based:
        // after stage 3 it becomes 4, and ResetHeroAndWorld subtracts 1, so the next run starts on
        // stage 3.
        int32_t& most = ProgressBlock.stageMaxByDifficulty[DifficultyIndex & 3];
        if (!DemoRunActive && most < next) most = next;
        if (GameSettings.autoAdvance && !DemoRunActive) GameSettings.stageSetting[DifficultyIndex & 3] = next;
    }
    // A start or a completion sets 101; it drops to 99 here, so this part runs once per entry even
    // though EnterStage is called on every step.
    if (StageTitleTimer < 100.0) return;
    StageTitleTimer = 99.0;
    if (MusicChangePending) {
        MusicChangePending = 0;
        RestartTitleMusic();
    }
    DistanceFallen = 0.0;
    StageProgressDepth = 0.0;
    // Sample 10 is the one StartStageMusic plays as stage 0's ambience.
    if (StageIndex == 1) StopSample(kRainSample);
    if (!DemoRunActive) {
        PlaySample(FirstTitleSample(), 0, 1.0);
        if (StageIndex == 6 && !ChaosMode && !AlpsMode) PlaySample(122, 0, 0.5);
    }
    SecondAnnouncementPending = 1;
}

// Moves a channel towards its target by rate when outside the band.
void Drift(double& channel, double target, double band, double rate) {
    // No change while the channel lies inside the band around its target.
    if (channel > target + band)
        channel -= rate;
    else if (channel < target - band)
        channel += rate;
}

bool InsideBand(double channel, double target, double band) {
    return channel <= target + band && channel >= target - band;
}

}  // namespace

void ResetStageProgress() {
    StageProgressDepth = 0.0;
    StageTitleTimer = 101.0;
    StageEntryDelay = 10.0;
    StageCompletionPending = 0;
    MusicChangePending = 0;
    SecondAnnouncementPending = 0;
    for (double& target : StageLightTargets) target = 1.0;
}

void UpdateStageProgress(double dt) {
    double s = RealStep(dt);
    // A pointer-steering run is held while paused at its start.
    bool pointerStartHold = PointerSteeringRun && PausedFlag;
    if (StageTitleTimer == 0.0 || GameOverFlag || StageGoalReached || EndingWalkState != 0 || pointerStartHold ||
        ScriptedSceneActive)
        return;
    if (!StageEntered()) return;
    // The delay of 10 set by ResetStageProgress runs out before the first EnterStage call.
    if (StageEntryDelay != 0.0) {
        StageEntryDelay -= s;
        if (StageEntryDelay < 0.0) StageEntryDelay = 0.0;
        return;
    }
    EnterStage();

    double secondAt = ChaosMode ? 60.0 : 40.0;
    // The second sample plays once the timer falls below 40, or 60 in chaos; clearing the flag
    // keeps it to one playback.
    if (StageTitleTimer != 0.0 && StageTitleTimer < secondAt && SecondAnnouncementPending) {
        SecondAnnouncementPending = 0;
        if (!DemoRunActive) PlaySample(SecondTitleSample(), 0, 1.0);
    }

    StageTitleTimer -= s;
    // Once the timer stays at 0, the early return at the top stops all updates until a start or
    // completion sets 101.
    if (StageTitleTimer <= 0.0) {
        StageTitleTimer = 0.0;
        if (ChaosMode && GameSettings.soundLevel != 0) {
            PlayStream(kChaosMusicStream, 1.0, false);
            LoopStream(kChaosMusicStream);
        }
    }
}

void UpdateAmbientLight(double dt) {
    if (HeroMoveState == 1) return;
    double s = RealStep(dt);
    bool poisoned = GameStepState.poisonCount != 0;
    // Contrast mode 2 uses fixed colours: red when poisoned, yellow during a damage flash, and
    // green with the mixed blend.
    if (GameSettings.contrastMode == 2) {
        double r = 1.0, g = 1.0, b = 1.0;
        if (poisoned) {
            g = b = 0.3;
        } else if (DamageFlashTimer > 0.0) {
            b = 0.3;
        } else if (GameSettings.blendMode == kMixedBlend) {
            r = b = 0.3;
        }
        StageLight[0] = r;
        StageLight[1] = g;
        StageLight[2] = b;
        return;
    }
    if (!poisoned) {
        if (InBonusStage(BONUS_VOID)) {
            StageLight[0] = StageLight[1] = 0.8;
            StageLight[2] = 0.9;
            return;
        }
        // Unpoisoned light recovers by 0.01 per scaled step, capped at 1.0: from 0.5 with s = 1 it
        // takes 50 steps.
        for (double& channel : StageLight) channel = channel < 1.0 ? channel + 0.01 * s : 1.0;
        return;
    }
    // The band and rate grow with the step, so the drift runs at the same speed whatever the frame
    // length.
    double band = 0.004 * s;
    double rate = 0.005 * s;
    for (int c = 0; c < 3; c++) Drift(StageLight[c], StageLightTargets[c], band, rate);
    static constexpr double kGreenTargets[3] = {0.7, 0.8, 0.9};
    static constexpr double kBlueTargets[3] = {0.4, 0.5, 0.6};
    // Only green and blue pick new random targets once reached; the red target keeps the value set
    // at a reset.
    if (InsideBand(StageLight[1], StageLightTargets[1], band)) StageLightTargets[1] = kGreenTargets[Rand15() % 3];
    if (InsideBand(StageLight[2], StageLightTargets[2], band)) StageLightTargets[2] = kBlueTargets[Rand15() % 3];
}
