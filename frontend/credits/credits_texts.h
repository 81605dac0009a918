// What the ten puzzle boards say: the lines written on their blocks and the
// sentence spoken when a board is dealt.
#pragma once

#include <cstdint>

constexpr int kPuzzleBoards = 10;

struct BoardTextLine {
    int32_t row;
    int32_t column;  // of the first character
    const char* text;
};

struct BoardTexts {
    const BoardTextLine* lines;
    int32_t lineCount;
    const char* spoken;
};

// Board 0 (the instructions) .. 9; nullptr outside that range.
const BoardTexts* TextsOfBoard(int32_t board);
