/*
 * Lays out the score-tables board as an array of cells built from the local and global score
 * blocks, then scrolls, steps and glides through it. Each appended cell takes a y stacked on the
 * previous cell, so the cells stay in ascending y and every band test can scan in order.
 * Navigation shares ScoreTablesScreen with the front-end step: `cursor` indexes the last cell
 * passed, and speed, section table and bonus kind are copied from the cells at or behind it.
 * BuildScoreBoard must run before any navigation, because every other function reads the cells it
 * wrote. Reaching the end cell rebuilds the board and glides back to its start.
 */
#include "frontend/scoretables/score_board.h"

#include "framework/progress.h"
#include "framework/settings.h"

ScoreTablesScreenRecord ScoreTablesScreen;
ScoreBoardCell ScoreBoardCells[kScoreBoardMaxCells];
// Number of filled cells; slots at or past it hold leftovers from an earlier build and are never
// read.
int32_t ScoreBoardCellCount;

namespace {

constexpr float kSlowScroll = 0.5f;
constexpr float kFastScroll = 6.0f;
// A bit flag in a record's value, tested only by BonusRecordTitle.
constexpr int kMallShopping = 1 << 24;

// First cell's y: 610 in very high contrast, otherwise 540 for global tables and 450 for local
// ones.
double FirstCellY() {
    if (VeryHighContrast()) return 610.0;
    return ScoreTablesScreen.globalScores ? 540.0 : 450.0;
}

// Entries are stored flat, kScoreTableEntries per table, so table 2 entry 3 is at 2 *
// kScoreTableEntries + 3; callers keep both indices in range.
const ScoreEntry* TableEntry(const ScoreTableBlock& block, int table, int entry) {
    return &block.entries[table * kScoreTableEntries + entry];
}

// With the defaults, a CELL_SCROLL_SPEED cell sets the slow speed.
void Add(uint8_t kind, int32_t value = 0, float param = kSlowScroll, const ScoreEntry* local = nullptr,
         const ScoreEntry* global = nullptr) {
    AddScoreBoardCell(kind, value, param, local, global);
}

// The rows of one table of a local block and the global block beside it.
void AddRows(int localBlock, int globalBlock, int table, int count) {
    // Each row's value is its place, 1 to count, and it points at the same table and entry in both
    // blocks so one row can show either side.
    for (int e = 0; e < count; e++)
        Add(CELL_ENTRY, e + 1, 0.0f, TableEntry(LocalScoreBlocks[localBlock], table, e),
            TableEntry(GlobalScoreBlocks[globalBlock], table, e));
}

void AddRecordRow(int localBlock, int globalBlock, int slot) {
    // A record row shows place 1 and the record slot of both blocks.
    Add(CELL_ENTRY, 1, 0.0f, &LocalScoreBlocks[localBlock].records[slot], &GlobalScoreBlocks[globalBlock].records[slot]);
}

// A current-table cell whenever the board's sub-state changes.
struct SectionState {
    // Starts at 0, so a build with no special section emits no current-table cell;
    // RestoreScoreBoardPosition then falls back to 0 as well.
    int32_t table = 0;
    void Enter(int32_t id) {
        if (table == id) return;
        table = id;
        Add(CELL_CURRENT_TABLE, id);
    }
};

// The special sections open the board with the current table and both
// labels dimmed.
void OpenSection(bool fromEntry, int32_t table) {
    // Only an entry build sets this state; a wrap rebuild leaves the section and alphas as they
    // stand.
    if (!fromEntry) return;
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    s.sectionTable = table;
    s.columnAlpha[0] = s.columnAlpha[1] = 0.3;
}

void AddSpecialSection(SectionState& section, bool fromEntry, int table, int recordTitle, int recordSlot,
                       int title) {
    section.Enter(1);
    OpenSection(fromEntry, 1);
    Add(CELL_SCROLL_SPEED);
    Add(CELL_TITLE, title);
    AddRows(kSpecialScoreBlock, kGlobalScoreBlocks - 1, table, 5);
    Add(CELL_SPACER, 40);
    Add(CELL_TITLE, recordTitle);
    AddRecordRow(kSpecialScoreBlock, kGlobalScoreBlocks - 1, recordSlot);
    Add(CELL_SPACER, 120);
    Add(CELL_DECORATION, 200);
    Add(CELL_SCROLL_SPEED);
    Add(CELL_SPACER, 280);
}

// The title of a bonus record: a shopping result in the Mall has its own.
int32_t BonusRecordTitle(int d, int slot) {
    // Reads the block whose side is shown, so the title can differ between local and global views;
    // for d 2 it is 18.
    const ScoreTableBlock& block = ScoreTablesScreen.globalScores ? GlobalScoreBlocks[d] : LocalScoreBlocks[d];
    return d == 0 && (block.records[slot].value & kMallShopping) ? 27 : 16 + d;
}

void AddBonusTable(int d, int variant) {
    // Variant 0 is table 8 with titles 8+d and record slot 1; variant 1 is table 9 with titles
    // 12+d and record slot 2.
    Add(CELL_TITLE, variant == 0 ? 8 + d : 12 + d);
    AddRows(d, d, 8 + variant, 5);
    Add(CELL_SPACER, 40);
    Add(CELL_TITLE, BonusRecordTitle(d, 1 + variant));
    AddRecordRow(d, d, 1 + variant);
}

// The heading's param holds the previous column's difficulty. skipBonus names a bonus variant that
// already opened the board, so it is not listed twice.
void AddDifficultyColumn(int d, int previous, int skipBonus) {
    const bool smart = GameSettings.highScoreListMode == 1;
    const int32_t unlocked = ProgressBlock.stageMaxByDifficulty[d];
    Add(CELL_SCROLL_SPEED);
    Add(CELL_HEADING, d, static_cast<float>(previous));
    AddRows(d, d, 0, 10);
    Add(CELL_SPACER, 110);
    Add(CELL_DECORATION, 200);
    Add(CELL_SCROLL_SPEED);
    for (int k = 1; k <= 7; k++) {
        // In smart mode only stages up to the unlocked one get a table: with 3 unlocked, tables 1
        // to 3 are shown, and the bonus check below drops both bonus tables.
        if (smart && k > unlocked) continue;
        Add(CELL_TITLE, k);
        AddRows(d, d, k, 5);
        Add(CELL_SPACER, 65);
    }
    Add(CELL_SPACER, 60);
    bool anyBonus = false;
    for (int variant = 0; variant < 2; variant++) {
        if ((smart && unlocked < 8 + variant) || skipBonus == variant) continue;
        AddBonusTable(d, variant);
        Add(CELL_SPACER, 40);
        anyBonus = true;
    }
    // The decoration and the fast speed follow only when a bonus table was listed.
    if (anyBonus) {
        Add(CELL_DECORATION, 200);
        Add(CELL_SCROLL_SPEED, 0, kFastScroll);
    }
    Add(CELL_SPACER, 50);
    Add(CELL_TITLE, 20);
    AddRecordRow(d, d, 3);
    Add(CELL_SPACER, 200);
    Add(CELL_SPACER, 50);
}

// Walks the cells the cursor passes from `from` (exclusive) to `to`.
void PassCells(int32_t from, int32_t to) {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    // Cells are applied in order, so when two speed cells are passed, the later one wins; `to` is
    // clamped to the filled cells.
    for (int32_t i = from + 1; i <= to && i < ScoreBoardCellCount; i++) {
        const ScoreBoardCell& c = ScoreBoardCells[i];
        switch (c.kind) {
            case CELL_SCROLL_SPEED: s.scrollSpeed = c.param; break;
            case CELL_CURRENT_TABLE: s.sectionTable = c.value; break;
            case CELL_BONUS_KIND: s.bonusKind = c.value; break;
            case CELL_DECORATION: ScoreBoardCells[i].passed = 1; break;
            default: break;
        }
    }
}

// The tab fades over to another difficulty.
void SwitchTab(int32_t difficulty) {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    // Fades out first (direction -1, 10 units); the front-end step swaps currentTable to
    // waitingTable when that phase ends, then fades back in.
    if (difficulty == s.headingDifficulty) return;
    s.headingDifficulty = difficulty;
    s.waitingTable = difficulty;
    s.switchTime = 10.0;
    s.switchDirection = -1.0;
}

// The difficulty of the column a cell lies in: that of the nearest heading
// at or before it; the cells that open the board belong to its first
// column. -1 when the board has no heading.
int32_t ColumnOf(int32_t cell) {
    for (int32_t i = cell; i >= 0; i--)
        if (ScoreBoardCells[i].kind == CELL_HEADING) return ScoreBoardCells[i].value;
    for (int32_t i = cell + 1; i < ScoreBoardCellCount; i++)
        if (ScoreBoardCells[i].kind == CELL_HEADING) return ScoreBoardCells[i].value;
    return -1;
}

// The tab names the difficulty of the lowest cell the player sees: in the
// band and above the footer strip, which hides the band's last rows.
void FollowColumnInView() {
    const ScoreTablesScreenRecord& s = ScoreTablesScreen;
    // Band limits match VisibleScoreBoardCells' top, but the footer strip cuts it short (466
    // rather than 500).
    const double top = VeryHighContrast() ? -50.0 : 50.0, footer = VeryHighContrast() ? 560.0 : 466.0;
    int32_t lowest = -1;
    for (int32_t i = 0; i < ScoreBoardCellCount; i++) {
        const double y = ScoreBoardCells[i].y - s.scroll;
        // Cells ascend in y, so the first one at or under the footer ends the scan.
        if (y >= footer) break;
        if (y > top) lowest = i;
    }
    const int32_t column = lowest < 0 ? -1 : ColumnOf(lowest);
    // With no cell in the band, the tab stays as it is.
    if (column >= 0) SwitchTab(column);
}

// The cursor goes to a cell with the board gliding to `target`.
void GlideToCell(int32_t cell, int32_t difficulty, double target) {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    s.cursor = cell;
    SwitchTab(difficulty);
    s.scrollTarget = target;
    s.targetActive = 1;
    // The cursor is set first, so the restore reads speed, table and bonus kind from the cells at
    // or behind the target.
    RestoreScoreBoardPosition();
    for (int32_t i = 0; i < ScoreBoardCellCount; i++)
        ScoreBoardCells[i].passed = ScoreBoardCells[i].kind == CELL_DECORATION && i <= cell;
}

bool IsRow(int32_t i) {
    return i >= 0 && i < ScoreBoardCellCount &&
           (ScoreBoardCells[i].kind == CELL_ENTRY || ScoreBoardCells[i].kind == CELL_GLOBAL_ENTRY);
}

// Past the end: the board is laid out again and glides to its start.
void WrapToStart() {
    // A rebuild without entry keeps the section, heading and alpha state. The cursor goes to -1 so
    // no cell counts as passed. A local board's first cell at 450 gives a target of -10, so the
    // board glides from 0 to -10.
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    s.scrollSpeed = kSlowScroll;
    s.scroll = 0.0;
    BuildScoreBoard(false);
    s.scrollTarget = ScoreBoardCellCount > 0 ? ScoreBoardTarget(ScoreBoardCells[0].y) : 0.0;
    s.targetActive = 1;
    s.cursor = -1;
}

// Skips headings of the difficulty already on the tab. The bonus heading that opens an entry board
// has the first column's difficulty, so stepping from it moves on to the second column.
bool IsOtherHeading(int32_t i) {
    const ScoreBoardCell& c = ScoreBoardCells[i];
    return c.kind == CELL_HEADING && c.value != ScoreTablesScreen.headingDifficulty;
}

}  // namespace

