/*
 * Reads and writes the scores file through one transfer routine used both ways. Each Io call
 * writes a field into the save buffer or, while SaveIoLoading, reads it back, so the order of
 * calls in TransferScoresFile is the file layout. Loading adds range checks that replace bad
 * values and count SaveRangeFaults, and it rebuilds the run candidate list. An unknown version, a
 * payload that AcceptParsedPayload rejects, or a failed load leaves the default tables in place.
 */
#include "scores/scores_file.h"

#include <cstring>

#include "framework/save_container.h"
#include "scores/score_blocks.h"

namespace {

constexpr const char* kScoresFileName = "QRV103";
constexpr uint8_t kScoresFileVersion = 2;
constexpr int kScoresFileNumber = 3;
constexpr uint8_t kScoresNoCopyTicket = 126;
constexpr uint32_t kMaxTeethRecord = 21;

// An unsigned field with an upper limit; above it the field loads as 0 and
// counts one fault.
void IoCheckedU32(uint32_t& v, uint32_t max) {
    IoU32(v);
    // The check runs only on load; when saving, a value above the limit is written unchanged.
    if (SaveIoLoading && v > max) {
        v = 0;
        SaveRangeFaults++;
    }
}

void IoUnsignedRanged(uint32_t& v, int32_t lo, int32_t hi) {
    // The unsigned field is read through the signed ranged reader by reinterpreting it; for
    // example, 0x80000000 is seen as negative.
    int32_t s = static_cast<int32_t>(v);
    IoRanged(s, lo, hi, 0);
    v = static_cast<uint32_t>(s);
}

void TransferEntry(ScoreEntry& entry, uint32_t max) {
    IoCheckedU32(entry.value, max);
    IoBytes(entry.name, sizeof entry.name);
    IoU8(entry.flags);
    // The name is terminated after reading, in case the file holds 31 bytes with no NUL.
    entry.name[kScoreNameSize - 1] = 0;
}

// checked: a local block, whose values are range-checked.
void TransferBlock(ScoreTableBlock& block, bool checked, bool special) {
    // Global blocks use UINT32_MAX as the limit, so none of their values can fail the check.
    uint32_t max = checked ? kMaxScoreValue : UINT32_MAX;
    for (ScoreEntry& entry : block.entries) TransferEntry(entry, max);
    for (auto& array : block.thresholds)
        for (uint32_t& v : array) IoCheckedU32(v, max);
    IoU32(block.reserved);
    // Record slot 0 is transferred without a range check.
    IoU32(block.records[0].value);
    IoBytes(block.records[0].name, sizeof block.records[0].name);
    IoU8(block.records[0].flags);
    block.records[0].name[kScoreNameSize - 1] = 0;
    TransferEntry(block.records[1], max);
    TransferEntry(block.records[2], max);
    // In a regular local block, record 3 holds teeth and is limited to 21; the special block and
    // global blocks use the wider limit.
    TransferEntry(block.records[3], checked && !special ? kMaxTeethRecord : max);
}

// The query encoder writes only its hex alphabet, decimal digits, the field
// names and the separators.
bool IsQueryText(const char* text) {
    // After the forced NUL, any character outside this set makes the loaded query count as not
    // made by the encoder.
    static const char kQueryCharacters[] = "0123456789abcdefqCEF=&";
    for (; *text; text++)
        if (!std::strchr(kQueryCharacters, *text)) return false;
    return true;
}

void TransferRequestSlot(ScoreRequestSlot& slot, int index) {
    IoBytes(slot.queryText, sizeof slot.queryText);
    IoU8(slot.inUse);
    IoU8(slot.kind);
    IoU8(slot.mode);
    IoI32(slot.sends);
    IoI32(slot.rejections);
    IoI32(slot.attempts);
    IoRanged(slot.slotIndex, 0, kScoreRequestSlots - 1, 0);
    // The steps below run only on load; a save writes the slot as it is.
    if (!SaveIoLoading) return;
    // Start times are not saved, so a loaded slot counts as never sent.
    slot.startTime = 0.0;
    slot.queryText[kScoreQueryTextSize - 1] = 0;
    // A query that the encoder cannot have made is not sent.
    if (!IsQueryText(slot.queryText)) {
        // The slot is emptied but keeps its own index, so the slot array stays in order.
        slot = ScoreRequestSlot{};
        slot.slotIndex = index;
    }
}

void TransferRunRecord() {
    RunRecordData& r = RunRecord;
    IoI32(r.chaos);
    IoI32(r.alps);
    IoRanged(r.difficulty, 0, 3, 0);
    IoRanged(r.bonusVariant, 0, 1, 0);
    IoRanged(r.startStage, 0, 7, 0);
    IoUnsignedRanged(r.localTeeth, 0, 21);
    IoUnsignedRanged(r.globalTeeth, 0, 21);
    IoU32(r.localRecord);
    IoU32(r.globalRecord);
    IoI32(r.freestyle);
    IoI32(r.debris);
    IoI32(r.items);
    IoI32(r.monsters);
    IoI32(r.controlScheme);
    IoI32(r.damage);
    IoI32(r.movingPlatforms);
    IoI32(r.traps);
    IoI32(r.speedIndex);
    IoI32(r.scoreLevel);
    IoU32(r.globalRecordScore);
    IoU32(r.reserved);
    for (RunBest& best : r.globalBest) {
        IoCheckedU32(best.value, kMaxScoreValue);
        IoU32(best.companion);
    }
}

// On save the count is capped at kMaxSavedRunCandidates before anything is written, so only the
// first 14000 candidates are stored; the entered flag is not saved.
void TransferFinishedScores(int version) {
    if (!SaveIoLoading) {
        uint32_t count = 0;
        for (RunCandidate* c = RunRecord.candidates; c && count < kMaxSavedRunCandidates; c = c->next) count++;
        IoU32(count);
        RunCandidate* c = RunRecord.candidates;
        for (uint32_t i = 0; i < count; i++, c = c->next) {
            IoU32(c->value);
            IoU8(c->kind);
            IoU8(c->inWorkingCopy);
        }
        return;
    }
    uint32_t count = 0;
    IoU32(count);
    // A count above the limit counts one fault and loads no candidates.
    if (count > kMaxSavedRunCandidates) {
        SaveRangeFaults++;
        count = 0;
    }
    for (uint32_t i = 0; i < count; i++) {
        uint32_t value = 0;
        uint8_t kind = 0, inWorkingCopy = 0;
        IoCheckedU32(value, kMaxScoreValue);
        IoU8(kind);
        // Version 1 files have no inWorkingCopy byte, so their candidates load as not yet entered
        // into a working copy.
        if (version >= 2) IoU8(inWorkingCopy);
        RunCandidate* c = AppendRunCandidate(value, kind);
        // If the allocation fails, that candidate is dropped but its bytes are still consumed, so
        // the read stays aligned.
        if (c) c->inWorkingCopy = inWorkingCopy;
    }
}

// The whole payload in file order; version selects the older layout.
void TransferScoresFile(int version) {
    InstallationBlockRecord& inst = InstallationBlock;
    IoBytes(inst.head, sizeof inst.head);
    IoBytes(inst.installationRecord, sizeof inst.installationRecord);
    IoBytes(inst.afterRecord, sizeof inst.afterRecord);
    IoBytes(inst.reserved, sizeof inst.reserved);
    IoUnsignedRanged(inst.onlineMode, 0, 3);
    IoU32(inst.onlineValue);
    IoU8(inst.reservedByte);
    for (uint32_t& v : inst.onlineValues) IoU32(v);
    IoU32(inst.installationNumber);
    for (int i = 0; i < kScoreRequestSlots; i++) TransferRequestSlot(ScoreRequestSlots[i], i);
    FirstToHeavenRecord& f = FirstToHeaven;
    IoU32(f.year);
    IoU32(f.month);
    IoU32(f.day);
    IoU8(f.set);
    IoU8(f.seen);
    IoU8(f.nameFlags);
    IoBytes(f.name, sizeof f.name);
    f.name[sizeof f.name - 1] = 0;
    for (int i = 0; i < kGlobalTableStamps; i++) {
        IoU32(GlobalServerTimes[i]);
        IoU32(GlobalFetchTimes[i]);
    }
    // Local blocks are range-checked; the block at kSpecialScoreBlock is also exempt from the
    // teeth limit.
    for (int b = 0; b < kLocalScoreBlocks; b++) TransferBlock(LocalScoreBlocks[b], true, b == kSpecialScoreBlock);
    for (ScoreTableBlock& block : GlobalScoreBlocks) TransferBlock(block, false, false);
    RunSubmitSummaryRecord& sum = RunSubmitSummary;
    IoU8(sum.pending);
    IoU8(sum.summaryMade);
    IoU32(sum.localCount);
    IoU32(sum.globalCount);
    IoU32(sum.unrankedCount);
    for (uint32_t& place : sum.places) IoU32(place);
    // The candidate list is rebuilt from the file; the record keeps it.
    if (SaveIoLoading) ClearRunCandidates();
    // This read must follow the clear, because ClearRunCandidates resets all of RunRecord and
    // would wipe the fields read here.
    TransferRunRecord();
    TransferFinishedScores(version);
}

}  // namespace

