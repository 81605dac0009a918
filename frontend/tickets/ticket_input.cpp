/*
 * Turns keys, the reduced-keys switch and the pointer into selection changes and presses on the
 * shown ticket page, and speaks the selection, the button layout and the page text. Input acts
 * only in the open state with no input delay running. The selection indexes the page's buttons,
 * and one index past the last button means the hide switch. Keys step through these with
 * wrap-around. The pointer takes the selection only after it has moved far enough, and any key
 * step or scan step hands control back to keys through SelectionToKeys. Presses go to
 * PressTicketButton.
 */
#include "frontend/tickets/ticket_input.h"

#include <cmath>
#include <cstring>

#include "framework/audio.h"
#include "framework/input.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_queue.h"
#include "frontend/tickets/ticket_texts.h"
#include "game/run/run_controls.h"

namespace {

constexpr int kSwitchSound = 20;
constexpr double kKeyRepeat = 15.0;
constexpr double kPointerGrace = 10.0;
constexpr double kPointerGraceAfterMiss = 2.0;
constexpr int32_t kReducedKeysScheme = 6;

const char* const kButtonWords[] = {"", "close", "more", "yes", "no", "back"};

TicketPage& ShownPage() { return TicketPages[TicketPageIndex]; }
bool TakesInput() { return TicketState == TICKET_OPEN && TicketInputDelay == 0.0; }

// Keys or the scan took the selection back from the pointer.
void SelectionToKeys() {
    TicketPointerGrace = kPointerGrace;
    TicketPointerMode = 0;
    UpdateCursorVisibility(false);
    RestartTicketScanTimer();
}

// The groups of pages that share a spoken button layout.
enum LayoutGroup { SERIES_FIRST, NO_YES, SERIES_MIDDLE, SERIES_LAST, YES_NO, SINGLE_CLOSE };

// Maps ticket ids to spoken layout groups; any id not listed is treated as a single Close button.
// The enum order must match the rows of kLayouts.
LayoutGroup LayoutOf(int32_t id) {
    switch (id) {
        case 2: case 5: case 6: case 10: case 11: case 29:
            return SERIES_FIRST;
        case 13: case 17: case 144:
            return NO_YES;
        case 50: case 51: case 53: case 55: case 56: case 58: case 59: case 60: case 61:
        case 63: case 64: case 65: case 66: case 67: case 70:
            return SERIES_MIDDLE;
        case 52: case 54: case 57: case 62: case 68: case 71:
            return SERIES_LAST;
        case 115: case 118: case 119: case 209:
            return YES_NO;
        default:
            return SINGLE_CLOSE;
    }
}

struct SpokenLayout {
    const char* withSwitch;
    const char* withoutSwitch;
    const char* others[2];
    const char* brief;
};

// Rows are in LayoutGroup order. The full-detail sentences end ready for the names of the other
// buttons, which SpeakTicketButtons appends in quotes.
const SpokenLayout kLayouts[] = {
    {"Two buttons and a hide switch. More is selected. Other button is ",
     "Two buttons. More is selected. Other button is ", {"close", nullptr}, "More is selected."},
    {"Two buttons and a hide switch. No is selected. Other button is ",
     "Two buttons. No is selected. Other button is ", {"yes", nullptr}, "No is selected."},
    {"Three buttons and a hide switch. More is selected. Other buttons are ",
     "Three buttons. More is selected. Other buttons are ", {"close", "back"}, "More is selected."},
    {"Two buttons and a hide switch. Close is selected. Other button is ",
     "Two buttons. Close is selected. Other button is ", {"back", nullptr}, "Close is selected."},
    {"Two buttons and a hide switch. Yes is selected. Other button is ",
     "Two buttons. Yes is selected. Other button is ", {"no", nullptr}, "Yes is selected."},
    {"The only button, close, is selected. There is also a hide switch.", "The only button, close, is selected.",
     {nullptr, nullptr}, "Close is selected."},
};

// Appends as much of text as fits, leaving room for the terminator. Once the buffer is full,
// further text is dropped.
void Append(char* out, size_t size, const char* text) {
    size_t length = std::strlen(out);
    if (length + 1 >= size) return;
    std::strncat(out, text, size - length - 1);
}

}  // namespace

