// Run records and the scores region.
#pragma once

#include <cstdint>

void BeginRunRecords();
void ClearRunRecord();
void ClearRankViews();
// Clears the online request record and the request slots' start times, and
// the first global fetch stamp when no global table was ever received.
void ResetOnlineRequestState();

// Stand-ins until the scores and online code lands.
void UpdateOnlineScores(double dt);
// True once per online reply that arrived since the last call.
bool TakeOnlineReplyArrived();
// Clears the run's eight stage scores.
void ClearRunScores();
void ClearScoreTableView();
// Enters the run's candidates and record values into a block under a name
// (null: without a name).
struct ScoreTableBlock;
void InsertLocalScore(const char* name, ScoreTableBlock* block, bool workingCopy, bool summary, int32_t category);
// The lines of the last server message, each up to 100 characters (not
// terminated when full).
constexpr int kServerMessageRows = 8;
constexpr int kServerMessageRowSize = 100;
extern char ServerMessageLines[kServerMessageRows][kServerMessageRowSize];
