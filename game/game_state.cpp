/*
 * Defines the run-wide stage values and flags with their start values, finds the statistics record
 * of the current difficulty and stage, and clears a run's pools. ClearRunPools empties the
 * platform and item tables and calls each hazard's own clear; ResetGameStateRegion calls it
 * keeping nothing, then also resets the input record, frame clock, exit fade, HUD eyes,
 * thunderstorm and rain.
 */
#include "game/game_state.h"

#include <cstring>

#include "framework/input.h"
#include "framework/progress.h"
#include "game/run/game_frame.h"
#include "game/bonus/sentries.h"
#include "game/hazards/boulders_arrows.h"
#include "game/hazards/cherubs.h"
#include "game/hazards/falling_debris.h"
#include "game/hazards/monster_animation.h"
#include "game/hazards/roaming_creatures.h"
#include "game/hazards/small_effects.h"
#include "game/hero/hero.h"
#include "game/hero/hud_eyes.h"
#include "game/items/items.h"
#include "game/world/platform_record.h"
#include "game/run/run_controls.h"
#include "game/run/screen_fades.h"
#include "render/effects/rain.h"

int32_t StageIndex;
int32_t HighestStage;
int32_t StartStageIndex;
int32_t StageGoalReached;
int32_t EndingWalkState;
int32_t ChaosMode;
int32_t ChaosStage;
int32_t EyeRow;
int32_t WallSetRow;
int32_t InvulnerabilityPeriod;
int32_t ScriptedSceneActive;
// Starts at 1, the keys scheme.
int32_t ControlScheme = 1;
double ScreenFadeAlpha;
uint8_t FadeToBlack[2];
std::atomic<int32_t> StageEndRequest;

uint8_t AlpsMode;
uint8_t ChaosSurpriseHero;
uint8_t ChaosTobbinPlayed;
uint8_t ChaosQuessaPlayed;
uint8_t SelectedStageRun;
uint8_t TutorialRun;
uint8_t DemoRunActive;
uint8_t CinematicActive;
uint8_t GameOverFlag;
uint8_t FallCompleted;
uint8_t PausedFlag;
uint8_t AutoPaused;
uint8_t OnlineRunValid;
uint8_t PointerSteeringRun;
uint8_t MallExtraSet;
uint8_t ExitUnderWay;
int32_t ComboCount;
// Full brightness until a stage start or a sun changes it.
double SceneBrightness = 1.0;
double GameOverSweep;
double GameStageClock;
uint8_t DimOverlay;
// Starts opaque.
double DimOverlayAlpha = 1.0;
uint8_t ExitFadeBoxed;
uint8_t BannersHidden;
uint8_t EndingSequenceFlag;
int32_t BottomPlatformFirst;
int32_t BottomPlatformCount;

// Returns null unless DifficultyIndex is 0..3 and StageIndex 0..8, so callers must check before
// booking; e.g. the bonus stage 7 on difficulty 2 gives the record at [2][7].
StageStatisticsRecord* CurrentStageStatistics() {
    if (DifficultyIndex < 0 || DifficultyIndex > 3 || StageIndex < 0 || StageIndex > 8) return nullptr;
    return &ProgressBlock.stageStatistics[DifficultyIndex][StageIndex];
}

void ClearRunPools(bool keepDebrisParticles, bool keepSentries) {
    std::memset(PlatformTable, 0, sizeof PlatformTable);
    PlatformCount = 0;
    BottomPlatformFirst = BottomPlatformCount = 0;
    // HeroPlatform points into the platform table just zeroed, so it must not outlive the memset.
    HeroPlatform = nullptr;
    std::memset(ItemTable, 0, sizeof ItemTable);
    BulbPlacedFlag = 0;
    // A Chaos run placed its sentries before this clear, so they are kept.
    if (!keepSentries) ClearSentries();
    ClearFallingDebris();
    // Kept while a scripted scene runs, so its particles survive the clear.
    if (!keepDebrisParticles) ClearDebrisParticles();
    ClearRoamingCreatures();
    ClearBouldersAndArrows();
    ClearFallingObjects();
    ClearCherubs();
    ClearSmallEffects();
    ResetMonsterVoices();
}

void ResetGameStateRegion() {
    // Keeps nothing: sentries and debris particles go too.
    ClearRunPools(false, false);
    InputEvent = InputEventRecord{};
    FrameClock = FrameClockRecord{};
    ExitFade = FadeRecord{};
    ResetHudEyes();
    ResetThunderstorm();
    ClearRain();
}
