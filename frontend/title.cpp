// The title entry (state 2), the return to the menus, the two run starters
// and the start of a run (state 4).
#include "frontend/title.h"

#include <cstdio>

#include "framework/audio.h"
#include "framework/clock.h"
#include "framework/input.h"
#include "framework/options.h"
#include "framework/progress.h"
#include "framework/save_files.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "frontend/frame_statistics.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_services.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/lamp_board.h"
#include "frontend/menu_transition.h"
#include "frontend/menus/menu_model.h"
#include "frontend/name_entry/letter_board.h"
#include "frontend/screen_entries.h"
#include "frontend/tickets/ticket_input.h"
#include "frontend/tickets/ticket_queue.h"
#include "frontend/tutorial/tutorial_script.h"
#include "frontend/tutorial/tutorial_selector.h"
#include "game/game_state.h"
#include "game/hero/hud_eyes.h"
#include "game/hero/score_multiplier.h"
#include "game/items/holiday_theme.h"
#include "game/run/game_frame.h"
#include "game/run/game_step.h"
#include "game/run/pointer_panel.h"
#include "game/run/run_controls.h"
#include "game/run/screen_fades.h"
#include "game/run/stage_start.h"
#include "game/scenes/awards.h"
#include "game/world/platform_extensions.h"
#include "render/effects/fireworks.h"
#include "render/colour.h"
#include "scores/run_records.h"
#include "scores/score_blocks.h"

