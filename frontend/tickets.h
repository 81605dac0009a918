// The ticket queue: message dialogs shown over any screen.
#pragma once

#include <cstdint>

extern uint8_t TicketState;  // 0 no ticket open

void ClearTicketBlock();
void QueueTicket(uint8_t id, bool atFront);
