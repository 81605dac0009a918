// The credits block puzzle.
#pragma once

#include <cstdint>

// Stand-in until the credits puzzle lands: the one field the speech queue
// reads.
struct PuzzleStateRecord {
    uint8_t skipHoverSpeech;  // the next hovered button is not announced
};
struct CreditsPuzzleStateRecord {
    PuzzleStateRecord state;  // `PuzzleState`
};
extern CreditsPuzzleStateRecord CreditsPuzzleState;
