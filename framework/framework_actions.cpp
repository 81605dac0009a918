// The framework settings screen's actions: the reset and lock rows, their
// dialogs and result notes, and what each action does.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "framework/framework_screen.h"
#include "framework/options.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "frontend/tickets/ticket_state.h"
#include "scores/score_blocks.h"

namespace {

// Each entry pairs a state with a one-line text, a two-line text and a further number. In each
// confirmation that number names its result note below: reset scores' 20 is the note that scores
// were reset. Update-cache, lock and the notes carry 0.
const FrameworkDialogText kDialogs[] = {
    {FW_DIALOG_RESET_SCORES, "Are you sure you want to reset the local high scores?",
     {"Are you sure you want to", "reset the local high scores?"}, 20},
    {FW_DIALOG_RESET_FRAMEWORK, "Are you sure you want to reset the framework settings?",
     {"Are you sure you want to", "reset the framework settings?"}, 21},
    {FW_DIALOG_RESET_ALL, "Are you sure you want to reset all game and framework settings?",
     {"Are you sure you want to reset", "ALL game/framework settings?"}, 22},
    {FW_DIALOG_RESET_MESSAGES, "Are you sure you want to reset all hidden dialogs?",
     {"Are you sure you want to", "reset all hidden dialogs?"}, 23},
    {FW_DIALOG_RESET_STAGES, "Are you sure you want to reset all unlocked stages?",
     {"Are you sure you want to", "reset all unlocked stages?"}, 25},
    {FW_DIALOG_RESET_AWARDS, "Are you sure you want to clear all award stars?",
     {"Are you sure you want to", "clear all award stars?"}, 26},
    {FW_DIALOG_UPDATE_CACHE, "Are you sure you want to update the global scores now?", {"", ""}, 0},
    {FW_DIALOG_LOCK, "Are you sure you want to lock the framework settings?",
     {"Are you sure you want to", "lock the framework settings?"}, 0},
    {FW_DIALOG_RESET_GAME_SETTINGS, "Are you sure you want to reset the game settings?",
     {"Are you sure you want to", "reset the game settings?"}, 27},
    {20, "The local high scores are now reset to their initial values.",
     {"The local high scores are now", "reset to their initial values."}, 0},
    {21, "The framework settings are now reset to their default values.",
     {"The framework settings are now", "reset to their default values."}, 0},
    {22, "All the settings are now reset to their defaults.", {"All the settings are now", "reset to their defaults."}, 0},
    {23, "All the dialog messages are available once again.", {"All the dialog messages are", "available once again."}, 0},
    {25, "All previously unlocked stages are now locked.", {"All previously unlocked", "stages are now locked."}, 0},
    {26, "All previously collected awards stars are now gone.",
     {"All previously collected", "awards stars are now gone."}, 0},
    {27, "The game settings are now reset.", {"The game settings", "are now reset."}, 0},
};

// The action rows: their labels, dialogs and what the status line says when
// a trigger key runs them at once.
struct ActionRow {
    // Option number of the row, matched by FindActionRow.
    int32_t row;
    const char* label;
    // The dialog state that FOP_SET opens; FOP_ACT_NOW also passes it to RunFrameworkAction as the
    // action code.
    int32_t dialog;
    const char* actNowLabel;
};
const ActionRow kActionRows[] = {
    {OPT_RESET_FRAMEWORK, "Reset framework settings", FW_DIALOG_RESET_FRAMEWORK, "*FRAMEWORK SETTINGS RESET"},
    {OPT_RESET_SCORES, "Reset scores", FW_DIALOG_RESET_SCORES, "*SCORES RESET"},
    {OPT_RESET_STAGES, "Reset stages", FW_DIALOG_RESET_STAGES, "*STAGES RESET"},
    {OPT_RESET_GAME_SETTINGS, "Reset game settings", FW_DIALOG_RESET_GAME_SETTINGS, "*GAME SETTINGS RESET"},
    {OPT_RESET_AWARDS, "Reset awards", FW_DIALOG_RESET_AWARDS, "*AWARDS RESET"},
    {OPT_RESET_MESSAGES, "Reset messages", FW_DIALOG_RESET_MESSAGES, "*MESSAGES RESET"},
    {OPT_RESET_ALL, "Reset all", FW_DIALOG_RESET_ALL, "*ALL SETTINGS RESET"},
    {OPT_LOCK, "Lock framework settings", FW_DIALOG_LOCK, "*FRAMEWORK SETTINGS LOCKED"},
};

// Linear search. A row missing from the table yields null, and the handler then answers 0 for
// every op.
const ActionRow* FindActionRow(int32_t row) {
    for (const ActionRow& a : kActionRows)
        if (a.row == row) return &a;
    return nullptr;
}

// The markers that open stages: the four bonus stages, the two marker pairs
// of the second bonus stages, the endless Void, Chaos and the Alps.
constexpr int kStageUnlockMarkers[] = {0, 1, 2, 3, 9, 12, 13, 15, 16};

// The award-star arrays: the stage-seen flags and the award counters after
// them.
constexpr size_t kAwardBytesStart = offsetof(ProgressBlockRecord, stageSeenFlags);
// The static_assert ties this count to the layout. If the fields from stageSeenFlags to the end of
// awardCounters change size, the build stops until the count is updated, because reset awards
// clears exactly these bytes.
constexpr size_t kAwardBytes = 436;
static_assert(offsetof(ProgressBlockRecord, awardCounters) + sizeof(ProgressBlockRecord::awardCounters) -
                  kAwardBytesStart == kAwardBytes);

// Every difficulty goes back to stage 1, as both its furthest stage and its chosen stage. Only the
// listed markers are relocked; other markers keep their values.
void ResetStages() {
    for (int d = 0; d < 4; d++) {
        ProgressBlock.stageMaxByDifficulty[d] = 1;
        GameSettings.stageSetting[d] = 1;
    }
    for (int marker : kStageUnlockMarkers) ProgressBlock.unlockMarkers[marker] = UnlockMarkerLockedValues[marker];
}

void ResetMessages() {
    GameSettingsRecord& s = GameSettings;
    s.ticketHiddenMasks[0] = s.ticketHiddenMasks[1] = 0;
    // Switch defaults go back to all bits set, unlike the hidden masks, which are cleared.
    s.ticketSwitchDefaults[0] = s.ticketSwitchDefaults[1] = 0xFFFFFFFFu;
    std::memset(s.messageTicketWords, 0, sizeof s.messageTicketWords);
    // The session masks are cleared as well, so dialogs hidden during this session show again too.
    TicketSessionMasks = TicketSessionMasksRecord{};
}

// Writes fixed defaults into the fields listed, with speech reset through
// InitDefaultSpeechSettings. Fields not named here keep their values.
void ResetGameSettings() {
    GameSettingsRecord& s = GameSettings;
    s.onlineScoresOn = 0;
    s.menuScanSpeed = 0;
    s.menuScanSetting = 0;
    s.soundLevel = 3;
    s.musicLevel = 3;
    s.parallaxOn = 1;
    s.lightningOn = 1;
    s.colorScheme = 0;
    s.contrastMode = 0;
    s.blendMode = 1;
    s.showPoints = 0;
    s.hudOn = 1;
    s.speedIndex = 4;
    for (int32_t& option : s.gameModeOptions) option = 0;
    s.controlSetting = 1;
    s.showDistance = 1;
    s.autoAdvance = 1;
    s.highScoreListMode = 1;
    s.controlSettingMenuCopy = 1;
    InitDefaultSpeechSettings();
    s.scoreTableView = 3;
}

// The lock: key bindings off and the screen closed at once.
void LockFrameworkSettings() {
    // Reset all restores this marker after its resets, so a lock outlasts it.
    FrameworkLockMarker = 17;
    SetFrameworkOptionValue(OPT_KEY_BINDINGS, 0);
    FrameworkDialogState = 0;
    // Closes the settings screen only when it is open, so a lock run while it is closed does not
    // call LeaveFrameworkSettings.
    if (FrameworkScreenActive) {
        FrameworkScreenActive = 0;
        LeaveFrameworkSettings();
    }
    SpeakFrameworkText("Framework locked.");
}

}  // namespace

