// The score-tables screen: the board of cells it scrolls through.
#pragma once

#include <cstdint>

struct ScoreTablesScreenRecord {
    double scroll;         // scroll position of the board
    double scrollSpeed;    // 0.5 units a step
    double scrollPause;    // counts down; no scrolling while it runs
    double backdropTimer;  // units until the next backdrop stage
    double switchTime;     // table-switch fade: phase time, direction, value
    double switchDirection;
    double switchValue;
    int32_t currentTable;
    int32_t waitingTable;
    double columnAlpha[2];
    int32_t wrap;          // 0, 1 scrolling forward, 2 wrapped backwards
    int32_t viewMode;      // 0 local only, 1 global only, 2 alternate scores, 3 alternate tables
    uint8_t globalScores;  // global tables are shown
    uint8_t viewFlags[3];  // two table views and the bonus view
    uint8_t allColumnsShown;
    uint8_t hiddenColumns;  // 1 or 2 columns dimmed
    int32_t rememberedDifficulty;
    double lastCellY;      // y of the board's last cell
    double overshoot;
};
extern ScoreTablesScreenRecord ScoreTablesScreen;

void BuildScoreBoard(bool fromEntry);
void StepScoreBoardSection(bool back);
void RestoreScoreBoardPosition();
void TruncateScoreBoardCells();
