/*
 * Ends regular stages and drives stage music and spoken progress. CompleteStage places the stage
 * bottom and books the stage's play time. It then advances StageIndex, or marks the goal reached
 * on the last stage, and sets StageCompletionPending so that the next stage entry pays the
 * completion bonus, before rebuilding the visible lists. StartStageMusic picks a stream, sample or
 * StageTracks entry from game-over, cinematic, chaos, Alps and stage state, then restarts stage
 * 0's ambience. AnnounceProgress speaks milestones of the music section, or Mall floor counts,
 * stepping ProgressAnnouncement down so each phrase is spoken once.
 */
#include "game/run/stage_completion.h"

#include <cstdio>

#include "framework/audio.h"
#include "framework/clock.h"
#include "framework/progress.h"
#include "framework/speech.h"
#include "frontend/front_end_state.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "game/hero/hud_eyes.h"
#include "game/items/holiday_theme.h"
#include "game/items/items.h"
#include "game/run/game_frame.h"
#include "game/run/run_controls.h"
#include "game/run/stage_bottom.h"
#include "game/run/stage_progress.h"
#include "game/scenes/ending_gates.h"
#include "game/scenes/scenes.h"
#include "game/hero/score_multiplier.h"
#include "game/world/platform_extensions.h"
#include "game/world/platform_record.h"
#include "game/world/visible_lists.h"

int32_t ProgressAnnouncement;
int64_t LastMusicPosition;
uint32_t StageZeroAmbienceChannel;
uint8_t LastStagesMonsters;

const int32_t StageTracks[11] = {-1, -2, -3, -4, -5, -6, -7, 7, 3, 6, 8};

namespace {

constexpr int kLastStage = 6;
constexpr int kEndMusicStream = 5;
constexpr int kChaosMusicStream = 11;
constexpr int kAlpsMusicStream = 10;
constexpr int kIntroMusicStream = 12;
constexpr int kGameEndSample = 81;
constexpr int kAmbienceSample = 10;

// Sound counts as off when it is disabled outright or its level is 0.
bool SoundOff() { return NoSoundFlag || GameSettings.soundLevel == 0; }

void BookCompletedStage() {
    double now = GetTimeMs();
    StageStatisticsRecord* stats = CurrentStageStatistics();
    // Play time excludes paused time: a start of 10000 ms, now 70000 ms and 5000 ms paused give 55
    // s, booked as whole seconds, with a negative result booked as 0.
    double played = (now - FrameClock.stageStart - FrameClock.pausedTime) / 1000.0;
    FrameClock.stageStart = now;
    FrameClock.pausedTime = 0.0;
    // While paused, the pause restarts now, so the next stage's paused time is counted from its
    // own start.
    if (PausedFlag) FrameClock.pauseStart = now;
    // The clock is restarted even when there is no statistics record to book into.
    if (!stats) return;
    stats->closing[kStatPlaySeconds] += played > 0.0 ? static_cast<uint32_t>(played) : 0u;
    // The first completion time and date are written only while still 0, so later completions
    // leave them alone.
    if (stats->closing[kStatFirstCompletionSeconds] == 0) {
        stats->closing[kStatFirstCompletionSeconds] = stats->closing[kStatPlaySeconds];
        stats->closing[kStatFirstCompletionDate] = PackLocalTimeNow();
    }
}

}  // namespace

void CompleteStage() {
    PlaceStageBottom();
    // Once the goal is reached, only the bottom placement and the request clearing happen.
    if (StageGoalReached) {
        StageEndRequest.store(0);
        return;
    }
    // Clearing the flags lets the items be announced again on the next stage.
    for (ItemRecord& item : ItemTable) item.announced = 0;
    if (StageIndex == kLastStage) {
        StageGoalReached = 1;
        SetUpEndingScene(DifficultyIndex == 1 || DifficultyIndex == 2);
        ClearEndingGates();
        SpeedItemLevels[0] = SpeedItemLevels[1] = 0;
    }
    // A value of 101 lets EnterStage run its title part again, since that part needs the timer at
    // 100 or more.
    StageTitleTimer = 101.0;
    StageEndRequest.store(0);
    BookCompletedStage();

    if (StageIndex < kLastStage) {
        // Cleared flags are kept only for difficulties 2 and 3 outside freestyle, in rows 0 and 1.
        if ((DifficultyIndex == 2 || DifficultyIndex == 3) && FreestyleFlags == 0)
            ProgressBlock.stageClearedFlags[DifficultyIndex - 2][StageIndex] = 1;
        StageIndex++;
        if (StageStatisticsRecord* stats = CurrentStageStatistics()) stats->closing[kStatTimesEntered]++;
        // With every monster on, stages 5 and 6 are flagged, and reaching the last stage asks
        // EnterStage to restart the title music.
        bool allMonsters = GameModeValue(MODE_MONSTERS) == 3 && !DemoRunActive;
        if ((StageIndex == 5 || StageIndex == 6) && allMonsters) LastStagesMonsters = 1;
        if (StageIndex == kLastStage && allMonsters) MusicChangePending = 1;
        // The new stage may score differently (the monsters option counts
        // for the Gates): the factor and the mode icons are shown afresh.
        if (!DemoRunActive && (!InFrontEnd || FrontEndScreen == 0)) {
            UpdateScoreMultiplier(false);
            ModeIconsTimer = 400.0;
        }
    } else if (StageIndex == kLastStage) {
        StageGoalReached = 1;
        if (HeroState.bubbleTimer > 200.0) HeroState.bubbleTimer = 200.0;
        FreePlatformExtensions();
    }
    // A game over owes no completion bonus.
    if (!GameOverFlag) StageCompletionPending = 1;

    CollectVisibleBackdrop();
    CollectVisibleWalls();
    // Platforms and items are collected again only while the game is not over; backdrop and walls
    // always are.
    if (!GameOverFlag) {
        VisibleListFlags.platforms = 1;
        CollectVisiblePlatforms();
        CollectVisibleItems();
    }
    PauseCountdown = 0;
}