// Returns null for a state with no entry.
const FrameworkDialogText* FindFrameworkDialogText(int32_t state) {
    for (const FrameworkDialogText& d : kDialogs)
        if (d.state == state) return &d;
    return nullptr;
}

// Action codes are the confirmation dialog states. The update-cache state and any other value do
// nothing here.
void RunFrameworkAction(int32_t action) {
    switch (action) {
        case FW_DIALOG_RESET_SCORES: SetDefaultScoreTables(false, false); break;
        case FW_DIALOG_RESET_FRAMEWORK: ResetFrameworkSettings(); break;
        case FW_DIALOG_RESET_ALL: {
            // The screen the player is using stays available.
            uint8_t lock = FrameworkLockMarker;
            SetDefaultScoreTables(true, false);
            InitDefaultSettings();
            ResetProgressRecord();
            ResetFrameworkSettings();
            FrameworkLockMarker = lock;
            break;
        }
        case FW_DIALOG_RESET_MESSAGES: ResetMessages(); break;
        case FW_DIALOG_RESET_STAGES: ResetStages(); break;
        case FW_DIALOG_RESET_AWARDS:
            // One memset zeroes the stage-seen flags and the award counters together, relying on
            // the byte range checked by the static_assert.
            std::memset(reinterpret_cast<uint8_t*>(&ProgressBlock) + kAwardBytesStart, 0, kAwardBytes);
            break;
        case FW_DIALOG_LOCK: LockFrameworkSettings(); break;
        case FW_DIALOG_RESET_GAME_SETTINGS: ResetGameSettings(); break;
        default: break;
    }
}

// Answers one operation for an action row. Label and empty value name return 1, and get returns
// the stored option. Set opens the row's confirmation dialog. Act-now writes the status text and
// runs the action without a dialog. The fourth argument is unused.
int32_t FrameworkActionRowHandler(int32_t row, int32_t op, int32_t, char* out, uint8_t apply) {
    const ActionRow* action = FindActionRow(row);
    if (!action) return 0;
    switch (op) {
        case FOP_LABEL: std::snprintf(out, kFrameworkOptionTextSize, "%s", action->label); return 1;
        case FOP_VALUE_NAME: out[0] = 0; return 1;
        case FOP_GET: return FrameworkOption(row);
        case FOP_SET:
            // Without apply nothing changes, and set always returns 0.
            if (apply) FrameworkDialogState = action->dialog;
            return 0;
        case FOP_ACT_NOW:
            std::snprintf(out, kFrameworkOptionTextSize, "%s", action->actNowLabel);
            RunFrameworkAction(action->dialog);
            return 1;
        default: return 0;
    }
}
