/*
 * Turns pointer clicks, cursor keys, scanning switches and held keys into moves on the credits
 * puzzle board, choices among the pause buttons, and spoken descriptions. Each step
 * CreditsPuzzleInput routes input to the buttons while paused or over; otherwise it checks for a
 * hold that opens the pause, then runs the scanning schemes or the cursor keys. All handlers share
 * the PuzzleStateRecord behind S() (cursor, cursor mode, scan axis, button sets, speech phase),
 * plus NameEntryState.scanPeriod and selected, FrontEndKeyRepeat and the key latches. The speech
 * functions build sentences in fixed buffers with snprintf, and set speechPhase so that
 * DescribePuzzleSelection waits for an announcement before it speaks.
 */
#include "frontend/credits/puzzle_input.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/audio.h"
#include "framework/clock.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "frontend/credits/credits_puzzle.h"
#include "frontend/credits/credits_texts.h"
#include "frontend/credits/puzzle_rules.h"
#include "frontend/front_end_state.h"

// Time in ms from GetTimeMs when the current pause hold began, or -1 while no hold is under way.
double PuzzleSwitchHoldStart = -1.0;

namespace {

// Hit box of a button from its x,y corner; ButtonAt tests both edges inclusively, so a point 142
// right and 62 below the corner still hits.
constexpr int32_t kButtonWidth = 142;
constexpr int32_t kButtonHeight = 62;
// Counts loaded into FrontEndKeyRepeat after an accepted move; a new move waits until it has
// counted down to zero, and button selection waits twice as long as the cursor.
constexpr double kKeyRepeat = 6.0;
constexpr double kButtonKeyRepeat = 12.0;
// Hold lengths in ms, compared with differences of GetTimeMs; only the two-key scheme uses the
// shorter one.
constexpr double kSwitchHoldMs = 2000.0;
constexpr double kTwoKeyHoldMs = 1000.0;

// Values of GameSettings.controlSetting; Scanning covers 6 to 9 and OneSwitch 7 to 9, and every
// other value runs CursorKeys.
enum Scheme { KEYS = 1, POINTER = 2, THREE_KEYS = 5, TWO_KEYS = 6, ONE_SWITCH_FIRST = 7, ONE_SWITCH_LAST = 9 };

PuzzleStateRecord& S() { return CreditsPuzzleState.state; }
int32_t SchemeInUse() { return GameSettings.controlSetting; }
bool Scanning() { return SchemeInUse() >= TWO_KEYS && SchemeInUse() <= ONE_SWITCH_LAST; }
bool OneSwitch() { return SchemeInUse() >= ONE_SWITCH_FIRST && SchemeInUse() <= ONE_SWITCH_LAST; }
// In use while the front end has not wished the pointer hidden (a key hides it).
bool PointerInUse() { return PointerFlags.cursorHideWanted == 0; }
bool CanSpeak() { return SpeechOn() && SpeechVoiceReady(); }
bool ScoreDetailOn() { return GameSettings.speechDetailScore != 0; }
// True while the pause or game-over buttons are up; input then goes to the buttons instead of the
// board.
bool PausedOrOver() { return S().gameOver || S().pauseState != 0; }

// Both use the same sample: a pitched one for an empty cell, a plain one for a board that has not
// settled.
void ErrorSound() { PlaySamplePitched(PUZZLE_SOUND_ERROR, 0, 0.5, 0.75); }
void UnsettledSound() { PlaySample(PUZZLE_SOUND_ERROR, 0, 0.5); }

// Keys took over from the pointer: the pointer hides and the key cursor shows.
void ShowKeyCursor() { UpdateCursorVisibility(false); }

// The cell under a canvas point; false when the point is left of or above
// the board's corner.
bool CellAt(int32_t x, int32_t y, int32_t& column, int32_t& row) {
    // Very high contrast puts the corner at 11,11 with 26-unit cells; otherwise it is at 100,113
    // with 20-unit cells, so x = 145, y = 150 gives column 2, row 1. Division truncates toward
    // zero, so up to one cell left of or above the corner still yields 0, which the returned bool
    // tells apart.
    if (VeryHighContrast()) {
        column = (x - 11) / 26;
        row = (y - 11) / 26;
        return x >= 11 && y >= 11;
    }
    column = (x - 100) / 20;
    row = (y - 113) / 20;
    return x >= 100 && y >= 113;
}

// True when any row of the column holds a block with nonzero state; a negative index from
// PuzzleBlockAt is an empty cell.
bool ColumnHasBlock(int32_t column) {
    for (int32_t row = 0; row < kPuzzleRows; row++) {
        int32_t b = PuzzleBlockAt(column, row);
        if (b >= 0 && CreditsPuzzleState.blocks[b].state != 0) return true;
    }
    return false;
}
bool CellHasBlock(int32_t column, int32_t row) {
    int32_t b = PuzzleBlockAt(column, row);
    return b >= 0 && CreditsPuzzleState.blocks[b].state != 0;
}

// The button of the active set under a canvas point, -1 for none.
int32_t ButtonAt(int32_t x, int32_t y) {
    const PuzzleStateRecord& s = S();
    // Only the low bit picks one of the two button sets, and at most three buttons are tested
    // whatever the count says.
    const int32_t set = s.buttonSet & 1;
    for (int32_t i = 0; i < std::min(s.buttonCounts[set], 3); i++) {
        const PuzzleButton& b = s.puzzleButtons[set][i];
        if (x >= b.x && x <= b.x + kButtonWidth && y >= b.y && y <= b.y + kButtonHeight) return i;
    }
    return -1;
}

// Plays the block under the key cursor.
void PlayCursorBlock(bool joystickPauses) {
    PuzzleStateRecord& s = S();
    int32_t block = PuzzleBlockInPlayAt(s.cursorColumn, s.cursorRow);
    // With no block under the cursor, a held joystick button opens the pause when the caller
    // allows it; otherwise the error sound plays.
    if (block < 0) {
        if (joystickPauses && JoystickDirection(JOY_BUTTON))
            SpeakPuzzlePaused();
        else
            ErrorSound();
    } else if (!s.settled) {
        UnsettledSound();
    } else {
        PlayPuzzleBlock(block);
    }
}

// A press acted on once: true on the step it goes down, with its latch set.
bool Pressed(int32_t action, uint8_t& latch) {
    // Returns false while the latch is set, so a held key acts once; nothing here clears the
    // latch.
    if (!IsActionDown(action) || latch) return false;
    latch = 1;
    return true;
}

// The cursor's move by one cell; false when it stays at an edge.
bool StepCursor(int32_t dc, int32_t dr) {
    PuzzleStateRecord& s = S();
    // Only contrast mode 0 wraps; every other mode clamps at the edge. From column 0 moving left,
    // the cursor wraps to the last play column in mode 0, while in other modes it stays put and
    // returns false, so no move sound plays.
    const bool wraps = GameSettings.contrastMode == 0;
    int32_t column = s.cursorColumn + dc, row = s.cursorRow + dr;
    if (column < 0) column = wraps ? kPuzzlePlayColumns - 1 : 0;
    if (column >= kPuzzlePlayColumns) column = wraps ? 0 : kPuzzlePlayColumns - 1;
    if (row < 0) row = wraps ? kPuzzleRows - 1 : 0;
    if (row >= kPuzzleRows) row = wraps ? 0 : kPuzzleRows - 1;
    if (column == s.cursorColumn && row == s.cursorRow) return false;
    s.cursorColumn = column;
    s.cursorRow = row;
    return true;
}

void MoveCursor(int32_t dc, int32_t dr, double pitch) {
    PuzzleKeyCursorShown = 1;
    FrontEndKeyRepeat = kKeyRepeat;
    // While the pointer is in use, the first key only hides it and the cursor keeps its cell; the
    // repeat is still loaded so the next move waits.
    if (PointerInUse()) {
        ShowKeyCursor();
        return;
    }
    if (!StepCursor(dc, dr)) return;
    // Pan from the column's centre x in the textured layout (corner 100 plus half a cell), e.g.
    // column 3 gives 170.
    const int32_t pan = PuzzlePan(S().cursorColumn * 20 + 110);
    // In contrast modes the pitch tells the direction: 1.0 left, 0.7 right, 1.3 up, 1.6 down, as
    // passed by CursorKeys.
    if (GameSettings.contrastMode == 0)
        PlaySample(PUZZLE_SOUND_MOVE, pan, 0.4);
    else
        PlaySamplePitched(PUZZLE_SOUND_MOVE, pan, 1.0, pitch);
}

void CursorKeys(double dt) {
    PuzzleStateRecord& s = S();
    const bool left = IsActionDown(ACTION_LEFT), right = IsActionDown(ACTION_RIGHT);
    const bool up = IsActionDown(ACTION_UP), down = IsActionDown(ACTION_DOWN);
    CountKeyRepeatDown(FrontEndKeyRepeat, FrontEndKeyRepeatMark, dt,
                       left || right || up || down || IsActionDown(ACTION_CONFIRM));
    // Three keys: while rows are chosen, left and right move up and down.
    const bool sideways = SchemeInUse() != THREE_KEYS || s.cursorMode == 0;
    // Three keys: both direction keys held together ask for the pause.
    const bool bothHeld = SchemeInUse() == THREE_KEYS && left && right;
    // At most one direction acts per step, in the order left, right, up, down, and none while both
    // keys are held for the pause.
    if (FrontEndKeyRepeat <= 0.0 && !bothHeld) {
        if (left)
            sideways ? MoveCursor(-1, 0, 1.0) : MoveCursor(0, -1, 1.3);
        else if (right)
            sideways ? MoveCursor(1, 0, 0.7) : MoveCursor(0, 1, 1.6);
        else if (up)
            MoveCursor(0, -1, 1.3);
        else if (down)
            MoveCursor(0, 1, 1.6);
    }
    // Both latches are taken, whichever key is down.
    const bool confirmKey = Pressed(ACTION_CONFIRM, KeyLatches[0]);
    const bool confirm = Pressed(4, KeyLatches[2]) || confirmKey;
    if (!confirm) return;
    PuzzleKeyCursorShown = 1;
    // While the pointer is in use, a confirm only brings back the key cursor.
    if (PointerInUse()) {
        ShowKeyCursor();
    } else if (SchemeInUse() == THREE_KEYS && s.cursorMode == 0) {
        s.cursorMode = 1;
    } else {
        PlayCursorBlock(true);
        if (SchemeInUse() == THREE_KEYS) s.cursorMode = 0;
    }
}

void ReturnToColumns(double base) {
    PuzzleStateRecord& s = S();
    s.cursorMode = 0;
    // Twice the base period gives a longer pause before the first step after a change; ScanBoard
    // counts it down by 3 × dt.
    NameEntryState.scanPeriod = 2.0 * base;
}

void ScanNextColumn() {
    PuzzleStateRecord& s = S();
    int32_t column = s.cursorColumn;
    // Forward scanning skips columns with no blocks but always stops at column 0 after the last
    // column. Backward scanning wraps to the last column and stops at 0 or a column with blocks.
    // Column 0 therefore marks each lap, and both loops end even on an empty board. For example,
    // with blocks only in columns 2 and 7, forward from 5 gives 7, then 0, then 2.
    if (s.scanAxis > 0) {
        for (;;) {
            if (++column >= kPuzzlePlayColumns) {
                column = 0;
                break;
            }
            if (ColumnHasBlock(column)) break;
        }
    } else {
        for (;;) {
            if (--column < 0) column = kPuzzlePlayColumns - 1;
            if (column == 0 || ColumnHasBlock(column)) break;
        }
    }
    s.cursorColumn = column;
}

void ScanBoard(double dt) {
    PuzzleStateRecord& s = S();
    const double base = PuzzleScanPeriod(3);
    // In the two-key scheme, mode 2 (a block just played) returns to column choice at once, with a
    // doubled wait.
    if (SchemeInUse() == TWO_KEYS && s.cursorMode == 2) ReturnToColumns(base);
    NameEntryState.scanPeriod -= 3.0 * dt;
    // Nothing moves until the period runs out; each step then hides the pointer, reloads the base
    // period and clicks before advancing.
    if (NameEntryState.scanPeriod > 0.0) return;
    ShowKeyCursor();
    NameEntryState.scanPeriod = base;
    PlaySample(PUZZLE_SOUND_MOVE, 0, 1.0);
    if (s.cursorMode == 0) {
        ScanNextColumn();
    } else if (s.cursorMode == 1) {
        // Rows run downward to the bottom row, except in the two-key scheme with a negative axis,
        // where they rise only while the cell above holds a block.
        const bool upward = SchemeInUse() == TWO_KEYS && s.scanAxis < 0;
        bool runOut;
        if (upward) {
            runOut = s.cursorRow <= 0 || !CellHasBlock(s.cursorColumn, s.cursorRow - 1);
            if (!runOut) s.cursorRow--;
        } else {
            runOut = s.cursorRow >= kPuzzleRows - 1;
            if (!runOut) s.cursorRow++;
        }
        // When the rows run out, the cursor goes back to row 0 and column choice.
        if (runOut) {
            s.cursorRow = 0;
            ReturnToColumns(base);
        }
    } else {
        // In one-switch schemes mode 2 lasts one period, then column choice resumes.
        ReturnToColumns(base);
    }
}

void SwitchPressed() {
    PuzzleStateRecord& s = S();
    const double base = PuzzleScanPeriod(3);
    PuzzleKeyCursorShown = 1;
    // The two-key scheme resets the axis to forward on every press. ScanBoard has already left
    // mode 2 for that scheme, so only one-switch schemes reach the reversal below.
    if (SchemeInUse() == TWO_KEYS) s.scanAxis = 1;
    if (PointerInUse()) {
        NameEntryState.scanPeriod = 2.0 * base;
        ShowKeyCursor();
    } else if (s.cursorMode == 2) {
        s.scanAxis = -s.scanAxis;
        NameEntryState.scanPeriod = 2.0 * base;
        PlaySample(PUZZLE_SOUND_SWITCH, 0, 1.0);
    } else if (s.cursorMode == 1) {
        // In row choice, the press plays the block under the cursor and moves to mode 2. An empty
        // cell or an unsettled board only makes a sound and keeps the mode.
        int32_t block = PuzzleBlockInPlayAt(s.cursorColumn, s.cursorRow);
        if (block < 0) {
            ErrorSound();
        } else if (!s.settled) {
            UnsettledSound();
        } else {
            NameEntryState.scanPeriod = 2.0 * base;
            s.cursorMode = 2;
            PlayPuzzleBlock(block);
        }
    } else {
        PlaySample(PUZZLE_SOUND_SWITCH, 0, 1.0);
        NameEntryState.scanPeriod = 2.0 * base;
        s.cursorMode = 1;
        // Entering row choice starts at the lowest-numbered row of the column that holds a block;
        // an empty column stays in column choice with the plain period.
        s.cursorRow = 0;
        while (s.cursorRow < kPuzzleRows && !CellHasBlock(s.cursorColumn, s.cursorRow)) s.cursorRow++;
        if (s.cursorRow >= kPuzzleRows) {
            s.cursorRow = 0;
            s.cursorMode = 0;
            NameEntryState.scanPeriod = base;
        }
    }
}

void ScanningKeys(double dt) {
    PuzzleStateRecord& s = S();
    // The scan advances before presses are read, so a press acts on the cell the scan has just
    // reached.
    ScanBoard(dt);
    const bool confirmKey = Pressed(ACTION_CONFIRM, KeyLatches[0]);
    bool pressed = Pressed(4, KeyLatches[2]) || confirmKey;
    // In the two-key scheme, right acts as the switch and left reverses the scan axis; the 0.5
    // period makes the next step come almost at once.
    if (SchemeInUse() == TWO_KEYS) pressed |= Pressed(ACTION_RIGHT, RightActionLatch);
    if (pressed) SwitchPressed();
    if (SchemeInUse() == TWO_KEYS && Pressed(ACTION_LEFT, LeftActionLatch)) {
        s.scanAxis = -s.scanAxis;
        NameEntryState.scanPeriod = 0.5;
        PlaySample(PUZZLE_SOUND_SWITCH, 0, 1.0);
    }
}

// Holding the switch (one switch), the left key (two keys) or both
// direction keys (three keys) opens the pause, the only way out of the
// board for those schemes.
void HoldToPause() {
    // The first held step records the time; the pause opens on the first step after the hold
    // passes its limit. A switch held from 5000 ms opens it after 7000 ms.
    bool held = false;
    double limit = kSwitchHoldMs;
    if (OneSwitch()) {
        held = IsActionDown(ACTION_CONFIRM);
    } else if (SchemeInUse() == TWO_KEYS) {
        held = IsActionDown(ACTION_LEFT);
        limit = kTwoKeyHoldMs;
    } else if (SchemeInUse() == THREE_KEYS) {
        held = IsActionDown(ACTION_LEFT) && IsActionDown(ACTION_RIGHT);
    }
    if (!held) {
        PuzzleSwitchHoldStart = -1.0;
        return;
    }
    const double now = GetTimeMs();
    if (PuzzleSwitchHoldStart < 0.0) {
        PuzzleSwitchHoldStart = now;
        return;
    }
    if (now - PuzzleSwitchHoldStart <= limit) return;
    PuzzleSwitchHoldStart = -1.0;
    // Setting the latches stops the keys still held from also acting as a press on the new pause
    // buttons.
    if (SchemeInUse() == TWO_KEYS || SchemeInUse() == THREE_KEYS) LeftActionLatch = RightActionLatch = 1;
    KeyLatches[0] = 1;
    SpeakPuzzlePaused();
}

void ButtonKeys(double dt) {
    PuzzleStateRecord& s = S();
    // Clamped to 0..3 to match ButtonAt; an empty set takes no keys.
    const int32_t count = std::clamp(s.buttonCounts[s.buttonSet & 1], 0, 3);
    if (count == 0) return;
    int32_t& selected = NameEntryState.selected;
    if (OneSwitch()) {
        // One switch steps through the buttons on its own, counting down by dt (not 3 × dt as on
        // the board) and wrapping to the first button.
        NameEntryState.scanPeriod -= dt;
        if (NameEntryState.scanPeriod <= 0.0) {
            NameEntryState.scanPeriod = PuzzleScanPeriod(3);
            selected = (selected + 1) % count;
            PlaySample(PUZZLE_SOUND_MOVE, 0, 1.0);
        }
    }
    // Left or right moves the selection only while its latch is clear, so a key held to open the
    // pause does not move it. In the two-key scheme, left confirms instead.
    const bool previous = IsActionDown(ACTION_UP) ||
                          (SchemeInUse() != TWO_KEYS && IsActionDown(ACTION_LEFT) && !LeftActionLatch);
    const bool next = IsActionDown(ACTION_DOWN) || (IsActionDown(ACTION_RIGHT) && !RightActionLatch);
    CountKeyRepeatDown(FrontEndKeyRepeat, FrontEndKeyRepeatMark, dt, previous || next);
    if ((previous || next) && FrontEndKeyRepeat <= 0.0) {
        FrontEndKeyRepeat = kButtonKeyRepeat;
        PuzzleKeyCursorShown = 1;
        // A manual move doubles the wait before one-switch auto-scanning steps again.
        NameEntryState.scanPeriod = 2.0 * PuzzleScanPeriod(3);
        if (PointerInUse()) {
            ShowKeyCursor();
        } else {
            // The outer modulo keeps the result non-negative: with three buttons, previous from 0
            // gives (-1 % 3 + 3) % 3 = 2.
            selected = ((previous ? selected - 1 : selected + 1) % count + count) % count;
            if (GameSettings.contrastMode == 0)
                PlaySample(PUZZLE_SOUND_MOVE, 0, 0.4);
            else
                PlaySamplePitched(PUZZLE_SOUND_MOVE, 0, 1.0, previous ? 1.3 : 1.6);
        }
    }
    const bool confirmKey = Pressed(ACTION_CONFIRM, KeyLatches[0]);
    bool confirm = Pressed(4, KeyLatches[2]) || confirmKey;
    if (SchemeInUse() == TWO_KEYS) confirm |= Pressed(ACTION_LEFT, LeftActionLatch);
    // Once an action is pending, further confirms are ignored until it is cleared.
    if (!confirm || s.pendingButtonAction != 0) return;
    // The clamp keeps a selection left over from a larger set inside this one.
    selected = std::clamp(selected, 0, count - 1);
    s.actionDelay = 4.0;
    s.pendingButtonAction = s.puzzleButtons[s.buttonSet & 1][selected].action;
}

void AppendScoreEnding(char* text, size_t size, int32_t combo, int32_t percent) {
    const size_t used = std::strlen(text);
    // Combos below 2 and a zero bonus go unsaid; combo 3 with 20 percent appends " with 20 percent
    // bonus and a level 3 combo."
    if (combo < 2 && percent == 0)
        std::snprintf(text + used, size - used, ".");
    else if (combo < 2)
        std::snprintf(text + used, size - used, " with %d percent bonus.", percent);
    else if (percent == 0)
        std::snprintf(text + used, size - used, " with a level %d combo.", combo);
    else
        std::snprintf(text + used, size - used, " with %d percent bonus and a level %d combo.", percent, combo);
}

// Ends a removal sentence with a full stop, or with the score detail on with
// its points, bonus and combo; true when the detail was said.
bool FinishRemovalSentence(char* text, size_t size, const char* pointsFormat, int32_t points, int32_t combo,
                           int32_t percent) {
    if (!ScoreDetailOn()) {
        // The limit leaves room for the terminator in the buffer.
        std::strncat(text, ".", size - std::strlen(text) - 1);
        return false;
    }
    const size_t used = std::strlen(text);
    // pointsFormat must take exactly one %d, for points.
    std::snprintf(text + used, size - used, pointsFormat, points);
    AppendScoreEnding(text, size, combo, percent);
    return true;
}

}  // namespace

