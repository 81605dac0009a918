/*
 * Turns the window's input events into front-end actions. FrontEndStep polls each event into
 * InputEvent and calls HandleFrontEndEvent, which routes it by event type and current screen and
 * returns -1 to go on or a result that ends the step. Pointer moves drive the idle countdown and
 * the hidden-cursor allowance that CountPointerIdle also uses. '-' repeats the current
 * announcement when speech is ready. After the events, ReleaseActionLatches rearms the
 * once-per-press keys.
 */
#include "frontend/front_end_input.h"

#include <cmath>

#include "framework/input.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "frontend/credits/puzzle_input.h"
#include "frontend/credits/credits_puzzle.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/lamp_board.h"
#include "frontend/name_entry/name_entry.h"
#include "frontend/screens.h"
#include "frontend/tickets/ticket_input.h"
#include "frontend/tickets/ticket_queue.h"
#include "game/items/holiday_theme.h"
#include "game/scenes/awards.h"
#include "frontend/scoretables/score_list_cursor.h"
#include "frontend/scoretables/score_board.h"

namespace {

// 62.5 units of 16 ms is one second.
constexpr double kPointerIdleUnits = 62.5;
constexpr int32_t kActionEnter = 4;  // the second confirm key
// Indexed by GameSettings.scoreTableView, 0..3.
const char* const ScoreViewNames[4] = {"local scores only", "global scores only", "alternate scores",
                                       "alternate tables"};

bool IsPress(int32_t type) { return type == INPUT_LEFT_DOWN || type == INPUT_RIGHT_DOWN; }

// Neither an action is pending nor the screen fading out.
bool Calm() { return PendingFrontEndAction == ACTION_NONE && !ScreenLeaving; }

// '-' says the current thing again.
void RepeatCurrentThing() {
    // With a ticket open, its current page is spoken again instead.
    if (TicketState != 0) {
        SpeakTicketText(TicketPages[TicketPageIndex].id);
        return;
    }
    bool noAction = PendingFrontEndAction == ACTION_NONE;
    switch (FrontEndScreen) {
        case SCREEN_AWARD_STARS:
            // Award reading restarts from the start only once the new-stars reading has ended
            // (negative position).
            if (noAction && NewStarsSpeechPosition < 0) {
                StopSpeech();
                AwardSpeechPosition = 0;
                NewStarsSpeechPosition = 0;
            }
            break;
        case SCREEN_SCORE_TABLES:
            if (noAction && ScoreTablesScreen.globalScores) {
                StopSpeech();
                // Cycles the view 0, 1, 2, 3, back to 0, announces it and resets the list cursor
                // for the shown difficulty.
                GameSettings.scoreTableView = (GameSettings.scoreTableView + 1) & 3;
                SpeakText(ScoreViewNames[GameSettings.scoreTableView]);
                InitScoreListCursor(ScoreTablesScreen.shownDifficulty, 0);
            }
            break;
        case SCREEN_NAME_ENTRY:
            // Phase 4 is the name list, where no name is re-spoken.
            if (noAction && NameEntryState.phase != 4) {
                StopSpeech();
                SpeakText(NameEntryState.name);
                NameEntryState.nameSpoken = 1;
            }
            break;
        case SCREEN_CREDITS_PUZZLE: {
            const PuzzleStateRecord& puzzle = CreditsPuzzleState.state;
            if (!puzzle.gameOver && puzzle.pauseState != 2) {
                StopSpeech();
                SpeakCreditsBoard(puzzle.boardNumber, false);
            }
            break;
        }
        default: break;
    }
}

void PointerMoved() {
    // Every move restarts the idle countdown.
    PointerIdle.idleCountdown = kPointerIdleUnits;
    int32_t x = InputEvent.x, y = InputEvent.y;
    bool moved = x != PointerIdle.lastX || y != PointerIdle.lastY;
    // Example: a move from (100,100) to (103,104) is 5 pixels.
    double distance = std::hypot(double(x - PointerIdle.lastX), double(y - PointerIdle.lastY));
    PointerIdle.lastX = x;
    PointerIdle.lastY = y;
    // While the cursor is hidden, movement is taken from the allowance; six 5-pixel moves use up
    // 30 and show the cursor.
    if (PointerFlags.cursorHideWanted && moved) {
        PointerIdle.movementAllowance -= distance;
        if (PointerIdle.movementAllowance > 0.0) return;
        PointerIdle.movementAllowance = 0.0;
        UpdateCursorVisibility(true);
        MenuState.scanTimer = ScanPeriod();
        if (FrontEndScreen == SCREEN_CREDITS_PUZZLE && Calm()) {
            int32_t setting = GameSettings.menuScanSetting;
            // A scan setting outside 1..5 uses 3, so the period becomes 2 x 100 = 200 units.
            NameEntryState.scanPeriod = 2.0 * MenuScanPeriods[setting > 0 && setting <= 5 ? setting : 3];
        }
        return;
    }
    // Otherwise only the menus, with no pending action and no ticket, get the move.
    if (FrontEndScreen == SCREEN_MENUS && PendingFrontEndAction == ACTION_NONE && TicketState == 0)
        MenuPointerMove(moved, distance);
}

}  // namespace