void StartStageMusic(bool silent) {
    if (DemoRunActive) return;
    // Nothing plays once a game over on a regular stage has finished its fall.
    if (StageIndex < kBonusStage && GameOverFlag && FallCompleted) return;
    if (GameOverFlag) {
        FadeOutAllStreams(1500);
        if (InBonusStage(BONUS_GAME))
            PlaySample(kGameEndSample, 0, 1.0);
        else
            PlayStream(kEndMusicStream, 1.0, false);
    } else if (CinematicActive) {
        PlayStream(kIntroMusicStream, 1.0, false);
    } else if (ChaosMode) {
        StopAllStreams();
        if (GameSettings.soundLevel == 0) {
            PlayStream(kChaosMusicStream, 1.0, false);
            LoopStream(kChaosMusicStream);
        }
    } else if (AlpsMode) {
        StopAllStreams();
        PlayStream(kAlpsMusicStream, 1.0, false);
    } else {
        StopAllStreams();
        // A regular stage uses its own entry and a bonus stage uses kBonusStage plus its
        // difficulty; an entry outside 0..10 plays nothing.
        int entry = StageIndex < kBonusStage ? StageIndex : kBonusStage + (DifficultyIndex & 3);
        if (entry >= 0 && entry < 11) PlayMusicTrack(StageTracks[entry], silent);
    }

    if (SoundOff()) return;
    // The previous ambience is always stopped; only stage 0 outside the New Year theme starts it
    // again, quieter during a cinematic, and the channel stays 0 otherwise.
    StopSample(kAmbienceSample);
    StageZeroAmbienceChannel = 0;
    if (StageIndex == 0 && HolidayTheme != HOLIDAY_NEW_YEAR)
        StageZeroAmbienceChannel = PlaySample(kAmbienceSample, 0, CinematicActive ? 0.25 : 0.3);
}

void AnnounceProgress() {
    if (GameOverFlag || PausedFlag || DemoRunActive || CinematicActive || IsSpeaking()) return;
    if (StageIndex == kBonusStage && !ChaosMode && !AlpsMode) {
        if (DifficultyIndex != BONUS_MALL) return;
        // Floors are counted in tens and spoken as 200 minus the count: 37 floors give 30, and if
        // the last announcement was 20, "floor 170" is spoken.
        int floors = MallFloorCount / 10 * 10;
        if (floors > ProgressAnnouncement) {
            ProgressAnnouncement = floors;
            char text[32];
            std::snprintf(text, sizeof text, "floor %d", 200 - floors);
            SpeakText(text);
        }
        return;
    }
    LastMusicPosition = GetMusicPosition();
    // Bonus stages have a section length of 0, and a negative position means there is nothing to
    // measure.
    if (LastMusicPosition < 0 || MusicSection == 0) return;
    // The share of the section played: position 30000 of 100000 gives 30. From 100 that speaks
    // "quarter down" and moves to 75; at most one step is taken per call, and always in this
    // order.
    int p = static_cast<int>(static_cast<double>(LastMusicPosition) / static_cast<double>(MusicSection) * 100.0);
    if (ProgressAnnouncement == 100 && p > 25) {
        SpeakText("quarter down");
        ProgressAnnouncement = 75;
    } else if (ProgressAnnouncement == 75 && p > 50) {
        SpeakText("halfway");
        ProgressAnnouncement = 50;
    } else if (ProgressAnnouncement == 50 && p > 75) {
        SpeakText("nearly there");
        ProgressAnnouncement = 25;
    }
}
