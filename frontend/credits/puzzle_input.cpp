#include "frontend/credits/puzzle_input.h"

// Stand-ins until the puzzle's input lands.
void CreditsPointerInput(InputEventRecord) {}
void SpeakCreditsBoard(int, bool) {}
void SpeakPuzzlePaused() {}
