/*
 * Runs the ticket queue and the life of the open ticket. QueueTicket and AppendTicket add an id to
 * a fixed-size queue and try at once to open the head; QueueTicket also skips tickets hidden by
 * saved or session masks. OpenNextTicket opens the head only when no rule blocks it. It then
 * builds the pages, speaks them, pauses a live run and removes the head from the queue.
 * UpdateTicket, called each step, counts down the input delay, retries opening, and moves the
 * state through sliding in, open (where the scan steps the selection), page changes and closing.
 * CloseTicket records the switch and shown flags. FinishClose then either opens the next queued
 * ticket or gives control back to the run or the menu.
 */
#include "frontend/tickets/ticket_queue.h"

#include <cstring>

#include "framework/audio.h"
#include "framework/clock.h"
#include "framework/input.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "frontend/front_end_state.h"
#include "frontend/menus/menu_drawing.h"
#include "frontend/menus/menu_model.h"
#include "frontend/menus/menu_navigation.h"
#include "frontend/tickets/ticket_input.h"
#include "frontend/tickets/ticket_texts.h"
#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "game/run/run_controls.h"
#include "scores/end_of_run.h"
#include "scores/score_blocks.h"

TicketQueueRecord TicketQueue;
uint8_t TicketState;
uint8_t TicketMessageIndex;
uint8_t TicketParameter;
TicketPage TicketPages[kTicketPageCount];
int32_t TicketPageIndex;
double TicketSlideOffset;
// A value of 1 means no dimming; the drawn backdrop's black alpha is 1 minus this.
double TicketDimLevel = 1.0;
double TicketPointerGrace;
// Units of dt during which a just-closed ticket stays still before it slides away.
double TicketCloseHold;
// While nonzero, buttons ignore input and the selected one shows a countdown digit.
double TicketInputDelay;
// 1 while the pointer owns the selection, 0 while keys or the scan do.
int32_t TicketPointerMode;
int32_t TicketPointerX, TicketPointerY;
TicketSessionMasksRecord TicketSessionMasks;
// No ticket opens until this is set.
uint8_t TicketTitleEntered;
uint8_t TicketTitleWait;
// Set when ticket 119 is declined. The unnamed score is entered only when the close finishes.
uint8_t TicketDeclinedScore;

