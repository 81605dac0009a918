/*
 * Ends a run. HandleGameOver sets the game-over state. For a non-demo run it then classifies the
 * end, derives a bonus record, books scores, queues up to three speech lines, finishes the run
 * record once, opens unlocks and tickets, counts progress totals and places the result banner. The
 * helpers share one EndValues: the end kind, the record, home (BalloonCount) and guest
 * (GuestScore) scores, and whether a ticket was queued. RecordValue must run before
 * QueueResultSentence, which speaks v.record. OpenUnlocks must run before CountProgressTotals,
 * whose tip ticket is held back once queuedTicket is set.
 */
#include "game/run/game_over.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/audio.h"
#include "framework/input.h"
#include "framework/options.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_queue.h"
#include "frontend/tickets/ticket_state.h"
#include "game/bonus/balloons.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hazards/debris_particles.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/hero/score_multiplier.h"
#include "game/items/items.h"
#include "game/run/game_step.h"
#include "game/run/stage_bottom.h"
#include "game/run/stage_completion.h"
#include "game/run/stage_progress.h"
#include "game/scenes/award_stars.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"
#include "render/text.h"
#include "scores/score_blocks.h"

char ResultText[kResultTextSize];
uint8_t RunFinishedFlag;
double ResultBannerShift;

namespace {

constexpr int kGoalsCategory = 24;
constexpr int kExitBit = 1 << 24;
constexpr int kMallExitFloor = 199;
// Progress totals and bytes.
constexpr int kTipEventTotal = 0;
// Normal runs and selected-stage runs keep separate games-won totals. Their games-played totals
// sit at indices 1 and 2.
constexpr int kGamesWonTotal[2] = {3, 4};
constexpr int kRunsEndedTotal = 5;
constexpr int kRunsAbove20000Total = 6;
constexpr int kShowPointsTipByte = 0;
constexpr int kMallFlagByte = 2;

enum EndKind { END_REGULAR, END_MALL, END_GAME, END_VOID, END_HEAVEN, END_CHAOS, END_ALPS };

// Chaos and Alps take precedence over the stage. Below the bonus stage an end is regular, and any
// DifficultyIndex other than mall, game or void counts as heaven.
EndKind KindOfEnd() {
    if (ChaosMode) return END_CHAOS;
    if (AlpsMode) return END_ALPS;
    if (StageIndex < kBonusStage) return END_REGULAR;
    switch (DifficultyIndex) {
        case BONUS_MALL: return END_MALL;
        case BONUS_GAME: return END_GAME;
        case BONUS_VOID: return END_VOID;
        default: return END_HEAVEN;
    }
}

// Unforced game overs are ignored in a tutorial run of the void bonus stage.
bool EndlessVoid() { return InBonusStage(BONUS_VOID) && TutorialRun; }

bool MayQueueSpeech() { return SpeechOn() && SpeechVoice.hasVoice && !SpeechMuted; }

bool CompletedFall() { return StageIndex == 6 && FallCompleted; }

struct EndValues {
    EndKind kind;
    uint32_t record;
    int home, guest;
    bool queuedTicket;
};

// No end sound plays on bonus stages or after a goal or completed fall. At difficulties 1 and 2,
// sample 50 plays at full volume early in a run (stage 0, or stage 1 with StageBottom 2 and under
// 600 fallen) and at 0.3 otherwise.
void PlayEndSound() {
    if (StageIndex >= kBonusStage || StageGoalReached || FallCompleted) return;
    if (DifficultyIndex == 1 || DifficultyIndex == 2) {
        double fallen = DistanceFallen;
        bool early = StageIndex == 0 || (StageIndex == 1 && StageBottom == 2 && fallen < 600.0);
        PlaySample(50, 0, early ? 1.0 : 0.3);
    } else {
        PlaySample(265, 0, 0.6);
    }
}

void BookBonusStage(EndValues& v) {
    if (v.kind == END_VOID) {
        // Every platform gets a new feature timer of 30..89.
        for (PlatformRecord& p : PlatformTable) p.featureTimer = Rand15() % 60 + 30;
    } else if (v.kind == END_GAME) {
        // A game counts as won when the home score (BalloonCount) beats the guest score.
        if (GuestScore < BalloonCount) ProgressBlock.progressTotals[kGamesWonTotal[SelectedStageRun ? 1 : 0]]++;
        if (v.home + v.guest > 0 && !CinematicActive && !DemoRunActive && !ScriptedSceneActive)
            AwardStarStep(kGoalsCategory, static_cast<uint32_t>(v.home + v.guest));
    } else if (v.kind == END_MALL) {
        PlaySamplePitched(294, 0, 1.0, 0.5);
    }
}

uint32_t RecordValue(const EndValues& v) {
    switch (v.kind) {
        case END_MALL:
            // Bit 24 lifts every exit record above any floor count, since counts here stay below
            // 199.
            if (MallFloorCount >= kMallExitFloor) return static_cast<uint32_t>(MallMoney) | kExitBit;
            return static_cast<uint32_t>(MallFloorCount);
        case END_GAME: {
            int lead = v.home - v.guest > 0 ? v.home - v.guest : 0;
            int home = v.home < 255 ? v.home : 255;
            int guest = v.guest < 255 ? v.guest : 255;
            // Both scores are clamped to 255, and the lead is placed above them. For example, 12
            // to 3 packs as 0x090C03.
            return static_cast<uint32_t>((lead << 16) | (home << 8) | guest);
        }
        case END_VOID: {
            double d = (StageProgressDepth * 1.5 + 250.0 + HeroState.y * 0.5) * -0.02425;
            // Example: depth 1000 and y 0 give (1500 + 250) × -0.02425 = -42.4375, which truncates
            // to -42, so the record is 32 meters.
            return static_cast<uint32_t>(-10 - static_cast<int>(std::trunc(d)));
        }
        case END_HEAVEN: return static_cast<uint32_t>(BalloonCount);
        // Every platform in use counts, however many (the record keeps the
        // real count from 199 platforms on as below).
        case END_CHAOS: return static_cast<uint32_t>(PlatformCount);
        case END_ALPS: {
            double speed = AlpsRamp[1];  // the top speed the run reached
            // Example: a top speed of 10 gives (40 + 1.5) × 5 = 207.5, stored as 207.
            return static_cast<uint32_t>((speed * speed * 0.4 + 1.5) * 5.0);
        }
        default: return 0;
    }
}

void QueueResultSentence(const EndValues& v) {
    // Regular ends get no result sentence.
    if (v.kind == END_REGULAR || !MayQueueSpeech()) return;
    char text[256];
    switch (v.kind) {
        case END_MALL:
            if (MallFloorCount >= kMallExitFloor)
                std::snprintf(text, sizeof text, "You reached the exit with goods worth %d dollar.", MallMoney);
            else
                std::snprintf(text, sizeof text, "You reached floor %d.", 200 - MallFloorCount);
            break;
        case END_GAME: {
            uint32_t played = ProgressBlock.progressTotals[SelectedStageRun ? 2 : 1];
            uint32_t won = ProgressBlock.progressTotals[kGamesWonTotal[SelectedStageRun ? 1 : 0]];
            // The percentage truncates toward zero and is 0 when no game was played.
            int percent = played ? static_cast<int>(static_cast<double>(won) / played * 100.0) : 0;
            std::snprintf(text, sizeof text,
                          "Final score: home team %d, guest team %d. The home team win percentage is %d.\n", v.home,
                          v.guest, percent);
            break;
        }
        case END_VOID: std::snprintf(text, sizeof text, "You lasted %d meters.", static_cast<int>(v.record)); break;
        case END_HEAVEN:
            if (BalloonCount == 1)
                std::snprintf(text, sizeof text, "You collected one balloon.");
            else
                std::snprintf(text, sizeof text, "You collected %d balloons.", BalloonCount);
            break;
        case END_CHAOS: std::snprintf(text, sizeof text, "You saw %u platforms.", v.record); break;
        case END_ALPS: std::snprintf(text, sizeof text, "You reached a speed of %u kph.", v.record); break;
        default: return;
    }
    QueueSpeech(SPEECH_GAME_OVER_1, text);
}

void QueueResultLine(const EndValues& v) {
    if (!MayQueueSpeech()) return;
    const char* line = "Game over.";
    if (v.kind == END_GAME)
        line = v.home > v.guest ? "Game over. You win." : "Game over. You lose.";
    else if (v.kind == END_HEAVEN && StageGoalReached)
        line = "You made it. Amazing.";
    else if (v.kind == END_MALL && MallFloorCount > 198)
        line = "You made it. Amazing.";
    else if (v.kind == END_REGULAR && CompletedFall())
        line = "Congratulations. You have reached the end of your fall.";
    QueueSpeech(SPEECH_GAME_OVER_2, line);
}

bool WonEnd(const EndValues& v) {
    return (v.kind == END_GAME && v.home > v.guest) || (v.kind == END_HEAVEN && FallCompleted) ||
           (v.kind == END_MALL && MallFloorCount >= kMallExitFloor);
}

void QueuePrompt(const EndValues& v) {
    // The prompt is spoken only for control schemes 1 and 4..6. "Fire" is used when the joystick
    // option is on and joystick inputs exceed half the key inputs: 16 against 30 keys qualifies.
    bool keys = ControlScheme == 1 || (ControlScheme >= 4 && ControlScheme <= 6);
    if (!keys || !MayQueueSpeech()) return;
    bool fire = FrameworkOption(OPT_JOYSTICK) != 0 &&
                InputUseCounters.joystickInputs > InputUseCounters.keyInputs / 2;
    const char* text;
    if (WonEnd(v))
        text = fire ? "Press fire to play again. Press escape to exit."
                    : "Press space to play again. Press escape to exit.";
    else
        text = fire ? "Press fire to try again. Press escape to give up."
                    : "Press space to try again. Press escape to give up.";
    QueueSpeech(SPEECH_GAME_OVER_3, text);
}

// Opens a marker with the stage entries and ticket that come with it.
void Unlock(EndValues& v, int marker, uint8_t openValue, int difficulty, int stageEntries, int ticket) {
    ProgressBlock.unlockMarkers[marker] = openValue;
    // A difficulty of -1 leaves the stage limits as they are.
    if (difficulty >= 0) ProgressBlock.stageMaxByDifficulty[difficulty] = stageEntries;
    LoadAssets();
    QueueTicket(static_cast<uint8_t>(ticket), 0);
    v.queuedTicket = true;
}

bool Locked(int marker, uint8_t openValue) { return ProgressBlock.unlockMarkers[marker] != openValue; }

int StagesNotCleared(int difficulty) {
    int n = 0;
    // The flag row is indexed by difficulty - 2, so callers pass only difficulties 2 and 3.
    for (uint8_t cleared : ProgressBlock.stageClearedFlags[difficulty - 2]) n += cleared ? 0 : 1;
    return n;
}

void OpenUnlocks(EndValues& v) {
    if (ChaosMode || AlpsMode) return;
    bool freestyle = FreestyleFlags != 0;
    bool fromStart = StartStageIndex == 0;
    if (v.kind == END_REGULAR && CompletedFall()) {
        int d = DifficultyIndex & 3;
        bool openedBonus = false;
        if (d == 0 && Locked(2, 23)) {
            Unlock(v, 2, 23, 0, 8, 100);
            openedBonus = true;
        } else if (d == 1 && Locked(3, 219)) {
            Unlock(v, 3, 219, 1, 8, 101);
            openedBonus = true;
        } else if (d >= 2) {
            int marker = d == 2 ? 1 : 0;
            uint8_t value = d == 2 ? '7' : 'P';
            if (Locked(marker, value)) {
                // At difficulties 2 and 3 the bonus opens only with every stage cleared and no
                // freestyle flags. Otherwise ticket 32 reports the uncleared count, plus 128 at
                // difficulty 3.
                if (StagesNotCleared(d) == 0 && !freestyle) {
                    Unlock(v, marker, value, d, 8, d == 2 ? 102 : 103);
                    openedBonus = true;
                } else {
                    TicketParameter = static_cast<uint8_t>(StagesNotCleared(d) + (d == 3 ? 128 : 0));
                    QueueTicket(32, 0);
                    v.queuedTicket = true;
                }
            }
        }
        // At difficulties 0 and 1 challengeOpen is always false, so ticket 113 always follows a
        // bonus opened from a later starting stage.
        if (openedBonus && !fromStart) {
            bool challengeOpen = (d == 2 && !Locked(6, '}')) || (d == 3 && !Locked(7, 21));
            if (!challengeOpen) QueueTicket(113, 0);
        }
        // Only a fall started at stage 0 opens the difficulty's start marker, and difficulty 0
        // also restarts the tip event count.
        if (fromStart) {
            if (d == 0 && Locked(4, 'W')) {
                Unlock(v, 4, 'W', -1, 0, 108);
                ProgressBlock.progressTotals[kTipEventTotal] = 0;
            } else if (d == 1 && Locked(5, 200)) {
                Unlock(v, 5, 200, -1, 0, 109);
            } else if (d == 2 && !freestyle && Locked(6, '}')) {
                Unlock(v, 6, '}', -1, 0, 110);
            } else if (d == 3 && !freestyle && Locked(7, 21)) {
                Unlock(v, 7, 21, -1, 0, 111);
            }
        }
    } else if (v.kind == END_MALL) {
        // The limit test requires that the marker's stage limit still be 8; opening the marker
        // raises it to 9. Any exit record passes the > 149 test because of bit 24.
        if (v.record > 149 && !Locked(2, 23) && Locked(10, 'c') && ProgressBlock.stageMaxByDifficulty[0] == 8)
            Unlock(v, 10, 'c', 0, 9, 104);
    } else if (v.kind == END_GAME) {
        if (v.home >= 10 && v.guest == 0 && !Locked(3, 219) && Locked(11, 16) &&
            ProgressBlock.stageMaxByDifficulty[1] == 8)
            Unlock(v, 11, 16, 1, 9, 105);
    } else if (v.kind == END_HEAVEN) {
        if (v.record > 4 && !Locked(0, 'P') && Locked(9, 209) && ProgressBlock.stageMaxByDifficulty[3] == 8)
            Unlock(v, 9, 209, 3, 9, 107);
    }
    // The tip ticket waits whenever another ticket was queued during this end, and its count is
    // reset when it is shown.
    if (!v.queuedTicket && !Locked(4, 'W') && ProgressBlock.progressTotals[kTipEventTotal] >= 20) {
        ProgressBlock.progressTotals[kTipEventTotal] = 0;
        QueueTicket(117, 0);
        v.queuedTicket = true;
    }
    int bonusMarker[4] = {2, 3, 1, 0};
    uint8_t bonusOpen[4] = {23, 219, '7', 'P'};
    int d = DifficultyIndex & 3;
    // Auto-advance moves the current difficulty's stage setting to 8 once its bonus marker is
    // open.
    if (GameSettings.autoAdvance && !Locked(bonusMarker[d], bonusOpen[d])) GameSettings.stageSetting[d] = 8;
}

void CountProgressTotals(const EndValues& v) {
    if (v.kind != END_REGULAR) return;
    uint32_t* totals = ProgressBlock.progressTotals;
    uint8_t& tipGiven = ProgressBlock.progressBytes[kShowPointsTipByte];
    totals[kRunsEndedTotal]++;
    if (GameScore > 20000.0) totals[kRunsAbove20000Total]++;
    // Turning points on marks the tip as given for good, so ticket 115 never follows.
    if (GameSettings.showPoints) tipGiven = 1;
    if (!v.queuedTicket && GameScore > 25000.0 && !tipGiven && !GameSettings.showPoints &&
        totals[kRunsAbove20000Total] > 2 && totals[kRunsEndedTotal] > 5 && GameSettings.highScoreListMode != 0 &&
        GameSettings.contrastMode == 0) {
        QueueTicket(115, 0);
        tipGiven = 1;
    }
}

void SetResultBanner() {
    double width = DrawGlyphText(ResultText, 0, 0, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, 1.0, 1.0);
    bool goal = StageGoalReached || FallCompleted;
    GameStepStateRecord& s = GameStepState;
    s.resultGlow = 40.0;  // the result panel fades in until the step has brought it down to 30
    // With the HUD on and no goal, the banner sits at -71 and is shifted to 170 minus the text
    // width, 150 further left in heaven. Otherwise the shift is minus the width, capped by the
    // room: with offset -71 the room is 646, so a width of 700 gives -646.
    if (GameSettings.hudOn && !goal) {
        s.bannerOffset = -71.0;
        s.resultTicker = 630.0;
        ResultBannerShift = 170.0 - width - (InBonusStage(BONUS_HEAVEN) ? 150.0 : 0.0);
    } else {
        s.bannerOffset = !GameSettings.hudOn && !goal ? 0.0 : -71.0;
        s.resultTicker = 800.0;
        double room = 575.0 - s.bannerOffset;
        ResultBannerShift = -(width < room ? width : room);
    }
}

}  // namespace

