// The progress block: unlocks, statistics, awards and run totals, kept in the
// unlock file "QRV101" together with the credits puzzle's state.
//
// The meaning of the counters belongs to the code that updates them (the
// statistics, awards and front-end code); the unlock file only stores them.
#pragma once

#include <cstdint>

constexpr int kUnlockMarkerCount = 21;
constexpr int kAwardCategoryCount = 30;
constexpr int kStageSeenFlagBytes = 196;
constexpr int kProgressByteCount = 21;
constexpr int kStageClearedTrackingByte = 15;  // + difficulty, among `ProgressBytes`

// Marker values.
constexpr uint8_t kFrameworkLockMarker = 14;  // index of `FrameworkLockMarker`
constexpr uint8_t kUnlockedFrameworkScreen = 'R';
extern const uint8_t UnlockMarkerLockedValues[kUnlockMarkerCount];
// The value each marker holds once unlocked; 0 where no single value is known
// (such a marker never reads as unlocked).
extern const uint8_t UnlockMarkerOpenValues[kUnlockMarkerCount];
// True when the marker holds its unlocked value.
bool IsUnlocked(int marker);

// One stage's statistics on one difficulty.
struct StageStatisticsRecord {
    uint32_t groupA[15];
    double groupADouble;
    uint32_t groupB[15];
    double groupBDouble;
    uint32_t itemRows[21][3];  // seen, taken, value
    uint32_t pairs[21][2];
    double doubles[3];
    uint32_t closing[14];
};

struct AwardCounter {
    uint32_t count;
    uint8_t newStars;
};

struct ProgressBlockRecord {
    // `UnlockMarkers`: one fixed value while locked, another once unlocked.
    uint8_t unlockMarkers[kUnlockMarkerCount];
    // `StageStatistics`: per difficulty nine stage records and a tail of four
    // counters (the first counted at every game start).
    StageStatisticsRecord stageStatistics[4][9];
    uint32_t stageStatisticsTail[4][4];
    // The four further counters.
    uint32_t startCount;       // program starts
    uint32_t playTimeSeconds;  // time played, whole seconds (added at every shut down)
    uint32_t extraCounters[2];  // the first is saved, the second is not
    // `StageSeenFlags` (difficulty x 7 + stage, bonus stages 28..35, endless
    // Void 36, Chaos 37, Alps 38) and the award-star flag bytes after them.
    uint8_t stageSeenFlags[kStageSeenFlagBytes];
    // `AwardCounters`, by category.
    AwardCounter awardCounters[kAwardCategoryCount];
    // `ProgressTotals`: 0 the tip-117 event counter, 1 and 2 Game matches
    // played, 3 and 4 Game matches won, 5 regular runs ended, 6 regular runs
    // above 20000 points.
    uint32_t progressTotals[7];
    // `StageMaxByDifficulty`: highest selectable stage entry per difficulty.
    int32_t stageMaxByDifficulty[4];
    // `ProgressBytes`: flag bytes owned by the game and front-end code (byte 0
    // the show-points tip, byte 2 the Mall flag, byte 15 + difficulty the
    // difficulty's own flag that turns the "not cleared" remark of its stage
    // names on). Bytes 0, 1, 2, 15, 16, 17 and 18 are saved.
    uint8_t progressBytes[kProgressByteCount];
    // `StageClearedFlags`: stages 1..7 completed on hard [0] and very hard [1].
    uint8_t stageClearedFlags[2][7];
    uint32_t progressValues[2];
};

extern ProgressBlockRecord ProgressBlock;

// Defaults of the progress block and the credits puzzle; also takes back the
// settings that only progress can unlock.
void ResetProgressRecord();
void SaveUnlockFile(bool flushRequest);
bool LoadUnlockFile();
// The unlock payload: written into SaveBuffer, or parsed from it with its
// range checks; false and the defaults when it is not usable (the loader
// then tries the backup and tells the player).
void SerialiseUnlockFile();
bool ParseUnlockPayload(uint8_t version, uint32_t length);
