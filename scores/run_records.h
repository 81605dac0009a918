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