const char* PuzzleColourName(int32_t colour) {
    static const char* const kNormal[kPuzzleMaxColours] = {"pink", "purple", "blue", "green", "orange", "red"};
    static const char* const kVeryHigh[kPuzzleMaxColours] = {"red", "green", "blue", "yellow", "turquoise", "purple"};
    // Out-of-range colours give an empty name; the two lists differ because the very high contrast
    // palette differs.
    if (colour < 0 || colour >= kPuzzleMaxColours) return "";
    return VeryHighContrast() ? kVeryHigh[colour] : kNormal[colour];
}

void CreditsPointerInput(InputEventRecord event) {
    PuzzleStateRecord& s = S();
    if (ScreenLeaving) return;
    // A pointer event hides the key cursor.
    PuzzleKeyCursorShown = 0;
    if (PausedOrOver()) {
        PuzzleButtonClick(event.x, event.y);
        return;
    }
    if (!s.settled) {
        ErrorSound();
        return;
    }
    int32_t column, row;
    const bool onBoardSide = CellAt(event.x, event.y, column, row);
    // A point whose column or row falls outside these bounds opens the pause instead of playing.
    // In the textured layout x = 70 gives column (70 - 100) / 20 = -1 and pauses.
    if (column < 0 || column > kPuzzlePlayColumns || row < 0 || row > kPuzzleRows) {
        SpeakPuzzlePaused();
        return;
    }
    // A point less than a cell left of or above the corner truncates to column or row 0, but
    // onBoardSide makes it a miss: x = 90 gives column 0 and the error sound. Row kPuzzleRows
    // counts as a miss too.
    const int32_t block = row < kPuzzleRows && onBoardSide ? PuzzleBlockInPlayAt(column, row) : -1;
    if (block < 0) {
        ErrorSound();
        return;
    }
    PlayPuzzleBlock(block);
}

