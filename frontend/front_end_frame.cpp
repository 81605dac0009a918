/*
 * Drives the front end one frame at a time. FrontEndFrame measures the time since the last step,
 * capped at 96 ms. RunFrameSteps spends that time on whole 16 ms steps and then a fractional step
 * for the remainder, and the frame is drawn once; with the nice rate limiter it then sleeps until
 * 5 ms have passed since the frame began. Each FrontEndStep does deferred work, counts its timers,
 * advances the exit fade and runs its pending action, then handles the polled input events and the
 * current screen's own step. Any step result other than 1 is passed straight back up and ends the
 * frame.
 */
#include "frontend/front_end_frame.h"

#include <cstring>

#include "framework/audio.h"
#include "framework/clock.h"
#include "framework/framework_screen.h"
#include "framework/input.h"
#include "framework/key_repeat.h"
#include "framework/loading_screen.h"
#include "framework/options.h"
#include "framework/progress.h"
#include "framework/save_container.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "frontend/frame_statistics.h"
#include "frontend/front_end_input.h"
#include "frontend/front_end_services.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/menus/menu_model.h"
#include "frontend/name_entry/letter_board.h"
#include "frontend/screen_entries.h"
#include "frontend/screens.h"
#include "frontend/tickets/ticket_input.h"
#include "frontend/tickets/ticket_queue.h"
#include "frontend/title.h"
#include "frontend/credits/puzzle_rules.h"
#include "game/game_state.h"
#include "game/hero/hud_eyes.h"
#include "game/run/game_frame.h"
#include "game/run/game_step.h"
#include "game/run/screen_fades.h"
#include "game/scenes/awards.h"
#include "platform/sys.h"
#include "render/colour.h"
#include "render/frame/front_end_frame.h"
#include "scores/end_of_run.h"
#include "scores/online/online_client.h"
#include "scores/run_records.h"
#include "scores/score_blocks.h"

