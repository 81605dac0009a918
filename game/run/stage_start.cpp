// The start of a run's first stage.
#include "game/run/stage_start.h"

#include "framework/audio.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/positional_sound.h"
#include "framework/speech.h"
#include "framework/textures.h"
#include "frontend/front_end_services.h"
#include "frontend/front_end_state.h"
#include "game/scenes/award_stars.h"
#include "game/scenes/awards.h"
#include "game/world/background_objects.h"
#include "game/bonus/balloons.h"
#include "game/hero/bonus_meter.h"
#include "game/world/collision_boxes.h"
#include "game/hero/landing_sounds.h"
#include "game/hero/camera.h"
#include "game/scenes/ending_gates.h"
#include "game/hazards/falling_debris.h"
#include "game/run/game_frame.h"
#include "game/run/game_over.h"
#include "game/game_state.h"
#include "game/run/game_step.h"
#include "game/items/holiday_theme.h"
#include "game/hero/hero.h"
#include "game/hero/landing.h"
#include "game/hero/hud_eyes.h"
#include "game/items/items.h"
#include "game/bonus/mall_floors.h"
#include "game/bonus/sentries.h"
#include "game/world/moving_pieces.h"
#include "game/world/platform_contents.h"
#include "game/world/platform_extensions.h"
#include "game/world/platform_generation.h"
#include "game/world/platform_record.h"
#include "game/hero/damage.h"
#include "game/world/platform_update.h"
#include "game/run/run_controls.h"
#include "game/scenes/scenes.h"
#include "render/effects/devils.h"
#include "game/hero/score.h"
#include "game/hero/score_multiplier.h"
#include "game/hazards/small_effects.h"
#include "game/run/screen_fades.h"
#include "game/run/stage_bottom.h"
#include "game/run/stage_completion.h"
#include "game/world/stage_opening.h"
#include "game/run/stage_progress.h"
#include "game/world/visible_lists.h"
#include "game/world/world_step.h"
#include "platform/rand15.h"
#include "render/effects/fireworks.h"
#include "render/stage/mall.h"
#include "render/hud/pointer_buttons.h"
#include "scores/run_records.h"

