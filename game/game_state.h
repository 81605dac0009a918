// The run's shared state: the run-wide flags and stage values that every part
// of the game simulation reads. `StartStage` gives them their start values;
// the callers set the mode flags (Chaos, Alps, demo, cinematic, scene) first.
#pragma once

#include <atomic>
#include <cstdint>

#include "framework/settings.h"

// The difficulty and the open eyes live in the settings record (saved).
inline int32_t& DifficultyIndex = GameSettings.difficultyIndex;  // 0 very easy .. 3 very hard
inline int32_t (&EyeCounts)[5] = GameSettings.eyeCounts;         // four difficulties, then Chaos

// Stage values.
extern int32_t StageIndex;        // 0..6, 7 the bonus stage (its kind is DifficultyIndex)
extern int32_t HighestStage;      // stage whose scroll-speed row applies
extern int32_t StartStageIndex;   // the stage the run started on
extern int32_t StageGoalReached;  // end of the fall reached (ending phase)
extern int32_t EndingWalkState;
extern int32_t ChaosMode;         // a Chaos run (set before the run)
extern int32_t ChaosStage;        // the stage drawn for a Chaos run, 0..6
extern int32_t EyeRow;            // row of EyeCounts this run uses (4 in Chaos)
extern int32_t WallSetRow;        // 1 on Quessa's difficulties, 0 on Tobbin's
extern int32_t InvulnerabilityPeriod;
extern int32_t ScriptedSceneActive;  // 1 in the scene's first part, 2 once the hero has landed far below the view
extern int32_t ControlScheme;     // 1 keys, 2 pointer, 4..6 reduced keys, 7..9 one-switch
extern double ScreenFadeAlpha;    // 0 when no fade
extern uint8_t FadeToBlack[2];

// Raised by the stage-music syncs on the audio thread, consumed by the step.
extern std::atomic<int32_t> StageEndRequest;

// Run flags.
extern uint8_t AlpsMode;
extern uint8_t ChaosSurpriseHero;  // a Chaos run played in the alternate form (= `ChaosDemonForm`)
extern uint8_t ChaosTobbinPlayed;
extern uint8_t ChaosQuessaPlayed;
extern uint8_t SelectedStageRun;  // started from the stage selection (bonus: second variant)
extern uint8_t TutorialRun;       // in the Void: the endless Void
extern uint8_t DemoRunActive;     // a demo or tutorial run
extern uint8_t CinematicActive;   // the intro cinematic
extern uint8_t GameOverFlag;      // the fall has ended
extern uint8_t FallCompleted;     // the fall was completed to its end
extern uint8_t PausedFlag;
extern uint8_t AutoPaused;
extern uint8_t OnlineRunValid;    // the run may enter the global score tables
extern uint8_t PointerSteeringRun;  // the run waits paused for the pointer: no Give up, no signs
// The Mall runs with its extra sound and texture set: its combo notes and the
// grass (the goods' description calls it MallComboVariant). Set by StartStage;
// the grass unlock (game step) clears it.
extern uint8_t MallExtraSet;
extern uint8_t ExitUnderWay;      // the run is being left through the exit fade

// Run values shared by the items, the HUD and the drawing.
extern int32_t ComboCount;        // the Mall's purchase combo 0..9 (the HUD shows it)
// The shade of Heaven's stage drawing (the Heaven platform alpha): the
// opacity of the clouds the hero has touched; the background objects' scroll
// lowers it after the fall, the stage start puts it back to 1.
extern double EndShade;
// The Void's light (the one brightness of the scene, also called the Void
// brightness): the stage start sets 1.0, a sun raises it to 2.0 and the game
// step dims it in the Void; the Void's field, platforms, clear colour and
// landing points follow it.
extern double SceneBrightness;
extern double GameOverSweep;      // screen line the game step moves down after the fall; 0 while inactive; StartStage clears it
extern double GameStageClock;     // the hero's run phase in the Game bonus stage

// Bonus stages by DifficultyIndex while StageIndex is 7.
enum BonusStageKind { BONUS_MALL = 0, BONUS_GAME = 1, BONUS_VOID = 2, BONUS_HEAVEN = 3 };
constexpr int32_t kBonusStage = 7;

inline bool InBonusStage(int kind) { return StageIndex == kBonusStage && DifficultyIndex == kind; }
// The endless Void: the Void entered with TutorialRun set.
inline bool InEndlessVoid() { return InBonusStage(BONUS_VOID) && TutorialRun; }