namespace {

constexpr int kTicketSound = 18;
constexpr int kSwitchSound = 20;
constexpr int kCloseSound = 30;
constexpr int kPauseSound = 114;
constexpr int kResumeSound = 116;

// A new ticket starts 730 units to the right. At 80 units per unit of dt, it is in place after
// about 9.1 units.
constexpr double kSlideInStart = 730.0;
constexpr double kSlideSpeed = 80.0;
constexpr double kPageSlideSpeed = 20.0;
constexpr double kPageDistance = 660.0;
constexpr double kDimmed = 0.6;
constexpr double kDimSpeed = 0.05;
// The delay of 2.9 falls by 0.02 per unit of dt, so it lasts 145 units.
constexpr double kInputDelay = 2.9;
constexpr double kInputDelaySpeed = 0.02;
constexpr double kCloseHold = 4.0;
constexpr double kPointerGrace = 10.0;

// Once-only flags of tickets 113 and 116 in the hidden word of ids 1..32.
constexpr uint32_t kOnceBit113 = 1u << 30;
constexpr uint32_t kOnceBit116 = 1u << 29;

// Saved per-id bits: word 0 for ids 1..32, word 1 for ids 200..231.
bool IdBit(int32_t id, int* word, uint32_t* bit) {
    // For example, id 5 gives word 0 and bit 1<<4, and id 203 gives word 1 and bit 1<<3. Other ids
    // have no saved bit and return false.
    if (id >= 1 && id <= 32) {
        *word = 0;
        *bit = 1u << (id - 1);
        return true;
    }
    if (id >= 200 && id <= 231) {
        *word = 1;
        *bit = 1u << (id - 200);
        return true;
    }
    return false;
}

// Only server messages numbered 1..32 have a hide switch, and MessageBit is used only for those.
bool MessageHasSwitch() { return TicketMessageIndex >= 1 && TicketMessageIndex <= 32; }
uint32_t MessageBit() { return 1u << (TicketMessageIndex - 1); }
// Server messages already shown: bit n - 1 of the 256-bit set.
bool MessageShown(int n) {
    // For example, message 40 is bit 7 of word 1.
    return (static_cast<uint32_t>(GameSettings.messageTicketWords[(n - 1) / 32]) >> ((n - 1) % 32)) & 1u;
}
void MarkMessageShown(int n) {
    GameSettings.messageTicketWords[(n - 1) / 32] =
        static_cast<int32_t>(static_cast<uint32_t>(GameSettings.messageTicketWords[(n - 1) / 32]) | 1u << ((n - 1) % 32));
}
// Views the signed settings word as an unsigned bit set in place, so bit changes are written
// straight into the settings.
uint32_t& MessageHideBits() { return reinterpret_cast<uint32_t&>(GameSettings.messageTicketWord); }

bool Talking() { return SpeechOn() && SpeechVoiceReady() && IsSpeaking(); }
// The extra notices "New ticket." and "Ticket closing." are spoken when speech is on and either
// sound is off or full detail is chosen.
bool SpeakingDetail() { return SpeechOn() && (GameSettings.soundLevel == 0 || GameSettings.speechDetailOptions == 2); }

// Speeds outside 0..5 fall back to speed 0's period.
double ScanPeriod() {
    int32_t speed = GameSettings.menuScanSpeed;
    if (speed < 0 || speed > 5) speed = 0;
    return MenuScanPeriods[speed];
}

// The menu row selected when the ticket opened, selected again at its close.
int32_t SavedMenuSlot;

TicketPage& ShownPage() { return TicketPages[TicketPageIndex]; }
bool NextPageExists() { return TicketPageIndex < kTicketPageCount - 1 && TicketPages[TicketPageIndex + 1].id != 0; }

bool InLiveRun() {
    return AppState == APP_IN_RUN && !CinematicActive && !ScriptedSceneActive && EndingWalkState == 0;
}
bool EndlessVoid() { return StageIndex == kBonusStage && DifficultyIndex == BONUS_VOID && TutorialRun; }

// A ticket waits while the title has not been entered, or while urgent or menu speech is still
// playing. If the title wait is set, it also waits until talking stops, and the wait is then
// cleared. An empty queue blocks, and resets the dim to 1 when nothing is open.
bool BlockedFromOpening(int32_t force) {
    if (!TicketTitleEntered) return true;
    if (SpeechOn() && SpeechVoiceReady() && (SpeechQueueFlags.currentKind == SPEECH_URGENT ||
                                             SpeechQueueFlags.currentKind == SPEECH_MENU) && IsSpeaking())
        return true;
    if (TicketTitleWait) {
        if (Talking()) return true;
        TicketTitleWait = 0;
    }
    // During a run that is not over, only ticket 121 at the head may open.
    if (!InFrontEnd && TicketQueue.count > 0 && TicketQueue.entries[0].id != 121 && !GameOverFlag) return true;
    if (TicketQueue.count == 0) {
        if (TicketState == TICKET_CLOSED) TicketDimLevel = 1.0;
        return true;
    }
    // Over the front end only the menus take a ticket; a run takes them all.
    return TicketState != TICKET_CLOSED || (InFrontEnd && FrontEndScreen != 0) || ScreenLeaving || MenuChanged ||
           (ExitFade.state != 0 && force == 0) || DimOverlay;
}

// Empty pages also get their buttons looked up and slot 0 selected.
void SetPageButtons(TicketPage& page) {
    TicketButtonsOf(page.id, page.buttons, &page.buttonCount);
    page.selected = 0;
}

// Pauses only a live, non-demo run outside the endless void. An already paused run only has its
// pause dim set to 100, and a run that is over is left unpaused. In every case that gets this far,
// the left and right run latches are set.
void PauseRunForTicket() {
    if (AppState != APP_IN_RUN || DemoRunActive || !InLiveRun() || EndlessVoid()) return;
    if (PausedFlag) {
        PauseDim = 100.0;
    } else if (!GameOverFlag) {
        PausedFlag = 1;
        FrameClock.pauseStart = GetTimeMs();
        PauseAllAudio();
        PlaySample(kPauseSound, 0, 0.5);
    }
    RunKeyLatches.left = RunKeyLatches.right = 1;
}

// Clearing the accumulator and setting the last step time to now keeps the paused stretch out of
// the step timing, and the pause length is added to the paused time. The resume sound plays only
// if the run is not over.
void ResumeRunAfterTicket() {
    if (PausedFlag) {
        double now = GetTimeMs();
        PausedFlag = 0;
        AutoPaused = 0;
        FrameClock.accumulator = 0.0;
        FrameClock.lastStepTime = now;
        FrameClock.pausedTime += now - FrameClock.pauseStart;
        ResumeAllAudio();
        if (!GameOverFlag) PlaySample(kResumeSound, 0, 0.5);
    }
    RunKeyLatches.left = RunKeyLatches.right = 1;
}

// With keys in control, the menu row saved when the ticket opened is selected again. With the
// pointer in control, the menu switches to pointer mode and re-reads what lies under the pointer.
// In both cases any value edit in progress is dropped.
void RestoreMenuAfterTicket() {
    DrawMenuItems(MenuItemSlots, 0, 0);
    bool pointer = TicketPointerMode == 1;
    if (!pointer) {
        MenuState.inputMode = 0;
        MenuState.selectedSlot = SavedMenuSlot;
        SelectEnabledMenuItem(SavedMenuSlot);
        UpdateCursorVisibility(false);
    }
    RestartTicketScanTimer();
    MenuState.editedItemId = 0;
    MenuState.editValue = -1;
    if (pointer) {
        MenuState.inputMode = 1;
        MenuMouseHover();
        BeginEditMenuValueByMouse();
    }
}

// Ticket 119 answered "no": its score goes into the local tables unnamed.
void EnterDeclinedScore() {
    // A chaos or alps run goes into the special block, and other runs into the block of their
    // difficulty. A block out of range inserts nothing, but the summary and the candidates are
    // still cleared.
    bool special = RunRecord.chaos != 0 || RunRecord.alps != 0;
    int32_t block = special ? kSpecialScoreBlock : RunRecord.difficulty;
    if (block >= 0 && block < kLocalScoreBlocks) InsertLocalScore(nullptr, LocalScoreBlocks[block], false, false, 0);
    RunSubmitSummary = RunSubmitSummaryRecord{};
    ClearRunCandidates();
    TicketDeclinedScore = 0;
}

// The page set is reset before the next ticket is tried, so OpenNextTicket sees a closed state.
// Control goes back to the run or the menu only when no other ticket opens.
void FinishClose() {
    TicketState = TICKET_CLOSED;
    TicketPages[0].id = 0;
    TicketPageIndex = 0;
    if (TicketDeclinedScore) EnterDeclinedScore();
    if (OpenNextTicket(0)) return;
    if (AppState == APP_IN_RUN) {
        if (InLiveRun()) ResumeRunAfterTicket();
    } else if (InFrontEnd) {
        RestoreMenuAfterTicket();
    }
}

// Replays the last pointer position as a move. Any movement made while the ticket was sliding
// counts now that input is taken, and is spent from the grace first.
void HandPointerToTicket() { TicketPointerEvent(INPUT_POINTER_MOVE, LastPointerX, LastPointerY); }

void SpeakPressed(const char* word) {
    if (SpeechOn() && SpeechVoiceReady() && !SpeechMuted) QueueSpeech(SPEECH_TICKET_BUTTON, word);
}

// For saved ids the flip writes the switch default; for a server message with a switch it writes
// the message's hide bit. For other pages only the page's own flag changes. Hide plays the switch
// sound at pitch 0.6 and show at 1.5. The scan timer gets two periods before its next step.
void ToggleHideSwitch(TicketPage& page) {
    page.hideSwitch = !page.hideSwitch;
    int word;
    uint32_t bit;
    uint32_t* target = nullptr;
    if (IdBit(page.id, &word, &bit)) {
        target = &GameSettings.ticketSwitchDefaults[word];
    } else if (page.id == kServerMessageTicket && MessageHasSwitch()) {
        target = &MessageHideBits();
        bit = MessageBit();
    }
    if (page.hideSwitch) {
        if (target) *target |= bit;
        SpeakPressed("hide selected");
        PlaySamplePitched(kSwitchSound, 0, 1.0, 0.6);
    } else {
        if (target) *target &= ~bit;
        SpeakPressed("show selected");
        PlaySamplePitched(kSwitchSound, 0, 1.0, 1.5);
    }
    MenuState.scanTimer = 2.0 * ScanPeriod();
}

// More sets the offset to +660, so the new page slides in from the right; Back sets -660, so it
// comes from the left. UpdateTicket then moves the offset back to 0.
void TurnPage(int32_t step, const char* word) {
    TicketPageIndex += step;
    TicketSlideOffset = step > 0 ? kPageDistance : -kPageDistance;
    TicketState = TICKET_CHANGING_PAGE;
    PlaySample(kTicketSound, 0, 1.0);
    SpeakPressed(word);
}

// Keyed on the first page's id, so a series answers as its first ticket. Ticket 17's yes queues
// ticket 69 through AppendTicket, which ignores the hidden masks.
void ApplyYes(int32_t id) {
    switch (id) {
        case 13:
            GameSettings.highScoreListMode = 1;
            MenuItemSlots[2].disabled = 0;
            break;
        case 17:
            GameSettings.controlSetting = 3;
            AppendTicket(69, 1);
            break;
        case 115: GameSettings.showPoints = 1; break;
        case 118: GameSettings.onlineScoresOn = 1; break;
        case 119:
            NameEntryRequested = 1;
            if (JoystickButtonUsed) NameTicketJoystick = 1;
            break;
        case 144:
            GameSettings.menuActivationFlag = 1;  // the accessibility notice has been seen
            BuildMenu(5);
            break;
        case 209: GameSettings.autoAdvance = 0; break;
        default: break;
    }
}

// The queueing step shared by QueueTicket and AppendTicket.
void Enqueue(uint8_t id, int32_t atFront) {
    // A delay flag on the head makes its buttons wait out the input delay. It is set only for
    // unprompted tickets when no ticket is open and the entry becomes the head. Appending to a
    // non-empty queue, or while a ticket is open, clears the head's flag.
    bool open = TicketState != TICKET_CLOSED;
    if (atFront == 1) {
        // Every slot shifts up one and the last slot is dropped. The callers' size check keeps
        // that last slot empty.
        std::memmove(&TicketQueue.entries[1], &TicketQueue.entries[0], sizeof(TicketQueueEntry) * (kTicketQueueSize - 1));
        TicketQueue.entries[0] = TicketQueueEntry{id, static_cast<uint8_t>(!open && IsUnpromptedTicket(id))};
    } else {
        TicketQueue.entries[TicketQueue.count] = TicketQueueEntry{id, 0};
        if (TicketQueue.count == 0 && !open)
            TicketQueue.entries[0].delay = IsUnpromptedTicket(id);
        else
            TicketQueue.entries[0].delay = 0;
    }
    TicketQueue.count++;
    // Tries to open at once, which may take the entry just queued.
    OpenNextTicket(0);
}

// True when the id is open or already waits in the queue, so no id is queued twice.
bool OpenOrWaiting(uint8_t id) {
    if (TicketOpen(id)) return true;
    for (int i = 0; i < TicketQueue.count; i++)
        if (TicketQueue.entries[i].id == id) return true;
    return false;
}

// Server messages are never filtered here. A saved id is skipped when it is hidden for good or was
// already closed this session. Tickets 113 and 116 are shown once ever, and 117 is skipped once
// its flag byte is set.
bool HiddenOrShown(uint8_t id) {
    if (id == kServerMessageTicket) return false;
    int word;
    uint32_t bit;
    if (IdBit(id, &word, &bit) && ((GameSettings.ticketHiddenMasks[word] | TicketSessionMasks.ids[word]) & bit))
        return true;
    if (id == 113) return (GameSettings.ticketHiddenMasks[0] & kOnceBit113) != 0;
    if (id == 116) return (GameSettings.ticketHiddenMasks[0] & kOnceBit116) != 0;
    if (id == 117) return GameSettings.ticketFlagByte != 0;
    return false;
}

}  // namespace