namespace {

// Items and platforms are parked at this depth before a stage is generated.
constexpr double kParkedDepth = -400.0;
constexpr int kGamesCategory = 7;
constexpr int kStagesSeenCategory = 2;
// Samples that keep playing across a stage start.
constexpr int kKeptSamples[] = {21, 50, 113, 122, 123, 273};
// Played at volume 0 in the Mall, and its channel is kept in MallLoopChannel.
constexpr int kMallLoopSample = 67;
constexpr int kMallExtraSetMarker = 13;
// The Mall's extra set is used unless unlock marker 13 holds exactly this byte.
constexpr uint8_t kMallExtraSetOff = ']';

// The progress byte that records a freestyle run.
constexpr int kFreestyleRunByte = 1;
// The run totals of games started in the Game, first and second variant.
constexpr int kGameStartsTotal[2] = {1, 2};

bool IsKeptSample(int id) {
    for (int kept : kKeptSamples)
        if (kept == id) return true;
    return false;
}

bool PointerSchemeRun() { return ControlScheme == 2; }

// EyeRow defaults to the difficulty here, and ChooseChaosOrAlps later sets it to 4 in chaos;
// streams 1, 7 and 11 return to normal speed.
void ResetScreenEffects() {
    ResetRunFades();
    ScreenFadeAlpha = 0.0;
    PauseSpeechTimer = 0.0;
    FadeToBlack[0] = FadeToBlack[1] = 0;
    EndingSequenceFlag = 0;
    ExitUnderWay = 0;
    ExitFadeBoxed = 0;
    HeroScale = 1.0;
    PointerButtonPending = 0;
    PointerButtonDelay = 0.0;
    HoverButton = 0;
    EyeRow = DifficultyIndex;
    SetStreamSpeed(1, 1.0);
    SetStreamSpeed(7, 1.0);
    SetStreamSpeed(11, 1.0);
}

void ChooseChaosOrAlps() {
    if (ChaosMode) {
        SelectedStageRun = 0;
        TutorialRun = 0;
        // ChaosStage is a random stage 0..6, which ResetHeroAndWorld copies into StageIndex.
        ChaosStage = Rand15() % 7;
        // With contrast mode 0 the difficulty is 2 or 3; otherwise it is 0 or 1.
        DifficultyIndex = GameSettings.contrastMode == 0 ? Rand15() % 2 + 2 : Rand15() % 2;
        EyeRow = 4;
        ScatterChaosSentries();
        ChaosSurpriseHero = 0;
        if (DifficultyIndex == 1 || DifficultyIndex == 2) {
            // The surprise hero needs both played flags already set and then a one-in-five roll;
            // difficulties 1 and 2 set one flag, 0 and 3 the other.
            if (ChaosTobbinPlayed && ChaosQuessaPlayed && Rand15() % 5 == 0) ChaosSurpriseHero = 1;
            ChaosTobbinPlayed = 1;
        } else {
            ChaosQuessaPlayed = 1;
        }
    } else if (AlpsMode) {
        SelectedStageRun = 0;
        TutorialRun = 0;
        StageIndex = 3;
        DifficultyIndex = 1;
    }
}

void ResetGatesAndScene(int mode) {
    // START_KEEP_GATES keeps the gates; after the intro they are reopened at fixed positions, and
    // otherwise the scene actor, sparks and bubbles are cleared and the gates closed.
    if (mode != START_KEEP_GATES) ClearEndingGates();
    if (mode == START_AFTER_INTRO) {
        EndingGates[0] = -100.0;
        EndingGates[1] = 186.0;
        EndingGates[2] = 100.0;
        EndingGates[3] = 186.0;
        GateOpening = 68.0;
    } else {
        ClearSceneActor(0);
        ClearSparks();
        ClearDialogueBubbles();
        GateOpening = 0.0;
    }
}

void ClearPools() {
    ClearRunPools(ScriptedSceneActive != 0, ChaosMode != 0);
    ClearRunScores();
    ClearRankViews();
    ResetLagState();
    SeedPlatformLanes();
    ParkAllItems(kParkedDepth);
    for (PlatformRecord& p : PlatformTable) p.depth = kParkedDepth;
    // The run counter rises by one on every stage start.
    ScoreRunCounter++;
}

void ResetHeroAndWorld(int mode) {
    // Dropping the bottom keeps StageEntered from firing on a bottom left over from the last run.
    StageBottom = 0;
    ResetStageProgress();
    StageLight[0] = StageLight[1] = StageLight[2] = 1.0;
    SceneBrightness = 1.0;  // the Void starts in full light
    StageEndRequest.store(0);
    HitBoxCount = 0;
    CreatureSpawnTimer = 0.0;
    ClearDevils();
    ResetLandingSounds();
    SpeedItemLevels[0] = SpeedItemLevels[1] = 0;
    ResetItemRunState();
    MallFloorCount = 0;
    // All three scroll depths start at 0, or at -600 after the intro.
    StageScroll = StageScrollRecord{};
    ResetScore();
    ResetCamera();
    ResetLanding();
    CoffinPlatform = nullptr;
    ResetPlatformTraps();
    ResetMovingPieces();
    HeroState = HeroStateRecord{};
    ResetHeroMovement();
    HeroState.health = kFullHealth;
    HeroState.speedFactor = 1.0;
    ResetRunControls();
    ResetDamageState();
    LastStagesMonsters = 0;
    DriftDirection = Rand15() % 2 ? 1 : -1;

    // The stage is chosen only when starting from the game screen. The one-based setting is
    // clamped: 0 or below gives stage 0, and 9 gives 8, which is clamped to 7.
    if (FrontEndScreen == 0) {
        if (ChaosMode) {
            StageIndex = ChaosStage;
        } else if (AlpsMode) {
            StageIndex = 3;
        } else {
            int setting = GameSettings.stageSetting[DifficultyIndex & 3] - 1;
            StageIndex = setting < 0 ? 0 : (setting > 7 ? 7 : setting);
        }
    }

    RisingLevel[0] = RisingLevel[1] = 20.0;
    HeroState.x = InBonusStage(BONUS_GAME) && !DemoRunActive ? 397.0 : 378.0;
    HeroState.y = 350.0;
    if (InBonusStage(BONUS_MALL) && !DemoRunActive) HeroState.y = 395.0;
    HeroWalkFrame = 0;
    HeroFacing = 1;
    HeroStanding = 1;
    StageGoalReached = 0;
    EndingWalkState = 0;
    StageGoalPassed = 0;
    FrozenState = 0;
    BalloonCount = 0;
    GuestScore = 0;
    ClearPorterCounts();
    // Wall set row 1 is used for difficulties 0 and 3, row 0 otherwise.
    WallSetRow = (DifficultyIndex == 0 || DifficultyIndex == 3) ? 1 : 0;
    GameOverFlag = 0;
    RunFinishedFlag = 0;
    PausedFlag = 0;
    AutoPaused = 0;
    FallCompleted = 0;
    BonusLevel = 0;
    DistanceFallen = 0.0;
    // After the intro the hero and all three layers start 600 higher than usual.
    if (mode == START_AFTER_INTRO) {
        HeroState.y = 600.0;
        StageScroll.backdropDepth = StageScroll.wallDepth = StageScroll.viewDepth = -600.0;
    }
}

// Closes one eye at the start of a run from the game and counts the game.
void CountEyeAndGame() {
    bool fromGame = FrontEndScreen == 0 && !DemoRunActive;
    bool eyeRow = StageIndex < kBonusStage || ChaosMode;
    // An eye closes only on a run started from the game outside a demo, on a regular stage or in
    // chaos, when the row still has an eye left.
    if (eyeRow && EyeRow >= 0 && EyeRow < 5 && EyeCounts[EyeRow] > 0 && fromGame) {
        if (CinematicActive) return;  // the run after the intro counts the game
        EyeCounts[EyeRow]--;
        SpeakEyeCount();
    }
    // The game is counted outside cinematics, demos and scripted scenes when started from the game
    // screen.
    if (!CinematicActive && !DemoRunActive && FrontEndScreen == 0 && !ScriptedSceneActive)
        AwardStarStep(kGamesCategory, 1);
}

void SetUpBonusStage() {
    if (InBonusStage(BONUS_VOID) && SelectedStageRun) FrozenState = 1;
    if (InBonusStage(BONUS_HEAVEN)) InitBackgroundObjects();
    if (InBonusStage(BONUS_HEAVEN) || ChaosMode) {
        InitBalloonHand(0, 300.0, 300.0, 90.0, 0);
        InitBalloonHand(1, 500.0, 300.0, 90.0, 1);
    }
    if (DemoRunActive) DemoTimer = 100.0;

    // The Game counts starts in progress total 1 for a plain run and 2 for a selected run.
    if (InBonusStage(BONUS_GAME)) ProgressBlock.progressTotals[kGameStartsTotal[SelectedStageRun ? 1 : 0]]++;
    if (InBonusStage(BONUS_MALL) && ProgressBlock.unlockMarkers[kMallExtraSetMarker] != kMallExtraSetOff) {
        MallExtraSet = 1;
        LoadAssets();  // defers itself while a ticket is open
    } else {
        MallExtraSet = 0;
    }
}

void StopStageSamples() {
    if (NoSoundFlag) return;
    // Every sample id from 0 to 338 outside the kept list is stopped, then the loop slots are
    // cleared; nothing is stopped with sound disabled.
    for (int id = 0; id <= 338; id++)
        if (!IsKeptSample(id)) StopSample(id);
    ClearLoopSoundSlots();
}

}  // namespace

