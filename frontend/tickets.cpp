#include "frontend/tickets.h"

#include <cstring>

uint8_t TicketState;
TicketQueueRecord TicketQueue;

// Stand-ins until the ticket queue lands: tickets wait in the queue (no
// ticket opens), with the queue's duplicate and ten-entry rules.
void ClearTicketBlock() {
    TicketState = 0;
    TicketQueue = TicketQueueRecord{};
}

void QueueTicket(uint8_t id, bool atFront) {
    for (int i = 0; i < TicketQueue.count; i++)
        if (TicketQueue.entries[i].id == id) return;
    if (TicketQueue.count >= 10) return;
    if (atFront) {
        std::memmove(&TicketQueue.entries[1], &TicketQueue.entries[0], sizeof(TicketQueueEntry) * 9);
        TicketQueue.entries[0] = TicketQueueEntry{id, 0};
    } else {
        TicketQueue.entries[TicketQueue.count] = TicketQueueEntry{id, 0};
    }
    TicketQueue.count++;
}

// Stand-ins until the ticket queue lands: no ticket is ever open.
bool TicketOpen(uint8_t) { return false; }
bool TicketTextFieldActive() { return false; }
