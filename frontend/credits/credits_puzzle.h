// The credits block puzzle's model. Its whole state is kept in the unlock
// file, so a game survives a restart of the program.
#pragma once

#include <cstdint>

constexpr int kPuzzleBlockCount = 512;
constexpr int kPuzzleColumns = 32;  // columns 30 and 31 hold blocks never in play
constexpr int kPuzzleRows = 16;
constexpr int kPuzzlePlayColumns = 30;
constexpr int kPuzzleMaxColours = 6;

struct PuzzleBlock {
    uint8_t removeStage;  // removal animation stage, 0 when dealt, counts to 6
    int16_t column;       // 0..31
    int16_t row;          // 0..15, row 0 at the top
    double slideX;        // drawing offsets while the block slides or falls
    double fallY;
    double removeClock;   // clock of the removal animation
    double flash;
    uint8_t state;        // 0 not in play, 1 in play, 2 removed in a group, 3 removed by a line
    uint8_t letter;       // 0 none
    uint8_t letterLinks;  // neighbours in play bearing the same letter
    uint8_t colour;       // 0..colourCount - 1
};

struct PuzzleButton {
    int32_t x, y, action;
};

struct PuzzleStateRecord {
    int32_t blocksLeft;
    int32_t colourCount;
    int32_t lastPoints;
    int32_t boardNumber;
    int32_t buttonCounts[2];
    int32_t pendingButtonAction;
    int32_t lineCombo, colourCombo, lastColour, lineRemovals;
    int32_t buttonSet;
    int32_t scanAxis;
    int32_t hoverButton, describedBlock, pendingDescribe;
    int32_t repeatCount;
    uint32_t puzzleScore;
    uint8_t settled, gameOver, boardTested, inProgress, pauseState, speechPhase;
    double bonusTime;
    double actionDelay, buttonSlide[2], describeDelay;
    PuzzleButton puzzleButtons[2][3];
    int32_t cursorColumn, cursorRow, cursorMode;
    uint8_t buttonsShown[2];
    uint8_t groupHighlight[kPuzzleBlockCount];
    uint8_t skipHoverSpeech;
};

struct CreditsPuzzleStateRecord {
    PuzzleBlock blocks[kPuzzleBlockCount];
    int32_t cellMap[kPuzzleColumns][kPuzzleRows];  // `PuzzleCellMap`: block index, -1 empty
    PuzzleStateRecord state;                       // `PuzzleState`
};

extern CreditsPuzzleStateRecord CreditsPuzzleState;

// The keyboard cursor is shown: every key action of the puzzle sets it,
// pointer input and entering the screen clear it.
extern uint32_t PuzzleKeyCursorShown;
