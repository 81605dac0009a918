#include "frontend/tickets.h"

uint8_t TicketState;

// Stand-ins until the ticket queue lands.
void ClearTicketBlock() { TicketState = 0; }
void QueueTicket(uint8_t, bool) {}
