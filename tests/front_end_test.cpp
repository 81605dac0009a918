// The front-end frame driver and step: fixed 16 ms steps, the exit fade and
// the action it releases, quitting with the farewell, the title entry and
// the screens' own steps, on the test backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/canvas_projection.h"
#include "framework/clock.h"
#include "framework/framework_screen.h"
#include "framework/input.h"
#include "framework/options.h"
#include "framework/progress.h"
#include "framework/save_container.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "frontend/credits/puzzle_rules.h"
#include "frontend/frame_statistics.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/lamp_board.h"
#include "frontend/menus/menu_drawing.h"
#include "frontend/menus/menu_model.h"
#include "frontend/screen_entries.h"
#include "frontend/scoretables/score_list_cursor.h"
#include "frontend/tickets/ticket_input.h"
#include "frontend/tickets/ticket_queue.h"
#include "frontend/tickets/ticket_state.h"
#include "frontend/tickets/ticket_texts.h"
#include "frontend/title.h"
#include "game/bonus/void_tiles.h"
#include "game/game_state.h"
#include "game/scenes/awards.h"
#include "game/run/game_frame.h"
#include "game/run/screen_fades.h"
#include "platform/audio/audio_lib.h"
#include "platform/rand15.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "render/colour.h"
#include "scores/score_blocks.h"

namespace {

// The welcome ticket has been shown: the title opens no ticket.
constexpr uint32_t kWelcomeSeen = 1u << 29;

class FrontEndTest : public ::testing::Test {
protected:
    static void ResetShared() {
        TestSys_Reset();
        TestInput_Reset();
        TestSpeech_Reset();
        GameSettings = GameSettingsRecord{};
        GameSettings.controlSetting = 1;
        GameSettings.ticketHiddenMasks[0] = kWelcomeSeen;
        ProgressBlock = ProgressBlockRecord{};  // nothing earned yet: the title offers no unlock
        AppState = APP_FRONT_END;
        AppliedContrastMode = AppliedColorScheme = 0;
        TextureReloadPending = 0;
        GraphicsReady = 0;
        FullScreenActive = 0;
        ResetFrontEndBlock();
        InFrontEnd = 1;
        QuitRequested = GoodbyePending = 0;
        ClearTicketBlock();
        ClearSpeechQueue();
        SpeechVoice = SpeechVoiceRecord{};
        FrameStatistics = FrameStatisticsRecord{};
        LowFrameRateCheckDone = 1;
        FpsCheckBase = 0.0;
        FirstTitleEntry = 1;
        TitleShown = 0;
        RunSubmitSummary = RunSubmitSummaryRecord{};
        ExitUnderWay = 0;
        DemoRunActive = TutorialRun = SelectedStageRun = 0;
        StageIndex = 0;
        SpeedIndex = 4;  // as the title leaves it: the front end's fades run in real time
        AudioStartupNotice = 0;
        // Saving works: no saving-failed ticket is owed over the title.
        SavingDisabled = SavingFailedNoted = 0;
        // Clicks land on the canvas where they are made.
        CanvasScale = {1.0, 1.0};
        LetterboxOffset = {0, 0};
    }
    void SetUp() override {
        ResetShared();
        InitGameTimer(true);
    }
    void TearDown() override {
        ShutdownGameTimer();
        ResetShared();
    }

    static void SpeechOnWithVoice() {
        GameSettings.speechVolume = 2;
        ASSERT_TRUE(InitSpeech());
        ApplySpeechSettings();
    }

    static void Queue(int32_t type, int32_t key = 0, int32_t x = 400, int32_t y = 300) {
        SysEvent e{};
        e.type = type;
        e.key = key;
        e.button = SYS_BUTTON_LEFT;
        e.x = x;
        e.y = y;
        TestInput_QueueEvent(e);
    }

    // Steps until the step ends with something other than 1 (at most `limit`).
    static int32_t StepUntilDone(int limit, int* steps) {
        for (*steps = 1; *steps <= limit; ++*steps) {
            int32_t r = FrontEndStep(1.0);
            if (r != 1) return r;
        }
        return 1;
    }