namespace {

constexpr int32_t kMainMenu = 1;
constexpr int32_t kAwardsMenu = 15;
constexpr int32_t kTitleMusic = 4;
constexpr int32_t kMenuAmbience = 10;
constexpr uint8_t kWelcomeTicket = 116;
constexpr uint8_t kSoundSetupTicket = 16;
constexpr uint32_t kWelcomeShownBit = 1u << 29;  // the welcome's once-only bit among the hidden ids
constexpr int kAwardTablesStamp = 13;

bool WelcomeShown() { return (GameSettings.ticketHiddenMasks[0] & kWelcomeShownBit) != 0; }

// Unlocks that come with award stars: each opens once, loads what it
// unlocked and tells it by its ticket.
bool OfferUnlock(bool reached, int marker, uint8_t ticket) {
    if (!reached || IsUnlocked(marker)) return false;
    ProgressBlock.unlockMarkers[marker] = UnlockMarkerOpenValues[marker];
    LoadAssets();
    AppendTicket(ticket, 0);
    return true;
}

// The award tables are fetched again once a star-collection unlock opened.
void RefetchAwardTables() {
    GlobalServerTimes[kAwardTablesStamp] = 0;
    GlobalFetchTimes[kAwardTablesStamp] = 0;
}

void OfferMilestone(bool reached, uint8_t bit, uint8_t ticket) {
    if (!reached || (GameSettings.oneTimeFlags & bit)) return;
    GameSettings.oneTimeFlags |= bit;
    AppendTicket(ticket, 0);
}

void OfferUnlockTickets() {
    int stars = 0;
    for (int c = 0; c < kAwardCategoryCount; c++) stars += GetAwardLevel(c);
    int collection = GetAwardLevel(kAwardStarsCategory);
    OfferUnlock(stars > 0, 20, 132);
    if (OfferUnlock(collection >= 1, 19, 133)) RefetchAwardTables();
    if (OfferUnlock(collection >= 2, 16, 134)) RefetchAwardTables();
    if (OfferUnlock(collection >= 3, 15, 135)) RefetchAwardTables();
    OfferMilestone(collection >= 4, 1, 141);
    OfferMilestone(collection >= 5, 2, 142);
}

void StopSoundsForTitle() {
    if (NoSoundFlag) return;
    for (int id = 0; id < kSampleSlots; id++)
        if (id != 0 && id != 21 && id != 113 && id != 273) StopSample(id);
}

// A fresh light pattern on a dark lamp board, chosen as a first pattern is:
// never the sparkle, and never the blinking, which the cleared change byte
// refuses.
void PickTitleLampPattern() {
    LampPatternRecord& board = GameSettings.lampBoard;
    for (uint32_t& row : board.rows) row = 0;
    ChangeLightPattern(&board, true);
}

void RepairControlSetting() {
    if (GameSettings.controlSetting < 1 || GameSettings.controlSetting > 9) GameSettings.controlSetting = 1;
    GameSettings.controlSettingMenuCopy = GameSettings.controlSetting;
}

// The first title entry of the program greets the player.
void GreetOnFirstTitle() {
    if (SpeechOn() && SpeechVoiceReady() && !SpeechMuted) {
        SpeechSlot& greeting = SpeechQueue[SPEECH_URGENT - 1];
        std::snprintf(greeting.text, sizeof greeting.text, "This is Dropvale.");
        greeting.pending = 1;
        if (FrontEndScreen == SCREEN_MENUS && GameSettings.speechDetailOptions != 0) {
            SpeechSlot& hint = SpeechQueue[SPEECH_MENU_ROW - 1];
            std::snprintf(hint.text, sizeof hint.text, "Play is selected. Press space to start a new game.");
            hint.pending = 1;
            // The hint says the selected row: it is not announced again.
            SpeechQueueFlags.lastRow = MenuState.selectedSlot;
            SpeechQueueFlags.lastItemId = MenuItemSlots[MenuState.selectedSlot & 7].itemId;
        }
    }
    TicketTitleEntered = 1;
    FpsCheckBase = GetTimeMs();
}

// "Choose on start" becomes the scheme picked on the control prompt; the
// one-switch schemes 1 and 3 play the last bonus stage as scheme 2.
void ResolveControlScheme() {
    RunJoystickChosen = 0;
    RunKeysChosen = 0;
    int32_t choice = ControlPromptChoice;
    if (ControlScheme == 3) {
        ControlScheme = choice == 1 ? 2 : 1;
        if (choice != 1) (choice == 3 ? RunJoystickChosen : RunKeysChosen) = 1;
    }
    if ((ControlScheme == 7 || ControlScheme == 9) && StageIndex == kBonusStage && DifficultyIndex == 3)
        ControlScheme = 8;
    uint32_t uses = choice == 3 ? 5 : 0;
    InputUseCounters = InputUseCountersRecord{uses, uses};
}

void ResumePausedRun() {
    if (CinematicActive || ScriptedSceneActive || EndingWalkState != 0) return;
    if (PausedFlag) {
        PausedFlag = 0;
        AutoPaused = 0;
        FrameClock.pausedTime += GetTimeMs() - FrameClock.pauseStart;
        ResumeAllAudio();
        if (!GameOverFlag) PlaySample(116, 0, 0.5);
    }
    LeftActionLatch = RightActionLatch = 1;
}

}  // namespace

void ResetFrontEndBlock() {
    FrontEndScreen = SCREEN_MENUS;
    PendingFrontEndAction = ACTION_NONE;
    ExitFade = ScreenFade = FadeRecord{};
    ScreenLeaving = 0;
    for (MenuItemSlot& slot : MenuItemSlots) slot = MenuItemSlot{};
    MenuState = MenuStateRecord{};
    MenuState.keyEditSlot = -1;
    MenuChanged = 0;
    ScanConfirm = 0;
    NameEntryState = NameEntryRecord{};
    PuzzleHover = 0;
    for (uint8_t& latch : KeyLatches) latch = 0;
    LeftActionLatch = RightActionLatch = 0;
    FrontEndKeyRepeat = FrontEndPhase = ClickBlockTimer = 0.0;
    FrontEndKeyRepeatMark = KeyRepeatMark{};
    PointerIdle = PointerIdleRecord{0.0, 30.0, 0, 0};
    TutorialChosen = ReturnToAwardsMenu = NameEntryRequested = TutorialFinished = 0;
    BackdropStage = 0;
    ButtonPressRequest = 0;
    ClearMenuTransition();
}

