/*
 * Ranks a finished run against score tables and writes its results back into them. FinishRun
 * drives the sequence: FindRunRanks fills the per-run and best-of-game RunRankResult entries, the
 * result sentence is announced, FinishRunRecords turns the run's scores into candidates in
 * RunRecord and enters them without a name into the local working copy, MergeRunIntoGlobalCopy
 * raises the global bests, UpdateLocalTables counts what is still owed, and the scores file is
 * saved. InsertLocalScore is the routine that writes candidates into a block, and its name,
 * workingCopy and summary arguments pick the pass. Every insertion goes at the first place the
 * value beats, so tables stay ordered highest first, and a main table continues past its last
 * entry into a threshold array of bare values.
 */
#include "scores/end_of_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/scenes/awards.h"
#include "scores/result_sentence.h"
#include "scores/run_records.h"
#include "scores/score_blocks.h"
#include "scores/scores_file.h"

namespace {

constexpr int kTeethSlot = 3;
constexpr int kRecordKind = 8;
constexpr int kTeethKind = 9;
// Stands for a table the run takes no place in; UpdateLocalTables starts every summary place at it
// and InsertLocalScore lowers places with std::min, so the best place found is kept.
constexpr uint32_t kNoPlace = 1000;

// Tables are stored back to back, kScoreTableEntries entries each, so entry e of table t sits at t
// * kScoreTableEntries + e.
ScoreEntry& Entry(ScoreTableBlock& block, int table, int e) { return block.entries[table * kScoreTableEntries + e]; }
const ScoreEntry& Entry(const ScoreTableBlock& block, int table, int e) {
    return block.entries[table * kScoreTableEntries + e];
}

// Scores are entered truncated toward zero, and never above the largest
// value the scores file loads back.
uint32_t Truncated(double score) {
    // The negated comparison sends NaN as well as zero and negatives to 0; for example 1234.9
    // enters as 1234.
    if (!(score > 0.0)) return 0;
    if (score >= static_cast<double>(kMaxScoreValue)) return kMaxScoreValue;
    return static_cast<uint32_t>(score);
}

// A stored value is beaten only by a strictly higher score.
int TopTenPlace(const ScoreTableBlock& block, int table, double score) {
    // Returns the first entry whose value is below the score, which in a highest-first table is
    // the place the score takes; a tie does not win, so 800 against 900, 800, 700 gets index 2.
    // Since stored values are unsigned, a score of 0 never places.
    for (int e = 0; e < kScoreTableEntries; e++)
        if (static_cast<double>(Entry(block, table, e).value) < score) return e;
    return -1;
}

// The same search over the values past the main table; index i stands for overall place 11 + i in
// the ranks.
int ThresholdPlace(const ScoreTableBlock& block, int array, double score) {
    for (int i = 0; i < kScoreThresholds; i++)
        if (static_cast<double>(block.thresholds[array][i]) < score) return i;
    return -1;
}

// The lowest place of a main table: the last element of its threshold array.
uint32_t LowestPlace(const ScoreTableBlock& block, int array) { return block.thresholds[array][kScoreThresholds - 1]; }

// Puts value at place i of a threshold array; the last value falls off.
void PushThreshold(ScoreTableBlock& block, int array, int i, uint32_t value) {
    // i must lie in 0..kScoreThresholds - 1; at the last index nothing moves and the value
    // replaces the old last one.
    uint32_t* t = block.thresholds[array];
    std::memmove(t + i + 1, t + i, sizeof(uint32_t) * (kScoreThresholds - 1 - i));
    t[i] = value;
}

// Makes entry e of a table, moving the entries below it down one place; the
// tenth entry of a main table moves on into its threshold array. Without a
// name the slot keeps its old name bytes.
void MakeEntry(ScoreTableBlock& block, int table, int e, uint32_t value, const char* name, int mainArray) {
    // The last entry is pushed to the front of the threshold array before the memmove overwrites
    // it, so the main table and its array keep one continuous ranking.
    if (mainArray >= 0) PushThreshold(block, mainArray, 0, Entry(block, table, kScoreTableEntries - 1).value);
    ScoreEntry* entries = &Entry(block, table, 0);
    std::memmove(entries + e + 1, entries + e, sizeof(ScoreEntry) * (kScoreTableEntries - 1 - e));
    entries[e].value = value;
    if (name) std::snprintf(entries[e].name, sizeof entries[e].name, "%s", name);
    // flags 1 marks the slot as filled.
    entries[e].flags = 1;
}

// An empty name clears the slot's name, which is how MergeRunIntoTable stores global bests without
// a player name.
void SetRecordSlot(ScoreEntry& slot, uint32_t value, const char* name) {
    slot.value = value;
    std::snprintf(slot.name, sizeof slot.name, "%s", name);
    slot.flags = 1;
}

bool Regular(RunKind kind) { return kind == RUN_REGULAR; }
bool Special(RunKind kind) { return kind == RUN_CHAOS || kind == RUN_ALPS; }
bool Freestyle() { return RunRecord.freestyle != 0; }

// Global data can take part in ranking and the summary.
bool GlobalDataReceived() { return GlobalServerTimes[0] != 0; }

// Each flag is set once; a repeated call changes neither the flag nor the award progress, so
// callers need not check for earlier wins.
void SetLocalScoreAward(int index) {
    if (index < 0 || index >= kLocalScoreAwardFlags || LocalScoreAwardFlags[index]) return;
    LocalScoreAwardFlags[index] = 1;
    AddAwardProgress(0, 1, true);
}

bool AwardsAllowed(const char* name, bool workingCopy, bool summary) {
    return !workingCopy && !summary && name && !DemoRunActive && !CinematicActive && !ScriptedSceneActive &&
           GameSettings.highScoreListMode != 0;
}

// The one-time award of a first place in a table of the run's kind.
void AwardFirstPlace(RunKind kind, int table, int category) {
    // Bonus tables give indices from 28 upward by category and table: category 1 in table 9 gives
    // 28 + 2 + 1 = 31. A first place in a regular stage table goes to AwardLocalScoreEntry with
    // the stage number, table - 1.
    switch (kind) {
        case RUN_CHAOS: return SetLocalScoreAward(54);
        case RUN_ALPS: return SetLocalScoreAward(52);
        case RUN_BONUS:
        case RUN_HARD_BONUS: return SetLocalScoreAward(28 + 2 * category + (table - 8));
        case RUN_REGULAR:
            if (table == 0) return SetLocalScoreAward(44 + category);
            return AwardLocalScoreEntry(category, table - 1);
    }
}

void AwardRecord(RunKind kind, int category) {
    if (kind == RUN_CHAOS) return SetLocalScoreAward(55);
    if (kind == RUN_ALPS) return SetLocalScoreAward(53);
    // Two flags per category, the second for the bonus variant: category 2 with the variant gives
    // 36 + 4 + 1 = 41.
    SetLocalScoreAward(36 + 2 * category + (RunRecord.bonusVariant ? 1 : 0));
}

// A table's place of a run of this kind: the main table for kind 0, the
// stage table otherwise.
int TableOfKind(const RunKindTables& tables, int kind) { return kind == 0 ? tables.mainTable : kind; }

// Chaos, Alps and bonus-stage runs: the main table and the bonus record.
void FindMainTableRanks(RunRankResult& r, const RunRankResult& p, const ScoreTableBlock& b, RunKind kind) {
    // mainRank is set from the tables on every call; values, ranks and flags only when the run
    // beats the previous result, so passing the best result as both target and previous only
    // raises it. A first place is stored as rank 0, other top-ten places as 2..10, later ones as
    // 11 + i, e.g. the third threshold value gives 13.
    RunKindTables tables = TablesOfRunKind(kind);
    double s = RunScores.scores[0];
    if (Special(kind)) r.stageTopFive = 0;
    int e = TopTenPlace(b, tables.mainTable, s);
    int i = e < 0 ? ThresholdPlace(b, tables.thresholdArray, s) : -1;
    r.mainRank = e >= 0 ? e + 1 : (i >= 0 ? 11 + i : 0);
    if (s > p.values[0]) {
        r.values[0] = Truncated(s);
        if (e >= 0 || i >= 0) {
            r.ranks[0] = e >= 0 ? (e == 0 ? 0 : e + 1) : 11 + i;
            if (r.ranks[0] <= 10) r.mainTopTen = 1;
            else r.mainRanked = 1;
        }
    }
    // The bonus value counts as a new record only when it beats both the previous result and the
    // stored record slot.
    uint32_t bonus = RunScores.bonusValue;
    if (bonus > p.recordValue) {
        r.recordValue = bonus;
        if (bonus > b.records[tables.recordSlot].value) r.newRecord = 1;
    }
}

// In global ranking a freestyle run ranks only its overall score and leaves the tooth count out.
// Stage tables 1..7 count only top-five places.
void FindRegularRanks(RunRankResult& r, const RunRankResult& p, const ScoreTableBlock& b, bool isGlobal) {
    bool overallOnly = isGlobal && Freestyle();
    double overall = RunScores.scores[0];
    int e0 = TopTenPlace(b, 0, overall);
    int i0 = e0 < 0 ? ThresholdPlace(b, 0, overall) : -1;
    r.mainRank = e0 >= 0 ? e0 + 1 : (i0 >= 0 ? 11 + i0 : 0);
    for (int k = 0; k < (overallOnly ? 1 : 8); k++) {
        double s = RunScores.scores[k];
        if (!(s > p.values[k])) continue;
        r.values[k] = Truncated(s);
        int e = TopTenPlace(b, k, s);
        // A first place is stored as rank 0, which is why the top-five test below reads ranks[k] <
        // 6.
        if (e >= 0) r.ranks[k] = e == 0 ? 0 : e + 1;
        if (k == 0) {
            int i = e < 0 ? ThresholdPlace(b, 0, s) : -1;
            if (e < 0 && i >= 0) r.ranks[0] = 11 + i;
            if (e >= 0 || i >= 0) {
                if (r.ranks[0] <= 10) r.mainTopTen = 1;
                else r.mainRanked = 1;
            }
        } else if (e >= 0 && r.ranks[k] < 6) {
            r.stageTopFive = 1;
            r.stagePlaced[k] = 1;
        }
    }
    if (overallOnly) return;
    uint32_t teeth = RunScores.teeth;
    if (teeth > p.teethValue) {
        r.teethValue = teeth;
        if (teeth > b.records[kTeethSlot].value) r.newTeethRecord = 1;
    }
}

}  // namespace