void ClearTicketBlock() {
    TicketQueue = TicketQueueRecord{};
    TicketState = TICKET_CLOSED;
    TicketMessageIndex = 0;
    TicketParameter = 0;
    std::memset(TicketPages, 0, sizeof TicketPages);
    TicketPageIndex = 0;
    TicketSlideOffset = 0.0;
    TicketDimLevel = 1.0;
    TicketPointerGrace = 0.0;
    TicketCloseHold = 0.0;
    TicketInputDelay = 0.0;
    TicketPointerMode = 0;
    TicketPointerX = TicketPointerY = 0;
    TicketSessionMasks = TicketSessionMasksRecord{};
    TicketTitleEntered = 0;
    TicketTitleWait = 0;
    TicketDeclinedScore = 0;
}

void QueueTicket(uint8_t id, int32_t atFront) {
    if (OpenOrWaiting(id) || HiddenOrShown(id) || TicketQueue.count >= kTicketQueueSize) return;
    Enqueue(id, atFront);
}

// Works like QueueTicket but skips the hidden and shown checks, so an id can come back after it
// was hidden.
void AppendTicket(uint8_t id, int32_t atFront) {
    if (OpenOrWaiting(id) || TicketQueue.count >= kTicketQueueSize) return;
    Enqueue(id, atFront);
}