// The switch is tested first. The button boxes are 113 units wide around the centres drawn at 600,
// 465 and 330, and they ignore the slide offset, so they match only the page in place. Slots
// beyond the page's button count count as misses.
int32_t TicketHitTest(int32_t x, int32_t y) {
    const TicketPage& page = ShownPage();
    if (TicketHasSwitch(page.id) && x >= 141 && x <= 337 && y >= 355 && y <= 372) return page.buttonCount;
    if (y >= 323 && y <= 371) {
        if (x >= 547 && x <= 659) return 0;
        if (x >= 412 && x <= 524 && page.buttonCount > 1) return 1;
        if (x >= 277 && x <= 389 && page.buttonCount > 2) return 2;
    }
    return -1;
}

void TicketPointerEvent(int32_t type, int32_t x, int32_t y) {
    if (!TakesInput()) return;
    TicketPage& page = ShownPage();
    if (type == INPUT_POINTER_MOVE) {
        // Until the pointer owns the selection, each move's straight-line length is taken off the
        // grace. Once the grace runs out, a move over nothing leaves only 2 units of grace, and a
        // move over an element gives the pointer the selection. For example, from grace 10, moves
        // of 6 and then 5 take it to -1, and the second move is hit-tested.
        double moved = std::hypot(static_cast<double>(x - TicketPointerX), static_cast<double>(y - TicketPointerY));
        TicketPointerX = x;
        TicketPointerY = y;
        if (TicketPointerMode != 1) {
            TicketPointerGrace -= moved;
            if (TicketPointerGrace > 0.0) return;
            RestartTicketScanTimer();
            if (TicketHitTest(x, y) == -1) {
                TicketPointerGrace = kPointerGraceAfterMiss;
                return;
            }
            TicketPointerMode = 1;
            TicketPointerGrace = 0.0;
        }
        RestartTicketScanTimer();
        int32_t before = page.selected;
        page.selected = TicketHitTest(x, y);
        // Sound and speech happen only when the pointer lands on a different element, not when it
        // leaves for empty space (selection -1).
        if (page.selected != before && page.selected != -1) {
            PlaySample(kSwitchSound, 0, 1.0);
            SpeakTicketSelection();
        }
    } else if (type == INPUT_LEFT_DOWN || type == INPUT_RIGHT_DOWN) {
        // A press with nothing valid selected does nothing.
        if (page.selected == -1 || page.selected > page.buttonCount) return;
        PressTicketButton();
    }
}