void PuzzleButtonClick(int32_t x, int32_t y) {
    PuzzleStateRecord& s = S();
    // A click only queues an action; actionDelay 4.0 matches the confirm-key path.
    if (s.pendingButtonAction != 0) return;
    const int32_t button = ButtonAt(x, y);
    if (button < 0) return;
    PlaySample(PUZZLE_SOUND_MOVE, 0, 1.0);
    s.pendingButtonAction = s.puzzleButtons[s.buttonSet & 1][button].action;
    s.actionDelay = 4.0;
}

void UpdatePuzzleButtons(double dt) {
    PuzzleStateRecord& s = S();
    auto slideOut = [&](int32_t set) {
        // Slide position runs from 0 to 1 in steps of 0.1 × dt; a set counts as hidden once it
        // reaches 0 and as shown once it reaches 1.
        s.buttonSlide[set] = std::max(0.0, s.buttonSlide[set] - 0.1 * dt);
        if (s.buttonSlide[set] == 0.0) s.buttonsShown[set] = 0;
    };
    if (!PausedOrOver()) {
        slideOut(0);
        slideOut(1);
        return;
    }
    const int32_t button = ButtonAt(InputEvent.x, InputEvent.y);
    // The move sound marks each change of the button under the pointer, including moving onto or
    // off every button (-1).
    if (button != s.hoverButton) {
        PlaySample(PUZZLE_SOUND_MOVE, 0, 1.0);
        s.hoverButton = button;
    }
    const int32_t active = s.buttonSet & 1, other = 1 - active;
    // The other set must slide fully out before the active set starts sliding in.
    if (s.buttonSlide[other] > 0.0 || s.buttonsShown[other]) {
        slideOut(other);
        return;
    }
    s.buttonSlide[active] = std::min(1.0, s.buttonSlide[active] + 0.1 * dt);
    if (s.buttonSlide[active] == 1.0) s.buttonsShown[active] = 1;
}