bool GlobalRankingActive() { return GameSettings.onlineScoresOn && OnlineRunValid && GlobalDataReceived(); }

// Regular runs rank per table; every other kind against the main table and bonus record of its
// kind.
void FindRunRanks(RunRankResult& result, const RunRankResult& previous, const ScoreTableBlock& block, bool isGlobal) {
    RunKind kind = RecordedRunKind();
    if (Regular(kind)) FindRegularRanks(result, previous, block, isGlobal);
    else FindMainTableRanks(result, previous, block, kind);
}

// Record and tooth values stay in RunRecord fields and never become list candidates; a value equal
// to the stored one is no change.
bool AddRunCandidate(int kind, uint32_t value) {
    if (kind == kRecordKind) {
        if (value <= RunRecord.localRecord) return false;
        RunRecord.localRecord = value;
        return true;
    }
    if (kind == kTeethKind) {
        if (value <= RunRecord.localTeeth) return false;
        RunRecord.localTeeth = value;
        return true;
    }
    // A candidate that cannot be kept is dropped; the run goes on.
    return AppendRunCandidate(value, static_cast<uint8_t>(kind)) != nullptr;
}

bool UpdateRunBest(int kind, uint32_t a, uint32_t b) {
    RunRecordData& r = RunRecord;
    if (kind == kRecordKind) {
        if (b <= r.globalRecord) return false;
        r.globalRecord = b;
        r.globalRecordScore = a;
        return true;
    }
    if (kind == kTeethKind) {
        if (a <= r.globalTeeth) return false;
        r.globalTeeth = a;
        return true;
    }
    // The kind is checked before indexing, so kinds outside 0..9 change nothing. For kind 8 the
    // comparison is on b, the bonus value, while a is stored alongside it.
    if (kind < 0 || kind > 7 || a <= r.globalBest[kind].value) return false;
    r.globalBest[kind] = {a, b};
    return true;
}

