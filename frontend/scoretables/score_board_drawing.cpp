#include "frontend/scoretables/score_board.h"

// Stand-ins until the score tables' drawing lands.
void DrawHighScoreTable() {}
void DrawScoreTableFooter() {}
