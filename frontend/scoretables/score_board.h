// The score-tables screen: the board of display cells it scrolls through,
// laid out once from the score blocks, walked section by section and drawn
// from the cells.
#pragma once

#include <cstdint>
#include <string>

#include "scores/score_blocks.h"

struct ScoreTablesScreenRecord {
    double scroll;         // scroll position of the board
    double scrollSpeed;    // 0.5 units a step
    double scrollPause;    // counts down; no scrolling while it runs
    double backdropTimer;  // units until the next backdrop stage
    double switchTime;     // table-switch fade: phase time, direction, value
    double switchDirection;
    double switchValue;
    int32_t currentTable;  // the difficulty whose tab the footer shows
    int32_t waitingTable;  // the tab that shows once the fade is half way
    double columnAlpha[2];  // the view labels' and the tab's opacity
    int32_t wrap;          // 0, 1 scrolling forward, 2 wrapped backwards
    uint8_t globalScores;  // global tables are shown
    uint8_t viewFlags[3];  // Chaos first, the Alps first, bonus table 8 (1) or 9 (2) first
    uint8_t allColumnsShown;
    uint8_t hiddenColumns;  // 1 or 2 columns dimmed: a freestyle run's view
    uint8_t firstToHeavenSection;  // the first-to-Heaven record opens the board
    int32_t rememberedDifficulty;  // `DifficultyIndex`, kept over the backdrop's stage starts
    // The board's first column: the difficulty of the settings on entry,
    // then the one the speech cursor reads (written by the entry and by
    // the cursor).
    int32_t shownDifficulty;
    // The difficulty whose tab the footer fades over to: the one whose
    // tables are in view, or the one gone to (written by the cursor's
    // moves and by the glides).
    int32_t headingDifficulty;
    // The speech cursor's table the board was last put on, -1 none yet, -2
    // the first-to-Heaven record (written by the entry, by the speech
    // cursor and by the step without speech).
    int32_t shownTable;
    int32_t sectionTable;          // the current-table id: 0 columns, 1 Chaos or Alps, 2 global only
    int32_t bonusKind;             // 1 while the freestyle section shows
    double scrollTarget;
    uint8_t targetActive;  // the board glides to scrollTarget
    int32_t cursor;        // the last cell drawn, -1 none
    double lastCellY;      // y of the board's last cell
    double overshoot;
};
extern ScoreTablesScreenRecord ScoreTablesScreen;

enum ScoreBoardCellKind : uint8_t {
    CELL_HEADING = 1,
    CELL_SCROLL_SPEED = 2,
    CELL_CURRENT_TABLE = 3,
    CELL_SPACER = 4,
    CELL_DECORATION = 5,
    CELL_ENTRY = 6,
    CELL_END = 7,
    CELL_TITLE = 8,
    CELL_BONUS_KIND = 9,
    CELL_GLOBAL_ENTRY = 10,
};

constexpr int kScoreBoardMaxCells = 499;
constexpr int32_t kFirstToHeavenRow = 100;
constexpr int32_t kFirstToHeavenDateRow = 200;

struct ScoreBoardCell {
    uint8_t kind;
    uint8_t passed;  // a decoration the navigation has passed
    int32_t value;   // difficulty, table id, height, place, title id or bonus kind
    float param;     // scroll speed, or a heading's previous column
    double y;        // position in the list, canvas units
    const ScoreEntry* local;
    const ScoreEntry* global;
};
extern ScoreBoardCell ScoreBoardCells[kScoreBoardMaxCells];
extern int32_t ScoreBoardCellCount;

// Appends a cell unless the board is full.
void AddScoreBoardCell(uint8_t kind, int32_t value, float param, const ScoreEntry* local,
                       const ScoreEntry* global);
void BuildScoreBoard(bool fromEntry);
// To the next (or previous) difficulty heading; forward past the end the
// board is built again and glides back to its start.
void StepScoreBoardSection(bool back);
void RestoreScoreBoardPosition();
// Puts the cursor on a cell: the board glides to it, the tab fades over to
// `difficulty`, the position comes back from the cells behind it and the
// decorations up to it count as passed.
void ShowScoreBoardCell(int32_t cell, int32_t difficulty);
// The same for a table whose rows start at `firstRow`: the board glides
// until its `rows` rows stand whole above the footer, the last one just
// over it.
void ShowScoreBoardTable(int32_t firstRow, int32_t rows, int32_t difficulty);
// The row cell that shows an entry (as its local or its global entry), -1
// when the board lists none.
int32_t ScoreBoardRowOf(const ScoreEntry* entry);
void TruncateScoreBoardCells();
// The board scrolls by its speed, or glides to its target, and takes on
// the speed, table and heading of the cells it passes.
void StepScoreBoardScroll(double dt);
// One step of the glide to the scroll target; false when none runs.
bool GlideScoreBoard(double dt);
// The cursor follows the last cell in view whichever way the board moved:
// forward it takes on what the cells it passes set, back it takes the
// position from the cells behind it. The tab then follows the difficulty
// in view. Nothing moves while the board glides.
void MoveScoreBoardCursor(int32_t last);
// The scroll position that shows a cell near the top of the band.
double ScoreBoardTarget(double cellY);
// The first and last cell inside the visible band (last -1 when none).
void VisibleScoreBoardCells(int32_t* first, int32_t* last);

// The value of a table entry or record as its row shows it.
std::string ScoreEntryValueText(const ScoreEntry* e);
void DrawHighScoreTable();
void DrawScoreTableFooter();