// Only scores that reach the tables as they stand become candidates: the overall score must beat
// the lowest threshold value, a stage score the fifth entry (index 4). The closing
// InsertLocalScore call is the working-copy pass, entering each candidate into ScoreWorkingLocal
// once, without a name. Returns whether any candidate or record value was added.
bool FinishRunRecords() {
    RunKind kind = RecordedRunKind();
    RunKindTables tables = TablesOfRunKind(kind);
    const ScoreTableBlock& b = ScoreWorkingLocal;
    double overall = RunScores.scores[0];
    bool changed = false;
    if (overall > LowestPlace(b, tables.thresholdArray)) changed |= AddRunCandidate(0, Truncated(overall));
    if (Regular(kind)) {
        for (int k = 1; k <= 7; k++)
            if (Entry(b, k, 4).value < RunScores.scores[k]) changed |= AddRunCandidate(k, Truncated(RunScores.scores[k]));
        if (RunScores.teeth > b.records[kTeethSlot].value) changed |= AddRunCandidate(kTeethKind, RunScores.teeth);
    } else if (RunScores.bonusValue > b.records[tables.recordSlot].value) {
        changed |= AddRunCandidate(kRecordKind, RunScores.bonusValue);
    }
    InsertLocalScore(nullptr, ScoreWorkingLocal, true, false, 0);
    return changed;
}

