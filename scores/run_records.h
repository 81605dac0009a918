// The run record of a game: opening it at the game start, the kind of the
// run it describes and the working copies of the score blocks that fit it.
#pragma once

#include <cstdint>

struct ScoreTableBlock;

// What a run is ranked as; each kind uses its own tables of a score block.
enum RunKind { RUN_REGULAR, RUN_BONUS, RUN_HARD_BONUS, RUN_CHAOS, RUN_ALPS };

// The main table, its threshold array and the record slot of the bonus value
// that a kind of run uses in a score block.
struct RunKindTables {
    int mainTable;
    int thresholdArray;
    int recordSlot;
};

// Tries finished since the game started (counted by the end of a run).
extern int32_t RunTryCount;

void BeginRunRecords();
void ClearRunRecord();
// Clears the rank results of the latest try (local and global).
void ClearRankViews();
// Copies the blocks that fit the current run into the working copies; with
// keepLocal only the global one.
void SelectScoreTables(bool keepLocal);

// The kind of the run that the run record describes.
RunKind RecordedRunKind();
RunKindTables TablesOfRunKind(RunKind kind);
// The real local block the run's names go into (the special-mode block in
// Chaos and Alps, else the block of the run's difficulty).
ScoreTableBlock& RunLocalBlock();

// Clears the request slots' start times, and the first global fetch stamp
// when no global table was ever received.
void ResetOnlineRequestState();

// Clears the run's scores at a stage start.
void ClearRunScores();
// The lines of the last server message, each up to 100 characters (not
// terminated when full).
constexpr int kServerMessageRows = 8;
constexpr int kServerMessageRowSize = 100;
extern char ServerMessageLines[kServerMessageRows][kServerMessageRowSize];