void SerialiseScoresFile() {
    // Saving always writes the newest layout.
    SaveIoBegin(false);
    TransferScoresFile(kScoresFileVersion);
}

bool ParseScoresPayload(uint8_t version, uint32_t length) {
    // Versions 1 and 2 are known; any other is a damaged file.
    if (version >= 1 && version <= kScoresFileVersion) {
        SaveIoBegin(true);
        TransferScoresFile(version);
        // Even a fully read payload can be rejected by AcceptParsedPayload(length); the defaults
        // then replace whatever was read.
        if (AcceptParsedPayload(length)) return true;
    }
    SetDefaultScoreTables(true, true);
    return false;
}

void SaveScoresFile(bool flushRequest) {
    SerialiseScoresFile();
    // When the payload overflowed the save buffer, nothing is written.
    if (SaveIoOverflowed()) return;
    SaveWithFallback(kScoresFileName, kScoresFileVersion, SAVE_LOCATION_SHARED, flushRequest);
}

bool LoadScoresFile() {
    // ParseScoresPayload is passed to the loader as the payload parser.
    if (LoadSaveFile(kScoresFileName, kScoresFileNumber, SAVE_LOCATION_SHARED, kScoresNoCopyTicket,
                     ParseScoresPayload))
        return true;
    // The defaults are set here as well, for load failures that do not reach the parser's own
    // reset.
    SetDefaultScoreTables(true, true);
    return false;
}