    static std::vector<std::string> Spoken() {
        std::vector<std::string> texts;
        for (const TestSpokenText& t : TestSpeech_Spoken()) texts.push_back(t.text);
        return texts;
    }
};

// What one frame ran after `elapsed` ms: the steps it counted, their step
// fractions added up (the animation phase grows by 0.05 a unit) and the
// remainders it carried.
struct FrameCase {
    double elapsedMs;
    int limiter;  // 0 nice, 1 greedy, 2 disabled
    int steps;
    double fractions;
    int carried;
};

TEST_F(FrontEndTest, FramesRunWholeStepsAndAPartialOneOrCarryTheRemainder) {
    const FrameCase cases[] = {
        {16.0, 0, 1, 1.0, 0},     // exactly one step: a partial step of factor 1
        {40.0, 1, 3, 2.5, 0},     // two whole steps and half a step
        {0.7, 0, 1, 0.0, 1},      // too small a remainder waits for the next frame
        {0.7, 1, 1, 0.0, 1},
        {0.7, 2, 1, 0.04375, 0},  // unless the rate limiter is disabled
        {500.0, 0, 6, 6.0, 0},    // a stall is cut to 96 ms
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.elapsedMs);
        FrameStatistics = FrameStatisticsRecord{};
        FrontEndPhase = 0.0;
        GameSettings.frameworkSettings[OPT_RATE_LIMITER] = static_cast<int8_t>(c.limiter);
        double start = GetTimeMs();
        FrameClock.lastStepTime = start;
        TestSys_AdvanceMs(c.elapsedMs);
        EXPECT_EQ(FrontEndFrame(), 1);
        EXPECT_EQ(FrameStatistics.stepsRun, c.steps);
        EXPECT_NEAR(FrontEndPhase / 0.05, c.fractions, 1e-9);
        EXPECT_EQ(FrameStatistics.leftoversCarried, c.carried);
        double base = start + c.elapsedMs - (c.carried ? c.elapsedMs : 0.0);
        EXPECT_NEAR(FrameClock.lastStepTime, base, 1e-9);
    }
}

TEST_F(FrontEndTest, AStillSlowStartTellsTheLowFrameRateOnce) {
    LowFrameRateCheckDone = 0;
    TestSys_AdvanceMs(1000.0);
    FpsCheckBase = GetTimeMs();
    AppendTicket(10, false);
    FrameClock.lastStepTime = GetTimeMs();
    TestSys_AdvanceMs(7001.0);  // one frame in seven seconds
    FrontEndFrame();
    ASSERT_EQ(TicketQueue.count, 2);
    EXPECT_EQ(TicketQueue.entries[0].id, 143);
    EXPECT_EQ(LowFrameRateCheckDone, 1);
    TicketQueue = TicketQueueRecord{};
    TestSys_AdvanceMs(7001.0);
    FrontEndFrame();
    EXPECT_EQ(TicketQueue.count, 0);
}

