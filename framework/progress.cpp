// The progress block, its defaults and the unlock file "QRV101".
#include "framework/progress.h"

#include <cstring>

#include "framework/save_container.h"
#include "framework/settings.h"
#include "frontend/credits/credits_puzzle.h"

ProgressBlockRecord ProgressBlock;

const uint8_t UnlockMarkerLockedValues[kUnlockMarkerCount] = {7,  23, 219, 17, 16, 125, 150, 200, 13, 3, 25,
                                                              227, 218, 6, 17, 62, 53,  136, 94,  12, 66};

const uint8_t UnlockMarkerOpenValues[kUnlockMarkerCount] = {
    0x50, 0x37, 23, 219, 0x57, 0xC8, 0x7D, 0x15, 0x45, 0xD1, 0, 0, 0x66, ']', 'R', 9, 0x7A, 0, 0, 0x53, 0xDE};

// A marker whose open value is 0 never reads as unlocked, even when the stored byte is also 0; an
// index outside 0..20 is false as well.
bool IsUnlocked(int marker) {
    if (marker < 0 || marker >= kUnlockMarkerCount || UnlockMarkerOpenValues[marker] == 0) return false;
    return ProgressBlock.unlockMarkers[marker] == UnlockMarkerOpenValues[marker];
}

namespace {

constexpr const char* kUnlockFileName = "QRV101";
constexpr uint8_t kUnlockFileVersion = 3;
constexpr int kUnlockFileNumber = 1;
// LoadSaveFile queues this ticket only when no copy loaded and at least one copy was found corrupt
// or was rejected by the parser.
constexpr uint8_t kUnlockNoCopyTicket = 125;
// Rounds of all the puzzle's boards: far more than anyone plays, far from
// the counter's end.
constexpr int32_t kPuzzleRepeatLimit = 1000000;

// The puzzle's cells and scalars, in file order.
void TransferPuzzle() {
    CreditsPuzzleStateRecord& p = CreditsPuzzleState;
    for (PuzzleBlock& b : p.blocks) {
        // Both directions go through one IoU16. A saved column of -1 is written as 65535. On load,
        // the cast back to int16_t gives -1 again, so the range check resets it to 0 and counts a
        // fault.
        uint16_t column = static_cast<uint16_t>(b.column), row = static_cast<uint16_t>(b.row);
        IoU16(column);
        IoU16(row);
        IoU8(b.state);
        IoU8(b.letter);
        IoU8(b.letterLinks);
        IoU8(b.colour);
        // When saving, the fields are only read, so the checks and resets below run for loads
        // alone.
        if (!SaveIoLoading) continue;
        // A block must lie on the board and carry one of the puzzle's colours.
        b.column = static_cast<int16_t>(column);
        b.row = static_cast<int16_t>(row);
        if (b.column < 0 || b.column >= kPuzzleColumns) b.column = 0, SaveRangeFaults++;
        if (b.row < 0 || b.row >= kPuzzleRows) b.row = 0, SaveRangeFaults++;
        if (b.colour >= kPuzzleMaxColours) b.colour = 0, SaveRangeFaults++;
        // Motion fields are not stored. A block loaded in state 2 resumes at removeStage 5 with
        // clock 5.0; every other block starts at 0.
        b.slideX = b.fallY = b.flash = 0.0;
        bool removing = b.state == 2;
        b.removeStage = removing ? 5 : 0;
        b.removeClock = removing ? 5.0 : 0.0;
    }
    for (auto& column : p.cellMap)
        for (int32_t& cell : column) IoRanged(cell, -1, kPuzzleBlockCount - 1, 0);
    PuzzleStateRecord& s = p.state;
    IoRanged(s.blocksLeft, 0, 480, 0);
    IoRanged(s.colourCount, 0, kPuzzleMaxColours, 0);
    IoI32(s.lastPoints);
    IoU32(s.puzzleScore);
    IoRanged(s.boardNumber, 0, 10, 0);
    // Every removal takes at least one block, so no count of one game can
    // pass the blocks of all its boards.
    constexpr int32_t countLimit = kPuzzleBlockCount * 11;
    IoRanged(s.lineCombo, 0, countLimit, 1);
    IoRanged(s.lineRemovals, 0, countLimit, 0);
    IoRanged(s.colourCombo, 0, countLimit, 1);
    IoRanged(s.lastColour, -1, kPuzzleMaxColours - 1, -1);
    IoU8(s.settled);
    IoU8(s.boardTested);
    IoU8(s.gameOver);
    IoU8(s.inProgress);
    // Seconds are stored whole. Example: 12.7 saves as 12. A value outside 0..300 is saved as 0.
    int32_t bonus = s.bonusTime >= 0.0 && s.bonusTime <= 300.0 ? static_cast<int32_t>(s.bonusTime) : 0;
    IoRanged(bonus, 0, 300, 0);
    if (SaveIoLoading) {
        s.bonusTime = bonus;
        // The puzzle's passing state starts afresh.
        s.pendingButtonAction = s.buttonSet = s.scanAxis = 0;
        s.actionDelay = s.buttonSlide[0] = s.buttonSlide[1] = s.describeDelay = 0.0;
        s.pauseState = s.speechPhase = 0;
    }
    // Clearing the last board counts the rounds on: a count no player can
    // reach would overflow there.
    IoRanged(s.repeatCount, 0, kPuzzleRepeatLimit, 0);
}

void TransferStageRecord(StageStatisticsRecord& r) {
    for (double& d : r.doubles) IoDoubleAsU32(d);
    for (uint32_t& v : r.closing) IoU32(v);
    for (int i = 0; i < 15; i++) {
        IoU32(r.groupA[i]);
        IoU32(r.groupB[i]);
    }
    IoDoubleAsU32(r.groupADouble);
    IoDoubleAsU32(r.groupBDouble);
    for (auto& row : r.itemRows)
        for (uint32_t& v : row) IoU32(v);
    for (auto& pair : r.pairs)
        for (uint32_t& v : pair) IoU32(v);
}

// The whole payload in file order; version selects the older layouts.
void TransferUnlockFile(int version) {
    ProgressBlockRecord& pb = ProgressBlock;
    TransferPuzzle();
    IoU8(pb.progressBytes[0]);
    IoU8(pb.progressBytes[1]);
    IoBytes(pb.stageClearedFlags, sizeof pb.stageClearedFlags);
    // The file keeps markers 16 and 19 in swapped places.
    static const int markerOrder[kUnlockMarkerCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                                        11, 12, 13, 14, 15, 19, 17, 18, 16, 20};
    for (int m : markerOrder) IoU8(pb.unlockMarkers[m]);
    IoU32(pb.progressTotals[0]);
    IoU32(pb.startCount);
    IoU32(pb.playTimeSeconds);
    IoU32(pb.extraCounters[0]);
    for (int d = 0; d < 4; d++) {
        for (uint32_t& v : pb.stageStatisticsTail[d]) IoU32(v);
        for (StageStatisticsRecord& r : pb.stageStatistics[d]) TransferStageRecord(r);
    }
    IoU8(pb.progressBytes[2]);
    for (int i = 1; i < 7; i++) IoU32(pb.progressTotals[i]);
    IoU8(pb.progressBytes[15]);
    IoU8(pb.progressBytes[16]);
    // The award records are kept with categories 27 and 28 swapped.
    static const int awardOrder[kAwardCategoryCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                                        15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 27, 29};
    for (int c : awardOrder) IoU32(pb.awardCounters[c].count);
    for (int c : awardOrder) IoU8(pb.awardCounters[c].newStars);
    // The 196 flag bytes are stored in four pieces, 0..39, 81..137, 138..195 and 40..80, which
    // together cover kStageSeenFlagBytes once.
    IoBytes(pb.stageSeenFlags, 40);
    IoBytes(pb.stageSeenFlags + 81, 57);
    IoBytes(pb.stageSeenFlags + 138, 58);
    IoBytes(pb.stageSeenFlags + 40, 41);
    // A version 1 payload ends here. AcceptParsedPayload then needs the stored length to match
    // this shorter cursor. Fields after this point are left as they are.
    if (version < 2) return;
    IoU8(pb.progressBytes[17]);
    IoU8(pb.progressBytes[18]);
    IoU32(pb.progressValues[0]);
    IoU32(pb.progressValues[1]);
    if (version < 3) return;
    // A value outside 0..10 falls back to 1 and counts a fault.
    for (int32_t& m : pb.stageMaxByDifficulty) IoRanged(m, 0, 10, 1);
}

}  // namespace

