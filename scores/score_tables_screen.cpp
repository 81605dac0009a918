#include "scores/score_tables_screen.h"

ScoreTablesScreenRecord ScoreTablesScreen;

// Stand-ins until the score-tables screen lands: an empty board.
void BuildScoreBoard(bool) {}
void StepScoreBoardSection(bool) {}
void RestoreScoreBoardPosition() {}
void TruncateScoreBoardCells() {}