// Bests still at zero place nowhere, since no unsigned value is below 0; record and tooth slots
// are written with an empty name.
void MergeRunIntoTable(ScoreTableBlock& block) {
    RunKind kind = RecordedRunKind();
    RunKindTables tables = TablesOfRunKind(kind);
    const RunRecordData& r = RunRecord;
    if (r.globalRecord > block.records[tables.recordSlot].value)
        SetRecordSlot(block.records[tables.recordSlot], r.globalRecord, "");
    if (!Freestyle() && r.globalTeeth > block.records[kTeethSlot].value)
        SetRecordSlot(block.records[kTeethSlot], r.globalTeeth, "");
    for (int k = 0; k < 8; k++) {
        uint32_t v = r.globalBest[k].value;
        int table = TableOfKind(tables, k);
        int e = TopTenPlace(block, table, v);
        if (e >= 0) {
            MakeEntry(block, table, e, v, "", k == 0 ? tables.thresholdArray : -1);
        } else if (k == 0) {
            int i = ThresholdPlace(block, tables.thresholdArray, v);
            if (i >= 0) PushThreshold(block, tables.thresholdArray, i, v);
        }
    }
}

// The overall best rises only when the run beats the global table's lowest value and the best kept
// so far; for non-regular runs it carries the bonus value as its second field. Freestyle runs add
// no stage or tooth bests.
bool MergeRunIntoGlobalCopy() {
    RunKind kind = RecordedRunKind();
    RunKindTables tables = TablesOfRunKind(kind);
    const ScoreTableBlock& b = ScoreWorkingGlobal;
    double overall = RunScores.scores[0];
    uint32_t truncated = Truncated(overall);
    bool regular = Regular(kind);
    if (overall > LowestPlace(b, tables.thresholdArray) && truncated > RunRecord.globalBest[0].value)
        RunRecord.globalBest[0] = {truncated, regular ? 0u : RunScores.bonusValue};
    if (!regular) {
        UpdateRunBest(kRecordKind, truncated, RunScores.bonusValue);
    } else if (!Freestyle()) {
        for (int k = 1; k <= 7; k++)
            if (RunScores.scores[k] > 0.0) UpdateRunBest(k, Truncated(RunScores.scores[k]), 0);
        if (RunScores.teeth > b.records[kTeethSlot].value) UpdateRunBest(kTeethKind, RunScores.teeth, 0);
    }
    MergeRunIntoTable(ScoreWorkingGlobal);
    return true;
}

