/*
 * Runs the rules of the credits block puzzle: dealing boards, removing colour groups and lettered
 * lines with their points, settling the board, game over and entering and stepping the screen.
 * Each cell of cellMap holds -1 when empty, a block index, or -2 - index while a group is being
 * tagged, and every board query goes through PuzzleBlockAt, which treats tagged cells as empty. A
 * click or key reaches PlayPuzzleBlock, which starts removals and books points. CreditsPuzzleStep
 * then runs SettleBoard each step until nothing moves, and tests once per settled board whether
 * any move is left. All state lives in CreditsPuzzleState, reached through P() and S().
 */
#include "frontend/credits/puzzle_rules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/audio.h"
#include "framework/input.h"
#include "framework/save_files.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/credits/credits_puzzle.h"
#include "frontend/credits/credits_texts.h"
#include "frontend/credits/puzzle_input.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_state.h"
#include "game/game_state.h"
#include "game/hero/score.h"
#include "game/scenes/awards.h"
#include "platform/rand15.h"
#include "render/hud/pointer_buttons.h"
#include "scores/online/online_client.h"
#include "scores/online/score_query.h"
#include "scores/score_blocks.h"

// Raised by CountPuzzleGroup up to three. IsPuzzleStuck clears it before each group and reads it
// afterwards.
int32_t PuzzleGroupCounter;

namespace {

constexpr int32_t kBoardBlocks = kPuzzleRows * kPuzzlePlayColumns;  // 480
constexpr int32_t kPuzzleRecordSlot = 3;
constexpr int32_t kSpecialGlobalBlock = 5;
constexpr int32_t kPuzzleAwardFlag = 56;
constexpr int32_t kPuzzleQueryType = 4;
constexpr int32_t kPuzzleServerTable = 14;

// Short accessors for the one shared puzzle record and its inner game state.
CreditsPuzzleStateRecord& P() { return CreditsPuzzleState; }
PuzzleStateRecord& S() { return CreditsPuzzleState.state; }

bool CanSpeak() { return SpeechOn() && SpeechVoiceReady(); }

int32_t ColoursOfBoard(int32_t board) {
    // Two colours on board 0, rising to six on boards 7 to 9. SetUpPuzzleBoard wraps or clamps the
    // board into 0..9 before it calls this.
    static const int32_t kColours[kPuzzleBoards] = {2, 3, 3, 4, 4, 5, 5, 6, 6, 6};
    return kColours[board];
}

// Covers every column of cellMap, including columns past kPuzzlePlayColumns that are dealt out of
// play.
bool OnBoard(int32_t column, int32_t row) {
    return column >= 0 && column < kPuzzleColumns && row >= 0 && row < kPuzzleRows;
}

// The neighbour in play of the given colour, -1 when there is none.
int32_t SameColourNeighbour(int32_t column, int32_t row, int32_t colour) {
    int32_t b = PuzzleBlockInPlayAt(column, row);
    return b >= 0 && P().blocks[b].colour == colour ? b : -1;
}

// Neighbour of a cell whose block has the letter and a state test.
bool LetterNeighbour(int32_t column, int32_t row, uint8_t letter, bool anyLiveState) {
    // With anyLiveState the neighbour may be in play or already removing (any state but 0);
    // without it, it must be in play (state 1).
    int32_t b = PuzzleBlockAt(column, row);
    if (b < 0) return false;
    const PuzzleBlock& n = P().blocks[b];
    return n.letter == letter && (anyLiveState ? n.state != 0 : n.state == 1);
}

// Restores each tagged cell to its block index, e.g. -7 back to 5, ending a tag pass that removed
// nothing.
void UntagAll() {
    for (auto& column : P().cellMap)
        for (int32_t& cell : column)
            if (cell < -1) cell = -2 - cell;
}

void UpdateColourCombo(int32_t colour) {
    PuzzleStateRecord& s = S();
    // The same colour removed twice running gives a combo of 2; any other colour starts again at
    // 1.
    s.colourCombo = colour == s.lastColour ? s.colourCombo + 1 : 1;
    s.lastColour = colour;
}

// The integer multiplier of the bonus time: 300 at dealing gives 4, 150 gives 2, and 0 gives 1.
int32_t TimeFactor() { return static_cast<int32_t>((S().bonusTime + 100.0) / 100.0); }

// Adds to the score and saturates it at UINT32_MAX instead of wrapping. lastPoints is clamped to
// INT32_MAX for speech and popups.
void BookPoints(uint64_t points) {
    PuzzleStateRecord& s = S();
    uint64_t total = static_cast<uint64_t>(s.puzzleScore) + points;
    s.puzzleScore = static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX));
    s.lastPoints = static_cast<int32_t>(std::min<uint64_t>(points, INT32_MAX));
}

