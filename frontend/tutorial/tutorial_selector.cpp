// The input of the two small choice screens: the tutorial selector (four
// rows) and the award stars (three buttons, or the spoken list steered by
// the keys). Both work with keys, the pointer, reduced keys, two keys and
// automatic scanning.
#include "frontend/tutorial/tutorial_selector.h"

#include <cmath>
#include <cstdint>

#include "framework/audio.h"
#include "framework/input.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "frontend/award_stars.h"
#include "frontend/front_end_state.h"
#include "game/scenes/awards.h"

int32_t AwardsScreenCursor;

namespace {

constexpr int32_t kTickSound = 20;
constexpr int32_t kChooseSound = 21;
constexpr int32_t kErrorSound = 255;
constexpr double kHalfTurn = 3.141592;
constexpr double kFullTurn = 6.283184;
constexpr int kSelectLatch = 0;
constexpr int kEnterLatch = 2;
constexpr int kRows = 4;
constexpr int kButtons = 3;
constexpr int32_t kBackButton = 2;
constexpr int32_t kAwardLines = 30;

// The selector keeps its scan in the name-entry block: the phase angle in
// `scanTimer` and the time left to the next row in `scanPeriod`.
double& ScanPhase() { return NameEntryState.scanTimer; }
double& ScanTime() { return NameEntryState.scanPeriod; }

double ScanPeriod() {
    int32_t speed = GameSettings.menuScanSpeed;
    return MenuScanPeriods[speed > 0 && speed <= 5 ? speed : 2];
}
bool Scanning() { return GameSettings.menuScanSpeed != 0; }
// The pointer is in use while it is over the canvas and the front end has
// not wished it hidden: a key hides it, a pointer that moves far enough
// shows it again. A pointer resting over the window's frame or outside the
// window keeps the wish cleared (its system cursor shows), so it is not in
// use there, and the keys and the scan go on; it takes over again once it
// moves back in.
bool PointerMode() { return PointerFlags.cursorHideWanted == 0 && PointerActivity == 0; }
bool ReducedKeys() {
    int32_t c = GameSettings.controlSetting;
    return c == 4 || c == 5 || c == 6;
}
bool TwoKeys() { return GameSettings.controlSetting == 6; }
bool Down(int32_t action) { return IsActionDown(action); }
bool AnyMoveHeld() {
    return Down(ACTION_UP) || Down(ACTION_DOWN) || Down(ACTION_LEFT) || Down(ACTION_RIGHT) || Down(ACTION_CONFIRM);
}

void Tick(double pitch) {
    if (SpeechOn())
        PlaySamplePitched(kTickSound, 0, 1.0, pitch);
    else
        PlaySample(kTickSound, 0, 1.0);
}

// A key move: keys are in use, the repeat waits, and the scan starts again
// half way through its period on the new choice.
void AfterKeyMove(double pitch) {
    UpdateCursorVisibility(false);
    FrontEndKeyRepeat = 15.0;
    Tick(pitch);
    ScanPhase() = kHalfTurn;
    ScanTime() = ScanPeriod() * 0.5;
}

bool LatchesClear() { return !KeyLatches[kSelectLatch] && !KeyLatches[kEnterLatch]; }
bool TwoKeyChoice() { return TwoKeys() && Down(ACTION_LEFT) && !LeftActionLatch; }

void TakeActivation() {
    FrontEndKeyRepeat = 11.0;
    KeyLatches[kSelectLatch] = KeyLatches[kEnterLatch] = 1;
    LeftActionLatch = 1;
    ButtonPressRequest = 0;
}

void CountRepeatDown(double dt) {
    CountKeyRepeatDown(FrontEndKeyRepeat, FrontEndKeyRepeatMark, dt, AnyMoveHeld());
}

// True while the scan waits in mid-period for the voice to finish the
// choice it is reading.
bool ScanHeldForSpeech() {
    double c = -std::cos(ScanPhase());
    return SpeechOn() && IsSpeaking() && c > 0.98 && c < 1.02;
}

// One scan step over `count` choices: nothing with scanning off; with the
// pointer in use the scan waits half way; it holds in mid-period while the
// voice reads the choice. Moves `choice` and returns true when the period
// ran out.
bool ScanStep(double dt, int32_t& choice, int32_t count) {
    if (!Scanning()) return false;
    double period = ScanPeriod();
    if (PointerMode()) {
        ScanPhase() = kHalfTurn;
        ScanTime() = period * 0.5;
        return false;
    }
    if (ScanHeldForSpeech()) return false;
    bool moved = false;
    ScanTime() -= dt;
    if (ScanTime() <= 0.0) {
        ScanTime() = period;
        choice = (choice + 1) % count;
        ScanPhase() = 0.0;
        PlaySample(kTickSound, 0, 1.0);
        moved = true;
    }
    ScanPhase() += kFullTurn / period * dt;
    return moved;
}

// Tutorial rows under the pointer: x from..to, y from..to, both ends in.
struct RowRect {
    int x0, x1, y0, y1;
};
constexpr RowRect kRowsVeryHigh[kRows] = {
    {328, 477, 198, 236}, {360, 444, 248, 286}, {345, 459, 298, 336}, {365, 440, 348, 386}};
constexpr RowRect kRowsRegular[kRows] = {
    {333, 467, 215, 235}, {361, 439, 240, 260}, {351, 449, 265, 285}, {361, 439, 310, 330}};

int32_t RowUnderPointer() {
    const RowRect* rows = GameSettings.contrastMode == 2 ? kRowsVeryHigh : kRowsRegular;
    for (int32_t i = 0; i < kRows; i++) {
        const RowRect& r = rows[i];
        if (LastPointerX >= r.x0 && LastPointerX <= r.x1 && LastPointerY >= r.y0 && LastPointerY <= r.y1) return i;
    }
    return -1;
}

int32_t ButtonUnderPointer() {
    if (LastPointerX <= 0 || LastPointerY <= 0) return -1;
    for (int32_t i = 0; i < kButtons; i++) {
        const double* b = AwardsButtonBoxes[i];
        if (LastPointerX >= b[0] && LastPointerX <= b[1] && LastPointerY >= b[2] && LastPointerY <= b[3]) return i;
    }
    return -1;
}

// The spoken award list: the line read last, 1..30, or 0 before the list
// (the reader's cursor names the next line; 0 while it reads the new stars
// and once it has gone back to the top).
int32_t LastSpokenLine() {
    int32_t c = AwardSpeechPosition;
    return c >= 1 && c <= kAwardLines + 1 ? c - 1 : 0;
}

bool SpokenAwardsStep() {
    if (FrontEndKeyRepeat == 0.0) {
        if (Down(ACTION_UP) || Down(ACTION_DOWN)) {
            int32_t line = LastSpokenLine();
            AwardSpeechPosition = line > 15 ? 1 : 16;
            NewStarsSpeechPosition = -1;
            FrontEndKeyRepeat = 30.0;
            StopSpeech();
        } else if (Down(ACTION_RIGHT)) {
            FrontEndKeyRepeat = 15.0;
            StopSpeech();
        } else if (Down(ACTION_LEFT) && !TwoKeys()) {
            StopSpeech();
            // Back over the line just read to the one before it.
            int32_t next = AwardSpeechPosition == 0 ? kAwardLines + 1 : AwardSpeechPosition;
            next -= 2;
            if (next < 1) next += kAwardLines;
            AwardSpeechPosition = next;
            NewStarsSpeechPosition = -1;
            FrontEndKeyRepeat = 15.0;
        }
    }
    int32_t line = LastSpokenLine();
    if (line >= 1) AwardScreenPage = line > 15 ? 1 : 0;
    bool chosen = LatchesClear() && (Down(ACTION_CONFIRM) || ButtonPressRequest);
    if (chosen || TwoKeyChoice()) {
        KeyLatches[kSelectLatch] = 1;
        LeftActionLatch = 1;
        ButtonPressRequest = 0;
        StopSpeech();
        AwardsScreenCursor = kBackButton;
        return true;
    }
    ButtonPressRequest = 0;
    return false;
}

}  // namespace

