/*
 * Holds the storage of all score records and fills the local blocks with their default tables.
 * SetDefaultScoreTables may reset the installation block, then zeroes the blocks, request slots,
 * stamps and summaries. It writes each local block's hundred entries and records 1 to 3 from
 * DefaultValue, DefaultName and kDefaultRecords, then reopens the run record; the global blocks
 * stay zero. The candidate list hangs on RunRecord.candidates with a private tail pointer, and
 * ClearRunCandidates resets both together.
 */
#include "scores/score_blocks.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/rand15.h"
#include "platform/sys.h"
#include "scores/run_records.h"

ScoreTableBlock LocalScoreBlocks[kLocalScoreBlocks];
ScoreTableBlock GlobalScoreBlocks[kGlobalScoreBlocks];
ScoreTableBlock ScoreWorkingLocal;
ScoreTableBlock ScoreWorkingGlobal;
RunScoresRecord RunScores;
RunRecordData RunRecord;
RunRankResult RunRankResults[4];
RunSubmitSummaryRecord RunSubmitSummary;
FirstToHeavenRecord FirstToHeaven;
InstallationBlockRecord InstallationBlock;
ScoreRequestSlot ScoreRequestSlots[kScoreRequestSlots];
uint32_t GlobalServerTimes[kGlobalTableStamps];
uint32_t GlobalFetchTimes[kGlobalTableStamps];

namespace {

// The last node of the candidate list, so that appending stays cheap.
RunCandidate* candidateTail;

// snprintf cuts a longer name to 30 characters and always ends it with a NUL.
void SetEntry(ScoreEntry& entry, uint32_t value, const char* name) {
    entry.value = value;
    std::snprintf(entry.name, sizeof entry.name, "%s", name);
}

// The default value of entry e of table t in local block d.
uint32_t DefaultValue(int d, int t, int e) {
    // In the special block only entries 0 to 4 have values; for example, table 0 gives 150000 for
    // entry 0 and 50000 for entry 4.
    if (d == kSpecialScoreBlock) {
        if (e >= 5) return 0;
        if (t == 0) return (6 - e) * 25000;
        if (t <= 7) return (6 - e) * 10000 + (t >= 6 ? 2000 : 0);
        return (6 - e) * 5000;
    }
    // In the regular blocks, table 0 keeps all ten entries, running from 50000 down to 5000; every
    // other table is filled only up to entry 4.
    if (t == 0) return (10 - e) * 5000;
    if (e >= 5) return 0;
    switch (t) {
        case 1: return (6 - e) * 500;
        case 2: return (6 - e) * 1000;
        case 8: {
            static const uint32_t base[4] = {5000, 0, 1000, 10000};
            // Table 8 depends on difficulty: d 0 gives (6-e)*5000, d 1 counts down from 4000 by
            // 750, d 2 gives (5-e)*1000, and d 3 gives (5-e)*10000.
            if (d == 1) return 4000 - 750 * e;
            return (d == 0 ? 6 - e : 5 - e) * base[d];
        }
        case 9:
            if (d == 0) return 15000 - 2000 * e;
            return (5 - e) * (d == 3 ? 5000 : 1000);
        // This covers stage tables 3 to 7: table 3 entry 0 gives (3+2)*2000 = 10000, and table 6
        // entry 0 gives 16000 + 2000 = 18000.
        default: return (t - e + 2) * 2000 + (t >= 6 ? 2000 : 0);
    }
}

const char* DefaultName(int d, int t, int e) {
    if (d == kSpecialScoreBlock) return (t == 0 && e % 2 == 0) ? "Quessa" : "Tobbin";
    if (d == 3 && t >= 8) return "Baal";
    return (d == 0 || d == 3) ? "Quessa" : "Tobbin";
}

struct DefaultRecord {
    uint32_t value;
    const char* name;
};
// These are records 1, 2 and 3 of each local block in slot order; record 0 stays zero.
const DefaultRecord kDefaultRecords[kLocalScoreBlocks][3] = {
    {{50, "Quessa"}, {25, "Quessa"}, {5, "Quessa"}},
    {{330245, "Tobbin"}, {198661, "Tobbin"}, {5, "Tobbin"}},  // goal differences 5 (10-5) and 3 (8-5)
    {{40, "Tobbin"}, {40, "Tobbin"}, {5, "Tobbin"}},
    {{4, "Baal"}, {2, "Baal"}, {5, "Quessa"}},
    {{5, "Tobbin"}, {100, "Tobbin"}, {100000, "Tobbin"}},
};

uint32_t DrawInstallationNumber() {
    uint32_t number = 0;
    // If the system draw fails or yields 0, the code falls back to Rand15() % 30000, which can
    // itself be 0.
    if (!Sys_CryptoRandom(&number, sizeof number)) number = 0;
    if (number == 0) number = static_cast<uint32_t>(Rand15() % 30000);
    return number;
}

}  // namespace

