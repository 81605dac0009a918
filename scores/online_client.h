// The online score client's state that other code reads: the priority
// request slot, the update request, the server's verdict on this
// installation and the server message waiting.
//
// Stand-in until the online client lands: the records exist so that their
// readers (the global-cache view) work, but nothing fills them yet.
#pragma once

#include <cstdint>

#include "scores/score_blocks.h"

// The one slot for table fetches and server messages (not saved); its mode
// is 1 for a table fetch, 3 for a server message.
extern ScoreRequestSlot PriorityRequestSlot;
// The player asked for an update of the global tables.
extern uint8_t OnlineUpdateNow;
// The last reply said this installation is not (yet) recognised.
extern uint8_t OnlineNotRecognised;
// The server barred this installation: no request starts any more.
extern uint32_t OnlineBarred;
// A server message announced and not fetched yet (0 none).
extern int32_t PendingServerMessage;
