#include "tests/run_setup.h"

#include "framework/progress.h"
#include "framework/save_container.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "frontend/frame_statistics.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/title.h"
#include "frontend/tutorial/tutorial_script.h"
#include "game/game_state.h"
#include "game/hero/hud_eyes.h"
#include "game/run/screen_fades.h"
#include "game/run/game_frame.h"
#include "game/world/platform_generation.h"
#include "platform/rand15.h"
#include "render/effects/fireworks.h"
#include "render/effects/rain.h"
#include "scores/score_blocks.h"

void BeginHarnessRun(const HarnessRunSetup& setup) {
    GameSettings = GameSettingsRecord{};
    ProgressBlock = ProgressBlockRecord{};
    FrameStatistics = FrameStatisticsRecord{};
    GameSettings.difficultyIndex = setup.difficulty;
    GameSettings.stageSelectDifficulty = setup.difficulty;
    GameSettings.stageSetting[setup.difficulty & 3] = setup.stage + 1;
    GameSettings.speedIndex = setup.speedIndex;
    GameSettings.controlSetting = setup.controlScheme;
    GameSettings.highScoreListMode = 1;
    GameSettings.hudOn = 1;
    for (int i = 0; i < 6; i++) GameSettings.gameModeOptions[i] = setup.gameModes[i];
    if (setup.speech) {
        GameSettings.speechVolume = 3;
        GameSettings.speechPitchLevel = 2;
        GameSettings.speechRateLevel = 2;
        GameSettings.speechOn = 1;
        InitSpeech();
        ApplySpeechSettings();
    }
    GameSettings.eyeCounts[setup.mode == HarnessMode::Chaos ? 4 : (setup.difficulty & 3)] = setup.eyes;

    // Started from the menus or the selector: no name is owed for an earlier
    // run, and no lesson's end waits to bring the selector back.
    RunSubmitSummary = RunSubmitSummaryRecord{};
    TutorialFinished = 0;

    ChaosMode = setup.mode == HarnessMode::Chaos;
    AlpsMode = setup.mode == HarnessMode::Alps;
    DemoRunActive = setup.mode == HarnessMode::Demo;
    // A demo run plays the first tutorial from its start, or the tutorial
    // asked for, started as the selector starts it.
    if (DemoRunActive && setup.tutorial >= 0)
        StartTutorialRun(setup.tutorial);
    else
        ResetTutorialRun(0);
    CinematicActive = setup.mode == HarnessMode::Intro;
    ScriptedSceneActive = 0;  // the scene follows the intro (mode Intro)
    SelectedStageRun = setup.selectedStageRun;
    TutorialRun = setup.tutorialRun;
    ControlScheme = setup.controlScheme;
    FrontEndScreen = 0;
    InFrontEnd = 0;
    QuitRequested = 0;

    // A fresh game: nothing of an earlier run draws random numbers differently.
    ResetHudEyes();
    ResetThunderstorm();
    // The rain and the fireworks draw on the random source: a run starts
    // from clear skies.
    ClearRain();
    ClearFireworks();
    SeedRand15(setup.seed);
    BuildPlacementTables();
    BuildContentTables();
    SpeedIndex = setup.speedIndex;
    AppState = APP_RUN_START;
    BeginGameRun();
    // The run start saves every file; the harness gives it no folders, and
    // tests that save set theirs afterwards, so that failure does not count.
    SavingDisabled = 0;
    AppState = APP_IN_RUN;
}