void AddRemovalPopups(int32_t column, int32_t row, int32_t points, int32_t combo, int32_t percent) {
    // Cells are 20 canvas units apart. The points popup sits at the cell, and the combo and bonus
    // popups stack below it, shifted a further 9 down when the points reach 100000.
    const int32_t x = column * 20 + 100;
    AddScorePopup(points, x, 0, row * 20 + 114);
    if (points == 0) return;
    const int32_t d = points >= 100000 ? 9 : 0;
    if (combo > 1) AddScorePopup(combo, x, 1, row * 20 + 130 + d);
    if (percent != 0) AddScorePopup(percent, x, 2, row * 20 + 130 + d + (combo > 1 ? 10 : 0));
}

// State 2 marks a group removal and state 3 a line removal. Both restart the stage and clock that
// AnimateRemovals advances.
void StartRemoval(PuzzleBlock& b, uint8_t state) {
    b.state = state;
    b.removeStage = 0;
    b.removeClock = 0.0;
}

// Starts the line removal of every block in play along a row or column;
// returns how many went.
int32_t TakeBlocksInPlay(int32_t column, int32_t row, int32_t dc, int32_t dr, int32_t cells) {
    int32_t taken = 0;
    // Cells off the board or without a block in play are skipped, so taken counts only blocks
    // whose removal started here.
    for (int32_t i = 0; i < cells; i++) {
        int32_t n = PuzzleBlockInPlayAt(column + i * dc, row + i * dr);
        if (n < 0) continue;
        StartRemoval(P().blocks[n], 3);
        taken++;
    }
    return taken;
}

void RecomputeLinks(int32_t block) { P().blocks[block].letterLinks = CountLetterLinks(block); }

// The removal animation of every block being removed; a block whose
// animation has ended leaves the board. True while any block was removing.
bool AnimateRemovals(double dt) {
    bool removing = false;
    for (int32_t column = 0; column < kPuzzleColumns; column++) {
        for (int32_t row = 0; row < kPuzzleRows; row++) {
            int32_t index = PuzzleBlockAt(column, row);
            if (index < 0) continue;
            PuzzleBlock& b = P().blocks[index];
            if (b.state != 2 && b.state != 3) continue;
            removing = true;
            // Each stage lasts a little over 2.0 of dt. With dt 1.0 the clock reads 1, 2, 3 (stage
            // 1, clock back to 1), and so on, so stage 6 comes at step 13 and the block leaves.
            b.removeClock += dt;
            if (b.removeClock > 2.0) {
                b.removeClock -= 2.0;
                b.removeStage++;
            }
            if (b.removeStage > 5) {
                b.state = 0;
                // Emptying the cell and lowering blocksLeft here is the only place a removed block
                // stops counting.
                P().cellMap[column][row] = -1;
                S().blocksLeft--;
            }
        }
    }
    return removing;
}

void LetBlocksFall(double dt) {
    PuzzleStateRecord& s = S();
    // Marks blocks already animated this step so the repeated passes do not move one twice.
    uint8_t visited[kPuzzleBlockCount] = {};
    // Passes repeat until one changes nothing, so a block can drop into a cell freed earlier in
    // the same step.
    for (bool changed = true; changed;) {
        changed = false;
        // Walks from the highest index down. Blocks are dealt row by row, so on a fresh board
        // lower rows are handled first.
        for (int32_t i = kPuzzleBlockCount - 1; i >= 0; i--) {
            PuzzleBlock& b = P().blocks[i];
            if (visited[i] || b.state != 1) continue;
            if (b.fallY < 0.0) {
                visited[i] = 1;
                // A fall of one cell starts at -20 and rises 3 per whole step, so it takes 7 steps
                // (20 / 3 rounded up). The links are recounted only once the block rests.
                b.fallY += 3.0 * dt;
                if (b.fallY >= 0.0) {
                    b.fallY = 0.0;
                    RecomputeLinks(i);
                }
            } else if (b.fallY == 0.0 && b.row < kPuzzleRows - 1 && PuzzleBlockAt(b.column, b.row + 1) < 0) {
                P().cellMap[b.column][b.row] = -1;
                b.row++;
                P().cellMap[b.column][b.row] = i;
                b.fallY = -20.0;
            } else {
                continue;
            }
            // Any movement unsettles the board and calls for a fresh stuck test once it settles
            // again.
            s.settled = 0;
            s.boardTested = 0;
            changed = true;
        }
    }
}