// The statistics record of the current difficulty and stage (none when
// either is out of range).
struct StageStatisticsRecord;
StageStatisticsRecord* CurrentStageStatistics();
// Closing values of a stage record: the stage's play seconds, and the second
// play-time total that only the end of a run books.
constexpr int kStatPlaySeconds = 2;
constexpr int kStatRunPlaySeconds = 10;
// Platforms counted as they come into view: the count and the width total
// (in cells) among the closing values; the plain platforms and one counter
// per feature flag in the first column of the pairs.
constexpr int kStatPlatformsSeen = 0;
constexpr int kStatPlatformWidthSeen = 1;
constexpr int kStatPlainSeenPair = 0;
constexpr int kStatFirstFeatureSeenPair = 1;  // 20 flags follow in bit order
// The feature flags with a counter of their own, in that order (flags 0x1
// alone, 0x4 and 0x8 have none).
constexpr uint32_t kStatFeatureFlags[20] = {
    0x2,    0x10,    0x20,    0x40,    0x80,    0x100,    0x200,    0x400,    0x800,    0x1000,
    0x2000, 0x4000, 0x8000, 0x10000, 0x20000, 0x40000, 0x80000, 0x100000, 0x200000, 0x400000,
};
// Landings, counted on the first landing on each platform: the count, the
// cells and the bonus levels (+1) among the closing values, the plain
// platforms and the feature flags in the second column of the pairs, and
// the landing points in group A. The best bonus level of the stage closes
// the closing values' landing block.
constexpr int kStatLandings = 3;
constexpr int kStatLandedCells = 4;
constexpr int kStatLandingBonusSum = 5;
constexpr int kStatBestBonus = 6;
constexpr int kStatLandingPoints = 0;
// Points gained and lost, among the doubles (the first holds the points
// for staying alive).
constexpr int kStatPointsGained = 1;
constexpr int kStatPointsLost = 2;
// After the best bonus among the closing values: the health at the end of a
// fall ended by a death item or a boulder's crush (rounded), and the count
// of deaths by item; the count of crushes has a slot of its own.
constexpr int kStatHealthAtFallEnd = 7;
constexpr int kStatDeathsByItem = 8;
constexpr int kStatCrushes = 12;
// Stage completion: the play seconds at the stage's first completion and
// the packed local date and time of it, and the times the run came into
// the stage from the one before. Files written before these had slots of
// their own hold 0 in the first two, so a stage completed then is still
// booked on its next completion.
constexpr int kStatFirstCompletionSeconds = 9;
constexpr int kStatTimesEntered = 11;
constexpr int kStatFirstCompletionDate = 13;
// Run starts: the games started on a difficulty and the eyes they started
// with, among the difficulty's tail counters; and the runs started in a
// stage, in the last slot of groups A and B (their hit kind 15 never hurts).
constexpr int kStatTailGames = 0;
constexpr int kStatTailEyesAtStart = 1;
constexpr int kStatStartsSlot = 14;
// Columns of an item row.
constexpr int kItemRowSeen = 0;
constexpr int kItemRowTaken = 1;
constexpr int kItemRowPoints = 2;

// Clears the whole game-state region (platforms to debris particles, the
// input record, the frame clock, hazards, rain and fades).
void ResetGameStateRegion();
// Clears the pools of a run. The debris particles stay while a scripted scene
// runs; the sentries stay in a Chaos run, which placed them already.
void ClearRunPools(bool keepDebrisParticles, bool keepSentries);

// Drawing state of the run. The detail class of the HUD's online icons is the
// frame driver's LagClass, the pause sign's key-hint countdown is PauseDim and
// the flag that hides Give up and the pause, countdown and title signs is
// PointerSteeringRun.
extern uint8_t DimOverlay;       // the dark flash over the whole screen is shown
extern double DimOverlayAlpha;   // its alpha, 1 at the start
// The exit fade of a demo run covers only the demo's box: set when that fade
// starts, cleared when the exit fade ends.
extern uint8_t ExitFadeBoxed;
// The stage banners and the result panel are not drawn while set. No rule of
// the run names what hides them: nothing writes it, so it stays clear.
extern uint8_t BannersHidden;
extern uint8_t EndingSequenceFlag;  // the last platform of the fall is reached
// The platforms placed with the stage bottom, redrawn in front of its
// picture: set where the visible platform list places them, kept pointing at
// them when the list moves its records, none after a stage start.
extern int32_t BottomPlatformFirst;
extern int32_t BottomPlatformCount;
