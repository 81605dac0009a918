// The online score client's state that other code reads: the request record,
// the priority slot, the retry time, the update request, the server's verdict
// on this installation, the status counters and the server message waiting.
// The client runs on the main thread only, so readers need no lock.
#pragma once

#include <cstdint>

#include "scores/score_blocks.h"

constexpr int kReplyBufferSize = 50000;
constexpr int kRequestUrlSize = 500;

enum OnlineRequestStateValue : uint8_t {
    REQUEST_IDLE = 0,
    REQUEST_OPENING = 1,
    REQUEST_READING = 3,
    REQUEST_CLOSING_URL = 4,
    REQUEST_CLOSING = 5,
    REQUEST_FINISHED = 6,
    REQUEST_WAITING = 7,
    REQUEST_FAILED = 8,
};

enum OnlineErrorKindValue : uint8_t {
    ONLINE_OK = 0,
    ONLINE_OPEN_FAILED = 1,
    ONLINE_READ_FAILED = 2,
    ONLINE_BAD_REPLY = 3,
    ONLINE_SERVER_ERROR = 4,
    ONLINE_REFUSED = 5,
};

enum OnlineRequestModeValue : uint8_t { MODE_FETCH = 1, MODE_SUBMISSION = 2, MODE_MESSAGE = 3 };

struct OnlineRequestRecord {
    char requestUrl[kRequestUrlSize];
    uint8_t replyBuffer[kReplyBufferSize];
    uint32_t receivedBytes;
    uint8_t requestState;   // OnlineRequestStateValue
    uint8_t errorKind;      // OnlineErrorKindValue (`OnlineErrorKind`)
    uint8_t requestActive;  // 0 none, else the mode of the running request
    uint8_t requestMode;    // the mode of the last request, kept after it ends
    uint32_t requestKind;   // table index, message number or category sent
    uint32_t requestSlotIndex;
    uint8_t overflow;  // the reply ran past the buffer (cut there: a bad reply)
};
extern OnlineRequestRecord OnlineRequest;

// The one slot for table fetches and server messages (not saved); its mode
// is 1 for a table fetch, 3 for a server message.
extern ScoreRequestSlot PriorityRequestSlot;
extern double OnlineRetryTime;  // ms on the game clock; no request starts before it
// The player asked for an update of the global tables.
extern uint8_t OnlineUpdateNow;
// The last reply said this installation is not (yet) recognised.
extern uint8_t OnlineNotRecognised;
// A reply stored score data: the award check for global names runs next.
extern uint8_t OnlineScoresReceived;
// The server barred this installation: no request starts until restart.
extern uint32_t OnlineBarred;
// All 50 slots were busy, or 49 or more are (`OnlineBlocked`).
extern uint8_t RequestsBlocked;
extern uint8_t OnlineFailureTicketArmed;
extern int32_t PendingRequestCount;
extern double OnlineBadgeTimer;  // 0..8, drives the blinking blocked status
// Seconds 0..70 until the next try, shown while no data is present.
extern uint32_t RetryCountdown;
// A server message announced and not fetched yet (0 none).
extern int32_t PendingServerMessage;
