/*
 * Turns key moves, pointer moves and select presses on the menus into selection changes, row
 * activations and front-end actions. MenuNavigate walks the cyclic orders in kMenuOrders over the
 * shared MenuItemSlots, or steps the edited value while an edit is open. ActivateMenuItem hands
 * the selected row to ActivateRow. ActivateRow either opens a submenu through BuildMenu or returns
 * a MenuAction code. The caller passes that code to RunMenuAction, which plays the action sound
 * and starts the exit fade; for a play it also sets the run modes and queues the start tickets.
 * The pointer functions share MenuState's selectedSlot, rememberedSlot, editedItemId, editSlot and
 * keyEditSlot with the value editor.
 */
#include "frontend/menus/menu_navigation.h"

#include "framework/audio.h"
#include "framework/input.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_input.h"
#include "frontend/front_end_state.h"
#include "frontend/menus/menu_drawing.h"
#include "frontend/menus/menu_model.h"
#include "frontend/menus/menu_values.h"
#include "frontend/tickets/ticket_queue.h"
#include "game/game_state.h"
#include "game/hero/score_multiplier.h"
#include "scores/online/online_state.h"
#include "scores/score_blocks.h"

namespace {

constexpr int32_t kMoveSound = 20;
constexpr int32_t kActionSound = 21;
// Each order holds at most eight ids, and a zero ends a shorter one. MoveAlong counts the length
// up to the first zero, so item id 0 can never take part in an order.
constexpr int kOrderLength = 8;

// Each menu's two cyclic orders over its item ids: right and left walk the
// row order, down and up the column order. Rows that are absent or
// disabled are passed over, so one order serves every form of a menu.
struct MenuOrders {
    int32_t menuId;
    // Ids in the order that right and left walk, zero-padded past the menu's length.
    int32_t rows[kOrderLength];
    // Ids in the order that down and up walk, with the same padding.
    int32_t columns[kOrderLength];
};

// Example on the main menu: right from item 1 goes to 65 and down from 1 goes to 2. If row 65 is
// absent, right from 1 skips it and lands on 2, and left from 1 wraps to 6.
const MenuOrders kMenuOrders[] = {
    {MENU_MAIN, {1, 65, 2, 3, 4, 6}, {1, 2, 3, 4, 65, 6}},
    {MENU_STAGE_SELECTION, {1, 8, 9, 7}, {1, 9, 7, 8}},
    {MENU_SETTINGS, {10, 11, 12, 13, 14, 9}, {10, 13, 11, 14, 12, 9}},
    {MENU_VOLUMES, {16, 17, 9}, {16, 17, 9}},
    {MENU_ACCESSIBILITY, {19, 21, 23, 20, 22, 9}, {19, 20, 21, 22, 23, 9}},
    {MENU_GRAPHICS, {25, 43, 27, 29, 26, 28, 9}, {25, 26, 43, 27, 28, 29, 9}},
    {MENU_SPEECH, {31, 32, 33, 34, 9}, {31, 33, 32, 34, 9}},
    {MENU_GAME_MODE, {35, 38, 37, 50, 9}, {35, 37, 38, 50, 9}},
    {MENU_MORE_GAME_MODES, {36, 39, 49, 50, 9}, {36, 49, 39, 50, 9}},
    {MENU_CONTROLS, {15, 18, 9}, {15, 18, 9}},
    {MENU_MISCELLANEOUS, {45, 47, 46, 48, 9}, {45, 46, 47, 48, 9}},
    {MENU_SPEECH_DETAIL, {51, 56, 59, 58, 57, 9}, {51, 58, 56, 57, 59, 9}},
    {MENU_MORE_DETAIL, {53, 52, 59, 54, 55, 9}, {53, 54, 52, 55, 59, 9}},
    {MENU_AWARDS, {60, 62, 64, 63, 9}, {60, 62, 63, 64, 9}},
};

// Tickets of the menu actions.
constexpr uint8_t kAccessibilityWarningTicket = 144;
// Queued when online scores are on, no global table has arrived yet and the online flags are still
// set, both at a stage start and on opening the score tables.
constexpr uint8_t kNotRecognisedTicket = 21;
constexpr uint8_t kFreestyleOnlineTicket = 14;
constexpr uint8_t kFreestyleUnlockTicket = 18;
constexpr uint8_t kBonusModesTicket = 15;
constexpr uint8_t kFreestyleBonusOnlineTicket = 208;
// Queued by CountStageRepeat on the third start in a row of one regular stage, and only while auto
// advance is set.
constexpr uint8_t kAutoAdvanceTicket = 209;
// At a hard start of stage value 10, control schemes 7 to 9 queue the switch ticket and scheme 6
// the two-keys ticket.
constexpr uint8_t kEndlessVoidSwitchTicket = 200;
constexpr uint8_t kEndlessVoidTwoKeysTicket = 204;
// Credits notes by control scheme: 5 gives three keys, 6 two keys, 7 to 9 the switch. Any other
// scheme gives the joystick note, but only when the credits were chosen by joystick.
constexpr uint8_t kCreditsSwitchTicket = 201;
constexpr uint8_t kCreditsTwoKeysTicket = 202;
constexpr uint8_t kCreditsThreeKeysTicket = 203;
constexpr uint8_t kCreditsJoystickTicket = 205;

// Unlock markers: both of a pair mean the difficulty is done.
constexpr int kVeryHardDoneMarkers[2] = {0, 9};
// A free-style regular start on hard or very hard queues kFreestyleUnlockTicket while either
// marker of that difficulty's pair is still locked.
constexpr int kHardDoneMarkers[2] = {1, 12};

// Values of DifficultyIndex compared in QueueStartNotes.
constexpr int32_t kHard = 2;
constexpr int32_t kVeryHard = 3;
constexpr int32_t kEndlessVoidValue = 10;
// Stage values below 8 count as regular; 8, 9 and 10 do not.
constexpr int32_t kFirstBonusValue = 8;

// The regular stage started last (+ 1, 0 none) and how often in a row.
struct StageRepeatRecord {
    // StageIndex + 1, so 0 means no stage has been recorded yet.
    uint8_t stage;
    // Held at 255 rather than wrapping. A wrap would bring a long streak back through 3 and queue
    // the auto advance ticket again.
    uint8_t count;
};
// File-scope state. ClearStageRepeatRecord clears it, and so does any start that is not a regular
// stage.
StageRepeatRecord StageRepeat;

// Linear search. A menu without an entry yields nullptr, and MenuNavigate then ignores direction
// keys on it.
const MenuOrders* OrdersOf(int32_t menuId) {
    for (const MenuOrders& o : kMenuOrders)
        if (o.menuId == menuId) return &o;
    return nullptr;
}

// Checks the range before reading MenuItemSlots, so any slot number from FindMenuSlot can be
// passed in as it is.
bool Selectable(int32_t slot) {
    return slot >= 0 && slot < kMenuSlots && MenuItemSlots[slot].present && !MenuItemSlots[slot].disabled;
}

// Moves the selection one step along an order, passing over rows that
// cannot be chosen; a selection outside the order stays.
void MoveAlong(const int32_t (&order)[kOrderLength], bool forward) {
    int32_t length = 0;
    while (length < kOrderLength && order[length] != 0) length++;
    // A selection out of range reads as id 0. The search below refuses id 0, so nothing moves.
    int32_t selectedId = MenuState.selectedSlot >= 0 && MenuState.selectedSlot < kMenuSlots
                             ? MenuItemSlots[MenuState.selectedSlot].itemId
                             : 0;
    int32_t at = -1;
    // Should an id appear twice in an order, its last position is used.
    for (int32_t i = 0; i < length; i++)
        if (order[i] == selectedId && selectedId != 0) at = i;
    if (at < 0) return;
    // Tries each other position once, at most length - 1 of them. If no other row can be chosen,
    // the selection stays where it was.
    for (int32_t n = 1; n < length; n++) {
        // The double modulo keeps a backward step in range. For example, at position 0 with length
        // 6, n = 1 gives (-1 % 6 + 6) % 6 = 5, the last id.
        int32_t next = order[((forward ? at + n : at - n) % length + length) % length];
        int32_t slot = FindMenuSlot(next);
        if (Selectable(slot)) {
            MenuState.selectedSlot = slot;
            return;
        }
    }
}

// The box spans x from r[0] to r[1] and y from r[2] to r[3]. The edges themselves count as
// outside.
bool Inside(const double (&r)[4], int32_t x, int32_t y) { return x > r[0] && x < r[1] && y > r[2] && y < r[3]; }
// Splits at the midpoint of r[2] and r[3]. For a box from 100 to 140 the split is at 120, so y =
// 110 counts as the upper half.
bool InUpperHalf(const double (&r)[4], int32_t y) { return y < (r[2] + r[3]) / 2.0; }

// Closes the edit without writing the field or touching editStartValue, so the value stepped so
// far stays. Unlike the value editor's EndEdit, it leaves scanTimer alone.
void EndEditKeepingValue() {
    MenuState.editedItemId = 0;
    MenuState.keyEditSlot = -1;
}

// The longer menu speech gives way to the player's next move.
void CutMenuSpeech(bool withAnnouncement) {
    if (!SpeechOn()) return;
    // The voice is stopped only when the kind being spoken is row, help or detail speech, or plain
    // menu speech when withAnnouncement is set. Pending row, help and detail speech is dropped
    // either way; SpeechQueue is indexed by kind - 1.
    int32_t kind = SpeechQueueFlags.currentKind;
    bool longSpeech = kind == SPEECH_MENU_ROW || kind == SPEECH_MENU_HELP || kind == SPEECH_DETAIL ||
                      (withAnnouncement && kind == SPEECH_MENU);
    if (longSpeech && IsSpeaking()) StopSpeech();
    for (int k : {SPEECH_MENU_ROW, SPEECH_MENU_HELP, SPEECH_DETAIL}) SpeechQueue[k - 1].pending = 0;
}

// The & 3 keeps any DifficultyIndex inside the four per-difficulty stage settings.
int32_t StageValue() { return GameSettings.stageSetting[DifficultyIndex & 3]; }

bool BothUnlocked(const int (&markers)[2]) { return IsUnlocked(markers[0]) && IsUnlocked(markers[1]); }

// Opens a menu from a row; `slot` >= 0 selects that row of the new menu.
void OpenMenu(int32_t menuId, int32_t slot = -1) {
    BuildMenu(menuId);
    if (slot >= 0) MenuState.selectedSlot = slot;
}

// A menu whose parent is 0 stays open. Going back to the settings or accessibility menu puts the
// selection on slot 5, and to the speech menu on slot 4. Other parents keep the selection that
// BuildMenu gives.
void GoBack() {
    int32_t parent = ParentMenu(MenuState.menuId);
    if (parent == 0) return;
    BuildMenu(parent);
    if (parent == MENU_SETTINGS || parent == MENU_ACCESSIBILITY)
        MenuState.selectedSlot = 5;
    else if (parent == MENU_SPEECH)
        MenuState.selectedSlot = 4;
}

void OpenAccessibility() {
    // Until menuActivationFlag is set, choosing the row only queues the warning ticket and no menu
    // opens.
    if (GameSettings.menuActivationFlag) {
        BuildMenu(MENU_ACCESSIBILITY);
    } else {
        // Its button sets the flag and opens the menu.
        QueueTicket(kAccessibilityWarningTicket, 0);
    }
}

// The back item and every value row are handled first, whatever the menu. After that, the pair of
// menu and item either opens a submenu and returns MENU_ACTION_NONE, or returns an action code for
// RunMenuAction. A pair that is not listed does nothing.
int32_t ActivateRow(int32_t menuId, const MenuItemSlot& row) {
    int32_t item = row.itemId;
    if (item == kBackItem) {
        GoBack();
        return MENU_ACTION_NONE;
    }
    if (row.kind == ROW_VALUE) {
        BeginEditMenuValue();
        return MENU_ACTION_NONE;
    }
    switch (menuId) {
        case MENU_MAIN:
            switch (item) {
                case 1:
                    BuildMenu(MENU_STAGE_SELECTION);
                    // Stage selection opens with StageIndex taken from the stored stage setting,
                    // so the mode indicators refresh against the stage that will actually be
                    // played.
                    StageIndex = SelectedStageIndex();
                    RefreshModeIndicators(0);
                    break;
                case 2: BuildMenu(MENU_SETTINGS); break;
                case 3: return MENU_ACTION_SCORE_TABLES;
                case 4: return MENU_ACTION_TUTORIAL;
                case 6: return MENU_ACTION_EXIT;
                case 65: BuildMenu(MENU_AWARDS); break;
                default: break;
            }
            break;
        case MENU_STAGE_SELECTION:
            if (item == 1) return MENU_ACTION_PLAY;
            break;
        case MENU_SETTINGS:
            if (item == 11) BuildMenu(MENU_VOLUMES);
            if (item == 12) OpenAccessibility();
            // With contrastMode 2 the miscellaneous menu opens on slot 2; otherwise it opens on
            // the selection BuildMenu gives.
            if (item == 14) OpenMenu(MENU_MISCELLANEOUS, GameSettings.contrastMode == 2 ? 2 : -1);
            break;
        case MENU_ACCESSIBILITY:
            if (item == 19) BuildMenu(MENU_GRAPHICS);
            if (item == 20) BuildMenu(MENU_SPEECH);
            if (item == 22) BuildMenu(MENU_CONTROLS);
            if (item == 23) BuildMenu(MENU_GAME_MODE);
            break;
        case MENU_SPEECH:
            if (item == 34) BuildMenu(MENU_SPEECH_DETAIL);
            break;
        case MENU_GAME_MODE:
            // Item 50 switches between the two game mode menus and item 59 between the two detail
            // menus. Each lands on a fixed slot of the other menu (3 or 4), so the switching row
            // stays selected.
            if (item == 50) OpenMenu(MENU_MORE_GAME_MODES, 3);
            break;
        case MENU_MORE_GAME_MODES:
            if (item == 50) OpenMenu(MENU_GAME_MODE, 3);
            break;
        case MENU_SPEECH_DETAIL:
            if (item == 59) OpenMenu(MENU_MORE_DETAIL, 4);
            break;
        case MENU_MORE_DETAIL:
            if (item == 59) OpenMenu(MENU_SPEECH_DETAIL, 4);
            break;
        case MENU_AWARDS:
            if (item == 60) return MENU_ACTION_AWARD_STARS;
            if (item == 62) return MENU_ACTION_CREDITS;
            if (item == 63) return MENU_ACTION_CHAOS;
            if (item == 64) return MENU_ACTION_ALPS;
            break;
        default: break;
    }
    return MENU_ACTION_NONE;
}

// A zero first server time is read as no global table received.
bool NoGlobalTableYet() { return GlobalServerTimes[0] == 0; }

bool OnlineNotYetKnown() {
    // All four must hold: scores on, no table yet, the not-recognised flag set and an update due.
    return GameSettings.onlineScoresOn && NoGlobalTableYet() && OnlineNotRecognised && OnlineUpdateNow;
}

// Three starts in a row of one regular stage suggest auto advance.
void CountStageRepeat(bool regular) {
    // A special or bonus start breaks any streak.
    if (!regular) {
        StageRepeat = StageRepeatRecord{};
        return;
    }
    // Example: starting StageIndex 2 three times in a row records stage 3 with counts 1, 2 and 3,
    // and the third start queues the ticket. A fourth start makes the count 4 and queues nothing.
    uint8_t stage = static_cast<uint8_t>(StageIndex + 1);
    if (StageRepeat.stage == stage && StageRepeat.count < 255) {
        StageRepeat.count++;
    } else {
        StageRepeat.stage = stage;
        StageRepeat.count = 1;
    }
    if (StageRepeat.count == 3 && GameSettings.autoAdvance) QueueTicket(kAutoAdvanceTicket, 0);
}

// Several tickets can be queued for one start. Example: free-style, online, hard, stage value 3,
// with a hard marker still locked, queues kFreestyleOnlineTicket and then kFreestyleUnlockTicket.
void QueueStartNotes(bool special) {
    int32_t value = StageValue();
    bool regularValue = value >= 0 && value < kFirstBonusValue;
    bool online = GameSettings.onlineScoresOn != 0;
    if (OnlineNotYetKnown()) QueueTicket(kNotRecognisedTicket, 0);
    if (online && FreestyleFlags && !special && regularValue) QueueTicket(kFreestyleOnlineTicket, 0);
    if (FreestyleFlags && !special && regularValue &&
        ((DifficultyIndex == kHard && !BothUnlocked(kHardDoneMarkers)) ||
         (DifficultyIndex == kVeryHard && !BothUnlocked(kVeryHardDoneMarkers))))
        QueueTicket(kFreestyleUnlockTicket, 0);
    bool anyGameMode = false;
    // Any non-zero game mode option counts as modes in use.
    for (int32_t option : GameSettings.gameModeOptions) anyGameMode |= option != 0;
    if (anyGameMode && !special && value >= kFirstBonusValue) QueueTicket(kBonusModesTicket, 0);
    // Free-style online notes cover the special runs and values 8 and 9, but not 10.
    if (FreestyleFlags && online && (special || value == 8 || value == 9))
        QueueTicket(kFreestyleBonusOnlineTicket, 0);
    if (DifficultyIndex == kHard && !special && value == kEndlessVoidValue) {
        int32_t scheme = GameSettings.controlSetting;
        if (scheme >= 7 && scheme <= 9) QueueTicket(kEndlessVoidSwitchTicket, 0);
        if (scheme == 6) QueueTicket(kEndlessVoidTwoKeysTicket, 0);
    }
}

void StartStageRun(uint8_t viaPointer, uint8_t byJoystick, uint8_t runMode) {
    ReturnToAwardsMenu = 0;
    AlpsMode = 0;
    ChaosMode = 0;
    if (runMode == 2) AlpsMode = 1;
    if (runMode == 3) ChaosMode = 1;
    // The mode flags and lastSpecialRunMode are set before anything below reads them.
    bool special = runMode == 2 || runMode == 3;
    if (special) ReturnToAwardsMenu = 1;
    uint8_t& lastRunKind = GameSettings.lastSpecialRunMode;
    // Ends as 2 or 3 for the special runs, otherwise 1 for free-style and 4 for the bonus stage
    // (the bonus stage wins over free-style), and else 0.
    lastRunKind = special ? runMode : 0;

    StageIndex = SelectedStageIndex();
    // Cleared before UpdateScoreMultiplier and read after it, so the flag seen below is the one
    // that call leaves.
    FreestyleFlags = 0;
    UpdateScoreMultiplier(false);
    CountStageRepeat(StageIndex < kBonusStage && !special);
    if (lastRunKind == 0) {
        if (FreestyleFlags) lastRunKind = 1;
        if (StageIndex == kBonusStage) lastRunKind = 4;
    }
    QueueStartNotes(special);
    // 1 for pointer, 3 for joystick and 2 otherwise. The pointer wins when both are set.
    StartInputDevice = viaPointer ? 1 : (byJoystick ? 3 : 2);
    StartExitFade(ACTION_START_STAGE);
    OnlineUpdateNow = 0;
    // A regular start on stage value 0 also turns the cinematic on.
    if (StageValue() == 0 && !special) CinematicActive = 1;
}

void QueueCreditsControlNote(uint8_t byJoystick) {
    int32_t scheme = GameSettings.controlSetting;
    // The control scheme comes before the joystick, so a switch user with a joystick still gets
    // the scheme note.
    if (scheme == 5)
        QueueTicket(kCreditsThreeKeysTicket, 0);
    else if (scheme == 6)
        QueueTicket(kCreditsTwoKeysTicket, 0);
    else if (scheme >= 7 && scheme <= 9)
        QueueTicket(kCreditsSwitchTicket, 0);
    else if (byJoystick)
        QueueTicket(kCreditsJoystickTicket, 0);
}

}  // namespace

