// Drawing the open ticket over whatever the frame shows (the common frame
// end calls DrawTicket last before its overlays).
#pragma once

#include <cstdint>

// The whole ticket: the dimmed backdrop, the shown page and the pages beside
// it while they slide. Nothing while no ticket is open.
void DrawTicket();
// Picture, banner, text lines and hide switch of one page.
void DrawTicketText(int32_t id, int32_t selected, int32_t count, int32_t xBase);
// The banner picture (banner kind 1..7).
void DrawTicketTitle(int32_t kind, int32_t xBase);
// One text line at line y (0, 18, 36, ...).
void DrawTicketTextLine(const char* text, int32_t lineY, int32_t xBase);
// One button of a page.
void DrawTicketButtons(int32_t kind, int32_t selected, int32_t xBase, int32_t slot, bool closingLook);
