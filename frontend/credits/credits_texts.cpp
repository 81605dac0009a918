/*
 * Holds the text of the ten credits boards in order, instructions first. For each board it keeps
 * the lines laid out on the block grid and one sentence to speak when the board is dealt.
 * TextsOfBoard is the only way in and returns the table entry for a board number.
 */
#include "frontend/credits/credits_texts.h"

namespace {

// Every line stays within columns 1..28, so that a letter never lands on the
// two columns that are not in play.
const BoardTextLine kInstructions[] = {
    {1, 1, "Instructions:"},
    {3, 1, "Click on an area of at least"},
    {4, 1, "two connected blocks of the"},
    {5, 1, "same color to make them"},
    {6, 1, "disappear. Bigger areas"},
    {7, 1, "score more points."},
    {9, 1, "Click on two connected"},
    {10, 1, "letters of the same kind"},
    {11, 1, "to remove a full line."},
    {13, 1, "Clear the entire board to"},
    {14, 1, "advance to the next."},
};
// Title lines start at columns 10, 9 and 4, which roughly centres them on the 30 columns in play.
const BoardTextLine kTitle[] = {
    {2, 10, "Dropvale"},
    {4, 9, "Version 1.0"},
    {8, 4, "A fully accessible"},
    {9, 4, "falling platform game"},
};
const BoardTextLine kDesign[] = {
    {1, 1, "Game design and planning"},
    {4, 1, "The Dropvale team"},
    {7, 1, "Every menu, option and"},
    {8, 1, "event can be heard."},
};
const BoardTextLine kProgramming[] = {
    {1, 1, "Programming"},
    {4, 1, "The Dropvale team"},
    {7, 1, "Written in C++ with"},
    {8, 1, "OpenGL and SDL2"},
};
const BoardTextLine kGraphics[] = {
    {1, 1, "Graphics"},
    {4, 1, "Drawn by the game's"},
    {5, 1, "own data builder"},
};
const BoardTextLine kMusic[] = {
    {1, 1, "Music"},
    {4, 1, "Synthesised by the game's"},
    {5, 1, "own data builder"},
};
const BoardTextLine kSounds[] = {
    {1, 1, "Sound effects"},
    {4, 1, "Synthesised by the game's"},
    {5, 1, "own data builder"},
    {8, 1, "Speech: eSpeak NG"},
};
const BoardTextLine kLibraries[] = {
    {1, 1, "Fonts"},
    {2, 1, "DejaVu fonts"},
    {5, 1, "Compression library"},
    {6, 1, "zlib"},
    {9, 1, "Audio library"},
    {10, 1, "The game's own mixer"},
    {13, 1, "Online scores: libcurl"},
};
const BoardTextLine kInspiration[] = {
    {1, 1, "Inspiration"},
    {4, 1, "Classic arcade games of"},
    {5, 1, "falling and climbing"},
    {7, 1, "Puzzles of coloured tiles"},
    {10, 1, "Games that everyone"},
    {11, 1, "can play"},
};
const BoardTextLine kTesting[] = {
    {1, 1, "Testing"},
    {4, 1, "The Dropvale team and"},
    {5, 1, "its automated tests"},
    {9, 1, "Thank you for playing!"},
};

// The line count comes from the array size, so adding a line to a board's array updates its count
// with no other change.
#define BOARD(lines, spoken) {lines, sizeof lines / sizeof lines[0], spoken}

// The order of the table is the board number: entry 0 is the instructions and entry 9 the testing
// board, as TextsOfBoard and kPuzzleBoards expect.
const BoardTexts kBoards[kPuzzleBoards] = {
    BOARD(kInstructions,
          "Instructions. Click on an area of at least two connected blocks of the same color to make them "
          "disappear. Bigger areas score more points. Click on two connected letters of the same kind to remove a "
          "full line. Clear the entire board to advance to the next."),
    BOARD(kTitle, "Dropvale. Version 1.0. A fully accessible falling platform game."),
    BOARD(kDesign, "Game design and planning: the Dropvale team. Every menu, option and event can be heard."),
    BOARD(kProgramming, "Programming: the Dropvale team. Written in C++ with OpenGL and SDL2."),
    BOARD(kGraphics, "Graphics: drawn by the game's own data builder."),
    BOARD(kMusic, "Music: synthesised by the game's own data builder."),
    BOARD(kSounds, "Sound effects: synthesised by the game's own data builder. Speech: eSpeak NG."),
    BOARD(kLibraries,
          "Fonts: DejaVu fonts. Compression library: zlib. Audio library: the game's own mixer. Online scores: "
          "libcurl."),
    BOARD(kInspiration,
          "Inspiration: classic arcade games of falling and climbing, puzzles of coloured tiles, and games that "
          "everyone can play."),
    BOARD(kTesting, "Testing: the Dropvale team and its automated tests. Thank you for playing!"),
};

#undef BOARD

}  // namespace

// Out-of-range numbers give nullptr instead of reading past the table, e.g. board 10 or -1;
// callers must check for it.
const BoardTexts* TextsOfBoard(int32_t board) {
    if (board < 0 || board >= kPuzzleBoards) return nullptr;
    return &kBoards[board];
}