// After this, the next regular start counts as the first of a streak.
void ClearStageRepeatRecord() { StageRepeat = StageRepeatRecord{}; }

void MenuNavigate(int32_t direction) {
    // Every move resets the scan timer, whether or not the selection actually changes.
    MenuState.scanTimer = ScanPeriod();
    if (!SpeechOn()) {
        PlaySample(kMoveSound, 0, 1.0);
    } else {
        // Pitch per direction: left and any unknown direction 1.0, right 0.7, up 1.3, down 1.6.
        static constexpr double kPitchByDirection[5] = {1.0, 1.0, 0.7, 1.3, 1.6};
        PlaySamplePitched(kMoveSound, 0, 1.0, kPitchByDirection[direction >= 1 && direction <= 4 ? direction : 0]);
        CutMenuSpeech(true);
    }
    if (MenuState.editedItemId != 0) {
        // While a value is being edited, right and up step to the next value (step 2), and left
        // and down to the previous one (step 1).
        StepMenuValue(direction == 2 || direction == 3 ? 2 : 1);
        return;
    }
    const MenuOrders* orders = OrdersOf(MenuState.menuId);
    if (orders == nullptr) return;
    // Left and right walk the row order, with right going forward; up and down walk the column
    // order, with down going forward.
    if (direction == 1 || direction == 2) MoveAlong(orders->rows, direction == 2);
    if (direction == 3 || direction == 4) MoveAlong(orders->columns, direction == 4);
}