void InsertLocalScore(const char* name, ScoreTableBlock& block, bool workingCopy, bool summary, int category) {
    // An empty name is treated as none, so only a real name makes named entries, record names and
    // awards.
    if (name && !name[0]) name = nullptr;
    RunKind kind = RecordedRunKind();
    RunKindTables tables = TablesOfRunKind(kind);
    RunRecordData& r = RunRecord;
    bool awards = AwardsAllowed(name, workingCopy, summary);

    ScoreEntry& record = block.records[tables.recordSlot];
    // Without a name the record value stays owed in RunRecord; the summary pass zeroes it when the
    // block already holds as much, which UpdateLocalTables reads as nothing owed.
    if (record.value < r.localRecord) {
        if (name) {
            SetRecordSlot(record, r.localRecord, name);
            if (awards) AwardRecord(kind, category);
        }
    } else if (summary) {
        r.localRecord = 0;
    }
    ScoreEntry& teeth = block.records[kTeethSlot];
    if (teeth.value < r.localTeeth && !Special(kind)) {
        if (name) {
            SetRecordSlot(teeth, r.localTeeth, name);
            if (awards) SetLocalScoreAward(48 + category);
        }
    } else if (summary) {
        r.localTeeth = 0;
    }

    // Anonymous entries below the fifth place are kept for runs that started
    // at the beginning (or in the bonus stage) and for Chaos and Alps runs.
    bool anonymousAllowed = r.startStage < 1 || r.startStage > 6 || Special(kind);
    // Kinds above 7, and stage kinds in non-regular runs, are skipped. The working-copy and named
    // passes mark a candidate so each enters once per pass; a candidate skipped further down is
    // still marked. The summary pass marks nothing and sees every candidate.
    for (RunCandidate* c = r.candidates; c; c = c->next) {
        if (c->kind > 7 || (c->kind != 0 && !Regular(kind))) continue;
        if (workingCopy) {
            if (c->inWorkingCopy) continue;
            c->inWorkingCopy = 1;
        } else if (!summary) {
            if (c->entered) continue;
            c->entered = 1;
        }
        int table = TableOfKind(tables, c->kind);
        int mainArray = c->kind == 0 ? tables.thresholdArray : -1;
        int e = TopTenPlace(block, table, c->value);
        if (e >= 0) {
            // The summary counts every place the run would take, named or not.
            if (!name && !summary && !(e >= 5 && anonymousAllowed)) continue;
            if (summary) RunSubmitSummary.places[table] = std::min<uint32_t>(RunSubmitSummary.places[table], e);
            if (awards && e == 0) AwardFirstPlace(kind, table, category);
            MakeEntry(block, table, e, c->value, name, mainArray);
        } else if (c->kind == 0) {
            int i = ThresholdPlace(block, mainArray, c->value);
            if (i < 0) continue;
            PushThreshold(block, mainArray, i, c->value);
            // Threshold places are stored as 10 + i, continuing the zero-based table places.
            if (summary) RunSubmitSummary.places[0] = std::min<uint32_t>(RunSubmitSummary.places[0], 10 + i);
        }
    }
}