void StartTitle() {
    SetHolidayTheme();
    if (ProgressBlock.unlockMarkers[13] == 93) ProgressBlock.stageMaxByDifficulty[2] = 10;
    ClearFireworks();
    FreePlatformExtensions();
    LeftActionLatch = RightActionLatch = 1;
    StopSpeech();
    ClearSpeechQueue();

    ScreenFadeAlpha = 0.0;
    PausedFlag = AutoPaused = 0;
    EndingSequenceFlag = 0;
    RememberedMenuSlot = 0;
    RepairControlSetting();
    if (!WindowInactive && AudioPaused) ResumeAllAudio();
    PauseSpeechTimer = 0.0;
    ChaosMode = 0;
    AlpsMode = 0;
    MenuSoundMuteOnce = 1;  // the title's own build plays no change sound
    StopSoundsForTitle();
    ScriptedSceneActive = 0;
    TicketState = 0;
    SpeedIndex = 4;
    DemoRunActive = 0;
    FadeOutAllStreams(500);
    StopSample(kMenuAmbience);
    if (!TutorialFinished) UpdateCursorVisibility(false);

    ClickBlockTimer = 0.0;
    ScanConfirm = 0;
    NameTicketJoystick = 0;
    TicketTitleWait = 1;
    InFrontEnd = 1;
    DifficultyIndex = GameSettings.stageSelectDifficulty;
    // Every run is left through the exit fade, so the exit-under-way byte is
    // still set here after any run: it cannot tell an owed name apart. A run
    // abandoned with shift and escape has already dropped its owed name.
    bool nameOwed = RunSubmitSummary.pending && !RunSubmitSummary.summaryMade && !FirstTitleEntry &&
                    GameSettings.highScoreListMode != 0 && FrontEndScreen != SCREEN_NAME_ENTRY;
    if (nameOwed) {
        TutorialFinished = 0;
        ReturnToTitle(0);
        EnterNameEntryScreen();
    } else {
        ReturnToTitle(1);
    }

    ResetFrameStatistics();
    ClearMenuTransition();
    TicketSlideOffset = 800.0;
    TicketDimLevel = 1.0;
    if (WelcomeShown()) TitleShown = 1;
    PickTitleLampPattern();
    UpdateScoreMultiplier(true);
    MenuState.scanTimer = ScanPeriod();
    StopSpeech();
    if (FirstTitleEntry) GreetOnFirstTitle();
    AppliedContrastMode = GameSettings.contrastMode;
    AppliedColorScheme = GameSettings.colorScheme;
    FirstTitleEntry = 0;
    ExitUnderWay = 0;
    WhitenSceneColourSet();
    ScriptedSceneActive = 0;
    CinematicActive = 0;
}

int32_t ReturnToTitle(uint8_t withMusic) {
    FrontEndKeyRepeat = 0.0;
    KeyLatches[0] = KeyLatches[1] = 1;  // a key still held from before does not act
    PendingFrontEndAction = ACTION_NONE;
    FrameClock.frameStart = FrameClock.lastStepTime = GetTimeMs();
    if (!TitleShown) {
        if (!WelcomeShown()) AppendTicket(kWelcomeTicket, 1);
        TitleShown = 1;
    }
    if (AudioStartupNotice) {
        QueueTicket(kSoundSetupTicket, 0);
        AudioStartupNotice = 0;
    }
    OfferUnlockTickets();

    BuildMenu(ReturnToAwardsMenu ? kAwardsMenu : kMainMenu);
    MenuState.pointerHoldAllowance = 10.0;
    MenuState.idleRepeat = 125.0;
    MenuChanged = 0;
    MenuState.inputMode = 0;
    MenuState.rememberedSlot = MenuState.selectedSlot;

    DifficultyIndex = GameSettings.stageSelectDifficulty;
    DemoRunActive = 0;
    TutorialRun = 0;  // the endless Void
    FrontEndScreen = SCREEN_MENUS;
    ScreenLeaving = 0;
    // Back at the menus the running pattern's next change is neither the
    // blinking nor the sparkle.
    GameSettings.lampBoard.canChange = 0;
    if (TutorialFinished) {
        EnterTutorialScreen(0);  // the selector comes back with its row kept
    } else if (withMusic) {
        FadeOutAllStreams(500);
        StopSample(kMenuAmbience);
        PlayStream(kTitleMusic, 0.0, false);
        MenuAmbienceChannel = HolidayTheme == HOLIDAY_NEW_YEAR ? 0 : PlaySample(kMenuAmbience, 0, 0.5);
    }
    return 1;
}