void AddScoreBoardCell(uint8_t kind, int32_t value, float param, const ScoreEntry* local,
                       const ScoreEntry* global) {
    // Once 499 cells are stored, further cells are dropped without notice.
    if (ScoreBoardCellCount >= kScoreBoardMaxCells) return;
    // Very high contrast drops decorations and holds every speed cell to the slow speed.
    if (VeryHighContrast()) {
        if (kind == CELL_DECORATION) return;
        if (kind == CELL_SCROLL_SPEED) param = kSlowScroll;
    }
    double y;
    if (ScoreBoardCellCount == 0) {
        y = FirstCellY() + (kind == CELL_SPACER ? value : 0);
    } else {
        double previous = ScoreBoardCells[ScoreBoardCellCount - 1].y;
        // Headings, speed, table and decoration cells take no height; a spacer adds its value;
        // every other kind, including rows, titles, bonus-kind and end cells, adds 20.
        switch (kind) {
            case CELL_HEADING:
            case CELL_SCROLL_SPEED:
            case CELL_CURRENT_TABLE:
            case CELL_DECORATION: y = previous; break;
            case CELL_SPACER: y = previous + value; break;
            default: y = previous + 20.0; break;
        }
    }
    ScoreBoardCells[ScoreBoardCellCount++] = {kind, 0, value, param, y, local, global};
}

