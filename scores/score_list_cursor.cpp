/*
 * Keeps the one score-list cursor record. InitScoreListCursor zeroes every field, including entry
 * and all the flags, and then sets only the column and table it is given.
 */
#include "scores/score_list_cursor.h"

ScoreListCursorRecord ScoreListCursor;

// Stand-ins until the speech cursor lands.
void InitScoreListCursor(int32_t column, int32_t table) {
    ScoreListCursor = ScoreListCursorRecord{};
    ScoreListCursor.column = column;
    ScoreListCursor.table = table;
}
bool ScoreListNextTable(bool) { return false; }
bool ScoreListPrevTable() { return false; }
bool ScoreListNextColumn(bool, bool) { return false; }
bool ScoreListPrevColumn() { return false; }
void SpeakScoreTableEntry() {}