// Builds RunSubmitSummary, what the run still owes a name or an upload. Places start at kNoPlace
// and the summary pass lowers them; a top-five place, or a top-ten place in a regular main table,
// makes the summary pending.
void UpdateLocalTables() {
    RunKind kind = RecordedRunKind();
    RunKindTables tables = TablesOfRunKind(kind);
    RunSubmitSummaryRecord& sum = RunSubmitSummary;
    RunRecordData& r = RunRecord;
    bool regular = Regular(kind);

    SelectScoreTables(false);
    sum.pending = 0;
    sum.localCount = sum.globalCount = sum.unrankedCount = 0;
    sum.summaryMade = 1;
    for (uint32_t& place : sum.places) place = kNoPlace;

    // The candidates are counted against the tables as they stand, before
    // the summary pass puts the run's own entries into the working copy.
    const ScoreTableBlock& standing = RunLocalBlock();
    InsertLocalScore(nullptr, ScoreWorkingLocal, false, true, 0);

    for (int t = 0; t < kScoreTables; t++)
        if (sum.places[t] < 5 || (t == 0 && regular && sum.places[0] < 10)) sum.pending = 1;
    if (r.localRecord != 0) {
        sum.localCount++;
        sum.pending = 1;
    }
    if (r.localTeeth != 0) {
        sum.localCount++;
        sum.pending = 1;
    }
    // Candidates that no longer reach the tables are zeroed. A main candidate above the fifth
    // entry, or in a regular run above the tenth, counts as local; otherwise as unranked. With a
    // fifth entry of 500 and a tenth of 300, 400 counts local in a regular run and unranked in
    // others.
    for (RunCandidate* c = r.candidates; c; c = c->next) {
        if (c->kind == 0) {
            int table = tables.mainTable;
            if (c->value < LowestPlace(standing, tables.thresholdArray)) c->value = 0;
            else if (c->value > Entry(standing, table, 4).value || (regular && c->value > Entry(standing, table, 9).value))
                sum.localCount++;
            else
                sum.unrankedCount++;
        } else if (c->kind <= 7 && regular) {
            if (c->value > Entry(standing, c->kind, 4).value) sum.localCount++;
            else c->value = 0;
        }
    }

    // Global amounts are counted only with online scores on and global tables received; the
    // overall global best is zeroed when it does not beat the lowest global value.
    if (!GameSettings.onlineScoresOn || !GlobalDataReceived()) return;
    const ScoreTableBlock& global = ScoreWorkingGlobal;
    auto owe = [&] {
        sum.globalCount++;
        sum.pending = 1;
    };
    if (r.globalRecord != 0) owe();
    bool regularRanked = regular && !Freestyle();
    if (regularRanked && r.globalTeeth > global.records[kTeethSlot].value) owe();
    if (regularRanked)
        for (int k = 1; k <= 7; k++)
            if (r.globalBest[k].value != 0) owe();
    if (r.globalBest[0].value <= LowestPlace(global, tables.thresholdArray)) r.globalBest[0].value = 0;
    else owe();
}

// The run's ranks and the best ranks are both found against a copy of the best taken first, so
// updating the best cannot change what the run is compared with.
void FinishRun(char* text) {
    if (DemoRunActive) return;
    RunTryCount++;
    if (OnlineRunValid) RunRecord.offline = 0;
    RunRankResult* ranks = RunRankResults;
    const RunRankResult localBest = ranks[LocalBestRanks];
    FindRunRanks(ranks[LocalRunRanks], localBest, ScoreWorkingLocal, false);
    FindRunRanks(ranks[LocalBestRanks], localBest, ScoreWorkingLocal, false);
    bool global = GlobalRankingActive();
    if (global) {
        // The bests already in RunRecord are merged into the global working copy before this run
        // is ranked against it.
        SelectScoreTables(true);
        MergeRunIntoTable(ScoreWorkingGlobal);
        const RunRankResult globalBest = ranks[GlobalBestRanks];
        FindRunRanks(ranks[GlobalRunRanks], globalBest, ScoreWorkingGlobal, true);
        FindRunRanks(ranks[GlobalBestRanks], globalBest, ScoreWorkingGlobal, true);
    }
    // The sentence is made while the tables still lack this run's entries; FinishRunRecords and
    // UpdateLocalTables come after it.
    AnnounceRunResult(text);

    FinishRunRecords();
    if (global) MergeRunIntoGlobalCopy();
    UpdateLocalTables();
    SaveScoresFile(false);
}