void BuildScoreBoard(bool fromEntry) {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    ScoreBoardCellCount = 0;
    // Only an entry build resets navigation; the wrap rebuild keeps the cursor state that
    // WrapToStart sets itself.
    if (fromEntry) {
        s.sectionTable = 0;
        s.bonusKind = 0;
        s.cursor = -1;
        s.targetActive = 0;
        s.headingDifficulty = s.shownDifficulty & 3;
    }
    // The shown difficulty comes first and the rest follow in ascending order: shown 2 gives {2,
    // 0, 1, 3}.
    int order[4];
    order[0] = s.shownDifficulty & 3;
    for (int d = 0, n = 1; d < 4; d++)
        if (d != order[0]) order[n++] = d;

    SectionState section;
    const bool global = s.globalScores != 0;
    if (global && s.firstToHeavenSection) {
        section.Enter(2);
        OpenSection(fromEntry, 2);
        Add(CELL_TITLE, 21);
        Add(CELL_ENTRY, kFirstToHeavenRow, 0.0f);
        Add(CELL_ENTRY, kFirstToHeavenDateRow, 0.0f);
        Add(CELL_SPACER, 190);
        Add(CELL_DECORATION, 200);
        Add(CELL_SCROLL_SPEED);
        Add(CELL_SPACER, 220);
    }
    if (global && s.hiddenColumns != 0) {
        section.Enter(2);
        OpenSection(fromEntry, 2);
        Add(CELL_BONUS_KIND, 1);
        Add(CELL_SCROLL_SPEED);
        Add(CELL_TITLE, 22);
        // Freestyle rows exist only globally, so their local pointer is null.
        for (int e = 0; e < 10; e++)
            Add(CELL_GLOBAL_ENTRY, e + 1, 0.0f, nullptr, TableEntry(GlobalScoreBlocks[4], 0, e));
        Add(CELL_SPACER, 111);
        Add(CELL_DECORATION, 200);
        Add(CELL_SCROLL_SPEED);
        Add(CELL_SPACER, 500);
        Add(CELL_BONUS_KIND, 0);
        Add(CELL_SPACER, 279);
    }
    if (s.viewFlags[0]) AddSpecialSection(section, fromEntry, 0, 24, 1, 23);
    if (s.viewFlags[1]) AddSpecialSection(section, fromEntry, 1, 26, 2, 25);
    int skipBonus = -1;
    // An opening bonus table appears only on entry; skipBonus removes the same variant from the
    // first column.
    if (fromEntry && s.viewFlags[2]) {
        const int d = order[0], variant = s.viewFlags[2] == 2 ? 1 : 0;
        Add(CELL_SCROLL_SPEED, 0, kSlowScroll);
        Add(CELL_HEADING, d, static_cast<float>(order[3]));
        AddBonusTable(d, variant);
        skipBonus = variant;
    }
    // Emits a table-0 cell only when a special section changed the table first.
    section.Enter(0);
    // Each column's previous is the one before it, wrapping around: with order {2,0,1,3}, the
    // first column's previous is 3.
    for (int i = 0; i < 4; i++) AddDifficultyColumn(order[i], order[(i + 3) % 4], i == 0 ? skipBonus : -1);
    Add(CELL_END);
    // Takes the y of the last cell stored, which is the end cell unless the board filled.
    s.lastCellY = ScoreBoardCellCount > 0 ? ScoreBoardCells[ScoreBoardCellCount - 1].y : FirstCellY();
    s.overshoot = 0.0;
}