void CloseEmptyColumns(double dt) {
    PuzzleStateRecord& s = S();
    uint8_t visited[kPuzzleBlockCount] = {};
    // Blocks already moved or sliding this step do not count as occupying. That lets every block
    // of a column follow into an emptied column in the same step.
    auto leftColumnFree = [&](int32_t column) {
        for (int32_t row = 0; row < kPuzzleRows; row++) {
            int32_t b = PuzzleBlockAt(column, row);
            if (b >= 0 && !visited[b]) return false;
        }
        return true;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (int32_t i = kPuzzleBlockCount - 1; i >= 0; i--) {
            PuzzleBlock& b = P().blocks[i];
            if (visited[i] || b.state != 1) continue;
            if (b.slideX > 0.0) {
                // A slide of one column starts at 20 and drops 5 per whole step, so it takes 4
                // steps.
                b.slideX -= 5.0 * dt;
                if (b.slideX <= 0.0) {
                    b.slideX = 0.0;
                    RecomputeLinks(i);
                }
            } else if (b.slideX == 0.0 && b.column > 0 && leftColumnFree(b.column - 1)) {
                P().cellMap[b.column][b.row] = -1;
                b.column--;
                P().cellMap[b.column][b.row] = i;
                b.slideX = 20.0;
            } else {
                continue;
            }
            visited[i] = 1;
            s.settled = 0;
            s.boardTested = 0;
            changed = true;
        }
    }
}

void SettleBoard(double dt) {
    PuzzleStateRecord& s = S();
    // The board counts as settled unless a removal, fall or slide below clears the flag. Columns
    // close only after nothing fell, and removals must end before anything falls.
    s.settled = 1;
    if (AnimateRemovals(dt)) {
        s.settled = 0;
        return;
    }
    LetBlocksFall(dt);
    if (s.settled) CloseEmptyColumns(dt);
    if (!s.settled) return;
    // Once everything rests, the letter links of all lettered blocks in play are recounted, since
    // removals elsewhere change neighbours without moving these blocks.
    for (int32_t i = 0; i < kPuzzleBlockCount; i++)
        if (P().blocks[i].state == 1 && P().blocks[i].letter) RecomputeLinks(i);
    if (s.boardTested) return;
    // Tested once per settled board. A stuck, empty board deals the next board with a flash (board
    // 9 wraps to 0 and counts a round). A stuck board with blocks left ends the game with sound.
    if (IsPuzzleStuck()) {
        if (s.blocksLeft == 0)
            SetUpPuzzleBoard(s.boardNumber + 1, true);
        else
            PuzzleGameOver(true);
    }
    s.boardTested = 1;
}

uint32_t& LocalPuzzleRecord() { return LocalScoreBlocks[kSpecialScoreBlock].records[kPuzzleRecordSlot].value; }
uint32_t GlobalPuzzleRecord() { return GlobalScoreBlocks[kSpecialGlobalBlock].records[kPuzzleRecordSlot].value; }
bool GlobalScoresPresent() {
    // Global comparisons are made only with online scores on and both of these server times set.
    return GameSettings.onlineScoresOn && GlobalServerTimes[0] != 0 && GlobalServerTimes[13] != 0;
}

const char* TopScoreNote(uint32_t score) {
    // Nothing is announced when the high-score list mode is 0. Without global scores a local
    // record is reported only as a plain top score.
    if (GameSettings.highScoreListMode == 0) return "";
    const bool local = score > LocalPuzzleRecord();
    if (!GlobalScoresPresent()) return local ? "New top score! " : "";
    const bool global = score > GlobalPuzzleRecord();
    if (local && global) return "New local and global top score! ";
    if (local) return "New local top score! ";
    if (global) return "New global top score! ";
    return "";
}

// Restart is offered only after at least one full round and away from board 0.
bool RestartOffered() { return S().repeatCount != 0 && S().boardNumber != 0; }

// A saved game can go on only when its board number, colours and the two
// views of the board (blocks and cells) agree; anything else would send
// the drawing and the rules outside their tables.
bool SavedBoardHoldsTogether() {
    const PuzzleStateRecord& s = S();
    if (s.boardNumber < 0 || s.boardNumber >= kPuzzleBoards) return false;
    if (s.colourCount < 2 || s.colourCount > kPuzzleMaxColours) return false;
    for (int32_t column = 0; column < kPuzzleColumns; column++) {
        for (int32_t row = 0; row < kPuzzleRows; row++) {
            int32_t cell = P().cellMap[column][row];
            if (cell < -1 || cell >= kPuzzleBlockCount) return false;
            if (cell < 0) continue;
            const PuzzleBlock& b = P().blocks[cell];
            if (b.column != column || b.row != row) return false;
        }
    }
    for (int32_t i = 0; i < kPuzzleBlockCount; i++) {
        const PuzzleBlock& b = P().blocks[i];
        if (b.state == 0) continue;
        if (b.state > 3 || b.column >= kPuzzlePlayColumns || b.colour >= s.colourCount) return false;
        if (P().cellMap[b.column][b.row] != i) return false;
    }
    return true;
}