void CreditsPuzzleInput(double dt) {
    if (PausedOrOver()) {
        PuzzleSwitchHoldStart = -1.0;
        ButtonKeys(dt);
        return;
    }
    // If the hold opened the pause on this step, board input is skipped so the held key does not
    // also act on the board.
    HoldToPause();
    if (PausedOrOver()) return;
    if (Scanning())
        ScanningKeys(dt);
    else
        CursorKeys(dt);
}

void SpeakPuzzlePaused() {
    PuzzleStateRecord& s = S();
    s.buttonSet = 0;
    s.buttonCounts[0] = 3;
    // The pause set always has three buttons in one column at x = 329.
    s.puzzleButtons[0][0] = PuzzleButton{329, 160, PUZZLE_CONTINUE};
    s.puzzleButtons[0][1] = PuzzleButton{329, 230, PUZZLE_EXIT};
    s.puzzleButtons[0][2] = PuzzleButton{329, 325, PUZZLE_GIVE_UP};
    // Slide and shown flags reset so the buttons slide in afresh.
    s.buttonSlide[0] = 0.0;
    s.buttonsShown[0] = 0;
    s.pauseState = 1;
    NameEntryState.selected = 0;
    // One-switch scanning waits 1.5 periods before leaving the first button.
    NameEntryState.scanPeriod = 1.5 * PuzzleScanPeriod(3);
    // The sound plays even when speech is off.
    PlaySample(PUZZLE_SOUND_PAUSE, 0, 0.5);
    if (!CanSpeak()) return;
    s.speechPhase = 0;
    StopSpeech();
    SpeakText("Paused. Select continue, exit or give up.");
}