// Puts the cell at 460 in view (530 in very high contrast): a cell at y 1000 gives scroll 540.
double ScoreBoardTarget(double cellY) { return cellY - (VeryHighContrast() ? 570.0 : 500.0) + 40.0; }

void TruncateScoreBoardCells() {
    // Clears the passed flags from the cursor onward, the cursor cell included; a cursor of -1
    // clears them all.
    for (int32_t i = ScoreTablesScreen.cursor < 0 ? 0 : ScoreTablesScreen.cursor; i < ScoreBoardCellCount; i++)
        ScoreBoardCells[i].passed = 0;
}

void RestoreScoreBoardPosition() {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    bool speed = false, table = false, bonus = false;
    // Clamped to the last cell; a cursor of -1 or an empty board skips the loop, so all three
    // defaults apply.
    int32_t from = s.cursor < ScoreBoardCellCount ? s.cursor : ScoreBoardCellCount - 1;
    // Stops once the nearest speed, table and bonus-kind cells behind the cursor are all found.
    for (int32_t i = from; i >= 0 && !(speed && table && bonus); i--) {
        const ScoreBoardCell& c = ScoreBoardCells[i];
        if (!speed && c.kind == CELL_SCROLL_SPEED) {
            s.scrollSpeed = c.param;
            speed = true;
        } else if (!table && c.kind == CELL_CURRENT_TABLE) {
            s.sectionTable = c.value;
            table = true;
        } else if (!bonus && c.kind == CELL_BONUS_KIND) {
            s.bonusKind = c.value;
            bonus = true;
        }
    }
    if (!speed) s.scrollSpeed = kSlowScroll;
    if (!table) s.sectionTable = 0;
    if (!bonus) s.bonusKind = 0;
}

