// One fixed step of a run.
#include "game/run/game_step.h"

#include <cstdio>
#include <cstring>

#include "framework/audio.h"
#include "framework/clock.h"
#include "framework/framework_screen.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/positional_sound.h"
#include "framework/speech.h"
#include "framework/textures.h"
#include "framework/framework_screen.h"
#include "frontend/front_end_state.h"
#include "frontend/front_end_services.h"
#include "frontend/tickets/ticket_input.h"
#include "frontend/tickets/ticket_queue.h"
#include "framework/input.h"
#include "framework/window.h"
#include "game/scenes/awards.h"
#include "game/world/background_objects.h"
#include "game/bonus/balloons.h"
#include "game/bonus/game_players.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/camera.h"
#include "game/hero/damage.h"
#include "game/scenes/ending_gates.h"
#include "game/hazards/falling_debris.h"
#include "game/run/game_frame.h"
#include "game/run/game_over.h"
#include "game/game_state.h"
#include "game/items/holiday_theme.h"
#include "game/hero/hero.h"
#include "game/hero/hud_eyes.h"
#include "game/scenes/idle_timers.h"
#include "game/items/items.h"
#include "game/bonus/mall_floors.h"
#include "game/world/platform_breaking.h"
#include "game/world/platform_extensions.h"
#include "game/world/platform_generation.h"
#include "game/world/platform_record.h"
#include "game/run/pointer_panel.h"
#include "game/run/run_controls.h"
#include "game/scenes/scenes.h"
#include "game/hero/score.h"
#include "game/hazards/cherubs.h"
#include "game/hazards/small_effects.h"
#include "game/run/screen_fades.h"
#include "game/run/stage_bottom.h"
#include "game/run/stage_completion.h"
#include "game/run/stage_progress.h"
#include "game/world/visible_lists.h"
#include "game/bonus/void_tiles.h"
#include "game/world/world_step.h"
#include "platform/rand15.h"
#include "render/effects/devils.h"
#include "render/effects/fireworks.h"
#include "render/effects/rain.h"
#include "render/hud/banners.h"
#include "render/frame/run_frame.h"
#include "scores/online/online_client.h"
#include "scores/run_records.h"

GameStepStateRecord GameStepState;
double PendingUnlockTimer;
uint8_t BlinkPhase;
double BlinkTimer;
uint8_t StageGoalPassed;