namespace {

// A remainder under 5% of a step is carried to the next frame rather than stepped, unless the rate
// limiter is disabled.
constexpr double kSmallestPartialStep = 0.05;
// Rate limiter value that sleeps after drawing; values of kLimiterDisabled and above run partial
// steps of any size.
constexpr int kLimiterNice = 0;
constexpr int kLimiterDisabled = 2;
// Menu id whose extra rows AddGraphicsMenuRows adds.
constexpr int kGraphicsMenu = 6;
// While this item is being edited, the full-screen toggle at the end of a step is held off.
constexpr int kFullScreenItem = 10;
// Ticket ids this file appends.
constexpr uint8_t kLowFrameRateTicket = 143;
constexpr uint8_t kSavingFailedTicket = 120;
constexpr uint8_t kVickyTicket = 114;
constexpr uint8_t kNamePromptTicket = 119;
// Index into ProgressBlock.unlockMarkers; 'E' there means the name ticket has already been given.
constexpr int kVickyMarker = 8;

// Folds one frame into the overlay statistics. Longest frame, shortest frame and the mean-relative
// counts start only after 300 counted frames, so start-up frames do not skew them. Frames above 50
// ms are counted from the start and never compared with the mean. Example: with framesCounted 400
// and frameTimeSum 6400, the mean is 16; a 25 ms frame exceeds 24 and counts above the mean, and a
// 7 ms frame is under 8 and counts below it.
void CountFrameStatistics(double elapsed) {
    FrameStatisticsRecord& s = FrameStatistics;
    s.frameTimeSum += elapsed;
    bool settled = s.framesCounted > 300;
    if (settled && elapsed > s.longestFrame) s.longestFrame = elapsed;
    if (elapsed > 50.0) {
        s.framesAbove50++;
    } else if (settled) {
        double mean = s.frameTimeSum / s.framesCounted;
        if (elapsed > 1.5 * mean)
            s.framesAboveMean++;
        else if (elapsed < 0.5 * mean)
            s.framesBelowMean++;
    }
    // shortestFrame 0 means none recorded yet, so the first settled frame always sets it.
    if (settled && (s.shortestFrame == 0.0 || elapsed < s.shortestFrame)) s.shortestFrame = elapsed;
}

// A frame rate below 20 over the first seven seconds is told once.
void CheckLowFrameRate(double now) {
    // FpsCheckBase 0 means the check has not started; otherwise this waits until more than 7000 ms
    // have passed since it.
    if (LowFrameRateCheckDone || FpsCheckBase == 0.0 || now - FpsCheckBase <= 7000.0) return;
    // The latch is set before the test, so the check runs only once whatever the rate turns out to
    // be.
    LowFrameRateCheckDone = 1;
    double seconds = (now - FpsCheckBase) / 1000.0;
    // Example: 120 counted frames over 8 seconds is 15 per second, under 20, so the ticket is
    // appended unless it is already open.
    if (FrameStatistics.framesCounted / seconds < 20.0 && !TicketOpen(kLowFrameRateTicket)) {
        AppendTicket(kLowFrameRateTicket, 1);
        OpenNextTicket(0);
    }
}

// Acts only on the graphics menu, and only once the applied contrast mode matches the setting
// (FrontEndStep updates it when it reloads textures). Modes below 2 get three rows in slots 2 to
// 4. Other modes get one row in slot 2, with slots 3 and 4 emptied. Testing slot 2's item id makes
// repeated steps add nothing, while a mode change swaps the rows because that id then differs.
void AddGraphicsMenuRows() {
    if (MenuState.menuId != kGraphicsMenu || AppliedContrastMode != GameSettings.contrastMode) return;
    if (GameSettings.contrastMode < 2) {
        if (MenuItemSlots[2].itemId == 27) return;
        AddMenuItem(2, 360.0, 501.0, 27, 2, "lightning: ", "lightning effect");
        AddMenuItem(3, 360.0, 545.0, 28, 2, "parallax: ", "parallax scroll");
        AddMenuItem(4, 643.0, 501.0, 29, 2, "hud: ", "hud");
    } else {
        if (MenuItemSlots[2].itemId == 43) return;
        AddMenuItem(2, 360.0, 501.0, 43, 2, "mode: ", "mode");
        MenuItemSlots[3] = MenuItemSlot{};
        MenuItemSlots[4] = MenuItemSlot{};
    }
}

// The local block the last run's scores go into.
ScoreTableBlock& RunLocalBlock() {
    // Chaos or alps runs use the special block; every other run uses its difficulty masked to
    // 0..3.
    if (RunRecord.chaos || RunRecord.alps) return LocalScoreBlocks[kSpecialScoreBlock];
    return LocalScoreBlocks[RunRecord.difficulty & 3];
}

// Acts only while no ticket is open. A pending summary with a local or global rank appends the
// name prompt ticket while the menus are shown, the title has been offered and no name entry is
// requested. Once the summary is no longer pending, unranked entries get an unnamed local score
// and the summary is cleared so this happens once.
void OnlineNoticesAndFinishedName() {
    if (TicketState != 0) return;
    const RunSubmitSummaryRecord& summary = RunSubmitSummary;
    if (TitleShown && summary.pending && FrontEndScreen == SCREEN_MENUS && !NameEntryRequested &&
        (summary.localCount != 0 || summary.globalCount != 0)) {
        AppendTicket(kNamePromptTicket, 0);
    } else if (!summary.pending && summary.unrankedCount != 0) {
        InsertLocalScore("", RunLocalBlock(), false, false, 0);
        RunSubmitSummary = RunSubmitSummaryRecord{};
    }
}

// Compares the first entry and entry 40 of the current difficulty's local block with a fixed name,
// case-sensitively. Setting the marker after the ticket makes it fire once.
void CheckVickyName() {
    uint8_t& marker = ProgressBlock.unlockMarkers[kVickyMarker];
    if (marker == 'E') return;
    const ScoreTableBlock& block = LocalScoreBlocks[DifficultyIndex & 3];
    if (std::strcmp(block.entries[0].name, "VICKY") != 0 && std::strcmp(block.entries[40].name, "VICKY") != 0)
        return;
    AppendTicket(kVickyTicket, 0);
    marker = 'E';
}

// Pointer idle: a still pointer on a screen hides the cursor again.
void CountPointerIdle(double dt) {
    // Counts nothing on the menus, or while the cursor is already wanted hidden.
    if (FrontEndScreen == SCREEN_MENUS || PointerFlags.cursorHideWanted) return;
    PointerIdle.idleCountdown -= dt;
    if (PointerIdle.idleCountdown > 0.0) return;
    // At zero the countdown clamps, and a hidden cursor again needs 30 pixels of pointer travel to
    // show (see PointerMoved). The countdown 62.5 units of 16 ms is one second of stillness.
    PointerIdle.idleCountdown = 0.0;
    PointerIdle.movementAllowance = 30.0;
    bool scanning = GameSettings.menuScanSpeed != 0;
    // These screens and states keep the cursor shown; only otherwise is it hidden.
    if (FrontEndScreen == SCREEN_TUTORIAL_SELECTOR && !scanning) return;
    if (FrontEndScreen == SCREEN_AWARD_STARS && !SpeechOn() && !scanning) return;
    if (PointerOverFrame) return;
    if (FrontEndScreen == SCREEN_NAME_ENTRY && NameEntryState.phase == 2) return;
    if (FrontEndScreen == SCREEN_CREDITS_PUZZLE) return;
    UpdateCursorVisibility(false);
}

void ApplyAudioLevels() {
    // Levels 4 and above are not passed to the volume setters, but the stream volumes are
    // reapplied on any music level difference.
    if (GameSettings.soundLevel != AppliedEffectsLevel && GameSettings.soundLevel < 4)
        SetEffectsVolumeLevel(GameSettings.soundLevel);
    if (GameSettings.musicLevel != AppliedMusicLevel) {
        if (GameSettings.musicLevel < 4) SetMusicVolumeLevel(GameSettings.musicLevel);
        ApplyStreamVolumes();
        GameSettings.musicLevel = AppliedMusicLevel;
    }
}

// Runs the action the exit fade was started for; -1 when there is none.
int32_t RunPendingAction() {
    // The pending action is cleared before it runs, so it cannot run twice and the entered screen
    // may set a new one.
    uint8_t action = PendingFrontEndAction;
    PendingFrontEndAction = ACTION_NONE;
    switch (action) {
        case ACTION_START_STAGE: return StartSelectedStageRun();
        // Screens reached from the main menu clear ReturnToAwardsMenu; credits and award stars set
        // it so going back rebuilds the awards menu.
        case ACTION_TUTORIAL_SELECTOR: ReturnToAwardsMenu = 0; return EnterTutorialScreen(1);
        case ACTION_SCORE_TABLES: ReturnToAwardsMenu = 0; return EnterScoreTablesScreen(1);
        case ACTION_NAME_ENTRY: ReturnToAwardsMenu = 0; return EnterNameEntryScreen();
        case ACTION_MAIN_MENU: UpdateCursorVisibility(true); return ReturnToTitle(1);
        case ACTION_CREDITS: ReturnToAwardsMenu = 1; return EnterCreditsScreen();
        case ACTION_AWARD_STARS: ReturnToAwardsMenu = 1; return EnterAwardStarsScreen();
        default: return -1;
    }
}

// The whole steps the frame owes and its remainder; a step's result other
// than 1 ends them.
int32_t RunFrameSteps() {
    FrameStatisticsRecord& stats = FrameStatistics;
    int32_t stepInFrame = 0;
    while (FrameClock.accumulator > kFrontEndStepMs) {
        stats.stepsRun++;
        BeginFrameStep(stepInFrame++);
        int32_t r = FrontEndStep(1.0);
        // A step that ends the frame leaves the accumulator undecremented.
        if (r != 1) return r;
        FrameClock.accumulator -= kFrontEndStepMs;
    }
    double rest = FrameClock.accumulator;
    if (rest == 0.0) return 1;
    stats.stepsRun++;
    double fraction = rest / kFrontEndStepMs;
    if (FrameworkOption(OPT_RATE_LIMITER) >= kLimiterDisabled || fraction >= kSmallestPartialStep) {
        BeginFrameStep(stepInFrame);
        return FrontEndStep(fraction);
    }
    // Too small to step: it is stepped with the next frame.
    stats.leftoversCarried++;
    // FrontEndFrame set lastStepTime to the frame start, so moving it back by the remainder makes
    // the next frame's elapsed time include it.
    FrameClock.lastStepTime -= rest;
    return 1;
}

}  // namespace

