// The texts of every ticket: banner, buttons, hide switch and the spoken
// and drawn forms, with the variants and the texts composed from parts.
#pragma once

#include <cstdint>

// Banner pictures, in the order the banner sheet keeps them.
enum TicketBannerKind {
    TICKET_BANNER_NONE = 0,
    TICKET_BANNER_WELCOME = 1,
    TICKET_BANNER_UNLOCKED = 2,
    TICKET_BANNER_NOTE = 3,
    TICKET_BANNER_INFO = 4,
    TICKET_BANNER_CHALLENGE = 5,
    TICKET_BANNER_ERROR = 6,
    TICKET_BANNER_MESSAGE = 7,
};

// How a ticket's hide switch starts.
enum TicketSwitchKind {
    TICKET_SWITCH_NONE = 0,
    TICKET_SWITCH_REMEMBERED = 1,  // starts as the player left it last time
    TICKET_SWITCH_STARTS_OFF = 2,  // present but always starts off
    TICKET_SWITCH_BY_MESSAGE = 3,  // ticket 255: only for server messages 1..32
};

struct TicketTextEntry {
    uint8_t id;
    uint8_t banner;      // TicketBannerKind
    uint8_t buttons[3];  // TicketButtonKind by slot, slot 0 the rightmost; 0 = none
    uint8_t switchKind;  // TicketSwitchKind
    uint8_t unprompted;  // may open without a player action
    // Spoken text and its variant; "%s" marks where the support address
    // goes. Null for the texts composed from parts (32, 119, 255).
    const char* spoken[2];
    // Drawn lines ("\n" between lines, an empty line between paragraphs,
    // "*" around highlighted words) and the variant; null where the spoken
    // text is drawn, broken into lines.
    const char* drawn[2];
};

extern const TicketTextEntry TicketTexts[];
extern const int TicketTextCount;

constexpr int kTicketSpokenSize = 800;   // 799 characters and the terminator
constexpr int kTicketLineSize = 96;
constexpr int kTicketMaxLines = 20;
constexpr int kTicketWrapColumns = 55;   // drawn lines break at about this many characters

// Ours: where the player writes to, and who signs the server's messages.
extern const char* TicketMessageSender;

// The entry of an id, or null for an id that has no text.
const TicketTextEntry* FindTicketText(int32_t id);
// The banner of an id (TICKET_BANNER_NONE without text).
int32_t TicketBanner(int32_t id);
// The buttons of a page: every id without its own buttons has one close
// button.
void TicketButtonsOf(int32_t id, int32_t buttons[3], int32_t* count);
// The spoken text of a page with its variant and parts filled in, cut to
// fit `size` bytes; "" when the id has none.
void ComposeTicketSpokenText(int32_t id, char* out, int32_t size);
// The drawn lines of a page; returns the line count (at most maxLines).
int32_t ComposeTicketDrawnLines(int32_t id, char (*lines)[kTicketLineSize], int32_t maxLines);