// The run has reached the last stage with the monsters taking it over: the
// mode icons drop their bonus-stage showing. No tune is named for the
// change, so the stage music plays on; the stage's length follows it.
void RestartTitleMusic() { ModeIconsShown = 0; }

// SelectedStageRun is the hard variant of the bonus stage; TutorialRun in
// the Void is the endless Void.
int32_t StartSelectedStageRun() {
    int32_t s = GameSettings.stageSetting[DifficultyIndex & 3];
    StageIndex = s - 1 < 0 ? 0 : (s - 1 > kBonusStage ? kBonusStage : s - 1);
    SelectedStageRun = s == 9;
    TutorialRun = s == 10;
    DemoRunActive = 0;
    SpeedIndex = GameSettings.speedIndex;
    return 3;
}

int32_t StartTutorialRun(int32_t tutorial) {
    DemoTimer = 0.0;
    EnterScreenFade();
    DemoRunActive = 1;
    DifficultyIndex = 1;
    StageIndex = 0;
    SelectedStageRun = 0;
    TutorialRun = 0;
    ResetTutorialRun(tutorial);
    SpeedIndex = 4;
    return 3;
}

void BeginGameRun() {
    ClearFireworks();
    FreePlatformExtensions();
    LeftActionLatch = RightActionLatch = 1;
    ExitUnderWay = 0;
    SaveAllFiles(false);
    PointerIdle.idleCountdown = 0.0;
    PointerIdle.movementAllowance = 30.0;
    TicketState = 0;
    TicketQueue.count = 0;
    LowFrameRateCheckDone = 1;  // the low-frame-rate check ends with the first run
    UpdateCursorVisibility(false);
    ClearPointerPanel();
    NameTicketJoystick = 0;
    MenuChanged = 0;
    if (!DemoRunActive && FrontEndScreen == SCREEN_MENUS) DifficultyIndex = GameSettings.stageSelectDifficulty;
    FadeOutAllStreams(500);
    StopSample(kMenuAmbience);

    GameOverFlag = 0;
    ControlScheme = GameSettings.controlSetting;
    ScanConfirm = 0;
    if (GameSettings.controlSetting != 1) GameSettings.ticketHiddenMasks[0] |= 1u << (17 - 1);
    ResolveControlScheme();
    ResumePausedRun();

    bool fromTutorialSelector = FrontEndScreen == SCREEN_TUTORIAL_SELECTOR;
    StartStage(START_PLAIN);
    HideResultStrip();
    InFrontEnd = 0;
    double now = GetTimeMs();
    FrameClock.frameStart = FrameClock.lastStepTime = FrameClock.stageStart = now;
    FrameClock.pausedTime = 0.0;
    ResetLagState();
    BeginRunRecords();
    // The eyes the run starts with (after the start closed one).
    const int32_t eyes = EyeRow >= 0 && EyeRow < 5 ? EyeCounts[EyeRow] : 0;
    if (!DemoRunActive) {
        ProgressBlock.stageStatisticsTail[DifficultyIndex & 3][kStatTailGames]++;
        if (StageStatisticsRecord* stats = CurrentStageStatistics()) {
            stats->groupA[kStatStartsSlot]++;
            stats->groupB[kStatStartsSlot]++;
        }
        if (!AlpsMode) ProgressBlock.stageStatisticsTail[DifficultyIndex & 3][kStatTailEyesAtStart] += eyes;
    }
    ResetFrameStatistics();
    ResetRunHud(!DemoRunActive && !AlpsMode ? eyes : 0);
    OnlineRunValid = (StageIndex == kBonusStage || AlpsMode || ChaosMode) && FreestyleFlags ? 0 : 1;
    if (SpeechOn() && SpeechVoiceReady() && GameSettings.speechDetailOptions == 2 && fromTutorialSelector) {
        SpeakTutorialMenuItem();
        SpeakText("selected");
    }
}
