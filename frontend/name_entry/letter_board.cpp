// The letter board: three rows of nine letter keys and a row of four
// function keys, reached with the pointer, the joystick or the direction
// actions, and the keyboard typing beside it.
#include "frontend/name_entry/letter_board.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/audio.h"
#include "framework/key_repeat.h"
#include "framework/speech.h"
#include "frontend/front_end_state.h"
#include "frontend/name_entry/name_keys.h"
#include "game/game_state.h"

// Set with KeyLatches[0] and LeftActionLatch whenever a board key is used. It is cleared in the
// joystick phase only once the button reads up, so one held press uses one key.
uint8_t JoystickButtonLatch;

namespace {

constexpr int kMoveSound = 20;
constexpr int kConfirmSound = 21;
constexpr int kTypedSound = 267;
constexpr int kKeySound = 270;
constexpr int kTwoKeyScheme = 6;

int32_t ClampInt(int32_t v, int32_t lo, int32_t hi) { return std::max(lo, std::min(hi, v)); }

// Pan from a canvas x: 400 is the centre, and each pixel away from it counts 0.4, truncated toward
// zero and clamped to -100..100. Key 0 at x 175 gives (175 - 400) * 0.4 = -90.
int32_t Pan(double x) { return static_cast<int32_t>(std::clamp(std::trunc((x - 400.0) * 0.4), -100.0, 100.0)); }

// Canvas x of a key's centre, for the pan of the sounds it makes.
double KeyX(int32_t key) { return key >= kKeyDelete ? 210.0 + 126.0 * (key - kKeyDelete) : 175.0 + 56.0 * (key % 9); }

bool Fading() { return ScreenFade.state != 0 || ExitFade.state != 0; }

// The board's moves held now: the joystick's directions in the joystick
// phase, the direction actions with reduced keys (where the two-key scheme's
// left action uses a key instead).
struct BoardMoves {
    bool right, left, up, down;
    bool Any() const { return right || left || up || down; }
};

BoardMoves HeldBoardMoves(int32_t phase) {
    if (phase == 5)
        return {JoystickDirection(JOY_RIGHT), JoystickDirection(JOY_LEFT), JoystickDirection(JOY_UP),
                JoystickDirection(JOY_DOWN)};
    // In the two-key scheme the left action uses a key in LetterBoardEventInput, so it never
    // counts as a left move.
    const bool twoKeys = ControlScheme == kTwoKeyScheme;
    return {IsActionDown(ACTION_RIGHT), !twoKeys && IsActionDown(ACTION_LEFT), IsActionDown(ACTION_UP),
            IsActionDown(ACTION_DOWN)};
}

// The frame in which the board's directions were first seen held: its repeat
// does not count in that frame's catch-up steps (see KeyRepeatCounts).
KeyRepeatMark BoardRepeatMark;

int32_t MoveRight(int32_t key) { return (key + 1) % kNameEntryKeys; }
int32_t MoveLeft(int32_t key) { return key <= 0 ? kKeyEnd : key - 1; }
// A top-row key wraps up to the function key under its column group (columns 0-1 to 27, 2-4 to 28,
// 5-6 to 29, 7-8 to 30). A function key goes to key 19, 21, 23 or 25 of the bottom row, and any
// other letter goes one row up.
int32_t MoveUp(int32_t key) {
    static const int32_t fromTop[9] = {27, 27, 28, 28, 28, 29, 29, 30, 30};
    static const int32_t fromFunction[4] = {19, 21, 23, 25};
    if (key >= 0 && key < 9) return fromTop[key];
    if (key >= kKeyDelete) return fromFunction[key - kKeyDelete];
    return key - 9;
}
// The mirror of MoveUp: the bottom row 18..26 drops to the function row, function keys go to keys
// 1, 3, 5 and 7 of the top row, and other letters go one row down.
int32_t MoveDown(int32_t key) {
    static const int32_t fromBottom[9] = {27, 27, 28, 28, 28, 29, 29, 30, 30};
    static const int32_t fromFunction[4] = {1, 3, 5, 7};
    if (key >= 18 && key < 27) return fromBottom[key - 18];
    if (key >= kKeyDelete) return fromFunction[key - kKeyDelete];
    return (key + 9) % 27;
}

void Move(int32_t (*to)(int32_t)) {
    NameEntryRecord& s = NameEntryState;
    PlaySample(kMoveSound, Pan(149.0 + 126.0 * s.highlightColumn), 1.0);
    int32_t old = s.selected;
    // No selection moves as if from key 0. A function key gets row 3 and column key % 9, e.g. 28
    // gives column 1, row 3. Speech follows only a real change of key.
    s.selected = to(s.selected < 0 ? 0 : s.selected);
    s.highlightColumn = s.selected % 9;
    s.highlightRow = s.selected / 9;
    if (s.selected != old) SpeakNameEntryKey(false);
}

// The letter of a key flies from the key to its place in the name.
void FlyFromKey(int32_t key) {
    const NameEntryRecord& s = NameEntryState;
    // Space starts from the function row's spacing and height, letters from the letter grid. The
    // target slot is length - 1, so the character must already be appended.
    double x = key == kKeySpace ? 210.0 + 126.0 * (key % 9) : 175.0 + 56.0 * (key % 9);
    double y = key == kKeySpace ? 245.0 + 60.0 * (key / 9) : 250.0 + 60.0 * (key / 9);
    StartLetterFlight(key, s.length - 1, x, y, 151.0);
    if (key == kKeySpace) NameEntryState.keyFlash[key] = 0.0;
}

// A board key used, by press, joystick button or select.
void UseBoardKey() {
    NameEntryRecord& s = NameEntryState;
    int32_t key = s.selected;
    int32_t pan = key >= 0 ? Pan(KeyX(key)) : 0;
    switch (key) {
        case kKeyDelete:
            // Delete on an untouched proposed name clears it whole. After that, delete removes one
            // character and CaseAfterDelete picks the case.
            if (s.prefilled) {
                ClearName();
                s.upperCase = 1;
                s.prefilled = 0;
                PlaySample(kKeySound, pan, 0.4);
                SayNameEntry("cleared");
            } else if (s.length == 0) {
                PlayNameError();
                return;
            } else {
                RemoveLastNameCharacter();
                PlaySamplePitched(kKeySound, pan, 0.4, 1.2);
                CaseAfterDelete();
                SayNameEntry("back");
            }
            // Each change to the name or case re-runs LayoutNameWheel, which refreshes keyDisabled
            // for the next use.
            LayoutNameWheel();
            return;
        case kKeyCase:
            s.upperCase = !s.upperCase;
            PlaySample(kKeySound, pan, 0.4);
            LayoutNameWheel();
            SayNameEntry(s.upperCase ? "upper" : "lower");
            return;
        case kKeySpace:
            if (s.keyDisabled[key]) {
                PlayNameError();
                return;
            }
            AppendNameCharacter(' ');
            s.upperCase = 1;
            s.prefilled = 0;
            LayoutNameWheel();
            PlaySample(kKeySound, pan, 0.4);
            SayNameEntry("space");
            return;
        case kKeyEnd:
            if (s.keyDisabled[key]) {
                PlayNameError();
                return;
            }
            // A non-zero doneTimer makes LetterBoardStep return false and makes both input
            // handlers ignore further input.
            s.doneTimer = 1.0;
            PlaySample(kConfirmSound, pan, 1.0);
            SayThankYou();
            return;
        default: break;
    }
    // Only letter keys up to kKeyDot remain here, and no selection is an error. A letter is
    // appended to the proposed name too; only delete discards the proposal at once.
    if (key < 0 || key > kKeyDot || s.keyDisabled[key]) {
        PlayNameError();
        return;
    }
    s.prefilled = 0;
    char c = NameKeyCharacter(key);
    AppendNameCharacter(c);
    AutomaticCase(s.length - 1);
    FlyFromKey(key);
    LayoutNameWheel();
    PlaySample(kKeySound, pan, 0.4);
    char letter[2] = {c, 0};
    SayNameEntry(letter);
}

}  // namespace

