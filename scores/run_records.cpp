#include "scores/run_records.h"

#include "scores/score_blocks.h"

void ClearRunRecord() { ClearRunCandidates(); }

// Stand-in until the run records land: clears the entry flags and the run
// record; copying the run's settings into it comes with the run state.
void BeginRunRecords() {
    ClearScoreEntryFlags();
    ClearRunCandidates();
}

// Stand-ins until the scores and online code lands.
void ClearRankViews() {}
void ResetOnlineRequestState() {}
void UpdateOnlineScores(double) {}
bool TakeOnlineReplyArrived() { return false; }
void ClearRunScores() {}
void ClearScoreTableView() {}
void InsertLocalScore(const char*, ScoreTableBlock*, bool, bool, int32_t) {}
char ServerMessageLines[kServerMessageRows][kServerMessageRowSize];