bool IsUnpromptedTicket(int32_t id) {
    return (id >= 12 && id <= 16) || (id >= 18 && id <= 28) || id == 32 || (id >= 100 && id <= 115) ||
           (id >= 117 && id <= 122) || (id >= 124 && id <= 130) || (id >= 132 && id <= 135) ||
           (id >= 141 && id <= 143) || id == 200 || id == 208 || id == 209 || id == kServerMessageTicket;
}

bool TicketHasSwitch(int32_t id) {
    int word;
    uint32_t bit;
    return IdBit(id, &word, &bit) || (id == kServerMessageTicket && MessageHasSwitch());
}

// For example, two buttons and a switch give 3, and selection 2 is then the switch.
int32_t TicketSelectableCount(const TicketPage& page) {
    return page.buttonCount + (TicketHasSwitch(page.id) ? 1 : 0);
}

void RestartTicketScanTimer() { MenuState.scanTimer = ScanPeriod(); }

bool OpenNextTicket(int32_t force) {
    if (BlockedFromOpening(force)) return false;
    const TicketQueueEntry head = TicketQueue.entries[0];
    const int32_t id = head.id;

    // Saves the menu row and the pointer position for the close, and gives the pointer its grace
    // before it can take the selection.
    RestartTicketScanTimer();
    SavedMenuSlot = MenuState.selectedSlot;
    TicketPointerGrace = kPointerGrace;
    TicketSlideOffset = kSlideInStart;
    TicketPointerX = LastPointerX;
    TicketPointerY = LastPointerY;
    TicketPointerMode = 0;
    TicketState = TICKET_SLIDING_IN;

    PlaySample(kTicketSound, 0, 1.0);
    if (SpeakingDetail()) QueueSpeech(SPEECH_URGENT, "New ticket.");

    std::memset(TicketPages, 0, sizeof TicketPages);
    TicketPages[0].id = id;
    TicketPageIndex = 0;
    // The switch defaults to hide. Saved ids other than 16 take their saved default. A server
    // message with a switch takes its saved hide bit only if it was shown before. A text marked as
    // starting off overrides all of these with 0.
    uint8_t hide = 1;
    int word;
    uint32_t bit;
    if (IdBit(id, &word, &bit) && id != 16) {
        hide = (GameSettings.ticketSwitchDefaults[word] & bit) != 0;
    } else if (id == kServerMessageTicket && MessageHasSwitch()) {
        hide = MessageShown(TicketMessageIndex) ? (MessageHideBits() & MessageBit()) != 0 : 1;
    }
    const TicketTextEntry* entry = FindTicketText(id);
    if (entry && entry->switchKind == TICKET_SWITCH_STARTS_OFF) hide = 0;
    TicketPages[0].hideSwitch = hide;

    // Only entries queued with the delay flag hold input for 2.9 units.
    if (head.delay) TicketInputDelay = kInputDelay;

    // A series ticket gets its follow-on pages after page 0, in order. Unfilled pages keep id 0,
    // which ends the series for NextPageExists; for example, ticket 10 fills pages 1..5 with
    // 58..62.
    static const struct {
        int32_t id;
        int32_t pages[6];
    } kSeries[] = {
        {2, {50, 51, 52}},         {5, {53, 54}},   {6, {55, 56, 57}}, {10, {58, 59, 60, 61, 62}},
        {11, {63, 64, 65, 66, 67, 68}}, {29, {70, 71}},
    };
    for (const auto& series : kSeries)
        if (series.id == id)
            for (int i = 0; i < 6 && series.pages[i] != 0; i++) TicketPages[i + 1].id = series.pages[i];

    // The button layout is queued before the page text.
    SpeakTicketButtons(id);
    for (TicketPage& page : TicketPages) SetPageButtons(page);
    SpeakTicketText(id);

    PauseRunForTicket();

    // The head is removed only after it has opened. The rest shift down and the last slot is
    // cleared.
    TicketQueue.count--;
    std::memmove(&TicketQueue.entries[0], &TicketQueue.entries[1], sizeof(TicketQueueEntry) * (kTicketQueueSize - 1));
    TicketQueue.entries[kTicketQueueSize - 1] = TicketQueueEntry{};
    return true;
}