void LeaveCreditsScreen() {
    // The exit happens only when the screen is not already leaving and no other front-end action
    // is pending, so a repeated exit does not restart the leave.
    KeyLatches[1] = 1;
    if (!ScreenLeaving && PendingFrontEndAction == 0) LeaveScreen(0.07);
}

void RunButtonAction(int32_t action) {
    PuzzleStateRecord& s = S();
    switch (action) {
        case PUZZLE_TRY_AGAIN:
            // Starts a fresh game on the board that was lost, with the score reset.
            StartPuzzleBoard(s.boardNumber);
            PlaySample(PUZZLE_SOUND_BOARD, 0, 1.0);
            PlaySample(PUZZLE_SOUND_SWITCH, 0, 1.0);
            break;
        case PUZZLE_EXIT:
            LeaveCreditsScreen();
            PlaySample(PUZZLE_SOUND_LEAVE, 0, 0.5);
            break;
        case PUZZLE_GIVE_UP:
            // Giving up ends the game without the game-over sound; only the switch sound plays.
            PuzzleGameOver(false);
            PlaySample(PUZZLE_SOUND_SWITCH, 0, 1.0);
            break;
        case PUZZLE_CONTINUE:
            s.pauseState = 0;
            PlaySample(PUZZLE_SOUND_SWITCH, 0, 1.0);
            PlaySample(PUZZLE_SOUND_RESUME, 0, 0.5);
            break;
        case PUZZLE_RESTART:
            StartPuzzleBoard(0);
            PlaySample(PUZZLE_SOUND_SWITCH, 0, 1.0);
            PlaySample(PUZZLE_SOUND_BOARD, 0, 1.0);
            break;
        case PUZZLE_RESTART_QUIET:
            StartPuzzleBoard(0);
            PlaySample(PUZZLE_SOUND_SWITCH, 0, 1.0);
            break;
        default: break;
    }
}

// The passing state a dealt board and an entered screen start from.
void ResetSelection() {
    PuzzleStateRecord& s = S();
    s.describeDelay = 0.0;
    s.cursorColumn = 14;
    s.cursorRow = 7;
    s.scanAxis = 1;
    s.describedBlock = -1;
    s.pendingDescribe = -1;
    std::memset(s.groupHighlight, 0, sizeof s.groupHighlight);
    s.cursorMode = 0;
}

}  // namespace

// Speeds 1 to 5 index MenuScanPeriods directly; any other setting uses the fallback entry instead.
double PuzzleScanPeriod(int32_t fallbackEntry) {
    int32_t speed = GameSettings.menuScanSpeed;
    if (speed < 1 || speed > 5) speed = fallbackEntry;
    return MenuScanPeriods[speed];
}

int32_t PuzzlePan(double x) {
    // Canvas x 400 pans to the centre. x 600 gives 80, and 800 gives 160, clamped to 100.
    int32_t pan = static_cast<int32_t>((x - 400.0) * 0.4);
    return std::clamp(pan, -100, 100);
}

int32_t PuzzleBlockAt(int32_t column, int32_t row) {
    if (!OnBoard(column, row)) return -1;
    int32_t cell = P().cellMap[column][row];
    // Tagged cells (below -1) read as -1 here. That is how TagPuzzleGroup and the removals stop
    // revisiting a cell.
    return cell >= 0 && cell < kPuzzleBlockCount ? cell : -1;
}

int32_t PuzzleBlockInPlayAt(int32_t column, int32_t row) {
    int32_t b = PuzzleBlockAt(column, row);
    return b >= 0 && P().blocks[b].state == 1 ? b : -1;
}

uint8_t CountLetterLinks(int32_t block) {
    const PuzzleBlock& b = P().blocks[block];
    if (b.letter == 0) return 0;
    // Only neighbours in play with the same letter count, so a neighbour already removing breaks
    // the link.
    uint8_t links = 0;
    links += LetterNeighbour(b.column - 1, b.row, b.letter, false);
    links += LetterNeighbour(b.column + 1, b.row, b.letter, false);
    links += LetterNeighbour(b.column, b.row - 1, b.letter, false);
    links += LetterNeighbour(b.column, b.row + 1, b.letter, false);
    return links;
}

void WriteBoardText(int32_t column, int32_t row, const char* text) {
    // The column advances for every character, including blanks and cells without a block in play,
    // so the text keeps its spacing.
    for (int32_t c = column; *text; ++text, ++c) {
        int32_t b = PuzzleBlockAt(c, row);
        if (*text == ' ' || b < 0 || P().blocks[b].state != 1) continue;
        P().blocks[b].letter = static_cast<uint8_t>(*text);
    }
}