const char* TutorialRowName(int32_t row) {
    static const char* const kRowNames[kRows] = {"the basics", "items", "scoring", "back"};
    return row >= 0 && row < kRows ? kRowNames[row] : "";
}

void SpeakTutorialMenuItem() {
    if (!SpeechOn() || !SpeechVoiceReady() || FrontEndScreen != SCREEN_TUTORIAL_SELECTOR) return;
    int32_t row = NameEntryState.selected;
    if (row < 0 || row >= kRows) return;
    StopSpeech();
    SpeakText(TutorialRowName(row));
}

bool TutorialSelectorStep(double dt) {
    if (TutorialChosen) return false;
    int32_t& selected = NameEntryState.selected;
    if (FrontEndKeyRepeat == 0.0) {
        bool down = Down(ACTION_DOWN) || (ReducedKeys() && Down(ACTION_RIGHT) && !RightActionLatch);
        bool up = Down(ACTION_UP) || ((GameSettings.controlSetting == 4 || GameSettings.controlSetting == 5) &&
                                      Down(ACTION_LEFT) && !LeftActionLatch);
        if (down || up) {
            selected = down ? (selected + 1) % kRows : (selected <= 0 ? kRows - 1 : selected - 1);
            SpeakTutorialMenuItem();
            AfterKeyMove(down ? 1.6 : 1.3);
        }
    }
    // A click is a use of the pointer, also of one that rested since the
    // keys hid it: it chooses the row under it, or nothing.
    if (ButtonPressRequest && PointerActivity == 0 && !PointerMode()) UpdateCursorVisibility(true);
    if (PointerMode()) {
        int32_t row = RowUnderPointer();
        if (row != selected) {
            selected = row;
            if (row >= 0) PlaySample(kTickSound, 0, 1.0);
            SpeakTutorialMenuItem();
        }
    }
    bool held = LatchesClear() && (Down(ACTION_CONFIRM) || ButtonPressRequest);
    if (selected >= 0 && selected < kRows && (held || TwoKeyChoice())) {
        TakeActivation();
        PlaySample(kChooseSound, 0, 1.0);
        return true;
    }
    ButtonPressRequest = 0;
    CountRepeatDown(dt);
    if (ScanStep(dt, selected, kRows)) SpeakTutorialMenuItem();
    return false;
}

