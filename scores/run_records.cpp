#include "scores/run_records.h"

// Stand-ins until the scores and online code lands.
void BeginRunRecords() {}
void ClearRunRecord() {}
void ClearRankViews() {}
void ResetOnlineRequestState() {}
