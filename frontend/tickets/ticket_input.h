// Ticket input and speech: keys, one switch and the pointer on the open
// ticket, and the spoken selection, button layout and text.
#pragma once

#include <cstdint>

// The element under a canvas point on the page in place: a button slot, the
// hide switch (index = button count) or -1.
int32_t TicketHitTest(int32_t x, int32_t y);
// Pointer events while a ticket is open: type 1 move, 2 and 3 presses.
void TicketPointerEvent(int32_t type, int32_t x, int32_t y);
// Polls the held action keys once per step while a ticket is open.
void TicketKeyEvent();
void SpeakTicketSelection();
void SpeakTicketButtons(int32_t id);
void SpeakTicketText(int32_t id);
