#include "frontend/tickets.h"

uint8_t TicketState;

// Stand-ins until the ticket queue lands.
void ClearTicketBlock() { TicketState = 0; }
void QueueTicket(uint8_t, bool) {}

// Stand-ins until the ticket queue lands: no ticket is ever open.
bool TicketOpen(uint8_t) { return false; }
bool TicketTextFieldActive() { return false; }
