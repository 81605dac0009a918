// The hidden framework settings screen over every screen of the game, its
// dialogs and the trigger keys of the framework options.
#pragma once

#include <cstdint>

// 'R' while the screen is available, 17 once it is locked: the byte of the
// unlock markers that the unlock file saves.
extern uint8_t& FrameworkLockMarker;
extern uint8_t FrameworkScreenActive;
extern int32_t FrameworkSelectedSeq;   // sequence number of the selected row
extern int32_t FrameworkSelectedRow;   // that row's index
extern int32_t FrameworkDialogState;   // 0 the list, 1..11 a dialog, 20..27 a result note
extern uint8_t FrameworkDialogButton;  // 1 "No"/"Return" selected
extern uint8_t CacheViewOpen;          // the cache dialog still offers "Update now"
extern double FrameworkKeyRepeat;      // repeat delay of the screen's keys
// The status line of the trigger keys: shown while the timer runs (the steps
// count it down); a text starting with "*" is an alert.
constexpr int kStatusLineTextSize = 100;
extern double StatusLineTimer;
extern char StatusLineText[kStatusLineTextSize];

// Dialog states; each confirmation dialog's state is also the code of the
// action its "Yes" runs (RunFrameworkAction).
enum FrameworkDialog {
    FW_DIALOG_RESET_SCORES = 1,
    FW_DIALOG_RESET_FRAMEWORK = 2,
    FW_DIALOG_RESET_ALL = 3,
    FW_DIALOG_RESET_MESSAGES = 4,
    FW_DIALOG_RESET_STAGES = 6,
    FW_DIALOG_RESET_AWARDS = 7,
    FW_DIALOG_UPDATE_CACHE = 8,
    FW_DIALOG_LOCK = 9,
    FW_DIALOG_PROXY = 10,
    FW_DIALOG_RESET_GAME_SETTINGS = 11,
};
constexpr int32_t kFrameworkProxyDialog = FW_DIALOG_PROXY;
constexpr int32_t kFrameworkCacheDialog = FW_DIALOG_UPDATE_CACHE;
constexpr int32_t kFrameworkFirstNote = 20;  // result notes are 20..27
constexpr int kProxyAddressLongest = 198;    // characters the proxy prompt takes
constexpr double kProxyAddressWidest = 596.0;  // drawn width it may reach

void AnnounceFrameworkSettings();
void LeaveFrameworkSettings();
// Escape in a dialog: it closes without a word (a proxy address holding a
// user name or password is dropped with its note).
void CloseFrameworkDialog();
// Typed characters while the screen is open; Backspace comes as '\b' and
// Delete as 0x7F.
void HandleFrameworkKey(int32_t character);
bool ApplyFrameworkTriggerKey(int32_t character);
void SpeakSelectedFrameworkOption();
void AdvanceFrameworkChoice();
void StepFrameworkChoice();
void ConfirmFrameworkDialog();
void SpeakFrameworkDialog();
void RunFrameworkAction(int32_t action);

// Stops speech and speaks the text, when speech is on and the voice ready.
void SpeakFrameworkText(const char* text);

// What a dialog or result note says and draws: the spoken text, its two
// drawn lines and, for a confirmation dialog, the note that follows "Yes"
// (0 none).
struct FrameworkDialogText {
    int32_t state;
    const char* spoken;
    const char* lines[2];
    int32_t note;
};
// nullptr for the list, the proxy dialog and unknown states.
const FrameworkDialogText* FindFrameworkDialogText(int32_t state);

// A proxy address whose host part holds a user name or password (anything
// before an '@' there). Such an address is never kept.
bool ProxyAddressHasCredentials(const char* address);

// The handler of the eight action rows (resets and the lock).
int32_t FrameworkActionRowHandler(int32_t row, int32_t op, int32_t value, char* out, uint8_t apply);

// The screen over the frame while it is open; the global-score cache view
// while its option is on. mode 0 draws the view as the option says
// (translucent or opaque), any other mode opaque (behind the cache dialog).
void DrawFrameworkSettingsScreen();
void DrawGlobalScoresCacheView(int32_t mode);
// The three columns of a global table's line in the cache view: seconds
// since the last fetch and the last good reply, and until the next fetch the
// online client plans ("-" where there is no such time).
void FormatGlobalCacheColumns(int table, char* out, int size);
