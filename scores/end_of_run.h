// The end of a run: ranking against the local and global tables, the
// run's candidate entries, the pending-name summary and the table updates.
#pragma once

#include <cstdint>

struct ScoreTableBlock;
struct RunRankResult;

// Room for the result sentence that FinishRun writes.
constexpr int kResultTextSize = 752;

// The game-over handling hands the finished run over here; text receives
// the result sentence (kResultTextSize bytes). Nothing happens in a demo or
// tutorial run.
void FinishRun(char* text);
// True when global data can take part: online scores on, the run valid for
// the global tables and a global table received.
bool GlobalRankingActive();
// Fills result from the run's scores against a block; fields are only ever
// set, so a best record accumulates over the tries of a game.
void FindRunRanks(RunRankResult& result, const RunRankResult& previous, const ScoreTableBlock& block, bool isGlobal);
bool FinishRunRecords();
// Kind 8 raises the local record, 9 the local tooth count; other kinds
// append a candidate. True when something changed.
bool AddRunCandidate(int kind, uint32_t value);
// Kind 8 raises the global record (b) with its score (a), 9 the global tooth
// count (a); other kinds the global best of that kind {a, b}.
bool UpdateRunBest(int kind, uint32_t a, uint32_t b);
void MergeRunIntoTable(ScoreTableBlock& block);
bool MergeRunIntoGlobalCopy();
void UpdateLocalTables();
// Enters the candidates and the local record values into a block. A name
// (not null, not empty) makes named entries; workingCopy and summary mark
// the passes over the working copy.
void InsertLocalScore(const char* name, ScoreTableBlock& block, bool workingCopy, bool summary, int category);