void StartExitFade(uint8_t action) {
    // Level 0 and state 1 mean rising; FrontEndStep runs the pending action when UpdateFade
    // reports the fade done.
    ExitFade = FadeRecord{0.1, 0.0, 1, 1};
    PendingFrontEndAction = action;
}

void LeaveScreen(double rate) {
    // ScreenLeaving makes Calm() false, so the screen takes no new choice while it fades out.
    ScreenLeaving = 1;
    // Level restarts from 0 only when the fade was idle; a fade already under way continues from
    // its level.
    if (ScreenFade.state == 0) ScreenFade.level = 0.0;
    ScreenFade.state = 1;
    ScreenFade.fallBack = 1;
    ScreenFade.rate = rate;
}

void EnterScreenFade() { ScreenFade = FadeRecord{0.01, 1.0, 2, 1}; }

double ScanPeriod() {
    int32_t speed = GameSettings.menuScanSpeed;
    // Speeds outside 0..5 give 0, the same as no scanning; speed 3 gives 100 units.
    return (speed >= 0 && speed <= 5) ? MenuScanPeriods[speed] : 0.0;
}

int32_t FrontEndFrame() {
    // A heard goodbye or other quit request ends the loop with 0 before any timing.
    if (QuitRequested) return 0;
    FrameStatisticsRecord& stats = FrameStatistics;
    double now = GetTimeMs();
    FrameClock.frameStart = now;
    double elapsed = now - FrameClock.lastStepTime;
    // The cap of 96 ms, six steps, keeps a stall from producing a long burst of catch-up steps.
    if (elapsed > kFrontEndFrameCapMs) elapsed = kFrontEndFrameCapMs;
    FrameClock.accumulator = elapsed;
    stats.framesCounted++;
    CheckLowFrameRate(now);
    if (FrameworkOption(OPT_FPS_DISPLAY) != 0) CountFrameStatistics(elapsed);
    // Set before stepping so RunFrameSteps can push it back for a carried remainder.
    FrameClock.lastStepTime = FrameClock.frameStart;

    int32_t r = RunFrameSteps();
    // Runs even when a step ended the frame.
    EndFrameSteps();
    if (r != 1) return r;
    // A rebase restarts the clock from now and skips drawing, so the time before the request is
    // not stepped through next frame.
    if (ClockRebaseRequest) {
        ClockRebaseRequest = 0;
        FrameClock.frameStart = FrameClock.lastStepTime = GetTimeMs();
        return 1;
    }

    double drawStart = GetTimeMs();
    // Step time is measured from the frame start, so it includes the statistics work above.
    stats.timeInSteps += drawStart - FrameClock.frameStart;
    if (!WindowInactive) {
        stats.framesDrawn++;
        if (GraphicsReady) DrawFrontEndFrame();
    }
    stats.timeDrawing += GetTimeMs() - drawStart;
    // The nice limiter sleeps in 1 ms slices until 5 ms after the frame start, which keeps frames
    // at least 5 ms apart, at most 200 per second.
    if (FrameworkOption(OPT_RATE_LIMITER) == kLimiterNice) {
        while (GetTimeMs() < FrameClock.frameStart + 5.0) Sys_Sleep(1);
    }
    return 1;
}

