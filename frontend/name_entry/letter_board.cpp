#include "frontend/name_entry/letter_board.h"

#include "frontend/front_end_state.h"

// Stand-ins until the wheel and the board land.
void InitNameWheel() { NameEntryState = NameEntryRecord{}; }
void LayoutNameWheel() {}
void LetterBoardEventInput(InputEventRecord) {}