namespace {

// Key actions held on a ticket: up, left, right, down arrows and confirm.
constexpr int kTicketRepeatActions[] = {38, 37, 35, 36, 20};
// Odds of falling debris and devils by stage (one in N per unit of world time).
constexpr int kHazardOdds[8] = {200, 150, 100, 75, 50, 25, 20, 50};
// Heaven's points for the balloons held at the bottom, 0 .. 10 or more.
constexpr double kBalloonPoints[11] = {0, 1000, 2000, 3000, 5000, 7500, 10000, 15000, 20000, 25000, 50000};
constexpr int kMallExtraSetMarker = 13;
// The tune a demo run plays once its opening fade lifts. Nothing names the
// stream; ours is the looping tune of the front-end screens (the one the
// tutorial selector plays), so the selector's music comes back with the
// demo and the stage tune's section syncs never end a demo's stage.
constexpr int kDemoMusicStream = 9;
constexpr uint8_t kMallExtraSetOff = ']';
constexpr double kBannerOutOfView = -75.0;  // the strip's slide once past -71

bool InRegularStage() { return StageIndex < kBonusStage; }
bool SceneOrCinematic() { return CinematicActive || ScriptedSceneActive; }

StageStatisticsRecord* StageStats() { return CurrentStageStatistics(); }

void CountDown(double& timer, double by) {
    timer -= by;
    if (timer < 0.0) timer = 0.0;
}

// Step 1: deferred loads, the pending unlock and the online reply.
void RunPendingWork(double fraction) {
    if (TicketState == 0 && TextureReloadPending) LoadAssets();
    if (PendingUnlockTimer > 0.0) {
        PendingUnlockTimer -= fraction;
        if (PendingUnlockTimer <= 0.0) {
            PendingUnlockTimer = 0.0;
            QueueTicket(121, false);
            // The extra set is off from here on, in this run too: no
            // further combo plants grass.
            MallExtraSet = 0;
            ProgressBlock.unlockMarkers[kMallExtraSetMarker] = kMallExtraSetOff;
            ProgressBlock.stageMaxByDifficulty[2] = 10;
        }
    }
    if (TakeOnlineReplyArrived()) AwardGlobalScoreNames();
}

// Step 2: the low-health panting cycle.
void UpdatePanting(double t) {
    GameStepStateRecord& s = GameStepState;
    if (s.pantingFacing != HeroFacing || PausedFlag || HeroState.health > 10.0 || HeroShowsSpecialFrame()) {
        s.pantingFrame = 4;
        s.pantingTimer = 5.0;
        s.pantingFacing = HeroFacing;
    }
    s.pantingTimer -= t;
    if (s.pantingTimer <= 0.0) {
        s.pantingTimer += 5.0;
        s.pantingFrame = (s.pantingFrame + 1) % 5;
        if (s.pantingFrame == 4) s.pantingTimer += 15.0;
    }
}

// Step 3: the pause that follows moving or sizing the window.
void UpdateAutoPause(double t) {
    if (PauseSpeechTimer <= 0.0) return;
    PauseSpeechTimer -= t;
    if (PauseSpeechTimer <= 0.0) {
        PauseSpeechTimer = 0.0;
        AutoPaused = 1;
        SpeakPauseState(true, true, true, true, false);
    }
}

// Step 4: a demo run's music starts once its opening fade is over. The
// opening fade is the screen fade the tutorial's start leaves full and
// falling; the tutorial's frame darkens its field by it.
void UpdateDemoMusic() {
    GameStepStateRecord& s = GameStepState;
    if (s.demoMusicStarted) return;
    if (ScreenFade.state == 0 || ScreenFade.level < 0.6) {
        PlayStream(kDemoMusicStream, 1.0, false);
        s.demoMusicStarted = 1;
    }
}

// Step 5: the Void's depth award.
void UpdateVoidDepthAward() {
    double d = static_cast<int>(0.02425 * (1.5 * StageProgressDepth + 250.0 + 0.5 * HeroState.y)) - 10;
    if (d < 0) d = 0;
    uint32_t depth = static_cast<uint32_t>(d);
    GameStepStateRecord& s = GameStepState;
    if (depth <= s.voidBestDepth) return;
    uint32_t gained = depth - s.voidBestDepth;
    s.voidBestDepth = depth;
    if (!DemoRunActive && !CinematicActive && !ScriptedSceneActive) {
        constexpr int kVoidDepthCategory = 26;
        AwardCounter& c = ProgressBlock.awardCounters[kVoidDepthCategory];
        int before = GetAwardLevel(kVoidDepthCategory);
        c.count += gained;
        int after = GetAwardLevel(kVoidDepthCategory);
        if (after > before) {
            c.newStars++;
            if (SpeechOn()) {
                char text[96];
                std::snprintf(text, sizeof text, "New %s star.", AwardShortName(kVoidDepthCategory));
                SpeakText(text);
            }
            if (after < 4) {
                if (!AddAwardProgress(28, 1, false)) {
                    PlaySample(237, 0, 1.0);
                    StarBadgeCount++;
                }
            } else {
                StarBadgeCount += 100;
                PlaySample(264, 0, 1.0);
            }
        }
    }
    AnimateStarBadge();
}

// Step 7: stage specials.
void UpdateStageSpecials(double fraction) {
    if (InBonusStage(BONUS_VOID)) {
        if (InEndlessVoid()) HeroState.health = kFullHealth;
        if (PlatformCount >= 2601 && PlatformCount <= 2679) VisibleListFlags.platforms = 1;
    } else if (InBonusStage(BONUS_MALL)) {
        UpdateMallLoopSound(fraction);
    } else {
        ContinueGatesWhenLow();
    }
    UpdateBubbleLoopSound();
}

// Step 8: "%d points" at most every five seconds.
void AnnouncePoints() {
    GameStepStateRecord& s = GameStepState;
    if (!SpeechOn() || !GameSettings.speechDetailScore || DemoRunActive || GameOverFlag) return;
    uint32_t thousands = GameScore > 0.0 ? static_cast<uint32_t>(GameScore / 1000.0) : 0;
    if (thousands <= s.pointsAnnounced || IsSpeaking()) return;
    s.pointsAnnounced = thousands;
    double now = GetTimeMs();
    if (now - s.lastPointsTime > 5000.0) {
        s.lastPointsTime = now;
        char text[48];
        std::snprintf(text, sizeof text, "%u points", thousands * 1000u);
        SpeakText(text);
    }
}

// Step 10: countdowns that keep real time.
void UpdateRealTimeCountdowns(double fraction, double t) {
    GameStepStateRecord& s = GameStepState;
    CountDown(PointerButtonDelay, t);
    BlinkTimer += t;
    while (BlinkTimer >= 20.0) {
        BlinkTimer -= 20.0;
        BlinkPhase ^= 1;
    }
    CountDown(StatusLineTimer, t);
    CountDown(s.switchDelay, t);
    if (ControlScheme == 2 && !DemoRunActive) {
        PointerSchemeStateRecord& pointer = PointerSchemeState;
        s.steeringPanelTimer += t;
        while (s.steeringPanelTimer >= 6.0) {
            s.steeringPanelTimer -= 6.0;
            pointer.frame = (pointer.frame + 1) % 6;
        }
        // The trail keeps the pointer's last five places, one a step.
        pointer.trail = (pointer.trail + 1) % kPointerTrailLength;
        PointerLightTrail[pointer.trail] = PointerTrailPoint{InputEvent.x, InputEvent.y};
    }
    CountFrameworkKeyRepeatDown(fraction);
}

// Step 14: the open ticket's keys.
void UpdateTicketKeys(double fraction) {
    if (TicketState == 0) return;
    TicketKeyEvent();
    bool held = false;
    for (int action : kTicketRepeatActions) held = held || IsActionDown(action);
    CountKeyRepeatDown(FrontEndKeyRepeat, FrontEndKeyRepeatMark, fraction, held);
    // A ticket press latches the front end's select keys; no front-end step
    // runs during a run to let them go, so a later ticket of the same run
    // must find them released here.
    if (!IsActionDown(ACTION_CONFIRM)) KeyLatches[0] = 0;
    if (!IsActionDown(4)) KeyLatches[2] = 0;
}

// Step 15: the stage banner, the result pulse, glow and ticker.
void UpdateBanners(double fraction, double t) {
    GameStepStateRecord& s = GameStepState;
    bool endingFadeOut = FallCompleted && StageIndex == 6 && EndingWalkState == 2;
    if (!GameOverFlag && !endingFadeOut) {
        s.bannerOffset -= 5.0 * t;
        if (s.bannerOffset < -71.0) s.bannerOffset = kBannerOutOfView;
        return;
    }
    s.resultPulse += 0.05 * fraction;
    while (s.resultPulse >= 10.0) s.resultPulse -= 10.0;
    s.resultGlow -= t;
    if (s.resultGlow < 20.0) s.resultGlow = 20.0;
    if (GameOverFlag) {
        s.bannerOffset += 3.0 * t;
        if (s.bannerOffset > 0.0) s.bannerOffset = 0.0;
        s.resultTicker -= 2.0 * t;
        if (s.resultTicker < -ResultTickerWidth()) {
            bool wide = !GameSettings.hudOn || (StageGoalReached && InRegularStage());
            s.resultTicker = wide ? 800.0 : 630.0;
        }
    }
}

// Step 18: scene actors and the tutorial script.
void UpdateActorsAndScripts(double fraction) {
    if (DemoRunActive && AutoPaused && !SceneOrCinematic() && EndingWalkState == 0) ResumeAutoPausedDemo();
    bool quessa = DifficultyIndex == 0 || DifficultyIndex == 3;
    if (CinematicActive || (ScriptedSceneActive && quessa && CinematicClock < 4750.0))
        UpdateSceneActors(true, false, fraction);
    else if (EndingWalkState == 2)
        UpdateSceneActors(false, false, fraction);
    if (DemoRunActive && !PausedFlag && ExitFade.state == 0) AdvanceTutorialScript(fraction);
}

// Step 19: the pointer-idle timer hides the cursor.
void UpdatePointerIdle(double fraction) {
    GameStepStateRecord& s = GameStepState;
    if (s.pointerIdleTimer <= 0.0) return;
    s.pointerIdleTimer -= fraction;
    if (s.pointerIdleTimer <= 0.0) {
        s.pointerIdleTimer = 0.0;
        s.cursorTimer = 30.0;
        bool pointerSteersLiveRun = ControlScheme == 2 && !GameOverFlag;
        if (!pointerSteersLiveRun) UpdateCursorVisibility(false);
    }
}

// Step 21: the Void's brightness; the pause dim.
void UpdateBrightness(double fraction) {
    if (PausedFlag) {
        CountDown(PauseDim, 0.3 * fraction);
        return;
    }
    if (!InBonusStage(BONUS_VOID)) return;
    double& b = SceneBrightness;
    if (InEndlessVoid()) {
        b = 1.0;
    } else if (!GameOverFlag) {
        if (b > 1.0) {
            b -= 0.06 * fraction;
            if (b < 1.0) b = 1.0;
        } else {
            CountDown(b, 0.0003 * fraction);
        }
    } else {
        b += 0.01 * fraction;
        if (b > 1.0) b = 1.0;
    }
}

// Step 33: the stage end and the points for staying alive, which end with
// the fall: the score the result told is the one the counter shows.
void UpdateStageEndAndStepPoints(double fraction) {
    if (PausedFlag) return;
    if (StageEndRequest.load() && !ChaosMode && !AlpsMode) CompleteStage();
    if (StageGoalReached || GameOverFlag) return;
    double points = 0.0;
    if (InRegularStage()) {
        int eyes = 0;
        if (DemoRunActive)
            eyes = TutorialEyeCount();
        else if (!AlpsMode && EyeRow >= 0 && EyeRow < 5)
            eyes = EyeCounts[EyeRow];
        double m = AlpsMode ? 0.0 : eyes + 1;
        points = AddScore(false, 2, false, 0.085 * fraction * m);
    } else if (DifficultyIndex == BONUS_HEAVEN) {
        points = AddScore(false, 2, false, 6.0425 * fraction);
    } else if (DifficultyIndex != BONUS_MALL) {
        points = AddScore(false, 2, false, 0.085 * fraction);
    }
    if (StageStatisticsRecord* stats = StageStats()) stats->doubles[0] += points;
}

// Step 34: rain and fireworks, and the score counter.
void UpdateWeather(double fraction) {
    bool rain = StageIndex == 0 || StageZeroBottomInUse() || CinematicActive;
    if (rain) {
        UpdateRain(fraction);
        if (HolidayTheme == HOLIDAY_NEW_YEAR) UpdateFireworks(fraction);
    }
    UpdateScoreCounter(fraction);
}

void UpdateStageColours(double fraction) {
    bool stageZero = StageIndex == 0 || StageZeroBottomInUse() || CinematicActive;
    if (stageZero) {
        UpdateThunderstorm(ThunderChanceDivisor(), fraction);
    } else if (StageIndex >= 3 && StageIndex <= 5) {
        FadeSceneColours(StageIndex, StageBottom != 0 ? 3.0 * fraction : fraction);
    } else if (InBonusStage(BONUS_VOID)) {
        ScrollVoidTileField(fraction);
    } else if (InBonusStage(BONUS_HEAVEN)) {
        FadeSceneColours(7, fraction);
    }
}

// Hazards at the edges of the view.
void UpdateEdgeHazards(double fraction, double t) {
    CountDown(HeroState.invulnerable, fraction);
    if (HeroState.bubbleTimer > 0.0) {
        HeroState.bubbleTimer -= fraction;
        if (HeroState.bubbleTimer < 80.0) HeroState.bubbleTimer = 0.0;
    }
    if (InRegularStage()) {
        double top = DemoRunActive ? 85.0 : 5.0;
        double squeeze = DemoRunActive ? 30.0 : -50.0;
        if (HeroState.y < top && HeroState.health != 0.0 && HeroState.invulnerable == 0.0)
            DamageHero(false, 0, 1, 1.0);
        if (HeroState.y < squeeze && HeroState.health != 0.0) {
            StageStatisticsRecord* stats = StageStats();
            if (stats) stats->groupADouble += fraction;
            HeroState.health -= fraction;
            if (HeroState.health <= 0.0) {
                HeroState.health = 0.0;
                if (stats) stats->groupBDouble += 1.0;
            }
            if (HeroState.ceilingTimer == 0.0 && !GameOverFlag) HurtPoseTimer = 8.0;
            HeroState.ceilingTimer = 20.0;
        }
    } else if (DifficultyIndex == BONUS_MALL) {
        UpdateMallHeroRise(fraction);
    } else if (DifficultyIndex == BONUS_GAME || DifficultyIndex == BONUS_HEAVEN) {
        if (HeroState.y < -100.0) {
            HeroState.health = 0.0;
            HeroState.y = 1000.0;
            if (DifficultyIndex == BONUS_GAME) BalloonCount = 0;
        }
    }
    if (HeroState.health <= 0.0 && !GameOverFlag && !PausedFlag) {
        if (StageGoalReached && InRegularStage()) {
            StageGoalReached = 0;
            StageGoalPassed = 1;
        }
        HandleGameOver();
        HeroStanding = 0;
    }
    if (GameOverFlag) {
        HeroState.health = 0.0;
        DropSettledDebris(700.0, 10.0 * t);
        if (!InBonusStage(BONUS_MALL)) GameOverSweep += 10.0 * t;
    }
}

// Falling debris and devils, tested once per unit of world time.
void UpdateHazardTicks(double fraction) {
    GameStepStateRecord& s = GameStepState;
    CountDown(s.devilDelay, fraction);
    s.hazardTick += fraction;
    bool debrisAtMax = GameModeValue(MODE_DEBRIS) == 3;
    int stage = StageIndex < 0 ? 0 : (StageIndex > 7 ? 7 : StageIndex);
    int odds = debrisAtMax ? 20 : kHazardOdds[stage];
    while (s.hazardTick >= 1.0) {
        s.hazardTick -= 1.0;
        bool tobbin = DifficultyIndex == 1 || DifficultyIndex == 2;
        if (tobbin && InRegularStage() && !DemoRunActive && !GameOverFlag && !StageGoalReached && !SceneOrCinematic()) {
            double low = DifficultyIndex == 1 ? 300.0 : 250.0;
            if ((HeroState.y > low || debrisAtMax) && Rand15() % odds == 0) PlaceFallingDebris();
        }
        if (!tobbin && !StageGoalReached && !SceneOrCinematic() && StageScroll.viewDepth > 100.0 && !DemoRunActive &&
            s.devilDelay <= 0.0 && Rand15() % odds == 0) {
            int attempts = (DifficultyIndex * 5 + 5) * 2;
            for (int i = 0; i < attempts; i++)
                if (SpawnDevil()) break;
            s.devilDelay = debrisAtMax ? 0.0 : (DifficultyIndex == 0 ? 100.0 : 25.0);
        }
    }
}

// Falling out of the bottom of the view.
void UpdateFallOut() {
    if (GameOverFlag) {
        if (HeroState.y > 1000.0) HeroState.y = 1000.0;
        return;
    }
    double bottom = DemoRunActive ? 450.0 : 610.0;
    if (HeroState.y <= bottom) return;
    // Tutorial runs, the endless Void among them, put the hero back on top.
    if (DemoRunActive || TutorialRun) {
        HeroState.y = -90.0;
        PlayHeroCry(true);
        return;
    }
    double bottomBelowWalls = StageBottomDepth - StageScroll.wallDepth;
    if (StageGoalReached && StageIndex == 6 && StageBottom == 2 && bottomBelowWalls < 610.0) {
        HeroState.y = bottomBelowWalls + 150.0;
        return;
    }
    if (SceneOrCinematic()) return;
    if (StageStatisticsRecord* stats = StageStats()) stats->groupB[1]++;
    if (StageGoalReached && InRegularStage()) {
        StageGoalReached = 0;
        StageGoalPassed = 1;
    }
    bool cry = true;
    if (InBonusStage(BONUS_HEAVEN)) {
        int held = BalloonCount < 0 ? 0 : (BalloonCount > 10 ? 10 : BalloonCount);
        AddScore(false, 5, false, kBalloonPoints[held]);
        if (BalloonCount >= 10) {
            StageGoalReached = 1;
            AddAwardProgress(8, 1, false);
            cry = false;
        }
    } else if (InBonusStage(BONUS_GAME)) {
        cry = false;
        if (BalloonCount > GuestScore) {
            AddScore(false, 3, false, BalloonCount * 100.0);
            AddScore(false, 3, false, (BalloonCount - GuestScore) * 100.0);
        }
    }
    if (cry) PlayHeroCry(false);
    HandleGameOver();
}

// Toxins: while the poison lasts, one point of damage each time its timer runs out.
void UpdateToxins(double fraction) {
    GameStepStateRecord& s = GameStepState;
    if (s.poisonCount <= 0) return;
    s.poisonTimer -= fraction;
    if (s.poisonTimer > 0.0) return;
    static constexpr double kPoisonPeriod[4] = {50, 45, 40, 35};
    s.poisonTimer += DemoRunActive ? 24.0 : kPoisonPeriod[DifficultyIndex & 3];
    s.poisonCount--;
    if (HeroState.health != 0.0) DamageHero(false, 13, 5, 1.0);
}

// The run after the intro scene: the hero waits above the stage until he
// first lands far below the view (which ends the scene's first part), debris
// bursts once, and the scene ends when the view reaches the stage.
void UpdateSceneEntry() {
    GameStepStateRecord& s = GameStepState;
    if (StageScroll.viewDepth < -200.0 && ScriptedSceneActive == 1) HeroState.y = 620.0;
    if (StageScroll.viewDepth > -300.0 && !s.sceneDebrisDone) {
        s.sceneDebrisDone = 1;
        for (int i = 0; i < 20; i++) SpawnSceneDebris(210.0 + 20.0 * i);
    }
    if (StageScroll.viewDepth > 0.0) {
        StartStageMusic(false);
        ScriptedSceneActive = 0;
        SpeedIndex = GameSettings.speedIndex;
        if (ControlScheme == 2) {
            PointerSteeringRun = 1;
            SpeakPauseState(true, true, true, true, true);
            PauseDepth = 0.0;
        }
    }
}

// Step 35: the game world, in its fixed order.
void UpdateWorld(double fraction, double t) {
    UpdateScorePopups(fraction);
    UpdateHeroMovement(fraction);
    UpdateToxins(fraction);
    UpdateStageColours(fraction);
    UpdateEdgeHazards(fraction, t);
    UpdateHeroAnimationFrame(fraction);
    UpdateHazardTicks(fraction);
    UpdateCamera(fraction);
    if (InBonusStage(BONUS_HEAVEN)) {
        ScrollBackgroundObjects(fraction);
        UpdateCherubSpawner(fraction);
        AdvanceHeroWalkFrame(fraction);
        UpdateBalloons(0, 1, fraction);
        UpdateBalloons(1, 0, fraction);
    } else if (ChaosMode) {
        UpdateBalloons(0, -1, fraction);
    }
    PrunePlatformExtensions();
    UpdateHeroFall(fraction);
    if (!CinematicActive && ScriptedSceneActive) UpdateSceneEntry();
    ApplyHeroSideLimits(fraction);
    if (InBonusStage(BONUS_GAME)) AdvanceHeroRunPhase(fraction);
    UpdateFallOut();
    WasStanding = HeroStanding;
    GameWorldUpdate(fraction);
    CollectVisibleLists();
}

}  // namespace

