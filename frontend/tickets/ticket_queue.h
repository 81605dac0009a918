// The ticket queue and dialog: which tickets wait, when the next one opens,
// the slide in, page changes and slide out, and what each button does.
#pragma once

#include <cstdint>

#include "frontend/tickets/ticket_state.h"

// Start-up: nothing open, nothing waiting, no title entered yet.
void ClearTicketBlock();

// Queues a ticket with every rule: not when it is open or waiting already,
// hidden by the player or closed since the program started (ids 1..32 and
// 200..231), a once-only ticket already shown (113, 116, 117), or ten
// tickets wait. atFront 1 puts it at the head; every other value appends.
void QueueTicket(uint8_t id, int32_t atFront);
// The same with only the open, already-waiting and ten-entry tests.
void AppendTicket(uint8_t id, int32_t atFront);
// The tickets that may pop up without a player action; they ignore input for
// a moment after opening.
bool IsUnpromptedTicket(int32_t id);
// Opens the head of the queue unless something blocks it (force lifts only
// the exit-fade block). True when a ticket opened.
bool OpenNextTicket(int32_t force);
// One step of the dialog (the front-end step and the game step).
void UpdateTicket(double dt);

void CloseTicket();
void CancelTicket();
void ApplyTicketDecline();
void PressTicketButton();

// The ticket with this page id shows a hide switch (ids 1..32, 200..231, and
// 255 with a server message 1..32).
bool TicketHasSwitch(int32_t id);
// The elements a selection runs over: the buttons, and the switch after them.
int32_t TicketSelectableCount(const TicketPage& page);
// Restarts the scan clock at the period of the scan speed.
void RestartTicketScanTimer();