// Scans the slots in order and acts on the first match, so overlapping boxes resolve to the lower
// slot. Over the edited row's value box it only records the edit slot and the half the pointer is
// in.
bool MenuMouseHover() {
    if (TicketState != 0) return false;
    int32_t x = InputEvent.x, y = InputEvent.y;
    for (int32_t i = 0; i < kMenuSlots; i++) {
        MenuItemSlot& row = MenuItemSlots[i];
        if (!row.present) continue;
        bool inValue = Inside(row.valueRect, x, y);
        if (MenuState.editedItemId != 0 && row.itemId == MenuState.editedItemId && inValue) {
            MenuState.editSlot = i;
            MenuState.upperHalf = InUpperHalf(row.valueRect, y);
            return true;
        }
        if (!Inside(row.rowRect, x, y) || row.disabled) continue;
        MenuState.scanTimer = ScanPeriod();
        MenuState.rememberedSlot = i;
        // The pointer is over the row already selected. With no edit open, it reports whether the
        // pointer is on the value. An edit started by the pointer ends when the pointer leaves the
        // value box; one started by keys (keyEditSlot is this row) survives.
        if (i == MenuState.selectedSlot) {
            if (MenuState.editedItemId == 0) return inValue;
            if (!inValue && MenuState.keyEditSlot != i) {
                EndEditKeepingValue();
                return true;
            }
            return false;
        }
        PlaySample(kMoveSound, 0, 1.0);
        // An edit belongs to its row: moving to another row ends it.
        EndEditKeepingValue();
        MenuState.selectedSlot = i;
        return true;
    }
    // The pointer is outside every row: the selection is dropped, while rememberedSlot still names
    // the last row hovered, so keys can bring it back.
    MenuState.scanTimer = ScanPeriod();
    MenuState.selectedSlot = kNoMenuSlot;
    EndEditKeepingValue();
    return true;
}

