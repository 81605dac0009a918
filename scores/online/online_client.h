// The online score client: one request at a time, pumped from the main
// thread; a queue of 50 saved submission slots and one priority slot for
// table fetches and server messages; the periodic step that decides what to
// ask for next.
#pragma once

#include <cstdint>
#include <string>

#include "scores/online/online_state.h"

// The score script's address: DROPVALE_SCORE_URL when set, else the default.
extern const char* const DefaultScoreScriptUrl;
std::string ScoreScriptUrl();

// Moves a running request on and handles its reply when it ends. Called
// each front-end and game step before the online gates, so that a request in
// flight always ends.
void PumpOnlineRequest();
// The periodic step; step is the front-end or game step fraction.
void UpdateOnlineScores(double step);
// True once per reply that stored score data (clears the flag).
bool TakeOnlineReplyArrived();

// Puts a composed query into a free request slot and sends it; false when
// every slot is busy.
bool QueueScoreRequest(const char* query, int32_t kind);
// Puts a type-1 query for the table into the priority slot (mode 1).
void FetchGlobalScores(int32_t index);
bool SendPriorityScoreRequest(const char* query, int32_t kind, int32_t mode);
bool SendOnlineScoresRequest(ScoreRequestSlot& slot, int32_t mode);

// The online icon's state: -1 off, 0 data, 1 no data yet, 2 reading,
// 3 connecting, 4 failed with data, 5 failed without, 6 blocked.
int32_t GetOnlineScoresStatus();

// Drops a running request and clears the client's state (start-up, tests).
void ResetOnlineClient();