void SetUpPuzzleBoard(int32_t board, bool withFlash) {
    PuzzleStateRecord& s = S();
    // The selection and scan period are reset before dealing, so a new board never starts with a
    // cursor or highlight from the last one.
    ResetSelection();
    NameEntryState.scanPeriod = PuzzleScanPeriod(2);
    if (board >= kPuzzleBoards) {
        s.repeatCount++;
        board = 0;
    }
    if (board < 0) board = 0;
    s.colourCount = ColoursOfBoard(board);
    for (int32_t row = 0; row < kPuzzleRows; row++) {
        for (int32_t column = 0; column < kPuzzleColumns; column++) {
            const int32_t index = row * kPuzzleColumns + column;
            PuzzleBlock& b = P().blocks[index];
            b = PuzzleBlock{};
            b.column = static_cast<int16_t>(column);
            b.row = static_cast<int16_t>(row);
            b.colour = static_cast<uint8_t>(Rand15() % s.colourCount);
            b.flash = withFlash ? 1.0 : 0.0;
            // Every cell of cellMap gets a block, but those in columns past kPuzzlePlayColumns
            // start out of play (state 0) and never count towards blocksLeft.
            b.state = column < kPuzzlePlayColumns ? 1 : 0;
            P().cellMap[column][row] = index;
        }
    }
    const BoardTexts* texts = TextsOfBoard(board);
    for (int32_t i = 0; i < texts->lineCount; i++)
        WriteBoardText(texts->lines[i].column, texts->lines[i].row, texts->lines[i].text);
    // The bonus starts at 300 and drains by 0.016 per whole step in CreditsPuzzleStep, so it lasts
    // 18750 steps at most.
    s.bonusTime = 300.0;
    s.gameOver = 0;
    s.blocksLeft = kBoardBlocks;
    s.boardNumber = board;
    s.boardTested = 0;
    s.settled = 0;
    s.pauseState = 0;
    SpeakCreditsBoard(board, true);
    if (withFlash) PlaySample(PUZZLE_SOUND_BOARD, 0, 1.0);
}

void StartPuzzleBoard(int32_t board) {
    PuzzleStateRecord& s = S();
    // Score, line count and combos are cleared before dealing. SetUpPuzzleBoard alone keeps them,
    // which is how a cleared board carries the score on.
    s.gameOver = 0;
    s.lineRemovals = 0;
    s.pauseState = 0;
    s.lastPoints = 0;
    s.puzzleScore = 0;
    s.lineCombo = 1;
    s.colourCombo = 1;
    s.lastColour = -1;
    s.inProgress = 1;
    SetUpPuzzleBoard(board, false);
}

void CountPuzzleGroup(int32_t block, uint8_t* visited) {
    // Stops once three blocks are counted, which is enough for IsPuzzleStuck to tell a single
    // block from a group.
    if (PuzzleGroupCounter > 2) return;
    PuzzleGroupCounter++;
    visited[block] = 1;
    const PuzzleBlock& b = P().blocks[block];
    const int32_t steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : steps) {
        int32_t n = SameColourNeighbour(b.column + step[0], b.row + step[1], b.colour);
        if (n >= 0 && !visited[n]) CountPuzzleGroup(n, visited);
    }
}

void TagPuzzleGroup(int32_t column, int32_t row, int32_t colour) {
    // The downward neighbour is followed by looping instead of recursing, which keeps the
    // recursion shallow along long vertical runs.
    for (;;) {
        int32_t index = PuzzleBlockAt(column, row);
        if (index < 0) return;  // empty, tagged or off the board
        // Tagging the cell before visiting neighbours makes PuzzleBlockAt reject it, so no block
        // is tagged twice.
        P().cellMap[column][row] = -2 - index;
        if (SameColourNeighbour(column - 1, row, colour) >= 0) TagPuzzleGroup(column - 1, row, colour);
        if (SameColourNeighbour(column + 1, row, colour) >= 0) TagPuzzleGroup(column + 1, row, colour);
        if (SameColourNeighbour(column, row - 1, colour) >= 0) TagPuzzleGroup(column, row - 1, colour);
        if (SameColourNeighbour(column, row + 1, colour) < 0) return;
        row++;
    }
}