// Changes nothing except editSlot. Callers use it to decide whether pointer movement or a press
// should switch to pointer mode.
bool MenuMouseOverValue() {
    if (TicketState != 0) return false;
    int32_t x = InputEvent.x, y = InputEvent.y;
    for (int32_t i = 0; i < kMenuSlots; i++) {
        const MenuItemSlot& row = MenuItemSlots[i];
        if (!row.present) continue;
        if (MenuState.editedItemId != 0 && row.itemId == MenuState.editedItemId && Inside(row.valueRect, x, y)) {
            MenuState.editSlot = i;
            return true;
        }
        if (!row.disabled && Inside(row.rowRect, x, y)) return true;
    }
    return false;
}

// Acts only on the selected row. A row without a value ends any edit. A value row starts an edit
// when the pointer is inside its value box.
void BeginEditMenuValueByMouse() {
    int32_t slot = MenuState.selectedSlot;
    if (TicketState != 0 || slot < 0 || slot >= kMenuSlots || MenuItemSlots[slot].itemId == 0) return;
    const MenuItemSlot& row = MenuItemSlots[slot];
    if (row.kind != ROW_VALUE) {
        EndEditKeepingValue();
        MenuState.scanTimer = ScanPeriod();
        return;
    }
    if (!Inside(row.valueRect, InputEvent.x, InputEvent.y)) return;
    // An edit under way keeps its saved value; only the half under the
    // pointer follows.
    if (MenuState.editedItemId == row.itemId) {
        MenuState.upperHalf = InUpperHalf(row.valueRect, InputEvent.y);
        return;
    }
    BeginEditMenuValue();
}