void UpdateTicket(double dt) {
    // In a run, ticket time runs at the game speed factor; in the front end it runs unscaled.
    if (!InFrontEnd) dt *= GameSpeedFactors[SpeedIndex];
    TicketInputDelay -= kInputDelaySpeed * dt;
    if (TicketInputDelay < 0.0) TicketInputDelay = 0.0;
    OpenNextTicket(0);
    if (TicketState == TICKET_CLOSED) return;
    // While the close hold runs, nothing moves.
    if (TicketCloseHold != 0.0) {
        TicketCloseHold -= dt;
        if (TicketCloseHold < 0.0) TicketCloseHold = 0.0;
        return;
    }
    switch (TicketState) {
        case TICKET_SLIDING_IN:
            // The slide reaches 0 after about 9.1 units of dt. The dim falls 0.05 per unit to 0.6,
            // which it reaches after 8 units.
            TicketSlideOffset -= kSlideSpeed * dt;
            if (TicketSlideOffset <= 0.0) {
                TicketSlideOffset = 0.0;
                TicketState = TICKET_OPEN;
                HandPointerToTicket();
            }
            TicketDimLevel -= kDimSpeed * dt;
            if (TicketDimLevel < kDimmed) TicketDimLevel = kDimmed;
            break;
        case TICKET_CHANGING_PAGE: {
            double before = TicketSlideOffset;
            // The offset moves toward 0 at 20 per unit. The page counts as in place once the
            // offset reaches or crosses 0, so 660 takes 33 units.
            TicketSlideOffset += (before > 0.0 ? -kPageSlideSpeed : kPageSlideSpeed) * dt;
            if (before == 0.0 || (before > 0.0) != (TicketSlideOffset > 0.0) || TicketSlideOffset == 0.0) {
                TicketSlideOffset = 0.0;
                TicketState = TICKET_OPEN;
                // Both neighbour pages are reset to slot 0.
                if (TicketPageIndex > 0) TicketPages[TicketPageIndex - 1].selected = 0;
                if (TicketPageIndex < kTicketPageCount - 1) TicketPages[TicketPageIndex + 1].selected = 0;
                HandPointerToTicket();
                SpeakTicketText(ShownPage().id);
                SpeakTicketButtons(ShownPage().id);
            }
            break;
        }
        case TICKET_CLOSING: {
            // The ticket slides out to the left: to -730, or further to -1400 when a next page
            // exists. The dim rises back toward 1 only while nothing waits in the queue.
            double target = NextPageExists() ? -1400.0 : -kSlideInStart;
            TicketSlideOffset -= kSlideSpeed * dt;
            if (TicketSlideOffset > target) {
                if (TicketQueue.count == 0) {
                    TicketDimLevel += kDimSpeed * dt;
                    if (TicketDimLevel > 1.0) TicketDimLevel = 1.0;
                }
            } else {
                TicketSlideOffset = target;
                FinishClose();
            }
            break;
        }
        case TICKET_OPEN: {
            // The scan waits while it is off (speed 0) or while speech is on and a speech kind is
            // current. Each period it steps the selection backward with wrap (count 3: 0, 2, 1, 0)
            // and takes the selection back from the pointer.
            if (GameSettings.menuScanSpeed == 0 || (SpeechOn() && SpeechQueueFlags.currentKind != 0)) break;
            MenuState.scanTimer -= dt;
            if (MenuState.scanTimer > 0.0) break;
            UpdateCursorVisibility(false);
            MenuState.scanTimer += ScanPeriod();
            TicketPage& page = ShownPage();
            if (page.selected == -1) {
                page.selected = 0;
            } else if (--page.selected < 0) {
                page.selected = TicketSelectableCount(page) - 1;
            }
            SpeakTicketSelection();
            TicketPointerGrace = kPointerGrace;
            TicketPointerMode = 0;
            break;
        }
        default: break;
    }
}