uint64_t PuzzleGroupPoints(int32_t n) {
    const PuzzleStateRecord& s = S();
    if (n < 1) return 0;
    // Negative fields are clamped to 0 before the unsigned product. The division by 10 comes last,
    // so only the final value is truncated.
    const uint64_t colours = static_cast<uint64_t>(std::max(s.colourCount, 0));
    const uint64_t combo = static_cast<uint64_t>(std::max(s.colourCombo, 0));
    const uint64_t board = static_cast<uint64_t>(std::max(s.boardNumber + 1, 0));
    // Example: board 0, two colours, combo 1, bonus 300 and a group of 3 give 4 * 1 * 2 * 2 * 2 *
    // 1 * 3 / 10 = 9 points.
    return static_cast<uint64_t>(TimeFactor()) * board * static_cast<uint64_t>(n - 1) * colours * colours * combo *
           static_cast<uint64_t>(n) / 10;
}

int32_t PuzzleLinePoints(int32_t r, int32_t c) {
    const PuzzleStateRecord& s = S();
    // Column blocks count in full and row blocks at half, with a floor of 3. For example c 16 and
    // r 0 give w 16.
    const double w = std::max(c + 0.5 * r, 3.0);
    const double l = std::max(s.lineCombo, 1);
    const double removals = s.lineRemovals;
    // With two colours, the first line removal, combo 1 and factor 4, w 16 gives 16 * 14 * 1 * 1 *
    // 1 * 4 / 1000, about 0.9, which is raised to 10.
    const double points =
        w * (w - 2.0) * (s.colourCount - 1) * removals * removals * l * l * TimeFactor() / 1000.0;
    // Written as a negated comparison so a NaN also falls back to 10.
    if (!(points >= 10.0)) return 10;
    if (points > 1000000.0) return 1000000;
    return static_cast<int32_t>(points);
}

int32_t RemovePuzzleGroup(int32_t column, int32_t row, int32_t colour, bool commit) {
    PuzzleStateRecord& s = S();
    TagPuzzleGroup(column, row, colour);
    int32_t n = 0;
    // Every cell below -1 is a block of the group just tagged, so counting them gives its size.
    for (auto& cells : P().cellMap)
        for (int32_t cell : cells) n += cell < -1;
    if (!commit) {
        // A preview untags each block and marks it in groupHighlight, leaving the board as it was.
        std::memset(s.groupHighlight, 0, sizeof s.groupHighlight);
        for (auto& cells : P().cellMap)
            for (int32_t& cell : cells)
                if (cell < -1) {
                    cell = -2 - cell;
                    s.groupHighlight[cell] = 1;
                }
        return n;
    }
    const int32_t pan = PuzzlePan(InputEvent.x);
    // A lone block is refused with the error sound and untagged; nothing is scored.
    if (n < 2) {
        PlaySample(PUZZLE_SOUND_ERROR, pan, 0.5);
        UntagAll();
        return n;
    }
    for (auto& cells : P().cellMap)
        for (int32_t& cell : cells)
            if (cell < -1) {
                cell = -2 - cell;
                StartRemoval(P().blocks[cell], 2);
            }
    UpdateColourCombo(colour);
    PlaySample(PUZZLE_SOUND_GROUP, pan, 1.0);
    // Points use the colour combo as just updated, so a second group of the same colour in a row
    // scores double.
    BookPoints(PuzzleGroupPoints(n));
    const int32_t percent = static_cast<int32_t>(s.bonusTime);
    if (CanSpeak()) SpeakPuzzleRemoval(colour, n, s.lastPoints, percent, s.colourCombo);
    AddRemovalPopups(column, row, s.lastPoints, s.colourCombo, percent);
    s.settled = 0;
    // A group removal ends any run of line removals.
    s.lineCombo = 1;
    return n;
}

bool RemovePuzzleLineAndColumn(int32_t column, int32_t row) {
    PuzzleStateRecord& s = S();
    int32_t index = PuzzleBlockAt(column, row);
    if (index < 0 || P().blocks[index].letter == 0) return false;
    const PuzzleBlock& b = P().blocks[index];
    const bool horizontal =
        LetterNeighbour(column - 1, row, b.letter, false) || LetterNeighbour(column + 1, row, b.letter, false);
    const bool vertical =
        LetterNeighbour(column, row - 1, b.letter, false) || LetterNeighbour(column, row + 1, b.letter, false);
    if (!horizontal && !vertical) return false;
    UpdateColourCombo(b.colour);
    // The column goes first, so the crossing block counts in the column.
    const int32_t c = vertical ? TakeBlocksInPlay(column, 0, 0, 1, kPuzzleRows) : 0;
    const int32_t r = horizontal ? TakeBlocksInPlay(0, row, 1, 0, kPuzzleColumns) : 0;
    PlaySample(PUZZLE_SOUND_LINE, PuzzlePan(InputEvent.x), 0.5);
    // Counted before scoring, so the first line removal of a game scores with 1, not 0.
    s.lineRemovals++;
    const int32_t combo = std::max(s.lineCombo, 1);
    BookPoints(static_cast<uint64_t>(PuzzleLinePoints(r, c)));
    const int32_t percent = static_cast<int32_t>(s.bonusTime);
    if (CanSpeak()) SpeakPuzzleLineRemoval(r, c, combo, percent, s.lastPoints);
    AddRemovalPopups(column, row, s.lastPoints, s.lineCombo, percent);
    // Raised after scoring, so the next line removal without a group in between scores with the
    // higher combo.
    s.lineCombo++;
    return true;
}