void SpeakPuzzleRemoval(int32_t colour, int32_t n, int32_t points, int32_t percent, int32_t combo) {
    if (!CanSpeak()) return;
    char text[200];
    std::snprintf(text, sizeof text, "%sRemoved %d %s", "", n, PuzzleColourName(colour));
    // speechPhase 2 is set only when the score detail was spoken. With detail on, four of colour 0
    // for 40 points in normal contrast read "Removed 4 pink for 40 points."
    if (FinishRemovalSentence(text, sizeof text, " for %d points", points, combo, percent)) S().speechPhase = 2;
    StopSpeech();
    SpeakText(text);
}

void SpeakPuzzleLineRemoval(int32_t lineCount, int32_t columnCount, int32_t combo, int32_t percent,
                            int32_t points) {
    // With neither a line nor a column there is nothing to say.
    if (!CanSpeak() || (lineCount == 0 && columnCount == 0)) return;
    char text[200];
    if (lineCount != 0 && columnCount != 0)
        std::snprintf(text, sizeof text, "Removed a line of %d and a column of %d", lineCount, columnCount);
    else if (lineCount != 0)
        std::snprintf(text, sizeof text, "Removed a line of %d", lineCount);
    else
        std::snprintf(text, sizeof text, "Removed a column of %d", columnCount);
    FinishRemovalSentence(text, sizeof text, " and got %d points", points, combo, percent);
    // Unlike single removals, the phase is set whether or not the detail was spoken.
    S().speechPhase = 2;
    StopSpeech();
    SpeakText(text);
}