void HandleGameOver(bool forced) {
    // A forced call skips every guard below.
    if (!forced) {
        if (EndlessVoid() && !DemoRunActive) return;
        if (StageScroll.viewDepth < 0.0 || ScriptedSceneActive || GameOverFlag || CinematicActive) return;
        if (DemoRunActive && ExitUnderWay) return;
    }
    // KeyLatches entries 0 and 2 are set.
    KeyLatches[0] = KeyLatches[2] = 1;
    // The Chaos surprise hero bursts into debris and is gone.
    if (ChaosMode && ChaosSurpriseHero && !DemoRunActive && HeroMoveState != 1) {
        SpawnHeroDebris();
        HeroMoveState = 1;
    }
    // The stage-zero ambience drops to half volume instead of stopping.
    if (HighestStage == 0 && (DifficultyIndex == 1 || DifficultyIndex == 2) && !DemoRunActive &&
        StageZeroAmbienceChannel)
        SetChannelVolumePan(StageZeroAmbienceChannel, 0.5, 0.0);

    GameOverFlag = 1;
    HeroState.bubbleTimer = 0.0;
    // Zeroing bubbleTimer and stopping the hum sample end the bubble at once.
    if (!NoSoundFlag) StopSample(112);
    GameStepState.switchDelay = 20.0;
    // Demo runs return before any score, speech, unlock or statistic is booked.
    if (DemoRunActive) {
        StartStageMusic(false);
        return;
    }

    EndValues v{KindOfEnd(), 0, BalloonCount, GuestScore, false};
    PlayEndSound();
    BookBonusStage(v);
    RunScores.scores[0] = GameScore;
    // Regular ends book the bonus level. Every other end books its record as the bonus value.
    if (v.kind == END_REGULAR) {
        RunScores.teeth = static_cast<uint32_t>(BonusLevel);
    } else {
        v.record = RecordValue(v);
        RunScores.bonusValue = v.record;
        if (v.kind == END_MALL && MallFloorCount >= kMallExitFloor && MallExtraSet)
            ProgressBlock.progressBytes[kMallFlagByte] = 1;
    }
    QueueResultSentence(v);
    QueueResultLine(v);
    // RunFinishedFlag makes FinishRun happen at most once, and only when the high-score list mode
    // is nonzero.
    if (GameSettings.highScoreListMode != 0 && !RunFinishedFlag) {
        FinishRun(ResultText);
        RunFinishedFlag = 1;
    }
    QueuePrompt(v);
    OpenUnlocks(v);
    CountProgressTotals(v);
    SetResultBanner();
    StartStageMusic(false);
}
