// The score-table speech cursor: which table, column and entry is read out,
// and the sentences it speaks.
#pragma once

#include <cstdint>
#include <string>

struct ScoreListCursorRecord {
    int32_t column;  // difficulty 0..3
    int32_t table;   // 0..17: overall, stages, bonus tables and records, freestyle, Alps, Chaos
    int32_t entry;
    uint8_t speakTitle;
    uint8_t holdColumn;  // the next column step is swallowed once
    uint8_t speakSideLabel;
    uint8_t advancePending;  // an entry was spoken; move on once the voice is silent
    uint8_t globalSide;
    uint8_t speakFirstToHeaven;
};
extern ScoreListCursorRecord ScoreListCursor;

void InitScoreListCursor(int32_t column, int32_t table);
// Each returns true when it wrapped.
bool AdvanceScoreListEntry();
bool ScoreListNextTable(bool resetEntry);
bool ScoreListPrevTable();
bool ScoreListNextColumn(bool resetTable, bool quiet);
bool ScoreListPrevColumn();
// Called every front-end step on the score tables.
void SpeakScoreTableEntry();
// What is read is what is shown: whenever the title of another table is
// read the board glides to that table; when it is of another difficulty
// than the board's first column, the board is first laid out again with
// that difficulty first. The tab fades over to the difficulty read. Called
// after `SpeakScoreTableEntry`.
void ShowScoreListTable();

// The sentences: a table's title, the entry under the cursor, and the
// first-to-Heaven record (empty when its date is not a real one).
std::string ScoreTableTitleText();
std::string ScoreTableEntryText();
std::string FirstToHeavenText();