void SpeakPuzzleBlocksLeft() {
    if (!CanSpeak()) return;
    const PuzzleStateRecord& s = S();
    char text[120];
    // blocksLeft 1 gives "1 block left."; any other count takes the plural.
    std::snprintf(text, sizeof text, "%d block%s left. Score at %u points.", s.blocksLeft,
                  s.blocksLeft == 1 ? "" : "s", s.puzzleScore);
    SpeakText(text);
}

void SpeakCreditsLine(const char* text, bool withPrefix) {
    if (!CanSpeak()) return;
    char spoken[kSpeechSlotSize];
    // Board numbers are spoken counting from 1; snprintf cuts off a line longer than the speech
    // slot.
    std::snprintf(spoken, sizeof spoken, "%sBoard %d. %s", withPrefix ? "Credits. " : "", S().boardNumber + 1,
                  text);
    StopSpeech();
    SpeakText(spoken);
}

void SpeakCreditsBoard(int32_t board, bool withPrefix) {
    const BoardTexts* texts = TextsOfBoard(board);
    if (!texts || !CanSpeak()) return;
    // Phase 3 lets DescribePuzzleSelection add the blocks left after the board line, when the
    // detail is on.
    S().speechPhase = 3;
    SpeakCreditsLine(texts->spoken, withPrefix);
}