TEST_F(FrontEndTest, TheChosenStageRunStartsOnceTheExitFadeIsFull) {
    struct {
        int32_t setting, stage;
        uint8_t hardBonus, endlessVoid;
    } cases[] = {{0, 0, 0, 0}, {3, 2, 0, 0}, {8, 7, 0, 0}, {9, 7, 1, 0}, {10, 7, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        GameSettings.stageSelectDifficulty = DifficultyIndex = 2;
        GameSettings.stageSetting[2] = c.setting;
        GameSettings.speedIndex = 6;
        StartExitFade(ACTION_START_STAGE);
        int steps = 0;
        EXPECT_EQ(StepUntilDone(20, &steps), 3);
        EXPECT_GE(steps, 10);  // the fade takes ten units
        EXPECT_EQ(PendingFrontEndAction, ACTION_NONE);
        EXPECT_EQ(StageIndex, c.stage);
        EXPECT_EQ(SelectedStageRun, c.hardBonus);
        EXPECT_EQ(TutorialRun, c.endlessVoid);
        EXPECT_EQ(SpeedIndex, 6);
    }
}

TEST_F(FrontEndTest, AnOpenTicketFreezesTheExitFadeAndItsAction) {
    StartExitFade(ACTION_START_STAGE);
    FrontEndStep(1.0);
    double level = ExitFade.level;
    TicketState = 1;
    int steps = 0;
    EXPECT_EQ(StepUntilDone(30, &steps), 1);
    EXPECT_EQ(ExitFade.level, level);
    EXPECT_EQ(PendingFrontEndAction, ACTION_START_STAGE);
    TicketState = 0;
    EXPECT_EQ(StepUntilDone(20, &steps), 3);
}

TEST_F(FrontEndTest, QuittingWithSpeechOffEndsAtOnce) {
    struct {
        const char* how;
        bool escape;
    } cases[] = {{"window closed", false}, {"escape on the main menu", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        BuildMenu(1);
        MenuChanged = 0;
        KeyLatches[1] = 0;
        if (c.escape)
            TestInput_SetKeyDown(VK_ESCAPE, true);
        else
            Queue(SYS_EVENT_QUIT);
        EXPECT_EQ(FrontEndStep(1.0), 0);
        EXPECT_EQ(GoodbyePending, 0);
        TestInput_Reset();
    }
}

TEST_F(FrontEndTest, QuittingWithSpeechOnSaysGoodbyeAndWaitsForIt) {
    SpeechOnWithVoice();
    BuildMenu(1);
    SpeakText("Play.");  // still being spoken: it is cut off
    Queue(SYS_EVENT_QUIT);
    EXPECT_EQ(FrontEndStep(1.0), 1);
    EXPECT_EQ(GoodbyePending, 1);
    EXPECT_EQ(Spoken().back(), "Goodbye.");
    EXPECT_EQ(TestSpeech_CancelCalls(), 1);

    // Further quits and escape wait for the farewell too, and nothing more
    // is said.
    QueueSpeech(SPEECH_URGENT, "Too late.");
    Queue(SYS_EVENT_QUIT);
    TestInput_SetKeyDown(VK_ESCAPE, true);
    for (int i = 0; i < 30; i++) EXPECT_EQ(FrontEndStep(1.0), 1);
    EXPECT_EQ(QuitRequested, 0);
    EXPECT_EQ(Spoken().back(), "Goodbye.");

    TestSpeech_FinishSpeaking();
    TestSys_AdvanceMs(kSpeechFlushPeriodMs);
    FrontEndStep(1.0);
    EXPECT_EQ(QuitRequested, 1);
    EXPECT_EQ(FrontEndFrame(), 0);
    std::vector<std::string> spoken = Spoken();
    EXPECT_EQ(std::count(spoken.begin(), spoken.end(), "Goodbye."), 1);
    EXPECT_EQ(spoken.back(), "Goodbye.");
}

// A machine whose sound device refuses to start runs silent, and the title
// tells the player so once; a title after it says nothing more.
TEST_F(FrontEndTest, ASoundDeviceThatFailsToStartIsToldAtTheTitle) {
    ASSERT_TRUE(LoadAudioLibrary());
    AudioRefuseDevice(true);
    InitAudioOrDie();
    AudioRefuseDevice(false);
    EXPECT_EQ(NoSoundFlag.load(), 1);
    auto offered = [] {
        for (int i = 0; i < TicketQueue.count; i++)
            if (TicketQueue.entries[i].id == 16) return true;
        return TicketOpen(16);
    };
    StartTitle();
    EXPECT_TRUE(offered());
    EXPECT_EQ(AudioStartupNotice, 0);
    ClearTicketBlock();
    StartTitle();
    EXPECT_FALSE(offered());
    ShutdownAudio();
    NoSoundFlag = 0;
}

TEST_F(FrontEndTest, OnlyTheFirstTitleEntryGreets) {
    SpeechOnWithVoice();
    GameSettings.speechDetailOptions = 1;
    StartTitle();
    EXPECT_TRUE(SpeechQueue[SPEECH_URGENT - 1].pending);
    EXPECT_STREQ(SpeechQueue[SPEECH_URGENT - 1].text, "This is Dropvale.");
    EXPECT_STREQ(SpeechQueue[SPEECH_MENU_ROW - 1].text, "Play is selected. Press space to start a new game.");
    EXPECT_EQ(FrontEndScreen, SCREEN_MENUS);
    EXPECT_EQ(InFrontEnd, 1);

    StartTitle();
    EXPECT_FALSE(SpeechQueue[SPEECH_URGENT - 1].pending);
    EXPECT_FALSE(SpeechQueue[SPEECH_MENU_ROW - 1].pending);
}

TEST_F(FrontEndTest, AKeyHeldIntoTheTitleActsOnlyOnceReleasedAndPressedAgain) {
    StartTitle();
    TestInput_SetKeyDown(VK_RETURN, true);
    FrontEndStep(1.0);
    EXPECT_EQ(MenuState.menuId, 1);
    TestInput_SetKeyDown(VK_RETURN, false);
    FrontEndStep(1.0);
    TestInput_SetKeyDown(VK_RETURN, true);
    FrontEndStep(1.0);
    EXPECT_EQ(MenuState.menuId, 2) << "the stage selection opens";
    EXPECT_EQ(PendingFrontEndAction, ACTION_NONE);
    TestInput_SetKeyDown(VK_RETURN, false);
    FrontEndStep(1.0);
    TestInput_SetKeyDown(VK_RETURN, true);
    FrontEndStep(1.0);
    EXPECT_EQ(PendingFrontEndAction, ACTION_START_STAGE);
    EXPECT_EQ(ExitFade.state, 1);
    int steps = 0;
    EXPECT_EQ(StepUntilDone(20, &steps), 3);
}

// A key held on the menus (or on the framework settings screen over them)
// moves the selection once and again every 11 units (10 units) it stays held,
// whatever the frame time. A long frame's steps all read the keys as they stand at its
// end: a key that went down just before that reading was not held through the
// time they catch up on, and a tap of 100 ms at ten frames a second moves one
// row, as it does at sixty.
TEST_F(FrontEndTest, AHeldKeyMovesTheSelectionAsOftenAtEveryFrameTime) {
    GameSettings.runStartedOnce = GameSettings.highScoreListMode = 1;
    GameSettings.frameworkSettings[OPT_RATE_LIMITER] = 1;  // greedy: a frame lasts what the clock is moved
    const uint8_t lock = FrameworkLockMarker;
    const int32_t columnOrder[] = {1, 2, 3, 4, 6};  // the main menu's rows, down from stage selection
    auto row = [&](bool framework) {
        if (framework) return static_cast<int>(FrameworkSelectedSeq);
        const int32_t item = MenuItemSlots[MenuState.selectedSlot].itemId;
        return static_cast<int>(std::find(std::begin(columnOrder), std::end(columnOrder), item) -
                                std::begin(columnOrder));
    };
    struct Hold {
        double ms;
        int moves;
    };
    const Hold menuHolds[] = {{100.0, 1}, {170.0, 1}, {300.0, 2}, {500.0, 3}};
    const Hold frameworkHolds[] = {{100.0, 1}, {150.0, 1}, {300.0, 2}, {450.0, 3}};
    for (bool framework : {false, true})
        for (double frameMs : {16.0, 32.0, 48.0, 96.0})
            for (const Hold& hold : framework ? frameworkHolds : menuHolds) {
                SCOPED_TRACE(testing::Message() << (framework ? "framework screen, " : "main menu, ") << frameMs
                                                << " ms a frame, held " << hold.ms << " ms");
                StartTitle();
                for (int i = 0; i < 300 && (MenuChanged || TicketState != 0); i++) {
                    TestSys_AdvanceMs(16.0);
                    FrontEndFrame();
                }
                ASSERT_EQ(MenuState.menuId, MENU_MAIN);
                ASSERT_EQ(TicketState, 0);
                FrameworkLockMarker = framework ? 'R' : lock;
                FrameworkScreenActive = framework;
                FrameworkDialogState = 0;  // the list, no dialog
                FrameworkSelectedSeq = 0;
                FrameworkKeyRepeat = 0.0;
                const int start = row(framework);
                // Down goes down a millisecond before a frame reads the keys.
                const double pressed = frameMs - 1.0, released = pressed + hold.ms;
                FrameClock.lastStepTime = GetTimeMs();
                for (double now = frameMs; now < released + 2.0 * frameMs; now += frameMs) {
                    TestInput_SetKeyDown(VK_DOWN, now >= pressed && now < released);
                    TestSys_AdvanceMs(frameMs);
                    FrontEndFrame();
                }
                const int rows = framework ? kFrameworkBuiltRows : 5;
                EXPECT_EQ((row(framework) - start + rows) % rows, hold.moves);
                FrameworkScreenActive = 0;
            }
    FrameworkLockMarker = lock;
}

TEST_F(FrontEndTest, TwoClicksFromTheTitleStartARun) {
    StartTitle();
    DrawMenuItems(MenuItemSlots, 0, 1);
    // The star of the stage selection, then the play symbol in its place.
    Queue(SYS_EVENT_BUTTON_DOWN, 0, 100, 510);
    Queue(SYS_EVENT_BUTTON_UP, 0, 100, 510);
    FrontEndStep(1.0);
    EXPECT_EQ(MenuState.menuId, 2);
    PointerFlags.cursorShown = 1;  // moves of a shown cursor reach the menus
    Queue(SYS_EVENT_POINTER_MOVE, 0, 690, 505);
    Queue(SYS_EVENT_POINTER_MOVE, 0, 700, 510);
    Queue(SYS_EVENT_BUTTON_DOWN, 0, 700, 510);
    FrontEndStep(1.0);
    EXPECT_EQ(PendingFrontEndAction, ACTION_START_STAGE);
}

TEST_F(FrontEndTest, AnOwedNameOpensNameEntryUnlessTheScoreListIsOff) {
    struct {
        int32_t listMode;
        int32_t screen;
    } cases[] = {{1, SCREEN_NAME_ENTRY}, {0, SCREEN_MENUS}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listMode);
        FrontEndScreen = SCREEN_MENUS;
        FirstTitleEntry = 0;
        GameSettings.highScoreListMode = c.listMode;
        RunSubmitSummary.pending = 1;
        ExitUnderWay = 1;  // as every run is left
        StartTitle();
        EXPECT_EQ(FrontEndScreen, c.screen);
    }
}

// The name owed after a very hard run starts the live backdrop behind name
// entry with the bonus stage's light in Heaven's blue; the title entry puts
// the scene colour set back to white after it.
TEST_F(FrontEndTest, TheTitleEntryPutsTheSceneColourSetBackToWhite) {
    double keptField[3];
    std::memcpy(keptField, VoidFieldColor, sizeof keptField);
    const SceneColourSet keptLight = SceneColorSets[7];
    for (double& c : VoidFieldColor) c = 255.0;
    FirstTitleEntry = 0;
    GameSettings.highScoreListMode = 1;
    GameSettings.stageSelectDifficulty = 3;
    RunSubmitSummary.pending = 1;
    StartTitle();
    ASSERT_EQ(FrontEndScreen, SCREEN_NAME_ENTRY);
    const SceneColourSet& light = SceneColorSets[7];
    for (int c = 0; c < 3; c++) {
        SCOPED_TRACE(c);
        EXPECT_EQ(VoidFieldColor[c], 256.0);
        EXPECT_EQ(light.current[c], 256.0);
        EXPECT_EQ(light.target[c], 256.0);
        EXPECT_EQ(light.rate[c], 256.0);
    }
    std::memcpy(VoidFieldColor, keptField, sizeof keptField);
    SceneColorSets[7] = keptLight;
}

// Every title puts out the lamp board's pattern and starts a fresh one at once
// that is never the blinking or the sparkle, whatever the pattern before it
// would have allowed;
// and back at the menus from a screen, the running pattern's next change is
// neither of them.
TEST_F(FrontEndTest, NeitherTheTitleNorTheMenusTurnTheLampBoardToBlinkingOrSparkle) {
    LampPatternRecord& board = GameSettings.lampBoard;
    // A rotating pattern that may change into either.
    auto changeablePattern = [&board] {
        do {
            board.kind = 1;
            PickLightPattern(&board);
        } while (!board.canChange);
        SetLightPatternTiming(&board);
    };
    SeedRand15(11);
    for (int i = 0; i < 40; i++) {
        SCOPED_TRACE(i);
        changeablePattern();
        StartTitle();
        EXPECT_NE(board.kind, 2);
        EXPECT_NE(board.kind, 4);
        EXPECT_NE(board.kind, 7) << "the title's pattern comes at once, not through a transition";
    }
    for (int i = 0; i < 40; i++) {
        SCOPED_TRACE(i);
        changeablePattern();
        ReturnToTitle(1);
        UpdateLampBoard(&board, board.changeClock);
        const int32_t next = board.kind == 7 ? LampTransition.next.kind : board.kind;
        EXPECT_NE(next, 2);
        EXPECT_NE(next, 4);
    }
}

TEST_F(FrontEndTest, AFinishedTutorialBringsBackItsSelectorWithTheRowKept) {
    TutorialFinished = 1;
    NameEntryState.selected = 2;
    StartTitle();
    EXPECT_EQ(FrontEndScreen, SCREEN_TUTORIAL_SELECTOR);
    EXPECT_EQ(NameEntryState.selected, 2);
    EXPECT_EQ(DemoRunActive, 1);
}

TEST_F(FrontEndTest, TheNameVickyAtTheTopOfATableUnlocksHerMode) {
    struct {
        int entry;
        const char* name;
        bool unlocked;
    } cases[] = {{0, "VICKY", true}, {40, "VICKY", true}, {0, "Vicky", false}, {10, "VICKY", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressBlock.unlockMarkers[8] = 0;
        ClearTicketBlock();
        DifficultyIndex = 1;
        ScoreTableBlock& block = LocalScoreBlocks[1];
        block = ScoreTableBlock{};
        std::strcpy(block.entries[c.entry].name, c.name);
        FrontEndStep(1.0);
        EXPECT_EQ(ProgressBlock.unlockMarkers[8] == 'E', c.unlocked);
        EXPECT_EQ(TicketQueue.count == 1 && TicketQueue.entries[0].id == 114, c.unlocked);
    }
    LocalScoreBlocks[1] = ScoreTableBlock{};
    ProgressBlock.unlockMarkers[8] = 0;
}

TEST_F(FrontEndTest, TheScoreTablesBackdropSkipsTheCoreAndHell) {
    FrontEndScreen = SCREEN_SCORE_TABLES;
    StageIndex = 7;
    std::vector<int32_t> visited;
    for (int i = 0; i < 7; i++) {
        EnterScoreTablesScreen(0);
        visited.push_back(BackdropStage);
    }
    EXPECT_EQ(visited, (std::vector<int32_t>{0, 1, 2, 3, 5, 7, 0}));
}

TEST_F(FrontEndTest, AClickLeavesTheScoreTablesUnlessClicksAreBlocked) {
    for (double block : {0.0, 5.0}) {
        SCOPED_TRACE(block);
        FrontEndScreen = SCREEN_SCORE_TABLES;
        ScreenLeaving = 0;
        ScreenFade = FadeRecord{};
        ClickBlockTimer = block;
        Queue(SYS_EVENT_BUTTON_DOWN);
        FrontEndStep(1.0);
        EXPECT_EQ(ScreenLeaving, block == 0.0 ? 1 : 0);
        EXPECT_EQ(ScreenFade.rate, block == 0.0 ? 0.1 : 0.0);
    }
}

TEST_F(FrontEndTest, ALeftScreenReturnsToTheMenusThroughTheExitFade) {
    FrontEndScreen = SCREEN_SCORE_TABLES;
    EnterScreenFade();
    LeaveScreen(0.1);
    int steps = 0;
    EXPECT_EQ(StepUntilDone(40, &steps), 1);
    EXPECT_EQ(FrontEndScreen, SCREEN_MENUS);
    EXPECT_EQ(ScreenLeaving, 0);
    EXPECT_EQ(MenuState.menuId, 1);
}

TEST_F(FrontEndTest, TurningTheControlSchemeToOneSwitchTurnsScanningOnAndBack) {
    struct {
        int32_t before, after, scanBefore, scanAfter;
    } cases[] = {{1, 7, 0, 3}, {8, 2, 4, 0}, {1, 7, 2, 2}, {1, 4, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        BuildMenu(10);
        GameSettings.menuScanSpeed = GameSettings.menuScanSetting = c.scanBefore;
        MenuState.editedItemId = 18;
        MenuState.editStartValue = c.before;
        MenuState.editValue = c.after;
        KeyLatches[0] = 0;
        TestInput_SetKeyDown(VK_SPACE, true);
        FrontEndStep(1.0);
        TestInput_SetKeyDown(VK_SPACE, false);
        EXPECT_EQ(MenuState.editedItemId, 0);
        EXPECT_EQ(GameSettings.menuScanSpeed, c.scanAfter);
        EXPECT_EQ(GameSettings.menuScanSetting, c.scanAfter);
    }
}

TEST_F(FrontEndTest, TheDarkFlashAfterLoadingLiftsAndLetsTheFirstTicketOpen) {
    StartTitle();
    DimOverlay = 1;
    DimOverlayAlpha = 1.0;
    AppendTicket(10, false);
    FrontEndStep(1.0);
    EXPECT_EQ(TicketState, 0) << "no ticket over the dark flash";
    for (int i = 0; i < 40 && DimOverlay; i++) FrontEndStep(1.0);
    EXPECT_EQ(DimOverlay, 0);
    FrontEndStep(1.0);
    EXPECT_NE(TicketState, 0);
}

TEST_F(FrontEndTest, MinusRepeatsThePageOfTheTicketShown) {
    SpeechOnWithVoice();
    TicketState = TICKET_OPEN;
    TicketPages[0].id = 5;
    TicketPages[1].id = 6;
    TicketPageIndex = 1;
    ClearSpeechQueue();
    SysEvent e{};
    e.type = SYS_EVENT_CHAR;
    e.character = '-';
    TestInput_QueueEvent(e);
    FrontEndStep(1.0);
    char expected[kTicketSpokenSize];
    ComposeTicketSpokenText(6, expected, sizeof expected);
    std::vector<std::string> spoken = Spoken();  // said, or still waiting for its turn
    spoken.push_back(SpeechQueue[SPEECH_TICKET_TEXT - 1].text);
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), std::string(expected)), spoken.end());
    char first[kTicketSpokenSize];
    ComposeTicketSpokenText(5, first, sizeof first);
    EXPECT_EQ(std::find(spoken.begin(), spoken.end(), std::string(first)), spoken.end());
}