int32_t CountConnectedHorizontal(int32_t column, int32_t row) {
    int32_t index = PuzzleBlockAt(column, row);
    if (index < 0 || P().blocks[index].letter == 0) return 0;
    const uint8_t letter = P().blocks[index].letter;
    // Returns 0 unless the block has an equal letter beside it. Otherwise it counts every block in
    // the row that is in play or removing, not only those with letters.
    if (!LetterNeighbour(column - 1, row, letter, true) && !LetterNeighbour(column + 1, row, letter, true)) return 0;
    int32_t count = 0;
    for (int32_t x = 0; x < kPuzzleColumns; x++) {
        int32_t n = PuzzleBlockAt(x, row);
        count += n >= 0 && P().blocks[n].state != 0;
    }
    return count;
}

int32_t CountConnectedVertical(int32_t column, int32_t row) {
    int32_t index = PuzzleBlockAt(column, row);
    if (index < 0 || P().blocks[index].letter == 0) return 0;
    const uint8_t letter = P().blocks[index].letter;
    if (!LetterNeighbour(column, row - 1, letter, true) && !LetterNeighbour(column, row + 1, letter, true)) return 0;
    int32_t count = 0;
    for (int32_t y = 0; y < kPuzzleRows; y++) {
        int32_t n = PuzzleBlockAt(column, y);
        count += n >= 0 && P().blocks[n].state != 0;
    }
    return count;
}

bool IsPuzzleStuck() {
    uint8_t visited[kPuzzleBlockCount] = {};
    for (int32_t i = 0; i < kPuzzleBlockCount; i++) {
        // Each block in play starts a bounded count, and visited blocks are skipped. Any group
        // reaching two means a move exists.
        if (P().blocks[i].state != 1 || visited[i]) continue;
        PuzzleGroupCounter = 0;
        CountPuzzleGroup(i, visited);
        if (PuzzleGroupCounter > 1) return false;
    }
    for (const PuzzleBlock& b : P().blocks)
        if (b.state == 1 && b.letterLinks >= 2) return false;
    return true;
}

void PlayPuzzleBlock(int32_t block) {
    PuzzleBlock& b = P().blocks[block];
    // Clearing boardTested makes SettleBoard repeat the stuck test after this move settles.
    S().boardTested = 0;
    // A lettered block whose line removal is refused falls back to removing its colour group.
    if (b.letterLinks != 0 && RemovePuzzleLineAndColumn(b.column, b.row)) return;
    RemovePuzzleGroup(b.column, b.row, b.colour, true);
}

void PuzzleGameOver(bool withSound) {
    PuzzleStateRecord& s = S();
    s.buttonSlide[1] = 0.0;
    s.speechPhase = 0;
    s.gameOver = 1;
    s.inProgress = 0;
    // Button set 1 is the game-over set: try again and exit, plus restart when offered.
    s.buttonSet = 1;
    s.buttonCounts[1] = 2;
    s.buttonsShown[1] = 0;
    NameEntryState.selected = 0;
    s.skipHoverSpeech = 1;
    if (CanSpeak()) {
        char text[300];
        const char* plural = s.blocksLeft == 1 ? "" : "s";
        const char* format = RestartOffered()
                                 ? "Game over. Final score %u. %s %d block%s left. Select try again, exit or restart."
                                 : "Game over. Final score %u. %s %d block%s left. Select try again, or exit.";
        // The top-score note is built before the local record is updated below. Afterwards the new
        // score would no longer exceed it.
        std::snprintf(text, sizeof text, format, s.puzzleScore, TopScoreNote(s.puzzleScore), s.blocksLeft, plural);
        StopSpeech();
        SpeakText(text);
    }
    s.puzzleButtons[1][0] = PuzzleButton{329, 160, PUZZLE_TRY_AGAIN};
    s.puzzleButtons[1][1] = PuzzleButton{329, 230, PUZZLE_EXIT};
    if (RestartOffered()) {
        s.puzzleButtons[1][2] = PuzzleButton{329, 325, PUZZLE_RESTART};
        s.buttonCounts[1] = 3;
    }
    if (withSound) PlaySample(PUZZLE_SOUND_GAME_OVER, 0, 1.0);
    if (s.puzzleScore > LocalPuzzleRecord()) {
        LocalPuzzleRecord() = s.puzzleScore;
        // The award is given once per save, and only in a real game with the high-score list on.
        if (!LocalScoreAwardFlags[kPuzzleAwardFlag] && !DemoRunActive && !CinematicActive && !ScriptedSceneActive &&
            GameSettings.highScoreListMode != 0) {
            LocalScoreAwardFlags[kPuzzleAwardFlag] = 1;
            AddAwardProgress(0, 1, true);
        }
    }
    // A score above the global record queues a request to the score server for the puzzle table.
    if (GameSettings.onlineScoresOn && s.puzzleScore > GlobalPuzzleRecord()) {
        char query[kScoreQuerySize];
        ComposeScoreQuery(kPuzzleQueryType, kPuzzleServerTable, nullptr, query);
        QueueScoreRequest(query, kPuzzleServerTable);
    }
    NameEntryState.scanPeriod = 1.5 * PuzzleScanPeriod(3);
    // Saved at every game over, so the new record and the game's state last past this screen.
    SaveAllFiles(false);
}

