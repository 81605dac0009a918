// The score-tables screen's drawing.
#pragma once

void DrawHighScoreTable();
void DrawScoreTableFooter();
