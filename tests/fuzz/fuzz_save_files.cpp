// Fuzz target for the save files: the container's reader and the parsers of
// the settings, unlock and scores payloads. The first byte picks what the
// rest is: 0 a whole file for ReadSaveFile, 1..3 a format version and a
// payload for one of the three parsers. After each parse the loaded records
// must be safe to use, whatever the input was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/progress.h"
#include "framework/save_container.h"
#include "framework/save_files.h"
#include "framework/settings.h"
#include "frontend/credits/credits_puzzle.h"
#include "frontend/tickets/ticket_queue.h"
#include "platform/test/test_backend.h"
#include "scores/score_blocks.h"
#include "scores/scores_file.h"
#include "tests/fuzz/scratch_file.h"

namespace {

// Prints the label of the failed check and aborts, so the fuzzer records the input as a crash.
// When the condition holds it returns without output.
void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "unsafe record after parsing: %s\n", what);
    std::abort();
}

// True only if a NUL lies within the first size bytes. A field filled entirely with non-zero bytes
// fails, since string functions would read past its end.
bool Terminated(const char* text, size_t size) { return std::memchr(text, 0, size) != nullptr; }

// Runs after ParseSettingsPayload and reads the global GameSettings it filled: every text field
// must end within its array, and each number must lie in the range the checks below give.
void CheckSettings() {
    const GameSettingsRecord& s = GameSettings;
    Require(Terminated(s.playerName, sizeof s.playerName), "player name");
    for (const char* name : s.playerNameList) Require(Terminated(name, kPlayerNameSize), "name list");
    Require(Terminated(s.proxyAddress, sizeof s.proxyAddress), "proxy");
    // Each trigger key is 0, 1 or an uppercase letter 'A' to 'Z'.
    for (uint8_t key : s.frameworkTriggerKeys) Require(key <= 1 || (key >= 'A' && key <= 'Z'), "trigger key");
    Require(s.controlSetting >= 1 && s.controlSetting <= 9, "control setting");
    Require(s.speedIndex >= 0 && s.speedIndex <= 7, "speed index");
    Require(s.lampBoard.headRow >= 0 && s.lampBoard.headRow <= 3, "lamp row");
    Require(s.lampBoard.tailRow >= 0 && s.lampBoard.tailRow <= 3, "lamp tail row");
}

// After ParseUnlockPayload, each puzzle cell holds -1 or a block index below kPuzzleBlockCount.
// Each block must sit inside the grid with a colour below the maximum, and each stage maximum must
// be 0 to 10.
void CheckUnlocks() {
    for (const auto& column : CreditsPuzzleState.cellMap)
        for (int32_t cell : column) Require(cell >= -1 && cell < kPuzzleBlockCount, "cell map");
    for (const PuzzleBlock& b : CreditsPuzzleState.blocks) {
        Require(b.column >= 0 && b.column < kPuzzleColumns, "block column");
        Require(b.row >= 0 && b.row < kPuzzleRows, "block row");
        Require(b.colour < kPuzzleMaxColours, "block colour");
    }
    for (int32_t m : ProgressBlock.stageMaxByDifficulty) Require(m >= 0 && m <= 10, "stage max");
}

void CheckScores() {
    for (const ScoreTableBlock* blocks : {LocalScoreBlocks, GlobalScoreBlocks}) {
        // The pointer comparison picks the block count of whichever table the loop is on.
        int count = blocks == LocalScoreBlocks ? kLocalScoreBlocks : kGlobalScoreBlocks;
        for (int b = 0; b < count; b++) {
            for (const ScoreEntry& e : blocks[b].entries) Require(Terminated(e.name, sizeof e.name), "entry name");
            for (int r = 1; r < 4; r++)
                Require(Terminated(blocks[b].records[r].name, sizeof blocks[b].records[r].name), "record name");
        }
    }
    // Termination is checked before the character walk because that walk stops only at a NUL. Each
    // character must come from the hex digits or from q, C, E, F, = and &.
    for (const ScoreRequestSlot& slot : ScoreRequestSlots) {
        Require(Terminated(slot.queryText, sizeof slot.queryText), "query");
        Require(slot.slotIndex >= 0 && slot.slotIndex < kScoreRequestSlots, "slot index");
        for (const char* c = slot.queryText; *c; c++) Require(std::strchr("0123456789abcdefqCEF=&", *c), "query text");
    }
    Require(Terminated(FirstToHeaven.name, sizeof FirstToHeaven.name), "first-to-heaven name");
    // Counts the run candidate list by following next pointers; it must hold no more than
    // kMaxSavedRunCandidates.
    int n = 0;
    for (RunCandidate* c = RunRecord.candidates; c; c = c->next) n++;
    Require(n <= kMaxSavedRunCandidates, "finished scores");
}