int32_t FrontEndStep(double dt) {
    // Deferred work.
    if (TicketState == 0 && !MenuChanged && TextureReloadPending) LoadAssets();
    if (TakeOnlineReplyArrived()) AwardGlobalScoreNames();
    // With speech off or not ready, nothing can be heard, so a pending goodbye quits at once.
    if (SpeechOn() && SpeechVoiceReady())
        FlushSpeechQueue(false);
    else if (GoodbyePending)
        QuitRequested = 1;
    PumpOnlineRequest();
    if (GameSettings.highScoreListMode != 0) UpdateOnlineScores(dt);
    // The joystick and scanned board phases read the current event record each step.
    if (FrontEndScreen == SCREEN_NAME_ENTRY && (NameEntryState.phase == 5 || NameEntryState.phase == 6))
        LetterBoardEventInput(InputEvent);
    // Reloading waits for the end of any menu value edit, so stepping through modes reloads only
    // the final choice.
    if (TicketState == 0 && MenuState.editedItemId == 0 &&
        (GameSettings.contrastMode != AppliedContrastMode || GameSettings.colorScheme != AppliedColorScheme)) {
        AppliedContrastMode = GameSettings.contrastMode;
        AppliedColorScheme = GameSettings.colorScheme;
        ReloadAllTextures();
    }
    AddGraphicsMenuRows();

    // Both timers clamp at 0 rather than going negative, since input tests ClickBlockTimer for
    // exactly 0.
    ClickBlockTimer = ClickBlockTimer > dt ? ClickBlockTimer - dt : 0.0;
    StatusLineTimer = StatusLineTimer > dt ? StatusLineTimer - dt : 0.0;
    // Name entry starts from the menus only when nothing else is under way; the run's control
    // scheme is restored first.
    if (FrontEndScreen == SCREEN_MENUS && PendingFrontEndAction == ACTION_NONE && !ScreenLeaving &&
        TicketState == 0 && NameEntryRequested && RunSubmitSummary.pending) {
        ControlScheme = RunRecord.controlScheme;
        StartExitFade(ACTION_NAME_ENTRY);
    }
    // SavingFailedNoted keeps this ticket to once per program run.
    if (SavingDisabled && !SavingFailedNoted) {
        AppendTicket(kSavingFailedTicket, 0);
        SavingFailedNoted = 1;
    }
    CheckVickyName();
    CountFrameworkKeyRepeatDown(dt);
    // The phase wraps at 720; at 0.05 per whole step that is 14400 steps.
    FrontEndPhase += 0.05 * dt;
    if (FrontEndPhase > 720.0) FrontEndPhase -= 720.0;
    UpdateTicket(dt);
    UpdateBadgeAndModeIcons(dt);

    // The exit fade and the action it releases; a ticket freezes both.
    if (TicketState == 0) {
        bool ticketOpened = false;
        // No ticket is opened on the way to the main menu or once the exit fade is full. An opened
        // ticket holds the fade for this step.
        if (PendingFrontEndAction != ACTION_MAIN_MENU && ExitFade.state != 2) ticketOpened = OpenNextTicket(1);
        if (!ticketOpened && UpdateFade(&ExitFade, dt)) {
            // The scan restarts with a full period before the released action runs.
            MenuState.scanTimer = ScanPeriod();
            int32_t r = RunPendingAction();
            // -1 means there was no action, and the step goes on.
            if (r != -1) return r;
        }
    }
    OnlineNoticesAndFinishedName();
    UpdateFade(&ScreenFade, dt);
    CountPointerIdle(dt);
    HandleStatusHotkeys(dt, 1);

    while (PollInputEvent(InputEvent)) {
        // An event that returns a step result ends the step at once.
        int32_t r = HandleFrontEndEvent();
        if (r != -1) return r;
    }
    // Latches are released after the events, so a press handled this step stays latched until its
    // action is let go.
    ReleaseActionLatches();
    int32_t r = FrontEndScreenStep(dt);
    if (r != 1) return r;

    ApplyAudioLevels();
    bool editingFullScreen = MenuState.editedItemId == kFullScreenItem;
    // Full screen is toggled whenever the window's state differs from the setting, except while
    // that item is being edited.
    if ((FullScreenActive != 0) != (GameSettings.fullScreenOn != 0) && !editingFullScreen) ToggleFullScreen(true);
    return 1;
}

// True only when the fade is in state 2 and its level has reached 1.
bool ScreenFadeFull() { return ScreenFade.state == 2 && ScreenFade.level >= 1.0; }

bool TakeEscapePress() {
    // KeyLatches[1] is the escape latch, so a held escape gives true once until
    // ReleaseActionLatches clears it.
    if (KeyLatches[1] || !IsActionDown(ACTION_ESCAPE)) return false;
    KeyLatches[1] = 1;
    return true;
}