// Works on a copy of the row, so asBack can swap in the back item without changing MenuItemSlots.
// Nothing happens while a value is being edited. With byPointer the rows are drawn, and hover and
// the edit start are rerun against the menu now shown.
int32_t ActivateMenuItem(uint8_t asBack, uint8_t byPointer) {
    int32_t slot = MenuState.selectedSlot;
    if (slot < 0 || slot >= kNoMenuSlot || MenuState.editedItemId != 0) return MENU_ACTION_NONE;
    MenuItemSlot row = MenuItemSlots[slot];
    if (asBack) {
        if (MenuState.menuId == MENU_MAIN) return MENU_ACTION_NONE;
        row.itemId = kBackItem;
    }
    MenuState.scanTimer = ScanPeriod();
    // Only the long speech kinds are cut, so a plain menu announcement already playing is kept.
    CutMenuSpeech(false);
    int32_t code = ActivateRow(MenuState.menuId, row);
    if (byPointer) {
        DrawMenuItems(MenuItemSlots, 0, 0);
        MenuMouseHover();
        BeginEditMenuValueByMouse();
    }
    return code;
}

// Returns -1 while another front-end action is pending. It returns 0 only for an exit without a
// ready voice. With speech, the exit goes through RequestQuit and returns -1 so the step
// continues.
int32_t RunMenuAction(int32_t code, uint8_t viaPointer, uint8_t byJoystick, uint8_t runMode) {
    if (PendingFrontEndAction != ACTION_NONE) return -1;
    PlaySample(kActionSound, 0, 1.0);
    switch (code) {
        case MENU_ACTION_EXIT:
            if (!SpeechOn() || !SpeechVoiceReady()) {
                QuitRequested = 1;
                return 0;
            }
            RequestQuit();
            return -1;
        case MENU_ACTION_PLAY: StartStageRun(viaPointer, byJoystick, runMode); return 3;
        case MENU_ACTION_SCORE_TABLES:
            if (OnlineNotYetKnown()) QueueTicket(kNotRecognisedTicket, 0);
            StartExitFade(ACTION_SCORE_TABLES);
            return -1;
        case MENU_ACTION_TUTORIAL: StartExitFade(ACTION_TUTORIAL_SELECTOR); return 3;
        case MENU_ACTION_AWARD_STARS: StartExitFade(ACTION_AWARD_STARS); return 3;
        case MENU_ACTION_CREDITS:
            StartExitFade(ACTION_CREDITS);
            QueueCreditsControlNote(byJoystick);
            return 3;
        // The special runs re-enter as a play with runMode 2 (alps) or 3 (chaos), which
        // StartStageRun turns into the matching mode flag.
        case MENU_ACTION_ALPS: RunMenuAction(MENU_ACTION_PLAY, viaPointer, byJoystick, 2); return 3;
        case MENU_ACTION_CHAOS: RunMenuAction(MENU_ACTION_PLAY, viaPointer, byJoystick, 3); return 3;
        default: return -1;
    }
}