bool AwardsScreenStep(double dt) {
    CountRepeatDown(dt);
    if (SpeechOn() && SpeechVoiceReady()) return SpokenAwardsStep();

    int32_t& cursor = AwardsScreenCursor;
    if (FrontEndKeyRepeat == 0.0) {
        double pitch = 0.0;
        if (Down(ACTION_UP) || Down(ACTION_DOWN)) {
            AwardScreenPage = AwardScreenPage == 0 ? 1 : 0;
            pitch = 1.6;
        } else if (Down(ACTION_RIGHT)) {
            cursor = (cursor + 1) % kButtons;
            pitch = 1.6;
        } else if (Down(ACTION_LEFT) && !TwoKeys()) {
            cursor = cursor <= 0 ? kButtons - 1 : cursor - 1;
            pitch = 1.3;
        }
        if (pitch != 0.0) AfterKeyMove(pitch);
    }
    int32_t under = PointerMode() ? ButtonUnderPointer() : -1;
    if (under >= 0 && under != cursor) {
        cursor = under;
        PlaySample(kTickSound, 0, 1.0);
    }
    bool held = LatchesClear() && (Down(ACTION_CONFIRM) || (ButtonPressRequest && under >= 0));
    if (held || TwoKeyChoice()) {
        TakeActivation();
        if (cursor == AwardScreenPage)
            PlaySamplePitched(kErrorSound, 0, 0.5, 0.75);
        else
            PlaySample(kChooseSound, 0, 1.0);
        return true;
    }
    ButtonPressRequest = 0;
    if (cursor < 0 || cursor >= kButtons) cursor = 0;
    ScanStep(dt, cursor, kButtons);
    return false;
}