// Flags are recorded from the first page's id. For a server message with a switch, a hidden switch
// saves its hide bit and the message is marked for the session; any numbered message is marked as
// shown. For saved ids, a hidden switch sets the permanent mask, and the session mask is always
// set, so HiddenOrShown skips the id for the rest of the session.
void CloseTicket() {
    TicketPage& page = TicketPages[0];
    if (page.id == kServerMessageTicket) {
        if (MessageHasSwitch()) {
            if (page.hideSwitch) MessageHideBits() |= MessageBit();
            TicketSessionMasks.messages |= MessageBit();
        }
        if (TicketMessageIndex != 0) MarkMessageShown(TicketMessageIndex);
    } else {
        int word;
        uint32_t bit;
        if (IdBit(page.id, &word, &bit)) {
            if (page.hideSwitch) GameSettings.ticketHiddenMasks[word] |= bit;
            TicketSessionMasks.ids[word] |= bit;
        }
        if (page.id == 113) GameSettings.ticketHiddenMasks[0] |= kOnceBit113;
        if (page.id == 116) GameSettings.ticketHiddenMasks[0] |= kOnceBit116;
        if (page.id == 117) GameSettings.ticketFlagByte = 1;
    }
    TicketSlideOffset = 0.0;
    TicketState = TICKET_CLOSING;
    TicketDimLevel = kDimmed;
    PlaySample(kCloseSound, 0, 1.0);
    if (SpeakingDetail()) {
        StopSpeech();
        QueueSpeech(SPEECH_URGENT, "Ticket closing.");
        // Speech queue slots are indexed by kind minus 1. The pending ticket speech is dropped, so
        // nothing from the ticket follows the closing notice.
        SpeechQueue[SPEECH_TICKET_TEXT - 1].pending = 0;
        SpeechQueue[SPEECH_TICKET_BUTTON - 1].pending = 0;
        SpeechQueue[SPEECH_TICKET_BUTTONS - 1].pending = 0;
    }
    RestartTicketScanTimer();
    TicketCloseHold = kCloseHold;
}