// '-' says the current thing again on the screens that have one: the score
// tables step their reading mode on and say it, name entry says the name
// typed so far, the credits puzzle its board, and the award stars start
// their reading over.
TEST_F(FrontEndTest, MinusRepeatsTheCurrentThingOfEachScreen) {
    SpeechOnWithVoice();
    auto minus = [] {
        TestSpeech_ClearRecord();
        TestSpeech_FinishSpeaking();
        SysEvent e{};
        e.type = SYS_EVENT_CHAR;
        e.character = '-';
        TestInput_QueueEvent(e);
        FrontEndStep(1.0);
    };
    auto heard = [](const std::string& text) {
        const std::vector<std::string> spoken = Spoken();
        return std::find(spoken.begin(), spoken.end(), text) != spoken.end();
    };

    GameSettings.onlineScoresOn = 1;
    EnterScoreTablesScreen(1);
    ASSERT_EQ(GameSettings.scoreTableView, 3);
    minus();
    EXPECT_TRUE(heard("local scores only"));
    EXPECT_EQ(GameSettings.scoreTableView, 0);
    minus();
    EXPECT_TRUE(heard("global scores only"));
    EXPECT_EQ(ScoreListCursor.globalSide, 1) << "the reading starts over on the global side";
    GameSettings.onlineScoresOn = 0;

    EnterNameEntryScreen();
    std::strcpy(NameEntryState.name, "Quill");
    NameEntryState.nameSpoken = 0;
    minus();
    EXPECT_TRUE(heard("Quill"));
    EXPECT_EQ(NameEntryState.nameSpoken, 1);

    EnterCreditsScreen();
    minus();
    const std::vector<std::string> board = Spoken();
    ASSERT_FALSE(board.empty());
    EXPECT_EQ(board.back().rfind("Board 1. Instructions.", 0), 0u) << board.back();

    TestSpeech_ClearRecord();
    EnterAwardStarsScreen();
    const std::vector<std::string> opening = Spoken();
    ASSERT_FALSE(opening.empty());
    NewStarsSpeechPosition = -1;  // the stars have all been read
    AwardSpeechPosition = 12;
    minus();
    EXPECT_TRUE(heard(opening.front())) << "the reading starts over: " << opening.front();
    EXPECT_GE(NewStarsSpeechPosition, 0);

    // With speech off the key is only a typed character.
    GameSettings.speechOn = 0;
    NewStarsSpeechPosition = -1;
    minus();
    EXPECT_EQ(NewStarsSpeechPosition, -1);
}

// A sun caught just before the run ended does not light the next screen.
TEST_F(FrontEndTest, EveryScreenEntryResetsTheSceneBrightness) {
    const struct {
        const char* name;
        int32_t (*enter)();
    } entries[] = {
        {"name entry", [] { return EnterNameEntryScreen(); }},
        {"tutorial selector", [] { return EnterTutorialScreen(1); }},
        {"award stars", [] { return EnterAwardStarsScreen(); }},
        {"score tables", [] { return EnterScoreTablesScreen(1); }},
        {"score tables again", [] { return EnterScoreTablesScreen(0); }},
    };
    for (const auto& e : entries) {
        SceneBrightness = 2.0;
        EXPECT_EQ(e.enter(), 1) << e.name;
        EXPECT_EQ(SceneBrightness, 1.0) << e.name;
    }
    SceneBrightness = 1.0;
}

}  // namespace
