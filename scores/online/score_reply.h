// Reading the score server's byte-packed replies into the global score
// blocks, the server message and the first-to-Heaven record.
#pragma once

#include <cstdint>

#include "scores/online/online_state.h"

// The reply's status byte.
enum ReplyStatus : uint8_t {
    REPLY_DATA = 0,
    REPLY_NOT_RECOGNISED = 1,
    REPLY_SERVER_ERROR = 2,
    REPLY_BARRED = 3,
    REPLY_DATA_NOTICE = 5,
    REPLY_DATA_WARNING = 6,
    REPLY_BAD_REQUEST = 7,
    REPLY_UNEXPECTED = 8,
};

// A cursor over the received bytes; every read checks the end first.
struct ReplyCursor {
    const uint8_t* at;
    const uint8_t* end;
};

// One string field: false when it runs past the end or is longer than 34.
// text receives up to textSize - 1 characters and a terminator.
bool ReadReplyString(ReplyCursor& c, uint8_t* flag, char* text, int textSize);
// A 3-byte number (22-bit value, 2-bit flag) into an entry.
bool ReadReplyNumber22(ReplyCursor& c, ScoreEntry& entry);
// A 4-byte number (30-bit value, 2-bit flag) into an entry.
bool ReadReplyNumber30(ReplyCursor& c, ScoreEntry& entry);

// The player hid the ticket (1..32), or closed it since start-up.
bool OnlineTicketHidden(uint8_t id);

// Parses the reply in request: true when it was understood (its status may
// still be an error), false when it is bad data.
bool ProcessOnlineReply(OnlineRequestRecord& request);