// The switch index toggles the switch; any other slot acts by its button kind. More and Back do
// nothing at the ends of the series. No applies the decline before closing, and Yes applies
// ApplyYes first. Whatever was pressed, both key latches are set afterwards.
void PressTicketButton() {
    if (TicketInputDelay != 0.0) return;
    TicketPage& page = ShownPage();
    if (page.selected < 0 || page.selected > page.buttonCount) return;
    if (page.selected == page.buttonCount) {
        if (TicketHasSwitch(page.id)) ToggleHideSwitch(page);
    } else {
        switch (page.buttons[page.selected]) {
            case TICKET_CLOSE:
                SpeakPressed("close");
                CloseTicket();
                break;
            case TICKET_MORE:
                if (NextPageExists()) TurnPage(1, "more");
                break;
            case TICKET_BACK:
                if (TicketPageIndex > 0) TurnPage(-1, "back");
                break;
            case TICKET_NO:
                SpeakPressed("no");
                ApplyTicketDecline();
                CloseTicket();
                break;
            case TICKET_YES:
                ApplyYes(TicketPages[0].id);
                SpeakPressed("yes");
                CloseTicket();
                break;
            default: break;
        }
    }
    KeyLatches[0] = KeyLatches[2] = 1;
}

// Like ApplyYes, this is keyed on the first page's id.
void ApplyTicketDecline() {
    switch (TicketPages[0].id) {
        case 118: GameSettings.onlineScoresOn = 0; break;
        case 119:
            RunSubmitSummary.pending = 0;
            TicketDeclinedScore = 1;
            break;
        default: break;
    }
}

// Selects the first Close or No slot, so the close looks like a press there; a decline is applied
// only to 118 and 119, and only when such a slot exists. The ticket closes in every case once the
// input delay is over.
void CancelTicket() {
    if (TicketInputDelay != 0.0) return;
    TicketPage& page = ShownPage();
    for (int slot = 0; slot < page.buttonCount; slot++) {
        if (page.buttons[slot] == TICKET_CLOSE || page.buttons[slot] == TICKET_NO) {
            page.selected = slot;
            int32_t id = TicketPages[0].id;
            if (id == 118 || id == 119) ApplyTicketDecline();
            break;
        }
    }
    CloseTicket();
}