void TicketKeyEvent() {
    if (!TakesInput()) return;
    TicketPage& page = ShownPage();
    // Directions act only when the shared key repeat is at 0. Each accepted step sets it back to
    // 15.
    if (FrontEndKeyRepeat == 0.0) {
        // Down, or Left outside the reduced-keys scheme, moves to the next element; Right and Up
        // move to the previous one. In the reduced-keys scheme, Left acts as select further down
        // instead.
        bool next = IsActionDown(ACTION_DOWN) ||
                    (IsActionDown(ACTION_LEFT) && GameSettings.controlSetting != kReducedKeysScheme);
        bool previous = IsActionDown(ACTION_RIGHT) || IsActionDown(ACTION_UP);
        if (next || previous) {
            int32_t before = page.selected;
            int32_t count = TicketSelectableCount(page);
            // With nothing selected, either direction selects slot 0. With two buttons and a
            // switch (count 3), next from 2 wraps to 0 and previous from 0 wraps to 2.
            if (page.selected == -1)
                page.selected = 0;
            else if (next)
                page.selected = (page.selected + 1) % count;
            else if (--page.selected < 0)
                page.selected = count - 1;
            SpeakTicketSelection();
            if (page.selected != before) {
                // With speech on, the switch sound plays at pitch 0.7.
                if (SpeechOn())
                    PlaySamplePitched(kSwitchSound, 0, 1.0, 0.7);
                else
                    PlaySample(kSwitchSound, 0, 1.0);
            }
            FrontEndKeyRepeat = kKeyRepeat;
            SelectionToKeys();
        }
    }
    // Select is taken only while both key latches are clear. The latches set just below keep a
    // held key from pressing again on the next step.
    bool selectHeld = (IsActionDown(ACTION_CONFIRM) || IsActionDown(4)) && !KeyLatches[0] && !KeyLatches[2];
    bool switchHeld = GameSettings.controlSetting == kReducedKeysScheme && !RunKeyLatches.confirm &&
                      IsActionDown(ACTION_LEFT);
    if (!selectHeld && !switchHeld) return;
    RunKeyLatches.confirm = 1;
    KeyLatches[0] = KeyLatches[2] = 1;
    // A select with no valid selection only selects slot 0 and hands control to keys; it does not
    // press.
    if (page.selected == -1 || page.selected > page.buttonCount) {
        page.selected = 0;
        SelectionToKeys();
        return;
    }
    PressTicketButton();
}

// Ticket speech still playing is stopped, so the new word replaces it. The switch is spoken as the
// action it would take: show when hidden, hide when shown. Button kinds beyond Back map to the
// empty word.
void SpeakTicketSelection() {
    if (!SpeechOn() || !SpeechVoiceReady() || TicketState == TICKET_CLOSED || TicketState == TICKET_CLOSING) return;
    const TicketPage& page = ShownPage();
    if (page.selected < 0 || page.selected > page.buttonCount) return;
    int32_t last = SpeechQueueFlags.currentKind;
    if (last == SPEECH_TICKET_TEXT || last == SPEECH_TICKET_BUTTON || last == SPEECH_TICKET_BUTTONS) StopSpeech();
    const char* word;
    if (page.selected == page.buttonCount)
        word = page.hideSwitch ? "show" : "hide";
    else
        word = kButtonWords[page.buttons[page.selected] <= TICKET_BACK ? page.buttons[page.selected] : 0];
    QueueSpeech(SPEECH_TICKET_BUTTONS, word);
}

// Unless full detail is chosen (option 2), only the brief line is queued. In full detail, the
// series-first layout with a switch reads: Two buttons and a hide switch. More is selected. Other
// button is "close". The three-button layout joins its two names with " and ".
void SpeakTicketButtons(int32_t id) {
    const SpokenLayout& layout = kLayouts[LayoutOf(id)];
    char text[256] = "";
    if (GameSettings.speechDetailOptions != 2) {
        Append(text, sizeof text, layout.brief);
    } else {
        // The spoken layout leaves out ticket 16's switch and the server
        // message's.
        bool hasSwitch = id != 16 && ((id >= 1 && id <= 32) || (id >= 200 && id <= 231));
        Append(text, sizeof text, hasSwitch ? layout.withSwitch : layout.withoutSwitch);
        for (int i = 0; i < 2 && layout.others[i]; i++) {
            if (i > 0) Append(text, sizeof text, " and ");
            Append(text, sizeof text, "\"");
            Append(text, sizeof text, layout.others[i]);
            Append(text, sizeof text, "\"");
        }
        if (layout.others[0]) Append(text, sizeof text, ".");
    }
    QueueSpeech(SPEECH_TICKET_BUTTONS, text);
}

// Composes the page's spoken text and queues it only when it is not empty.
void SpeakTicketText(int32_t id) {
    if (!SpeechOn() || !SpeechVoiceReady()) return;
    char text[kTicketSpokenSize];
    ComposeTicketSpokenText(id, text, sizeof text);
    if (text[0] != '\0') QueueSpeech(SPEECH_TICKET_TEXT, text);
}