int32_t RequestQuit() {
    // With speech off or not ready, the result is 0 (quit at once), or 1 if a goodbye is already
    // pending.
    if (!SpeechOn() || !SpeechVoiceReady()) return GoodbyePending ? 1 : 0;
    // A repeated quit while the goodbye plays returns 1 without speaking again.
    if (GoodbyePending) return 1;
    StopSpeech();
    ClearSpeechQueue();
    SpeakText("Goodbye.");
    GoodbyePending = 1;
    return 1;
}

int32_t HandleFrontEndEvent() {
    InputEventRecord& ev = InputEvent;
    // '-' is consumed here and reaches neither typed words nor name entry.
    if (ev.type == INPUT_CHARACTER && ev.character == '-' && SpeechOn() && SpeechVoiceReady()) {
        RepeatCurrentThing();
        return -1;
    }
    // An open ticket sees moves and presses, but the event still goes on down.
    if (TicketState != 0 && (ev.type == INPUT_POINTER_MOVE || IsPress(ev.type)))
        TicketPointerEvent(ev.type, ev.x, ev.y);
    if (ev.type == INPUT_POINTER_OVER_FRAME) {
        UpdateCursorVisibility(false);
        PointerIdle.idleCountdown = kPointerIdleUnits;
    }
    if (ev.type == INPUT_CHARACTER) HandleTypedWord(ev.character);
    if (ev.type == INPUT_POINTER_MOVE) PointerMoved();
    if (ev.type == INPUT_QUIT) return RequestQuit();

    if (IsPress(ev.type)) {
        bool noAction = PendingFrontEndAction == ACTION_NONE;
        switch (FrontEndScreen) {
            case SCREEN_MENUS:
                // A lamp press needs the click block to have expired; MenuPress returning 0 quits
                // the step with 0.
                if (ClickBlockTimer == 0.0 && LampBoardActive && noAction && TicketState == 0) BreakLamp();
                if (noAction && TicketState == 0 && MenuPress() == 0) return 0;
                break;
            case SCREEN_TUTORIAL_SELECTOR:
            case SCREEN_AWARD_STARS:
                if (Calm()) ButtonPressRequest = 1;
                break;
            case SCREEN_CREDITS_PUZZLE:
                if (Calm()) CreditsPointerInput(ev);
                break;
            case SCREEN_SCORE_TABLES:
                // Any press leaves the score tables once the click block has expired.
                if (ClickBlockTimer == 0.0 && Calm()) LeaveScreen(0.1);
                break;
            // Name entry gets presses even when not calm.
            case SCREEN_NAME_ENTRY: RouteNameEntryEvent(ev); break;
            default: break;
        }
    }
    // Characters and keys reach name entry whatever the press routing did.
    if (FrontEndScreen == SCREEN_NAME_ENTRY && (ev.type == INPUT_CHARACTER || ev.type == INPUT_KEY))
        RouteNameEntryEvent(ev);
    return -1;
}

void ReleaseActionLatches() {
    // Latch 0 is confirm, 1 escape, 2 the second confirm key.
    if (!IsActionDown(ACTION_CONFIRM)) KeyLatches[0] = 0;
    if (!IsActionDown(ACTION_ESCAPE)) KeyLatches[1] = 0;
    if (!IsActionDown(kActionEnter)) KeyLatches[2] = 0;
    if (!IsActionDown(ACTION_LEFT)) LeftActionLatch = 0;
    if (!IsActionDown(ACTION_RIGHT)) RightActionLatch = 0;
}