void DescribePuzzleSelection() {
    PuzzleStateRecord& s = S();
    // An announcement in progress is never cut off by a description.
    if (s.speechPhase != 0 && IsSpeaking()) return;
    if (s.gameOver || s.pauseState != 0) return;
    int32_t column = s.cursorColumn, row = s.cursorRow;
    bool inside = true;
    // With the pointer in use, the cell under the pointer is described instead of the key
    // cursor's.
    if (PointerInUse()) inside = CellAt(InputEvent.x, InputEvent.y, column, row);
    const int32_t selection = inside ? PuzzleBlockInPlayAt(column, row) : -1;
    // Phases 3 and 2 drop to a nonzero value, so with detail on the blocks left follow, and the
    // current selection counts as described so it is not spoken over them. Phase 1 drops straight
    // to 0.
    if (s.speechPhase != 0) {
        s.speechPhase--;
        if (s.speechPhase != 0 && ScoreDetailOn()) {
            SpeakPuzzleBlocksLeft();
            s.describedBlock = selection;
        }
        s.speechPhase = 0;
    }
    // Schemes 5 to 9 describe nothing while columns are being chosen.
    if (SchemeInUse() >= THREE_KEYS && SchemeInUse() <= ONE_SWITCH_LAST && s.cursorMode == 0) return;
    if (selection < 0) {
        s.describedBlock = -1;
        std::memset(s.groupHighlight, 0, sizeof s.groupHighlight);
        return;
    }
    if (selection == s.describedBlock) return;
    const PuzzleBlock& b = CreditsPuzzleState.blocks[selection];
    // Moving within the highlighted group stays silent when neither the new nor the last described
    // block has letter links.
    if (s.groupHighlight[selection] && b.letterLinks == 0 && s.describedBlock >= 0 &&
        CreditsPuzzleState.blocks[s.describedBlock].letterLinks == 0)
        return;
    if (s.describeDelay != 0.0 && IsSpeaking()) s.describedBlock = -1;
    StopSpeech();
    // While describeDelay is nonzero, a new selection is only stored in pendingDescribe and the
    // delay restarts at 5.0; StopSpeech has already cut off the old description.
    if (s.describeDelay != 0.0) {
        if (s.pendingDescribe != selection) {
            s.pendingDescribe = selection;
            s.describeDelay = 5.0;
        }
        return;
    }
    // n is what RemovePuzzleGroup returns for the block's group with its last argument false, and
    // serves as the count in the plain sentence.
    const int32_t n = RemovePuzzleGroup(b.column, b.row, b.colour, false);
    const int32_t h = CountConnectedHorizontal(b.column, b.row);
    const int32_t v = CountConnectedVertical(b.column, b.row);
    const char* colour = PuzzleColourName(b.colour);
    char text[160];
    // With no connections the sentence is the count and colour, e.g. "3 blue"; otherwise it gives
    // the colour and whichever connection counts are nonzero.
    if (h == 0 && v == 0)
        std::snprintf(text, sizeof text, "%d %s", n, colour);
    else if (v == 0)
        std::snprintf(text, sizeof text, "%s. %d connected horizontally.", colour, h);
    else if (h == 0)
        std::snprintf(text, sizeof text, "%s. %d connected vertically.", colour, v);
    else
        std::snprintf(text, sizeof text, "%s. %d connected horizontally and %d vertically.", colour, h, v);
    SpeakText(text);
    // Starts the delay that turns further selections into pending ones.
    s.describeDelay = 5.0;
    s.describedBlock = selection;
}