void ResetProgressRecord() {
    // The block is zeroed first, and then the markers get their locked values, so no marker is
    // left at 0.
    ProgressBlock = ProgressBlockRecord{};
    std::memcpy(ProgressBlock.unlockMarkers, UnlockMarkerLockedValues, sizeof UnlockMarkerLockedValues);
    // Take back what only progress can unlock in the settings.
    GameSettingsRecord& s = GameSettings;
    enum { TRAPS, MOVING, MONSTERS, ITEMS, DEBRIS, DAMAGE };
    if (s.gameModeOptions[DEBRIS] > 2) s.gameModeOptions[DEBRIS] = 0;
    if (s.gameModeOptions[DAMAGE] > 2) s.gameModeOptions[DAMAGE] = 0;
    if (s.gameModeOptions[MONSTERS] > 3) s.gameModeOptions[MONSTERS] = 0;
    if (s.gameModeOptions[ITEMS] > 3) s.gameModeOptions[ITEMS] = 0;
    if (s.gameModeOptions[MOVING] > 3) s.gameModeOptions[MOVING] = 0;
    if (s.speedIndex > 4) s.speedIndex = 4;
    for (int32_t& stage : s.stageSetting)
        if (stage > 7) stage = 1;
    // Indices 0 and 3 fall back to 1; the other indices are left as they are.
    if (s.difficultyIndex == 0 || s.difficultyIndex == 3) s.difficultyIndex = 1;
    for (int32_t& m : ProgressBlock.stageMaxByDifficulty) m = 1;
    CreditsPuzzleState = CreditsPuzzleStateRecord{};
}

