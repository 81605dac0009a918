// The credits block puzzle: dealing the boards, the two kinds of removal with
// their points, the settling of the board, game over, the buttons' actions
// and the screen's entry and step.
#pragma once

#include <cstdint>

// Button actions (`pendingButtonAction`).
enum PuzzleButtonAction {
    PUZZLE_NO_ACTION = 0,
    PUZZLE_TRY_AGAIN = 1,
    PUZZLE_EXIT = 2,
    PUZZLE_GIVE_UP = 3,
    PUZZLE_CONTINUE = 4,
    PUZZLE_RESTART = 5,
    PUZZLE_RESTART_QUIET = 6,
};

// Sounds of the puzzle.
enum PuzzleSound {
    PUZZLE_SOUND_MOVE = 20,
    PUZZLE_SOUND_SWITCH = 21,
    PUZZLE_SOUND_LEAVE = 113,
    PUZZLE_SOUND_PAUSE = 114,
    PUZZLE_SOUND_RESUME = 116,
    PUZZLE_SOUND_GROUP = 253,
    PUZZLE_SOUND_LINE = 254,
    PUZZLE_SOUND_ERROR = 255,
    PUZZLE_SOUND_BOARD = 256,
    PUZZLE_SOUND_GAME_OVER = 258,
};

// Deals board 0..9; 10 deals board 0 again and counts a round of all ten.
void SetUpPuzzleBoard(int32_t board, bool withFlash);
// A new game from that board.
void StartPuzzleBoard(int32_t board);
// Writes text on the blocks of a row from a column on; a blank leaves its
// block without a letter.
void WriteBoardText(int32_t column, int32_t row, const char* text);

// The block index in a cell, -1 when empty (or outside the board).
int32_t PuzzleBlockAt(int32_t column, int32_t row);
// The block in the cell when it is in play, else -1.
int32_t PuzzleBlockInPlayAt(int32_t column, int32_t row);
// How many of the four neighbours in play carry the block's letter.
uint8_t CountLetterLinks(int32_t block);

// Counts the group of a block up to three, marking visited blocks; the
// caller clears PuzzleGroupCounter first.
extern int32_t PuzzleGroupCounter;
void CountPuzzleGroup(int32_t block, uint8_t* visited);
// Tags the connected group of the colour from a cell (cell = -2 - index).
void TagPuzzleGroup(int32_t column, int32_t row, int32_t colour);
// The size of the group at the cell; with commit it removes a group of two
// or more and scores it, without it only marks `groupHighlight`.
int32_t RemovePuzzleGroup(int32_t column, int32_t row, int32_t colour, bool commit);
// Two equal letters side by side or one above the other take the whole row,
// the whole column or both; false when the cell has no such pair.
bool RemovePuzzleLineAndColumn(int32_t column, int32_t row);
int32_t CountConnectedHorizontal(int32_t column, int32_t row);
int32_t CountConnectedVertical(int32_t column, int32_t row);
// No group of two and no letter with two equal neighbours is left.
bool IsPuzzleStuck();
// Plays a block in play as a click does: its line or column when it has
// letter links and one can go, else its group.
void PlayPuzzleBlock(int32_t block);

// Points of a group of n with the current board, colours, combo and bonus
// (before the score's own limit).
uint64_t PuzzleGroupPoints(int32_t n);
// Points of a line removal of r row blocks and c column blocks, with the
// line removals counted so far (10..1000000).
int32_t PuzzleLinePoints(int32_t r, int32_t c);

void PuzzleGameOver(bool withSound);
// The screen's entry; resumes a game under way when its saved board holds
// together. Returns 1.
int EnterCreditsScreen();
// One front-end step of the credits screen (dt 1.0 a whole step).
void CreditsPuzzleStep(double dt);

// The scan period of the puzzle: the menus' period for the scan speed, or
// the given entry of the period table when scanning is off.
double PuzzleScanPeriod(int32_t fallbackEntry);
// Pan of a sound from a canvas x.
int32_t PuzzlePan(double x);
