// The score records: local and global score blocks, the run record with its
// candidate list, the rank results, the pending-submission summary, and the
// scores region that the scores file keeps (installation data, online
// request slots, fetch stamps, the first-to-Heaven record).
#pragma once

#include <cstdint>

constexpr int kScoreNameSize = 31;
constexpr int kScoreTables = 10;
constexpr int kScoreTableEntries = 10;
constexpr int kScoreThresholds = 990;
constexpr int kLocalScoreBlocks = 5;   // difficulties 0..3, then Chaos/Alps
constexpr int kGlobalScoreBlocks = 6;  // difficulties 0..3, freestyle, Chaos/Alps
constexpr int kSpecialScoreBlock = 4;  // the Chaos/Alps block among the local ones
constexpr int kScoreRequestSlots = 50;
constexpr int kScoreQueryTextSize = 300;
constexpr int kGlobalTableStamps = 14;
constexpr uint32_t kMaxScoreValue = 2000000000u;

struct ScoreEntry {
    uint32_t value;
    char name[kScoreNameSize];  // NUL-terminated, at most 30 characters
    uint8_t flags;              // local: bit 0 entered by the last run; global: server flag bits
};
static_assert(sizeof(ScoreEntry) == 36);

// The unit that is saved, downloaded and copied whole.
struct ScoreTableBlock {
    ScoreEntry entries[kScoreTables * kScoreTableEntries];  // table t entry e at t x 10 + e
    uint32_t thresholds[3][kScoreThresholds];  // ranks 11..1000 below tables 0, 8 and 9
    uint32_t reserved;
    ScoreEntry records[4];  // slot 0 unused; 1, 2 bonus records; 3 teeth or the puzzle record
};
static_assert(sizeof(ScoreTableBlock) == 15628);

extern ScoreTableBlock LocalScoreBlocks[kLocalScoreBlocks];
extern ScoreTableBlock GlobalScoreBlocks[kGlobalScoreBlocks];
extern ScoreTableBlock ScoreWorkingLocal;
extern ScoreTableBlock ScoreWorkingGlobal;

// Written by the run: the overall score, the score per regular stage, the
// bonus value and the tooth count.
struct RunScoresRecord {
    double scores[8];
    uint32_t bonusValue;
    uint32_t teeth;
};
extern RunScoresRecord RunScores;

// One finished score of the current run.
struct RunCandidate {
    uint32_t value;
    uint8_t kind;           // 0 the run's main table, 1..7 the stage tables
    uint8_t inWorkingCopy;  // already entered into a working copy
    uint8_t entered;        // already entered into the real local block
    RunCandidate* next;
};

struct RunBest {
    uint32_t value;
    uint32_t companion;
};

struct RunRecordData {
    RunCandidate* candidates;  // in order of appending
    RunBest globalBest[8];
    uint32_t reserved;
    int32_t difficulty, bonusVariant, startStage;
    uint32_t localTeeth, globalTeeth;
    uint32_t localRecord, globalRecord;
    int32_t freestyle;
    int32_t debris, items, monsters, controlScheme, damage, movingPlatforms, traps;
    int32_t speedIndex, scoreLevel;
    uint32_t globalRecordScore;
    int32_t chaos, alps;
    // No try of this game could enter the global tables yet (a freestyle
    // bonus-stage, Alps or Chaos run, or every try lagged too far): name
    // entry submits nothing online. Set when a game starts, cleared by a
    // finished try that could; not saved, so a record read back from the
    // scores file is submitted as before.
    uint8_t offline;
};
extern RunRecordData RunRecord;

struct RunRankResult {
    uint8_t stageTopFive, mainTopTen, newRecord, mainRanked, newTeethRecord;
    uint8_t stagePlaced[8];
    uint32_t values[8];
    uint32_t recordValue;
    uint32_t ranks[8];
    uint32_t teethValue;
    uint32_t mainRank;
};
enum { LocalBestRanks, LocalRunRanks, GlobalBestRanks, GlobalRunRanks };
extern RunRankResult RunRankResults[4];

struct RunSubmitSummaryRecord {
    uint8_t pending;      // the run placed: a name is owed
    uint8_t summaryMade;
    uint32_t localCount, globalCount;
    uint32_t places[10];  // per table the place in the local working copy, 1000 none
    uint32_t unrankedCount;
};
extern RunSubmitSummaryRecord RunSubmitSummary;

struct FirstToHeavenRecord {
    uint32_t year, month, day;
    uint8_t set;        // a reply brought the record
    uint8_t seen;       // the score tables were entered after that
    uint8_t nameFlags;  // bit 0 one of the last scores, bit 1 one of the player's
    char name[35];
};
extern FirstToHeavenRecord FirstToHeaven;

// The installation data at the head of the scores region (1180 bytes in
// the file).
struct InstallationBlockRecord {
    uint8_t head[1100];              // 110 units of (u32, u32, u16), kept as they lie in memory
    uint8_t installationRecord[10];  // `InstallationRecord`: opaque, only masked and sent
    uint8_t afterRecord[41];
    uint8_t reserved[4];
    uint32_t onlineMode;  // 0..3
    uint32_t onlineValue;
    uint8_t reservedByte;
    uint32_t onlineValues[3];
    uint32_t installationNumber;  // `InstallationNumber`: drawn once per installation
};
extern InstallationBlockRecord InstallationBlock;

struct ScoreRequestSlot {
    char queryText[kScoreQueryTextSize];
    uint8_t inUse;
    uint8_t kind;
    uint8_t mode;
    int32_t sends;
    int32_t rejections;
    int32_t attempts;
    int32_t slotIndex;
    double startTime;  // ms on the game clock when last sent; 0 never (not saved)
};
extern ScoreRequestSlot ScoreRequestSlots[kScoreRequestSlots];

// Per server table index 0..12, and 13 for the award tables: when good data
// last arrived and when it was last asked for (seconds).
extern uint32_t GlobalServerTimes[kGlobalTableStamps];
extern uint32_t GlobalFetchTimes[kGlobalTableStamps];

// Clears the scores region and fills the default tables. clearInstallation
// false keeps the whole installation block; true with fresh false keeps its
// head and its last three words; both true keep nothing and draw a new
// installation number.
void SetDefaultScoreTables(bool clearInstallation, bool fresh);
void ClearScoreEntryFlags();
// Frees every candidate and clears the run record.
void ClearRunCandidates();
// Appends a candidate to the run record's list; nullptr when out of memory.
RunCandidate* AppendRunCandidate(uint32_t value, uint8_t kind);