bool LetterBoardStep(double dt) {
    NameEntryRecord& s = NameEntryState;
    if (s.doneTimer != 0.0) return false;
    int32_t previous = s.selected;
    if (s.selected != -1) s.lastSpokenKey = s.selected;
    if (s.phase == 2) {
        int32_t x = InputEvent.x, y = InputEvent.y;
        // Phase 2 hit testing: the area 147..652 by 221..449 holds the letter grid above y 402 in
        // 56 by 60 cells, and the function row below it in 126-pixel cells. (300, 300) gives
        // column 153 / 56 = 2, row 79 / 60 = 1, key 11; (400, 420) gives kKeyDelete + 2.
        if (x < 147 || x > 652 || y < 221 || y > 449) {
            s.selected = -1;
        } else if (y < 402) {
            int32_t column = ClampInt((x - 147) / 56, 0, 8), row = ClampInt((y - 221) / 60, 0, 2);
            s.selected = row * 9 + column;
            s.highlightColumn = column;
            s.highlightRow = row;
        } else {
            int32_t column = ClampInt((x - 147) / 126, 0, 3);
            s.selected = kKeyDelete + column;
            s.highlightColumn = column;
            s.highlightRow = 0;
        }
    } else if (KeyRepeatCounts(BoardRepeatMark, HeldBoardMoves(s.phase).Any())) {
        // In the other phases the move countdown falls by dt, never below 0, in frames that
        // KeyRepeatCounts passes for the held directions.
        s.repeatTimer = s.repeatTimer > dt ? s.repeatTimer - dt : 0.0;
    }
    // Only a change between two real keys is spoken here, as the pointer sweeps the board.
    // Entering or leaving the board, and changes during a fade, stay silent.
    if (s.selected != previous && previous != -1 && s.selected != -1 && !Fading()) SpeakNameEntryKey(false);
    DecayNameEffects(dt);
    return true;
}

