// The ticket dialog's shared state: the queue of waiting tickets, the open
// ticket's pages and its slide, and the hide masks of this session. Other
// subsystems read these records (speech, input, the asset loader) and a few
// write them directly (the title entry and the start of a run, see below).
#pragma once

#include <cstdint>

constexpr int kTicketQueueSize = 10;
constexpr int kTicketPageCount = 8;
constexpr int kTicketButtonSlots = 3;
constexpr uint8_t kServerMessageTicket = 255;

// `TicketState`.
enum TicketStateValue {
    TICKET_CLOSED = 0,
    TICKET_SLIDING_IN = 1,
    TICKET_OPEN = 2,
    TICKET_CHANGING_PAGE = 3,
    TICKET_CLOSING = 4,
};

// `TicketButtonKind`; slot 0 is the rightmost button.
enum TicketButtonKind {
    TICKET_NO_BUTTON = 0,
    TICKET_CLOSE = 1,
    TICKET_MORE = 2,
    TICKET_YES = 3,
    TICKET_NO = 4,
    TICKET_BACK = 5,
};

struct TicketQueueEntry {
    uint8_t id;
    uint8_t delay;  // the ticket opens with the input delay of an unprompted ticket
};
struct TicketQueueRecord {
    int32_t count;                             // 0..10
    TicketQueueEntry entries[kTicketQueueSize];  // entry 0 is the head, the next to open
};
extern TicketQueueRecord TicketQueue;

extern uint8_t TicketState;         // TicketStateValue
extern uint8_t TicketMessageIndex;  // server message shown by ticket 255, 0 none (1..32 have a hide switch)
extern uint8_t TicketParameter;     // ticket 32: bit 7 very hard, low 7 bits the stages still to play

// Page 0 is the ticket itself, pages 1..7 its follow-up pages.
struct TicketPage {
    int32_t id;                              // 0 = no such page
    int32_t buttons[kTicketButtonSlots];     // TicketButtonKind per slot
    int32_t buttonCount;                     // 1..3
    int32_t selected;                        // -1 nothing, 0..count-1 a button, count the hide switch
    uint8_t hideSwitch;                      // 1 = hide this ticket from now on
};
extern TicketPage TicketPages[kTicketPageCount];
extern int32_t TicketPageIndex;  // the page shown, 0..7

extern double TicketSlideOffset;   // 730 just off the right edge, 0 in place, negative leaving left
extern double TicketDimLevel;      // brightness behind the dialog, 1.0 down to 0.6
extern double TicketPointerGrace;  // pointer travel still needed before the pointer selects
extern double TicketCloseHold;     // units left before a closing ticket starts to slide out
extern double TicketInputDelay;    // no button or key acts while it is not 0
extern int32_t TicketPointerMode;  // 1 when the pointer set the selection last
extern int32_t TicketPointerX, TicketPointerY;  // the pointer at the last pointer event

// Tickets closed since the program started (not saved): ids 1..32 (bit
// id - 1), ids 200..231 (bit id - 200), server messages 1..32 (bit n - 1).
struct TicketSessionMasksRecord {
    uint32_t ids[2];
    uint32_t messages;
};
extern TicketSessionMasksRecord TicketSessionMasks;

// Set by the title entry: a ticket opens only once the title has been
// entered, and after each title entry only once the voice has finished.
extern uint8_t TicketTitleEntered;
extern uint8_t TicketTitleWait;
// Ticket 119 was declined: its score is entered without a name once the
// dialog has slid out.
extern uint8_t TicketDeclinedScore;

// The start of a run closes the open ticket and empties the queue by
// setting TicketState to 0 and TicketQueue.count to 0; the title entry sets
// TicketSlideOffset 800.0, TicketDimLevel 1.0 and the two title flags.

// The open ticket is `id`.
inline bool TicketOpen(uint8_t id) { return TicketState != TICKET_CLOSED && TicketPages[0].id == id; }
// No ticket of this game carries text fields, so typed keys never go to one.
inline bool TicketTextFieldActive() { return false; }