void SetDefaultScoreTables(bool clearInstallation, bool fresh) {
    InstallationBlockRecord& inst = InstallationBlock;
    // With both flags set, the block is blanked and gets a new number. With clearInstallation
    // alone, it is rebuilt keeping the head, onlineValues 1 and 2, and the installation number.
    if (clearInstallation && fresh) {
        inst = InstallationBlockRecord{};
        inst.installationNumber = DrawInstallationNumber();
    } else if (clearInstallation) {
        InstallationBlockRecord kept{};
        std::memcpy(kept.head, inst.head, sizeof kept.head);
        kept.onlineValues[1] = inst.onlineValues[1];
        kept.onlineValues[2] = inst.onlineValues[2];
        kept.installationNumber = inst.installationNumber;
        inst = kept;
    }
    std::memset(LocalScoreBlocks, 0, sizeof LocalScoreBlocks);
    std::memset(GlobalScoreBlocks, 0, sizeof GlobalScoreBlocks);
    std::memset(ScoreRequestSlots, 0, sizeof ScoreRequestSlots);
    std::memset(GlobalServerTimes, 0, sizeof GlobalServerTimes);
    std::memset(GlobalFetchTimes, 0, sizeof GlobalFetchTimes);
    FirstToHeaven = FirstToHeavenRecord{};
    RunSubmitSummary = RunSubmitSummaryRecord{};

    for (int d = 0; d < kLocalScoreBlocks; d++) {
        ScoreTableBlock& block = LocalScoreBlocks[d];
        for (int t = 0; t < kScoreTables; t++)
            for (int e = 0; e < kScoreTableEntries; e++)
                SetEntry(block.entries[t * kScoreTableEntries + e], DefaultValue(d, t, e), DefaultName(d, t, e));
        for (int r = 0; r < 3; r++) SetEntry(block.records[r + 1], kDefaultRecords[d][r].value, kDefaultRecords[d][r].name);
    }
    // BeginRunRecords then clears the run record and copies these defaults into the working blocks
    // through SelectScoreTables(false).
    ClearScoreEntryFlags();
    BeginRunRecords();
}

void ClearScoreEntryFlags() {
    for (ScoreTableBlock& block : LocalScoreBlocks) {
        // Local flags are cleared whole; global entries lose only bit 0 and keep the server's
        // other flag bits.
        for (ScoreEntry& entry : block.entries) entry.flags = 0;
        for (int r = 1; r < 4; r++) block.records[r].flags = 0;
    }
    for (ScoreTableBlock& block : GlobalScoreBlocks) {
        for (ScoreEntry& entry : block.entries) entry.flags &= ~1u;
        for (int r = 1; r < 4; r++) block.records[r].flags &= ~1u;
    }
}

void ClearRunCandidates() {
    for (RunCandidate* node = RunRecord.candidates; node;) {
        // next is read before the node is deleted.
        RunCandidate* next = node->next;
        delete node;
        node = next;
    }
    candidateTail = nullptr;
    // Resetting RunRecord also nulls candidates, which matches the cleared tail.
    RunRecord = RunRecordData{};
}

RunCandidate* AppendRunCandidate(uint32_t value, uint8_t kind) {
    // With nothrow new, a failed allocation returns nullptr and leaves the list unchanged.
    RunCandidate* node = new (std::nothrow) RunCandidate{value, kind, 0, 0, nullptr};
    if (!node) return nullptr;
    // The tail is used only while candidates is non-null; after RunRecord is reset, the new node
    // becomes the head.
    if (RunRecord.candidates && candidateTail) candidateTail->next = node;
    else RunRecord.candidates = node;
    candidateTail = node;
    return node;
}