void HideResultStrip() { GameStepState.bannerOffset = kBannerOutOfView; }

bool GameStep(double fraction) {
    double t = RealTime(fraction);

    RunPendingWork(fraction);
    UpdatePanting(t);
    UpdateAutoPause(t);
    if (DemoRunActive) UpdateDemoMusic();
    if (InBonusStage(BONUS_VOID) && !GameOverFlag) UpdateVoidDepthAward();
    if (SpeechOn() && SpeechVoiceReady()) FlushSpeechQueue();
    UpdateStageSpecials(fraction);
    AnnouncePoints();

    // Step 9.
    PumpOnlineRequest();
    if (GameSettings.highScoreListMode != 0) UpdateOnlineScores(fraction);
    UpdatePointerPanel(fraction);
    // The gates (and the HUD halves they shift) move only at the end of the
    // fall and in the scenes: in ordinary play, stage bottoms included, they
    // stay shut.
    if (((StageGoalReached || FallCompleted) && InRegularStage()) || ScriptedSceneActive)
        UpdateEndingGates(fraction);
    if (SceneOrCinematic())
        UpdateSparks(fraction);
    else if (StageGoalReached && StageIndex == 6)
        UpdateHeroIdleTimers(fraction);
    if (EffectsVolume > 0.0) UpdateLoopSoundSlots();

    UpdateRealTimeCountdowns(fraction, t);
    if (LaserDamage != 0.0) DamageHero(true, 5, 10, LaserDamage * fraction);
    UpdateTicket(fraction);
    UpdateBadgeAndModeIcons(fraction);
    UpdateEndScanChoice(fraction);
    UpdateTicketKeys(fraction);
    UpdateBanners(fraction, t);

    if (UpdateFade(&ExitFade, fraction)) return false;
    if (DemoRunActive) {
        UpdateFloatingTexts(fraction);
        UpdateFade(&ScreenFade, fraction);
    }
    UpdateHudEyes(fraction);
    UpdateActorsAndScripts(fraction);
    UpdatePointerIdle(fraction);
    if (!PausedFlag) UpdatePauseCountdown(fraction);
    UpdateBrightness(fraction);
    ReleaseKeyLatches();
    HandleLeaveRequests();

    StepFlow flow = HandleRunInputEvents();
    if (flow != STEP_GO_ON) return flow == STEP_END_TRUE;
    flow = HandleJoystickButton();
    if (flow != STEP_GO_ON) return flow == STEP_END_TRUE;
    if (QuitRequested) return false;
    HandleAfterFallControls();
    HandlePointerButtons();
    flow = HandleSwitchInCinematic();
    if (flow != STEP_GO_ON) return flow == STEP_END_TRUE;
    HandleStatusHotkeys(fraction);
    HandleEscapeControls();
    HandleGiveUp();

    UpdateStageEndAndStepPoints(fraction);
    UpdateWeather(fraction);
    if (!PausedFlag) UpdateWorld(fraction, t);

    if (StageIndex == kBonusStage && (!PausedFlag || GameOverFlag)) {
        if (DifficultyIndex == BONUS_HEAVEN) BreakCollidingPlatforms(fraction);
        if (DifficultyIndex == BONUS_MALL) {
            GameStepState.conveyorFrame += t / 2.0;
            while (GameStepState.conveyorFrame >= 4.0) GameStepState.conveyorFrame -= 4.0;
        }
    }
    if (SpeechOn() && SpeechVoiceReady()) {
        if (GameSettings.speechDetailHealth) AnnounceHealth();
        if (GameSettings.speechDetailProgress) AnnounceProgress();
    }
    return true;
}
