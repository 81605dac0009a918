// The ticket queue: message dialogs shown over any screen.
#pragma once

#include <cstdint>

extern uint8_t TicketState;  // 0 no ticket open

struct TicketQueueEntry {
    uint8_t id;
    uint8_t delay;
};
struct TicketQueueRecord {
    int32_t count;  // 0..10
    TicketQueueEntry entries[10];  // entry 0 is the head, the next to open
};
extern TicketQueueRecord TicketQueue;

void ClearTicketBlock();
void QueueTicket(uint8_t id, bool atFront);

// The open ticket is `id`.
bool TicketOpen(uint8_t id);
// The open ticket has one of its text fields active (ticket 131).
bool TicketTextFieldActive();