// The whole SaveBuffer is zeroed first, so bytes past the payload are zeros rather than leftovers
// from an earlier input. A which of 1 goes to settings, 2 to unlocks and anything else to scores.
void Parse(int which, uint8_t version, const uint8_t* payload, size_t size) {
    std::memset(SaveBuffer, 0, kSaveBufferSize);
    if (size) std::memcpy(SaveBuffer, payload, size);
    ClearTicketBlock();
    switch (which) {
        case 1:
            ParseSettingsPayload(version, static_cast<uint32_t>(size));
            CheckSettings();
            break;
        case 2:
            ParseUnlockPayload(version, static_cast<uint32_t>(size));
            CheckUnlocks();
            break;
        default:
            ParseScoresPayload(version, static_cast<uint32_t>(size));
            CheckScores();
            break;
    }
}

}  // namespace

// The first byte modulo 4 picks the mode. For example, 6 gives 2, the unlock parser, and 4 gives
// 0, a whole file. Inputs under two bytes are skipped because modes 1 to 3 need a version byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    int which = data[0] % 4;
    if (which == 0) {
        FILE* f = std::fopen(FuzzScratchFile().c_str(), "wb");
        if (!f) return 0;
        // In file mode every byte after the selector goes to the file, including data[1], so no
        // version byte is taken.
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
        uint8_t version;
        uint32_t length;
        // A return of 0 is treated as a read, and the inflated length it reports must fit the save
        // buffer.
        if (ReadSaveFile(FuzzScratchFile().c_str(), &version, &length) == 0)
            Require(length <= kSaveBufferSize, "inflated length");
        return 0;
    }
    // Here size is at least 2, so size - 2 cannot wrap. A payload larger than SaveBuffer is
    // dropped, since Parse copies it there.
    if (size - 2 > kSaveBufferSize) return 0;
    Parse(which, data[1], data + 2, size - 2);
    return 0;
}

// Seeds: each parser's own payload, and a whole settings file.
extern "C" size_t LLVMFuzzerSeedInput(size_t index, uint8_t* out, size_t max) {
    // The version byte written for seeds 1 to 3; seed 0 is a whole file and does not use its
    // entry.
    static const uint8_t versions[4] = {4, 4, 3, 2};
    if (index > 3) return 0;
    InitDefaultSettings();
    ResetProgressRecord();
    SetDefaultScoreTables(true, true);
    // One run candidate is added so the serialised scores carry a non-empty candidate list.
    AppendRunCandidate(1000, 1);
    switch (index) {
        case 0:
        case 1: SerialiseSettings(); break;
        case 2: SerialiseUnlockFile(); break;
        default: SerialiseScoresFile(); break;
    }
    // SaveCursor after serialising is taken as the payload length.
    uint32_t n = SaveCursor;
    if (index == 0) {
        // The settings payload as a whole file, through the container.
        char folder[] = "/tmp/dropvale-fuzz-seed-XXXXXX";
        if (!mkdtemp(folder)) return 0;
        // Points the third folder at the fresh temporary folder, so SaveWithFallback writes
        // QRV102.dat there. It is reset to empty afterwards.
        TestSys_SetFolders("", "", folder);
        size_t got = 0;
        if (SaveWithFallback("QRV102", 4, SAVE_LOCATION_PROGRAM, false)) {
            std::string file = std::string(folder) + "/QRV102.dat";
            if (FILE* f = std::fopen(file.c_str(), "rb")) {
                out[0] = 0;
                // Reads at most max - 1 bytes, so the file fits after the selector byte 0.
                got = std::fread(out + 1, 1, max - 1, f);
                std::fclose(f);
            }
        }
        TestSys_SetFolders("", "", "");
        std::string command = std::string("rm -rf '") + folder + "'";
        if (std::system(command.c_str()) != 0) return 0;
        // The extra 1 counts the selector. An empty or unreadable file gives no seed.
        return got ? got + 1 : 0;
    }
    // Two bytes are added for the selector and the version.
    if (n + 2 > max) return 0;
    out[0] = static_cast<uint8_t>(index == 1 ? 1 : index);
    out[1] = versions[index];
    std::memcpy(out + 2, SaveBuffer, n);
    return n + 2;
}
