// The framework settings screen: opening and closing, the selected row and
// its value, trigger letters, the dialogs' buttons and the proxy prompt.
#include "framework/framework_screen.h"

#include <cstdio>
#include <cstring>

#include "framework/clock.h"
#include "framework/options.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "platform/sys.h"
#include "render/text.h"
#include "scores/score_blocks.h"

// A reference into ProgressBlock rather than a copy of it, so ApplyFrameworkTriggerKey always
// compares the byte the progress block currently holds with kUnlockedFrameworkScreen.
uint8_t& FrameworkLockMarker = ProgressBlock.unlockMarkers[kFrameworkLockMarker];
uint8_t FrameworkScreenActive;
int32_t FrameworkSelectedSeq;
int32_t FrameworkSelectedRow;
int32_t FrameworkDialogState;
uint8_t FrameworkDialogButton;
uint8_t CacheViewOpen;
double FrameworkKeyRepeat;
double StatusLineTimer;
char StatusLineText[kStatusLineTextSize];

namespace {

// The value ApplyFrameworkTriggerKey puts into StatusLineTimer after every trigger it carries out.
constexpr double kStatusLineShown = 100.0;

// Every speaking function in this file checks both conditions first and returns without speaking
// when either fails.
bool SpeechReady() { return SpeechOn() && SpeechVoiceReady(); }

bool KeyBindingsEnabled() { return FrameworkOption(OPT_KEY_BINDINGS) != 0; }

// Only ASCII letters count, so trigger keys are always 'A'..'Z' after UpperCase.
bool IsLetter(int32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Shifts 'a'..'z' down by 32, e.g. 'q' (113) becomes 'Q' (81); any other value is returned
// unchanged.
int32_t UpperCase(int32_t c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

// A linear search over the present rows. When no row carries the sequence number it falls back to
// row 0, so callers always get an index into the table, but that row may be absent; callers that
// act on the row check `present` themselves.
int32_t RowOfSequence(int32_t seq) {
    for (int row = 0; row < kFrameworkOptionRows; row++)
        if (FrameworkOptionTable[row].present && static_cast<int32_t>(FrameworkOptionTable[row].sequence) == seq)
            return row;
    return 0;
}

// The handler's number of choices for the row; callers treat 0 or less as a row with nothing to
// step through.
int32_t ValueCount(int row) { return FrameworkOptionOp(row, FOP_COUNT, 0, nullptr, false); }

// The buffer is emptied first so that it holds an empty string when the handler writes nothing.
void Label(int row, char* out) {
    out[0] = 0;
    FrameworkOptionOp(row, FOP_LABEL, 0, out, false);
}

void ValueName(int row, int value, char* out) {
    out[0] = 0;
    FrameworkOptionOp(row, FOP_VALUE_NAME, value, out, false);
}

// Appends the timer sentence of the announcement to `text`.
void AppendTimerSentence(char* text, size_t size) {
    size_t used = std::strlen(text);
    char* out = text + used;
    size -= used;
    switch (GameTimer.mode) {
        case 1:
            std::snprintf(out, size, "Active timer is performance with resolution %.9f.", GameTimer.msPerCount);
            return;
        case 2:
            std::snprintf(out, size, "Active timer is multimedia with resolution %d.",
                          static_cast<int>(GameTimer.period));
            return;
        case 3: {
            uint32_t increment = 0;
            int32_t error = 0;
            if (Sys_SystemTimeIncrement(&increment, &error))
                std::snprintf(out, size, "Active timer is system with resolution %d.", static_cast<int>(increment));
            else
                std::snprintf(out, size, "Active timer is system with error %d.", static_cast<int>(error));
            return;
        }
        default: std::snprintf(out, size, "Active timer is unknown."); return;
    }
}

// Display changes made on the screen take effect once it closes.
void ApplyChangedDisplayOptions() {
    // Each option is compared with its cached value, so closing the screen without changing them
    // does nothing. A new resolution rebuilds the mode list and screen size, toggles full screen
    // off the old mode while it is active, and then updates the cache so the next close sees no
    // change.
    int32_t resolution = FrameworkOption(OPT_FULLSCREEN_RESOLUTION);
    if (resolution != FrameworkCachedResolution) {
        BuildDisplayModeList();
        ComputeScreenSize();
        if (FullScreenActive) ToggleFullScreen(false);
        FrameworkCachedResolution = resolution;
    }
    if (FrameworkOption(OPT_WINDOW_SCALING) != FrameworkCachedScaling) ApplyWindowScalingOption();
}

// `text` only receives the handler's output; the call is made with apply set, so the change takes
// effect.
void SetProxyRow(int32_t value) {
    char text[kFrameworkOptionTextSize];
    FrameworkOptionOp(OPT_PROXY, FOP_SET, value, text, true);
}

// An address with a user name or password is not kept in any form: the
// text goes and the connection falls back to no proxy.
bool DropProxyCredentials() {
    // The whole array is zeroed, not only its first byte, so no part of the user name or password
    // remains after the terminator.
    if (!ProxyAddressHasCredentials(GameSettings.proxyAddress)) return false;
    std::memset(GameSettings.proxyAddress, 0, sizeof GameSettings.proxyAddress);
    SetProxyRow(0);
    SpeakFrameworkText("Proxy refused: leave out the user name and password.");
    return true;
}

// Enter in the proxy prompt takes the address whichever button shows.
void ConfirmProxyAddress() {
    // The state is cleared before any check so that every path below leaves the prompt closed.
    FrameworkDialogState = 0;
    if (DropProxyCredentials()) return;
    if (GameSettings.proxyAddress[0] == 0) {
        SetProxyRow(0);
        SpeakFrameworkText("Proxy cleared.");
        return;
    }
    char text[kSpeechSlotSize];
    std::snprintf(text, sizeof text, "Proxy set to %s.", GameSettings.proxyAddress);
    SpeakFrameworkText(text);
}

// The test c != 0 is needed because strchr finds the terminator when asked for 0 and would accept
// it.
bool ProxyCharacter(int32_t c) {
    if ((c >= '0' && c <= '9') || IsLetter(c)) return true;
    return c != 0 && std::strchr("@!?.,:;-+&%_=/", c) != nullptr;
}

// Two limits apply: at most kProxyAddressLongest characters (at 198 characters, 198 + 1 > 198
// refuses the next), and a drawn width no greater than kProxyAddressWidest. The width is only
// known afterwards, so the character is appended, measured with the same call the drawing file's
// MeasureText uses, and removed again when it is too wide.
void EditProxyAddress(int32_t c) {
    char* address = GameSettings.proxyAddress;
    size_t length = std::strlen(address);
    if (c == '\b' || c == 0x7F) {
        if (length > 0) address[length - 1] = 0;
        return;
    }
    if (!ProxyCharacter(c) || length + 1 > static_cast<size_t>(kProxyAddressLongest)) return;
    address[length] = static_cast<char>(c);
    address[length + 1] = 0;
    if (DrawGlyphText(address, 0, 0, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, 1.0, 1.0) > kProxyAddressWidest)
        address[length] = 0;
}

void SpeakTriggerKey(uint8_t key) {
    char text[40];
    if (key == 0)
        std::snprintf(text, sizeof text, "Trigger key cleared.");
    else
        std::snprintf(text, sizeof text, "Trigger key set to %c.", key);
    SpeakFrameworkText(text);
}

// Letters, "-" and Space set or clear the selected row's trigger key.
void EditTriggerKey(int32_t c) {
    int row = RowOfSequence(FrameworkSelectedSeq);
    FrameworkSelectedRow = row;
    const FrameworkOptionRowRecord& record = FrameworkOptionTable[row];
    if (!record.present || record.defaultTriggerKey == kTriggerKeyRefused) return;
    uint8_t* keys = GameSettings.frameworkTriggerKeys;
    if (c == '\b' || c == 0x7F) c = '-';
    bool valueRow = ValueCount(row) > 0 && row != OPT_VIEW_GLOBAL_CACHE;
    if (c == '-' || (c == ' ' && valueRow)) {
        keys[row] = kTriggerKeyNone;
        SpeakTriggerKey(0);
        return;
    }
    if (!IsLetter(c)) return;
    uint8_t letter = static_cast<uint8_t>(UpperCase(c));
    bool own = keys[row] == letter;
    for (int other = 0; other < kFrameworkOptionRows; other++)
        if (keys[other] == letter) keys[other] = kTriggerKeyNone;
    keys[row] = own ? kTriggerKeyNone : letter;
    SpeakTriggerKey(keys[row]);
}

// Left and right in a dialog: the other button.
void ToggleDialogButton() {
    // Result notes have no buttons. The cache dialog offers its second button only while
    // CacheViewOpen is set; once the update has run, Return stays selected. Button 0 is "Yes" or
    // "Update now", 1 is "No" or "Return".
    int32_t state = FrameworkDialogState;
    if (state >= kFrameworkFirstNote) return;
    if (state == kFrameworkCacheDialog && !CacheViewOpen) return;
    FrameworkDialogButton = FrameworkDialogButton ? 0 : 1;
    if (state == kFrameworkCacheDialog)
        SpeakFrameworkText(FrameworkDialogButton ? "Return." : "Update now.");
    else
        SpeakFrameworkText(FrameworkDialogButton ? "No." : "Yes.");
}

// Right (+1) or left (-1) on the selected value row.
void StepSelectedValue(int32_t direction) {
    // While a dialog is open, left and right switch buttons instead of changing values.
    if (FrameworkDialogState != 0) {
        ToggleDialogButton();
        return;
    }
    int row = RowOfSequence(FrameworkSelectedSeq);
    FrameworkSelectedRow = row;
    if (!FrameworkOptionTable[row].present || row == OPT_VIEW_GLOBAL_CACHE) return;
    int32_t count = ValueCount(row);
    if (count <= 0) return;
    char text[kFrameworkOptionTextSize];
    int32_t value = FrameworkOptionOp(row, FOP_GET, 0, text, false) + direction;
    // Only the step below 0 wraps here: with 4 values, 0 - 1 becomes 3. A value equal to the count
    // is passed to FOP_SET unchanged, and the name spoken is that of the value the handler reports
    // as stored.
    if (value < 0) value = count - 1;
    int32_t stored = FrameworkOptionOp(row, FOP_SET, value, text, true);
    ValueName(row, stored, text);
    SpeakFrameworkText(text);
}

// Enter on a row of the list: the proxy prompt, the cache view or an action
// row's dialog.
void OpenRowDialog() {
    // Whether a dialog opened is read back from FrameworkDialogState, which the handlers set; when
    // it is still 0, nothing is spoken. The prompt opens only while the proxy option is 2.
    int row = RowOfSequence(FrameworkSelectedSeq);
    FrameworkSelectedRow = row;
    if (!FrameworkOptionTable[row].present) return;
    char text[kFrameworkOptionTextSize];
    if (row == OPT_PROXY) {
        if (FrameworkOption(OPT_PROXY) != 2) return;
        FrameworkOptionOp(row, FOP_SET, -1, text, true);
    } else if (row == OPT_VIEW_GLOBAL_CACHE) {
        FrameworkOptionOp(row, FOP_SET, 0, text, false);
    } else if (ValueCount(row) == 0) {
        FrameworkOptionOp(row, FOP_SET, 0, text, true);
    }
    if (FrameworkDialogState == 0) return;
    // Button 1 starts selected, so a second Enter in a confirmation dialog closes it through the
    // check on FrameworkDialogButton instead of running the action.
    FrameworkDialogButton = 1;
    SpeakFrameworkDialog();
}

}  // namespace

void SpeakFrameworkText(const char* text) {
    if (!SpeechReady()) return;
    StopSpeech();
    SpeakText(text);
}

bool ProxyAddressHasCredentials(const char* address) {
    const char* host = std::strstr(address, "://");
    host = host ? host + 3 : address;
    for (const char* c = host; *c && *c != '/' && *c != '?' && *c != '#'; c++)
        if (*c == '@') return true;
    return false;
}

void AnnounceFrameworkSettings() {
    // These two are set before the speech check, so they hold with speech off too.
    FrameworkDialogState = 0;
    LowFrameRateCheckDone = 1;
    if (!SpeechReady()) return;
    ClearSpeechQueue();
    FrameworkSelectedSeq = 0;
    char text[kSpeechSlotSize];
    // The whole announcement goes through one buffer of kSpeechSlotSize, so the timer sentence
    // appended after it is cut short when the space runs out.
    std::snprintf(text, sizeof text,
                  "Framework settings. Key bindings is selected and set to %s. This is Dropvale, version %d.%d with "
                  "seed %d, %s. ",
                  KeyBindingsEnabled() ? "enabled" : "disabled", 1, 0,
                  static_cast<int32_t>(InstallationBlock.installationNumber), "unicode flavour");
    AppendTimerSentence(text, sizeof text);
    SpeakText(text);
}

void LeaveFrameworkSettings() {
    // Leaving the screen while the prompt is open still applies the rule against credentials, just
    // as Enter and Escape do.
    if (FrameworkDialogState == kFrameworkProxyDialog) DropProxyCredentials();
    FrameworkDialogState = 0;
    ApplyChangedDisplayOptions();
    SpeakFrameworkText("Framework settings deactivated.");
}

void CloseFrameworkDialog() {
    if (FrameworkDialogState == kFrameworkProxyDialog) DropProxyCredentials();
    FrameworkDialogState = 0;
}

// Characters go to the address only while the proxy prompt is open; in any other state, including
// other dialogs, they edit the selected row's trigger key.
void HandleFrameworkKey(int32_t character) {
    if (FrameworkDialogState == kFrameworkProxyDialog)
        EditProxyAddress(character);
    else
        EditTriggerKey(character);
}

// Returns false when bindings are off, the screen is locked, the key is not a letter, or no
// present row with a handler holds the letter, so the caller can use the key for something else.
// EditTriggerKey keeps each letter on at most one row, so the first match is the only one.
bool ApplyFrameworkTriggerKey(int32_t character) {
    if (!KeyBindingsEnabled() || FrameworkLockMarker != kUnlockedFrameworkScreen || !IsLetter(character))
        return false;
    uint8_t letter = static_cast<uint8_t>(UpperCase(character));
    int row = 0;
    while (row < kFrameworkOptionRows && GameSettings.frameworkTriggerKeys[row] != letter) row++;
    if (row == kFrameworkOptionRows || !FrameworkOptionTable[row].present || !FrameworkOptionTable[row].handler)
        return false;
    char label[kFrameworkOptionTextSize];
    char text[kSpeechSlotSize];
    int32_t count = ValueCount(row);
    // A value row steps forward, as Right does, and the status line shows "label: value". Here
    // `label` serves first as scratch output for FOP_GET and FOP_SET and is then overwritten with
    // the label.
    if (count > 0) {
        int32_t value = FrameworkOptionOp(row, FOP_GET, 0, label, false) + 1;
        int32_t stored = FrameworkOptionOp(row, FOP_SET, value, label, true);
        char name[kFrameworkOptionTextSize];
        Label(row, label);
        ValueName(row, stored, name);
        std::snprintf(StatusLineText, sizeof StatusLineText, "%s: %s", label, name);
        std::snprintf(text, sizeof text, "%s set to %s.", label, name);
    } else {
        StatusLineText[0] = 0;
        // An action row writes its own status text; a leading '*' marks an alert and is left out
        // of the speech, so "*Done" shows as written but is spoken as "Done".
        FrameworkOptionOp(row, FOP_ACT_NOW, 0, StatusLineText, true);
        std::snprintf(text, sizeof text, "%s", StatusLineText[0] == '*' ? StatusLineText + 1 : StatusLineText);
    }
    SpeakFrameworkText(text);
    StatusLineTimer = kStatusLineShown;
    return true;
}

// The selected row is recorded before the speech check, so it is kept up to date even with speech
// off. The spoken form is "label set to value and triggered by Q", or "label triggered by Q" for
// an action row; the letter is left out while key bindings are off.
void SpeakSelectedFrameworkOption() {
    int row = RowOfSequence(FrameworkSelectedSeq);
    FrameworkSelectedRow = row;
    if (!SpeechReady()) return;
    char label[kFrameworkOptionTextSize];
    char name[kFrameworkOptionTextSize];
    char text[kSpeechSlotSize];
    Label(row, label);
    bool valueRow = ValueCount(row) > 0;
    if (valueRow) {
        ValueName(row, FrameworkOption(row), name);
        std::snprintf(text, sizeof text, "%s set to %s", label, name);
    } else {
        std::snprintf(text, sizeof text, "%s", label);
    }
    uint8_t key = GameSettings.frameworkTriggerKeys[row];
    if (IsLetter(key) && KeyBindingsEnabled()) {
        size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof text - used, "%s triggered by %c", valueRow ? " and" : "", key);
    }
    StopSpeech();
    SpeakText(text);
}

void AdvanceFrameworkChoice() { StepSelectedValue(+1); }

void StepFrameworkChoice() { StepSelectedValue(-1); }

// The order of checks matters: the list opens a dialog, a note closes, the proxy prompt confirms
// whichever button shows, and only then does button 1 close a confirmation dialog.
void ConfirmFrameworkDialog() {
    int32_t state = FrameworkDialogState;
    if (state == 0) {
        OpenRowDialog();
        return;
    }
    if (state >= kFrameworkFirstNote) {
        FrameworkDialogState = 0;
        SpeakFrameworkText("Closing dialog.");
        return;
    }
    if (state == kFrameworkProxyDialog) {
        ConfirmProxyAddress();
        return;
    }
    if (FrameworkDialogButton) {
        FrameworkDialogState = 0;
        SpeakFrameworkText("Closing dialog.");
        return;
    }
    if (state == kFrameworkCacheDialog) {
        // Forgetting when the first table and the award tables came makes
        // the online client fetch them again.
        GlobalServerTimes[0] = GlobalFetchTimes[0] = 0;
        GlobalServerTimes[kGlobalTableStamps - 1] = GlobalFetchTimes[kGlobalTableStamps - 1] = 0;
        // With CacheViewOpen cleared, ToggleDialogButton no longer leaves Return, so the update
        // can only be asked for once per opening.
        CacheViewOpen = 0;
        FrameworkDialogButton = 1;
        SpeakFrameworkText("Updating cache. Return is selected.");
        return;
    }
    // The note is looked up with the state from before the action runs; when there is no note, the
    // state is left as RunFrameworkAction leaves it.
    const FrameworkDialogText* dialog = FindFrameworkDialogText(state);
    RunFrameworkAction(state);
    if (!dialog || dialog->note == 0) return;
    FrameworkDialogState = dialog->note;
    FrameworkDialogButton = 1;
    SpeakFrameworkDialog();
}

void SpeakFrameworkDialog() {
    if (!SpeechReady()) return;
    int32_t state = FrameworkDialogState;
    char text[kSpeechSlotSize];
    if (state == kFrameworkProxyDialog) {
        if (GameSettings.proxyAddress[0] == 0)
            std::snprintf(text, sizeof text, "Enter the location of your proxy.");
        else
            std::snprintf(text, sizeof text, "Enter the location of your proxy or press enter if your proxy is %s.",
                          GameSettings.proxyAddress);
    } else {
        const FrameworkDialogText* dialog = FindFrameworkDialogText(state);
        std::snprintf(text, sizeof text, "%s", dialog ? dialog->spoken : "");
    }
    // Below 15 means dialogs 1..11, which have buttons; result notes (20..27) are spoken without
    // one. An unknown state speaks only the button.
    if (state < 15) {
        const char* button;
        if (state == kFrameworkCacheDialog)
            button = FrameworkDialogButton ? "Return is selected." : "Update now is selected.";
        else
            button = FrameworkDialogButton ? "No is selected." : "Yes is selected.";
        size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof text - used, " %s", button);
    }
    StopSpeech();
    SpeakText(text);
}