void StartStage(int mode) {
    ResetScreenEffects();
    // This must come before ResetHeroAndWorld, which reads ChaosStage and the difficulty chosen
    // here.
    ChooseChaosOrAlps();

    ClearBackgroundObjects();
    if (FrontEndScreen == 0 && SpeechOn() && SpeechVoiceReady()) {
        ClearSpeechQueue();
        StopSpeech();
    }
    SetHolidayTheme();
    ResetGatesAndScene(mode);
    ClearPools();
    ResetHeroAndWorld(mode);

    ResetSceneColours();
    // Because HighestStage equals StageIndex, StageEntered holds from the start, so the first
    // entry waits only for StageEntryDelay.
    HighestStage = StageIndex;
    CountEyeAndGame();

    static constexpr int32_t kInvulnerability[4] = {15, 10, 5, 3};
    // The invulnerability period shrinks with difficulty, from 15 down to 3.
    InvulnerabilityPeriod = kInvulnerability[DifficultyIndex & 3];
    if (DemoRunActive) {
        InvulnerabilityPeriod = 15;
        // A demo moves to stage 1 only after the scene colours and eye count have used the chosen
        // stage.
        StageIndex = HighestStage = 1;
    }

    ResetBonusMeter(HeroState.health);
    BonusLevel = 0;
    VisibleListFlags = VisibleListFlagsRecord{};

    // Walls and backdrop are generated from depth 0 before the stage opening is laid out.
    GenerateWallRows(0, 0.0);
    GenerateBackdropRows(0, 0.0);
    // Debris gets the gate flag only after the intro on difficulties 0 and 3.
    bool gateFlag = mode == START_AFTER_INTRO && (DifficultyIndex == 0 || DifficultyIndex == 3);
    for (DebrisRecord& junk : JunkRecords) InitFallingDebris(&junk, 0, 0, 0, gateFlag, 0);
    GenerateStageStart();
    FreePlatformExtensions();

    RandomiseStripLights();
    SetUpBonusStage();
    StartStageIndex = StageIndex;

    if ((FrontEndScreen == 0 || !InFrontEnd) && !DemoRunActive) {
        UpdateScoreMultiplier(false);
        ModeIconsTimer = 400.0;
        ModeIconsShown = 0;
    }
    StopStageSamples();
    if (FreestyleFlags != 0 && StageIndex < kBonusStage) ProgressBlock.progressBytes[kFreestyleRunByte] = 1;
    SetMusicSyncs();

    PointerSteeringRun = PointerSchemeRun() && !DemoRunActive && !CinematicActive && !ScriptedSceneActive;
    // Music starts from the game screen except right after the intro, and always in a demo;
    // pointer steering passes silent.
    if ((FrontEndScreen == 0 && mode != START_AFTER_INTRO) || DemoRunActive) StartStageMusic(PointerSteeringRun);

    bool offline = FreestyleFlags != 0 && (StageIndex == kBonusStage || AlpsMode || ChaosMode);
    // A freestyle run is not valid online on the bonus stage, in Alps or in chaos.
    OnlineRunValid = offline ? 0 : 1;

    if (PointerSteeringRun) {
        SpeakPauseState(true, true, true, true, false);
        PauseSpeechTimer = 0.0;
        // Modes 0 and 1 are passed on and any other mode runs as 0; one world update lays out the
        // first frame while the run waits paused.
        GameWorldUpdate(mode == 0 || mode == 1 ? mode : 0);
        HeroAnimFrame = HeroBaseFrame() + 18;
    }
    if (CinematicActive) SetUpIntroScene();

    // The banner's slide goes on through a stage start: a run started from
    // the menus hides the last result strip itself (HideResultStrip), "try
    // again" lets it slide out as the new run begins, and a stage started
    // inside a run (the one after its prologue) keeps what it had.
    const double bannerOffset = GameStepState.bannerOffset;
    GameStepState = GameStepStateRecord{};
    GameStepState.bannerOffset = bannerOffset;
    GameOverSweep = 0.0;
    // The step timer flag is set only after the record is cleared, so it survives the reset.
    GameStepState.stepTimerFlag = 1;
    if (InBonusStage(BONUS_MALL)) {
        uint32_t channel = PlaySample(kMallLoopSample, 0, 0.0);
        MallLoopChannel = channel;
    }
    // The Mall counts floors up from 0; other stages count milestones down from 100.
    ProgressAnnouncement = InBonusStage(BONUS_MALL) ? 0 : 100;

    RecordStageSeen();
    if (!DemoRunActive && !CinematicActive) GameSettings.runStartedOnce = 1;
    ResetEndingActorPose();
    FireworkLaunchTimer = 0.0;
    // Stage 0 keeps its fireworks.
    if (StageIndex != 0) ClearFireworks();
}

int StageSeenIndex() {
    if (ChaosMode) return 37;
    if (AlpsMode) return 38;
    int d = DifficultyIndex & 3;
    // Regular stages take slots 0..27, seven per difficulty: difficulty 2, stage 4 is 18. Bonus
    // stages take 28..35, two per difficulty: difficulty 1 with a selected run is 31.
    if (StageIndex < kBonusStage) return d * 7 + StageIndex;
    if (d == BONUS_VOID && TutorialRun) return 36;
    return 28 + d * 2 + (SelectedStageRun ? 1 : 0);
}

void RecordStageSeen() {
    if (GameOverFlag || DemoRunActive) return;
    if (AppState != APP_RUN_START && AppState != APP_IN_RUN) return;
    // Each slot counts once: award progress is added only the first time it is seen.
    uint8_t& seen = ProgressBlock.stageSeenFlags[StageSeenIndex()];
    if (seen != 0) return;
    seen = 1;
    AddAwardProgress(kStagesSeenCategory, 1, true);
}
