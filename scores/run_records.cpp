/*
 * Opens the run record when a game starts and picks the score blocks that fit the current mode.
 * BeginRunRecords clears the entry flags, both best rank results and the candidate list. It then
 * copies the stage, freestyle flags and mode settings into RunRecord and ends by calling
 * SelectScoreTables. RecordedRunKind and RunLocalBlock read that record rather than the live
 * settings, so they keep describing the run after the settings change.
 */
#include "scores/run_records.h"

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hero/score_multiplier.h"
#include "game/run/game_frame.h"
#include "scores/score_blocks.h"

int32_t RunTryCount;

namespace {

// Game-mode options in the settings: traps, moving platforms, monsters,
// items, debris, damage.
enum { MODE_TRAPS, MODE_MOVING, MODE_MONSTERS, MODE_ITEMS, MODE_DEBRIS, MODE_DAMAGE };

// Indices into GlobalScoreBlocks: the Chaos/Alps block is index 5 here but kSpecialScoreBlock (4)
// among the five local blocks, because freestyle takes index 4.
constexpr int kFreestyleGlobalBlock = 4;
constexpr int kSpecialGlobalBlock = 5;

}  // namespace

void ClearRunRecord() { ClearRunCandidates(); }

void ClearRankViews() {
    RunRankResults[LocalRunRanks] = RunRankResult{};
    RunRankResults[GlobalRunRanks] = RunRankResult{};
}

void BeginRunRecords() {
    ClearScoreEntryFlags();
    RunRankResults[LocalBestRanks] = RunRankResult{};
    RunRankResults[GlobalBestRanks] = RunRankResult{};
    ClearRunCandidates();
    RunTryCount = 0;

    RunRecordData& r = RunRecord;
    const int32_t* modes = GameSettings.gameModeOptions;
    r.startStage = StageIndex;
    r.freestyle = FreestyleFlags;
    r.bonusVariant = StageIndex == kBonusStage && SelectedStageRun ? 1 : 0;
    r.debris = modes[MODE_DEBRIS];
    r.items = modes[MODE_ITEMS];
    r.monsters = modes[MODE_MONSTERS];
    r.controlScheme = ControlScheme;
    r.damage = modes[MODE_DAMAGE];
    r.movingPlatforms = modes[MODE_MOVING];
    r.traps = modes[MODE_TRAPS];
    r.speedIndex = SpeedIndex;
    r.difficulty = DifficultyIndex;
    r.alps = AlpsMode;
    r.chaos = ChaosMode;
    r.scoreLevel = ScoreLevel;
    // In Chaos or Alps these four fields are zeroed, so RunLocalBlock never uses the live
    // difficulty and RecordedRunKind never sees a bonus-stage start for such a run.
    if (r.chaos || r.alps) {
        r.difficulty = 0;
        r.bonusVariant = 0;
        r.startStage = 0;
        r.freestyle = 0;
    }
    r.offline = 1;
    SelectScoreTables(false);
}

void SelectScoreTables(bool keepLocal) {
    bool special = ChaosMode || AlpsMode;
    // Only the low two bits choose one of the four difficulty blocks; for example, DifficultyIndex
    // 6 selects block 2.
    int difficulty = DifficultyIndex & 3;
    if (!keepLocal) ScoreWorkingLocal = LocalScoreBlocks[special ? kSpecialScoreBlock : difficulty];
    // Special mode is checked first, then freestyle on a regular stage (StageIndex below
    // kBonusStage), and otherwise the difficulty block is used; the local copy never takes the
    // freestyle block.
    if (special)
        ScoreWorkingGlobal = GlobalScoreBlocks[kSpecialGlobalBlock];
    else if (FreestyleFlags != 0 && StageIndex < kBonusStage)
        ScoreWorkingGlobal = GlobalScoreBlocks[kFreestyleGlobalBlock];
    else
        ScoreWorkingGlobal = GlobalScoreBlocks[difficulty];
}

RunKind RecordedRunKind() {
    if (RunRecord.chaos) return RUN_CHAOS;
    if (RunRecord.alps) return RUN_ALPS;
    // A bonus-stage start with bonusVariant set ranks as the hard bonus; chaos and alps are tested
    // first, so they win even if other fields were set.
    if (RunRecord.startStage == kBonusStage) return RunRecord.bonusVariant ? RUN_HARD_BONUS : RUN_BONUS;
    return RUN_REGULAR;
}

RunKindTables TablesOfRunKind(RunKind kind) {
    switch (kind) {
        // Brace order is mainTable, thresholdArray, recordSlot; for example, a bonus run ranks in
        // table 8 with threshold array 1 and record slot 1.
        case RUN_BONUS: return {8, 1, 1};
        case RUN_HARD_BONUS: return {9, 2, 2};
        case RUN_ALPS: return {1, 1, 2};
        default: return {0, 0, 1};  // regular runs and Chaos
    }
}

ScoreTableBlock& RunLocalBlock() {
    if (RunRecord.chaos || RunRecord.alps) return LocalScoreBlocks[kSpecialScoreBlock];
    return LocalScoreBlocks[RunRecord.difficulty & 3];
}

void ResetOnlineRequestState() {
    bool anyReceived = false;
    // A stamp of 0 means no good data arrived for that table; the first fetch stamp is reset only
    // when all fourteen are 0.
    for (uint32_t stamp : GlobalServerTimes) anyReceived = anyReceived || stamp != 0;
    if (!anyReceived) GlobalFetchTimes[0] = 0;
    // Every slot then counts as never sent.
    for (ScoreRequestSlot& slot : ScoreRequestSlots) slot.startTime = 0.0;
}

void ClearRunScores() { RunScores = RunScoresRecord{}; }

char ServerMessageLines[kServerMessageRows][kServerMessageRowSize];