void StepScoreBoardSection(bool back) {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    int32_t found = -1;
    if (!back) {
        // Forward, reaching the end cell wraps rather than finding a heading.
        for (int32_t i = s.cursor + 1; i < ScoreBoardCellCount && found < 0; i++) {
            if (ScoreBoardCells[i].kind == CELL_END) {
                WrapToStart();
                return;
            }
            if (IsOtherHeading(i)) found = i;
        }
    } else {
        for (int32_t i = s.cursor - 1; i >= 0 && found < 0; i--)
            if (IsOtherHeading(i)) found = i;
        // Before the first heading: on to the last one.
        for (int32_t j = ScoreBoardCellCount - 1; found < 0 && j >= (s.cursor < 0 ? 0 : s.cursor); j--)
            if (IsOtherHeading(j)) found = j;
    }
    if (found < 0) return;
    // A heading's value is its difficulty, so the tab fades over to it.
    ShowScoreBoardCell(found, ScoreBoardCells[found].value);
}

void ShowScoreBoardCell(int32_t cell, int32_t difficulty) {
    if (cell < 0 || cell >= ScoreBoardCellCount) return;
    GlideToCell(cell, difficulty, ScoreBoardTarget(ScoreBoardCells[cell].y));
}

void ShowScoreBoardTable(int32_t firstRow, int32_t rows, int32_t difficulty) {
    if (!IsRow(firstRow)) return;
    int32_t lastRow = firstRow;
    while (lastRow - firstRow + 1 < rows && IsRow(lastRow + 1)) lastRow++;
    // The last row one row above where a heading stepped to stands.
    const double target = ScoreBoardTarget(ScoreBoardCells[lastRow].y) + 20.0;
    // The cursor goes on the cell before the first row, so the restore and the passed flags stop
    // short of the rows.
    GlideToCell(firstRow > 0 ? firstRow - 1 : firstRow, difficulty, target);
}