void LetterBoardEventInput(InputEventRecord event) {
    NameEntryRecord& s = NameEntryState;
    if (s.doneTimer != 0.0 || s.anonymous) return;
    bool use = false;
    if (s.phase == 5) {
        if (!JoystickDirection(JOY_BUTTON)) JoystickButtonLatch = 0;
        const BoardMoves held = HeldBoardMoves(s.phase);
        // Releasing every direction zeroes the countdown, so the next push moves at once. A held
        // direction moves again only after the 8 has counted down. Right wins over left, then up,
        // then down.
        if (!held.Any()) s.repeatTimer = 0.0;
        if (s.repeatTimer == 0.0 && held.Any()) {
            Move(held.right ? MoveRight : held.left ? MoveLeft : held.up ? MoveUp : MoveDown);
            s.repeatTimer = 8.0;
        }
        use = JoystickDirection(JOY_BUTTON) && !JoystickButtonLatch;
    } else if (s.phase == 6) {
        // Reduced keys move like the joystick, with a countdown of 10 that release does not reset.
        // A fresh confirm action uses the key, as does a fresh left action in the two-key scheme.
        if (!IsActionDown(ACTION_CONFIRM)) KeyLatches[0] = 0;
        const BoardMoves held = HeldBoardMoves(s.phase);
        if (s.repeatTimer == 0.0 && held.Any()) {
            Move(held.right ? MoveRight : held.left ? MoveLeft : held.up ? MoveUp : MoveDown);
            s.repeatTimer = 10.0;
        }
        use = (IsActionDown(ACTION_CONFIRM) && !KeyLatches[0]) ||
              (ControlScheme == kTwoKeyScheme && IsActionDown(ACTION_LEFT) && !LeftActionLatch);
    } else if (s.phase == 2) {
        use = event.type == INPUT_LEFT_DOWN || event.type == INPUT_RIGHT_DOWN;
    }
    if (!use) return;
    // All three latches are set whatever triggered the use, so a still-held input cannot use
    // another key.
    JoystickButtonLatch = KeyLatches[0] = LeftActionLatch = 1;
    UseBoardKey();
}

void LetterBoardKeyInput(InputEventRecord event) {
    NameEntryRecord& s = NameEntryState;
    if (s.doneTimer != 0.0) return;
    if (event.type == INPUT_CHARACTER) {
        int32_t c = event.character;
        int32_t key = -1;
        int32_t upper = 0;
        // A letter's own case becomes the board case; a dot or blank keeps the current one.
        if (c >= 'A' && c <= 'Z') {
            key = c - 'A';
            upper = 1;
        } else if (c >= 'a' && c <= 'z') {
            key = c - 'a';
        } else if (c == '.') {
            key = kKeyDot;
            upper = s.upperCase;
        } else if (c == ' ') {
            key = kKeySpace;
            upper = s.upperCase;
        }
        if (upper != s.upperCase) {
            s.upperCase = upper;
            LayoutNameWheel();
        }
        if (key < 0) return;
        if (s.keyDisabled[key]) {
            PlayNameError();
            return;
        }
        s.prefilled = 0;
        AppendNameCharacter(NameKeyCharacter(key));
        s.selected = key;
        // Only the joystick phase moves the highlight to the typed key; in the pointer phase it
        // stays with the pointer.
        if (s.phase == 5) {
            s.highlightColumn = key % 9;
            s.highlightRow = key / 9;
        }
        FlyFromKey(key);
        LayoutNameWheel();
        PlaySample(kTypedSound, 0, 0.7);
        return;
    }
    // Enter confirms without the thank-you that the end key speaks; delete removes a typed
    // character.
    NameEditKey edit = TakeNameEditKey(event);
    if (edit == NAME_KEY_ENTER) {
        s.doneTimer = 1.0;
    } else if (edit == NAME_KEY_DELETE) {
        DeleteTypedCharacter();
        LayoutNameWheel();
    }
}

void SpeakNameEntryKey(bool acted) {
    const NameEntryRecord& s = NameEntryState;
    int32_t key = s.selected;
    // With acted false the key's name is spoken, with acted true what using it did. Delete says
    // clear or cleared while the proposal is untouched. Keys out of range or disabled stay silent.
    switch (key) {
        case -1: return;
        case kKeyDelete:
            SayNameEntry(acted ? (s.prefilled ? "cleared" : "back") : (s.prefilled ? "clear" : "delete"));
            return;
        case kKeyCase: SayNameEntry(acted ? (s.upperCase ? "upper" : "lower") : "case"); return;
        case kKeySpace: SayNameEntry("space"); return;
        case kKeyEnd:
            if (s.keyDisabled[key]) return;
            if (acted)
                SayThankYou();
            else
                SayNameEntry("end");
            return;
        default: break;
    }
    if (key < 0 || key > kKeyDot || s.keyDisabled[key]) return;
    char letter[2] = {NameKeyCharacter(key), 0};
    SayNameEntry(letter);
}