int EnterCreditsScreen() {
    PuzzleStateRecord& s = S();
    NameEntryState.scanPeriod = PuzzleScanPeriod(2);
    NameEntryState.selected = 0;
    s.cursorMode = 0;
    s.speechPhase = 0;
    s.skipHoverSpeech = 0;
    HoverButton = 0;
    HoverButtonSpoken = 0;
    ScreenLeaving = 0;
    TutorialChosen = 0;
    s.actionDelay = 0.0;
    s.pendingButtonAction = 0;
    s.pauseState = 0;
    ResetSelection();
    s.hoverButton = -1;
    PuzzleKeyCursorShown = 0;
    EnterScreenFade();
    FrontEndScreen = kCreditsPuzzleScreen;
    // The saved board is checked once. A broken one restarts from board 0, while a sound one
    // resumes or restarts from its own board.
    const bool whole = SavedBoardHoldsTogether();
    if (s.inProgress && !s.gameOver && whole) {
        SpeakCreditsBoard(s.boardNumber, true);
    } else {
        if (s.repeatCount < 0) s.repeatCount = 0;
        StartPuzzleBoard(whole ? s.boardNumber : 0);
    }
    if (!NoSoundFlag) StopSample(10);
    CrossFadeToStream(0.0);
    // Both button sets start hidden and empty, so no pause or game-over buttons linger from an
    // earlier visit.
    s.buttonSlide[0] = s.buttonSlide[1] = 0.0;
    s.buttonsShown[0] = s.buttonsShown[1] = 0;
    s.buttonCounts[0] = s.buttonCounts[1] = 0;
    return 1;
}

void CreditsPuzzleStep(double dt) {
    PuzzleStateRecord& s = S();
    for (int32_t i = 0; i < kPuzzleBlockCount; i++) {
        PuzzleBlock& b = P().blocks[i];
        // Flash fades at 0.04, 0.06 or 0.08 per step by index, so a full flash ends after 25, 17
        // or 13 steps and the board shimmers out unevenly.
        if (b.flash != 0.0) b.flash = std::max(0.0, b.flash - ((i % 3) * 0.02 + 0.04) * dt);
    }
    CreditsPuzzleInput(dt);
    UpdateScorePopups(dt);
    UpdatePuzzleButtons(dt);
    // Input, popups and buttons still run while leaving, a front-end action is pending or a ticket
    // is open. The rules, bonus and settling wait.
    if (PendingFrontEndAction != 0 || ScreenLeaving || TicketState != TICKET_CLOSED) return;
    if (s.settled && CanSpeak()) DescribePuzzleSelection();
    s.describeDelay = std::max(0.0, s.describeDelay - 0.3 * dt);
    // A requested pause takes effect only once the board has settled, so removals and falls finish
    // first.
    if (s.pauseState == 1 && s.settled) s.pauseState = 2;
    if (!s.gameOver && s.pauseState != 2) {
        // The bonus drains only while no screen or exit fade runs. Settling continues every step
        // of play.
        if (ScreenFade.state == 0 && ExitFade.state == 0) s.bonusTime = std::max(0.0, s.bonusTime - 0.016 * dt);
        SettleBoard(dt);
        return;
    }
    s.actionDelay = std::max(0.0, s.actionDelay - dt);
    // While paused or after game over, a chosen button action waits out actionDelay, then runs
    // once and is cleared.
    if (s.actionDelay == 0.0 && s.pendingButtonAction != 0) {
        const int32_t action = s.pendingButtonAction;
        s.pendingButtonAction = 0;
        RunButtonAction(action);
    }
}