int32_t ScoreBoardRowOf(const ScoreEntry* entry) {
    // Global-entry cells hold a null local pointer, so a null entry would otherwise match them.
    if (entry == nullptr) return -1;
    for (int32_t i = 0; i < ScoreBoardCellCount; i++)
        if (IsRow(i) && (ScoreBoardCells[i].local == entry || ScoreBoardCells[i].global == entry)) return i;
    return -1;
}

void VisibleScoreBoardCells(int32_t* first, int32_t* last) {
    const double top = VeryHighContrast() ? -50.0 : 50.0, bottom = VeryHighContrast() ? 650.0 : 500.0;
    *first = 0;
    *last = -1;
    bool any = false;
    for (int32_t i = 0; i < ScoreBoardCellCount; i++) {
        double y = ScoreBoardCells[i].y - ScoreTablesScreen.scroll;
        // Only cells strictly inside the band count, between 50 and 500, or -50 and 650 in very
        // high contrast.
        if (y <= top || y >= bottom) continue;
        if (!any) *first = i;
        any = true;
        *last = i;
    }
}

void MoveScoreBoardCursor(int32_t last) {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    // While the board glides to a cell the cursor was put on, the cells in
    // view on the way are not passed: gliding back up they would be cells
    // below it, with headings that are not the one gone to.
    if (s.targetActive) return;
    if (last > s.cursor) {
        PassCells(s.cursor, last);
        s.cursor = last;
    } else if (last >= 0 && last < s.cursor) {
        // Scrolled back: the cells below are no longer passed.
        s.cursor = last;
        for (int32_t i = last + 1; i < ScoreBoardCellCount; i++) ScoreBoardCells[i].passed = 0;
        RestoreScoreBoardPosition();
    }
    FollowColumnInView();
}

bool GlideScoreBoard(double dt) {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    if (!s.targetActive) return false;
    double gap = s.scrollTarget - s.scroll;
    // Each step covers 10% of the gap per unit of dt, at least 2 units: a gap of 100 at dt 1
    // leaves 90, a gap of 15 moves 2, and a gap of 1.5 snaps to the target and ends the glide.
    double step = (gap < 0 ? -gap : gap) * 0.1 * dt;
    if (step < 2.0 * dt) step = 2.0 * dt;
    if (step >= (gap < 0 ? -gap : gap)) {
        s.scroll = s.scrollTarget;
        s.targetActive = 0;
    } else {
        s.scroll += gap < 0 ? -step : step;
    }
    return true;
}

void StepScoreBoardScroll(double dt) {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    // While a glide runs, the board neither scrolls by speed nor moves the cursor.
    if (GlideScoreBoard(dt)) return;
    s.scroll += s.scrollSpeed * dt;
    int32_t first, last;
    VisibleScoreBoardCells(&first, &last);
    MoveScoreBoardCursor(last);
    // Once the end of the list has scrolled up into the band, the board
    // starts over.
    if (ScoreBoardCellCount > 0 && ScoreBoardCells[ScoreBoardCellCount - 1].kind == CELL_END &&
        ScoreBoardCells[ScoreBoardCellCount - 1].y - s.scroll < (VeryHighContrast() ? 100.0 : 150.0))
        WrapToStart();
}
