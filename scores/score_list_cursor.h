// The score-table speech cursor: which table, column and entry is read out.
#pragma once

#include <cstdint>

struct ScoreListCursorRecord {
    int32_t column, table, entry;
    uint8_t speakTitle;
    uint8_t holdColumn;
    uint8_t speakSideLabel;
    uint8_t advancePending;
    uint8_t globalSide;
    uint8_t speakFirstToHeaven;
    uint8_t entrySpoken;  // the current entry has been spoken
};
extern ScoreListCursorRecord ScoreListCursor;

void InitScoreListCursor(int32_t column, int32_t table);
// Each returns true when it wrapped.
bool ScoreListNextTable(bool resetEntry);
bool ScoreListPrevTable();
bool ScoreListNextColumn(bool resetTable, bool quiet);
bool ScoreListPrevColumn();
// Called every front-end step on the score tables.
void SpeakScoreTableEntry();
