// The score tables' share of the front-end step: with speech the cursor
// reads the tables entry by entry and the board shows the table read;
// without it the board scrolls by itself and the arrows scroll or jump
// between difficulty headings. Behind it a live stage scrolls and changes
// every 1000 units.
#include "framework/audio.h"
#include "framework/input.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/screen_entries.h"
#include "frontend/screens.h"
#include "frontend/tickets/ticket_input.h"
#include "frontend/tickets/ticket_queue.h"
#include "game/bonus/void_tiles.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/screen_fades.h"
#include "frontend/scoretables/score_list_cursor.h"
#include "frontend/scoretables/score_board.h"

namespace {

constexpr int32_t kTwoKeyScheme = 6;
constexpr int32_t kActionEnter = 4;

struct HeldKeys {
    bool right, left, up, down;
    bool Any() const { return right || left || up || down; }
};

HeldKeys ReadKeys() {
    bool twoKeys = GameSettings.controlSetting == kTwoKeyScheme;
    return {IsActionDown(ACTION_RIGHT), !twoKeys && IsActionDown(ACTION_LEFT), IsActionDown(ACTION_UP),
            IsActionDown(ACTION_DOWN)};
}

// The speech cursor: one move per press, then it reads on by itself.
void SpokenCursorStep(const HeldKeys& keys) {
    bool free = PendingFrontEndAction == ACTION_NONE || TicketState != 0;
    if (free && FrontEndKeyRepeat == 0.0 && keys.Any()) {
        StopSpeech();
        if (keys.right) {
            if (ScoreListNextTable(true)) ScoreListNextColumn(false, false);
        } else if (keys.left) {
            ScoreListPrevTable();
        } else if (keys.up) {
            ScoreListNextColumn(true, false);
        } else {
            ScoreListPrevColumn();
            ScoreListCursor.globalSide = GameSettings.scoreTableView == 1;
        }
        FrontEndKeyRepeat = 1.0;
        // The entry read before the press is done with: the reading goes on
        // from where the press put the cursor.
        ScoreListCursor.advancePending = 0;
    }
    if (!keys.Any() && !IsActionDown(ACTION_CONFIRM)) FrontEndKeyRepeat = 0.0;
    SpeakScoreTableEntry();
    // A press or the reading on that reaches another table brings it on
    // screen.
    ShowScoreListTable();
}

// With no key at work the board scrolls by itself, unless a pause runs.
void AutomaticScroll(double dt) {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    if (s.scrollPause > 0.0)
        s.scrollPause = s.scrollPause > dt ? s.scrollPause - dt : 0.0;
    else
        StepScoreBoardScroll(dt);
}

// Without speech the arrows scroll the board or jump between headings.
void ScrollingStep(const HeldKeys& keys, double dt) {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    if (keys.up || keys.down) s.targetActive = 0;
    if (keys.down) {
        s.scroll += 20.0 * dt;
    } else if (keys.up) {
        s.scroll -= 20.0 * dt;
        if (s.scroll < 0.0) {
            // Past the top: on to the end of the list.
            double view = GameSettings.contrastMode == 2 ? 500.0 : 700.0;
            s.scroll = s.lastCellY - s.overshoot - view;
            s.switchTime = 10.0;
            s.switchDirection = -1.0;
            s.wrap = 2;
        }
    } else if (keys.right || keys.left) {
        uint8_t& latch = keys.right ? RightActionLatch : LeftActionLatch;
        if (!latch && s.switchTime == 0.0) StepScoreBoardSection(!keys.right);
        latch = 1;
    } else {
        AutomaticScroll(dt);
    }
    if (s.wrap == 2 && !keys.up) {
        RestoreScoreBoardPosition();
        TruncateScoreBoardCells();
        s.wrap = 0;
    }
}

void StepColumnAlphas(double dt) {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    for (int i = 0; i < 2; i++) {
        bool dimmed = !s.allColumnsShown && (i == 0 || s.hiddenColumns >= 2);
        double target = dimmed ? 0.3 : 1.0;
        double& a = s.columnAlpha[i];
        if (a < target)
            a = a + 0.01 * dt < target ? a + 0.01 * dt : target;
        else if (a > target)
            a = a - 0.01 * dt > target ? a - 0.01 * dt : target;
    }
}

// Takes a press of the action whose latch is clear, once per press.
bool TakePress(bool held, uint8_t& latch) {
    if (!held || latch) return false;
    latch = 1;
    return true;
}

// Any of select, Enter or escape (or with two keys left or right) leaves.
void LeaveOnPress() {
    bool twoKeys = GameSettings.controlSetting == kTwoKeyScheme;
    bool escape = TakePress(IsActionDown(ACTION_ESCAPE), KeyLatches[1]);
    bool pressed = TakePress(IsActionDown(ACTION_CONFIRM), KeyLatches[0]);
    pressed = TakePress(IsActionDown(kActionEnter), KeyLatches[2]) || pressed;
    if (twoKeys) {
        pressed = TakePress(IsActionDown(ACTION_LEFT), LeftActionLatch) || pressed;
        pressed = TakePress(IsActionDown(ACTION_RIGHT), RightActionLatch) || pressed;
    }
    if (!(pressed || escape) || ScreenLeaving || PendingFrontEndAction != ACTION_NONE) return;
    if (escape) PlayLeaveSound();
    LeaveScreen(0.1);
}

// The live stage behind the tables.
void BackdropStep(double dt) {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    StageScroll.wallDepth += 3.0 * dt;
    StageScroll.backdropDepth += dt;
    StageScroll.viewDepth += dt;
    HeroState.x = HeroState.y = HeroState.speedX = HeroState.fallSpeed = 0.0;
    HeroState.health = kFullHealth;
    s.backdropTimer -= dt;
    if (s.backdropTimer <= 0.0 && PendingFrontEndAction == ACTION_NONE) EnterScoreTablesScreen(0);
    if (s.switchTime > 0.0) {
        s.switchTime -= dt;
        s.switchValue += 2.0 * dt * s.switchDirection;
        if (s.switchTime <= 0.0) {
            if (s.switchDirection < 0.0) {
                s.currentTable = s.waitingTable;
                s.switchDirection = 1.0;
                s.switchTime = 10.0;
            } else {
                s.switchTime = 0.0;
                s.switchValue = 0.0;
            }
        }
    }
    if (BackdropStage == 7) {
        ScrollVoidTileField(dt);
        FadeSceneColours(7, dt);
    }
}

}  // namespace

int32_t ScoreTablesScreenStep(double dt) {
    HeldKeys keys = ReadKeys();
    // With speech the arrows move the reading, and the board stays on the
    // table being read: it moves only to glide to the next one.
    if (SpeechOn() && SpeechVoiceReady()) {
        SpokenCursorStep(keys);
        GlideScoreBoard(dt);
    } else {
        // Once speech is back the board goes to the table read.
        ScoreTablesScreen.shownTable = -1;
        ScrollingStep(keys, dt);
    }
    StepColumnAlphas(dt);
    LeaveOnPress();
    if (ScreenFadeFull() && ScreenLeaving && PendingFrontEndAction == ACTION_NONE) StartExitFade(ACTION_MAIN_MENU);
    BackdropStep(dt);
    return 1;
}
