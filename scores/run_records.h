// Run records and the scores region.
#pragma once

void BeginRunRecords();
void ClearRunRecord();
void ClearRankViews();
// Clears the online request record and the request slots' start times, and
// the first global fetch stamp when no global table was ever received.
void ResetOnlineRequestState();