void SerialiseUnlockFile() {
    // This resets the cursor and the overflow flag. A save always writes the newest layout.
    SaveIoBegin(false);
    TransferUnlockFile(kUnlockFileVersion);
}

bool ParseUnlockPayload(uint8_t version, uint32_t length) {
    // Versions 1 to 3 are known; any other is a damaged file.
    if (version >= 1 && version <= kUnlockFileVersion) {
        SaveIoBegin(true);
        TransferUnlockFile(version);
        // The payload is accepted when exactly the stored length was consumed and there were fewer
        // than 3 range faults. Example: two clamped fields still load with their defaults, while a
        // third fault rejects the copy.
        if (AcceptParsedPayload(length)) return true;
    }
    // A rejected parse may have filled part of the block, so the defaults replace it. The false
    // result makes the loader count this copy as corrupt and try the backup.
    ResetProgressRecord();
    return false;
}

void SaveUnlockFile(bool flushRequest) {
    SerialiseUnlockFile();
    // An overflowed buffer holds a truncated payload, so nothing is written.
    if (SaveIoOverflowed()) return;
    // SaveWithFallback tries the locations in the order chosen for the preferred one. If all of
    // them fail, it disables saving.
    SaveWithFallback(kUnlockFileName, kUnlockFileVersion, SAVE_LOCATION_USER, flushRequest);
}

bool LoadUnlockFile() {
    // The parser runs on each copy the loader tries, so a failed copy leaves the defaults behind
    // before the next copy is tried.
    if (LoadSaveFile(kUnlockFileName, kUnlockFileNumber, SAVE_LOCATION_USER, kUnlockNoCopyTicket, ParseUnlockPayload))
        return true;
    // When no copy loads, the game starts from the defaults.
    ResetProgressRecord();
    return false;
}
