// The lane grid of the Gates and the sections laid on it.
#include "game/world/lane_grid.h"

#include <cstring>

#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

// Both grids are column-major, with cell index column × kGridRows + row. PlatformLanes marks lane
// cells, and PlatformGridCells records the platform placed in each cell.
uint8_t PlatformLanes[kGridColumns * kGridRows];
PlatformRecord* PlatformGridCells[kGridColumns * kGridRows];

namespace {

bool InGrid(int column, int row) { return column >= 0 && column < kGridColumns && row >= 0 && row < kGridRows; }

bool LanePasses(int column, int row) { return InGrid(column, row) && PlatformLanes[column * kGridRows + row] != 0; }

// False for an empty cell or one off the grid, since GridPlatform returns null there.
bool ShiftsIn(int column, int row, int state) {
    const PlatformRecord* p = GridPlatform(column, row);
    return p && p->shiftState == state;
}

enum SectionKind { SECTION_LANES, SECTION_SCATTER, SECTION_WALLS, SECTION_HOLES, SECTION_BANDS, SECTION_EXIT };

// For each difficulty 0..3, the order of the seven sections and their base row counts; the exit
// section always comes last with 50 rows. GenerateGatesRows divides each count by the speed
// factor.
constexpr int kSectionKinds[4][7] = {
    {0, 1, 3, 2, 4, 4, 5}, {0, 1, 3, 2, 4, 4, 5}, {0, 1, 3, 2, 4, 4, 5}, {0, 4, 1, 3, 2, 4, 5}};
constexpr int kSectionRows[4][7] = {
    {15, 25, 10, 15, 30, 20, 50}, {20, 35, 20, 20, 30, 20, 50}, {20, 35, 20, 20, 10, 10, 50}, {20, 20, 20, 35, 20, 15, 50}};

// The fixed cell kinds (InitPlatform's ordinal on the Gates): 0 gate start,
// 1 plain, 2 boulder trigger, 3 crumbling, 4 arrow trigger, 5 timed.
enum CellKind { CELL_GATE_START, CELL_PLAIN, CELL_BOULDER, CELL_CRUMBLING, CELL_ARROWS, CELL_TIMED };

struct GatesCursor {
    int index;         // next record
    double rowDepth0;  // depth of row 0
    int difficulty;
};

// The open sections (lanes, scatter, bands) are laid with lane platforms,
// the gate-start cells that slide along the lanes; walls and holed rows stay
// fixed. Each section kind brings its own trap now and then, and the exit
// rows are timed.
int CellKindFor(int section) {
    switch (section) {
        case SECTION_LANES: return CELL_GATE_START;
        case SECTION_SCATTER: return Rand15() % 8 == 0 ? CELL_CRUMBLING : CELL_GATE_START;
        case SECTION_BANDS: return Rand15() % 10 == 0 ? CELL_BOULDER : CELL_GATE_START;
        case SECTION_HOLES: return Rand15() % 10 == 0 ? CELL_ARROWS : CELL_PLAIN;
        case SECTION_EXIT: return CELL_TIMED;
        default: return CELL_PLAIN;
    }
}

// Returns null, without consuming a record, when the table is full or the cell is off the grid.
// Depth is rowDepth0 + 120 + 120 × row + extra; for example, row 3 with extra 40 lies 520 below
// rowDepth0. x is 158 + 40 × column. The grid slot is taken only if empty, so a second record in a
// cell keeps the grid coordinates but not the slot.
PlatformRecord* PlaceCell(GatesCursor& c, int section, int column, int row, double extraDepth) {
    if (c.index >= kPlatformTableSize || !InGrid(column, row)) return nullptr;
    PlatformRecord* p = &PlatformTable[c.index++];
    double depth = c.rowDepth0 + 120.0 + 120.0 * row + extraDepth;
    InitPlatform(CellKindFor(section), column, p, depth, 5, false);
    p->x = 158 + 40 * column;
    if (!GridPlatform(column, row)) PlaceOnGrid(p, column, row);
    p->gridColumn = column;
    p->gridRow = row;
    // In moving mode 4, non-exit cells move sideways or up and down at speed 2, each at random.
    if (section != SECTION_EXIT && GameModeValue(MODE_MOVING) == 4) {
        p->flags |= Rand15() % 2 ? PlatformMovesSideways : PlatformMovesUpDown;
        p->direction = Rand15() % 2;
        p->moveSpeed = 2.0;
    }
    return p;
}

void LanesRow(GatesCursor& c, int row, int rowInSection) {
    static constexpr int kOddRowOdds[4] = {1, 2, 2, 3};
    // Odd rows of the section are skipped unless the roll is zero. Difficulty 0 (odds 1) never
    // skips, difficulty 1 or 2 skips half of them and difficulty 3 skips two in three.
    if (rowInSection % 2 == 1 && Rand15() % kOddRowOdds[c.difficulty] != 0) return;
    for (int column = 0; column < kGridColumns; column++)
        if (LanePasses(column, row)) PlaceCell(c, SECTION_LANES, column, row, 0.0);
}

// By row in the section: 3, 2 and 1 platforms, alternating 0 and 1 for rows 9..13, then rising to
// 8 beyond row 28. Difficulties 0 and 1 halve the count with a minimum of 1, and difficulty 0 then
// clamps it to 2..3. For example, r = 10 gives 1, halved to 0, raised to 1, then 2 on difficulty
// 0.
int ScatterCount(int r, int difficulty) {
    int n;
    if (r <= 2) n = 3;
    else if (r <= 5) n = 2;
    else if (r <= 8) n = 1;
    else if (r <= 13) n = (r - 9) % 2;
    else if (r <= 17) n = 1;
    else if (r <= 22) n = 2;
    else if (r <= 25) n = 4;
    else if (r <= 28) n = 6;
    else n = 8;
    if (difficulty <= 1) {
        n /= 2;
        if (n < 1) n = 1;
        if (difficulty == 0) n = n < 2 ? 2 : (n > 3 ? 3 : n);
    }
    return n;
}

void ScatterRow(GatesCursor& c, int row, int rowInSection) {
    int count = ScatterCount(rowInSection, c.difficulty);
    // On difficulties 0 and 1, a column from 0..5 is mirrored onto 11 - column, so each count
    // places a pair, and both cells must be free.
    bool mirrored = c.difficulty <= 1;
    for (int n = 0; n < count; n++) {
        // A bounded number of tries keeps a crowded row from looping.
        for (int tries = 0; tries < 24; tries++) {
            int column = Rand15() % (mirrored ? 6 : 12);
            if (!IsGridCellFree(column, row)) continue;
            if (mirrored && !IsGridCellFree(11 - column, row)) continue;
            PlaceCell(c, SECTION_SCATTER, column, row, 0.0);
            if (mirrored) PlaceCell(c, SECTION_SCATTER, 11 - column, row, 0.0);
            break;
        }
    }
}

void BandsRow(GatesCursor& c, int row, int rowInSection) {
    for (int sub = 0; sub < 3; sub++) {
        int count;
        // Rows 10..14 of the section can roll a count of 0, which the clamp raises to 1. The three
        // sub-rows share one grid row at extra depths 0, 40 and 80, and the start roll keeps the
        // band inside the grid.
        if (rowInSection < 10) count = 1 + Rand15() % 3;
        else if (rowInSection < 15) count = Rand15() % 3;
        else if (rowInSection < 25) count = 1;
        else count = 1 + Rand15() % 2;
        if (count < 1) count = 1;
        int start = Rand15() % (12 - count);
        for (int k = 0; k < count; k++) PlaceCell(c, SECTION_BANDS, start + k, row, 40.0 * sub);
    }
}

void WallsRow(GatesCursor& c, int row, int* lastGap) {
    bool gap[kGridColumns] = {};
    // Difficulty 3 leaves two gaps of two columns each, one starting in 0..4 and one in 6..10.
    // Otherwise one two-column gap starting in 0..10 is rerolled until it lies within 8 of the
    // previous wall row's gap; for example, a last gap of 1 allows 0..9.
    if (c.difficulty == 3) {
        int a = Rand15() % 5, b = 6 + Rand15() % 5;
        gap[a] = gap[a + 1] = gap[b] = gap[b + 1] = true;
    } else {
        int g;
        do {
            g = Rand15() % 11;
        } while (g - *lastGap > 8 || *lastGap - g > 8);
        *lastGap = g;
        gap[g] = gap[g + 1] = true;
    }
    for (int column = 0; column < kGridColumns; column++)
        if (!gap[column]) PlaceCell(c, SECTION_WALLS, column, row, 0.0);
}

// Difficulty 2 keeps two single gaps, each with a 1-in-4 neighbour beside it. Difficulty 3 leaves
// up to three random gaps, which may coincide, and the first two get a 1-in-4 cell to their right.
// The gaps are written last, so a gap always wins over a neighbour mark.
void HolesRow(GatesCursor& c, int row) {
    // 0 never, 1 always, 2 nine times in ten, 3 one time in four.
    uint8_t rule[kGridColumns];
    switch (c.difficulty) {
        case 0: {
            std::memset(rule, 2, sizeof rule);
            int a = Rand15() % 5, b = 6 + Rand15() % 5;
            rule[a] = rule[a + 1] = rule[b] = rule[b + 1] = 0;
            break;
        }
        case 1: {
            std::memset(rule, 2, sizeof rule);
            int a = Rand15() % 11;
            rule[a] = rule[a + 1] = 0;
            break;
        }
        case 2: {
            std::memset(rule, 1, sizeof rule);
            int a = Rand15() % 6, b = 6 + Rand15() % 6;
            rule[a + 1] = rule[b - 1] = 3;
            rule[a] = rule[b] = 0;
            break;
        }
        default: {
            std::memset(rule, 1, sizeof rule);
            int gaps[3] = {Rand15() % 12, Rand15() % 12, Rand15() % 12};
            for (int k = 0; k < 2; k++)
                if (gaps[k] + 1 < kGridColumns) rule[gaps[k] + 1] = 3;
            for (int g : gaps) rule[g] = 0;
            break;
        }
    }
    for (int column = 0; column < kGridColumns; column++) {
        bool place = rule[column] == 1 || (rule[column] == 2 && Rand15() % 10 != 0) ||
                     (rule[column] == 3 && Rand15() % 4 == 0);
        if (place) PlaceCell(c, SECTION_HOLES, column, row, 0.0);
    }
}

void ExitRow(GatesCursor& c, int row, bool* keptFree) {
    // Moving modes 1 and 3 leave about a third of the columns out of the exit rows.
    bool stopMovers = GameModeValue(MODE_MOVING) == 1 || GameModeValue(MODE_MOVING) == 3;
    bool next[kGridColumns] = {};
    // A column freed by the previous exit row is skipped now and always considered again in the
    // row after. The same roll decides both placement under stopMovers and whether the next row
    // frees the column (when r % 3 != 0).
    for (int column = 0; column < kGridColumns; column++) {
        if (keptFree[column]) continue;  // open again in the row after
        int r = Rand15();
        if (!stopMovers || r % 3 != 0) {
            PlatformRecord* p = PlaceCell(c, SECTION_EXIT, column, row, 0.0);
            // movePeriod runs from 1.0 to 5.9 in steps of 0.1.
            if (p) p->movePeriod = 1 + (Rand15() % 50) / 10.0;
        }
        next[column] = r % 3 != 0;
    }
    std::memcpy(keptFree, next, sizeof next);
}

}  // namespace

PlatformRecord* GridPlatform(int column, int row) {
    return InGrid(column, row) ? PlatformGridCells[column * kGridRows + row] : nullptr;
}

void PlaceOnGrid(PlatformRecord* p, int column, int row) {
    if (!InGrid(column, row)) return;
    PlatformGridCells[column * kGridRows + row] = p;
    p->gridColumn = column;
    p->gridRow = row;
}

// Both grids are cleared, then each row gets one lane column in 0..3 and one in 8..11.
void SeedPlatformLanes() {
    std::memset(PlatformLanes, 0, sizeof PlatformLanes);
    std::memset(PlatformGridCells, 0, sizeof PlatformGridCells);
    for (int row = 0; row < kGridRows; row++) {
        PlatformLanes[(Rand15() % 4) * kGridRows + row] = 1;
        PlatformLanes[(8 + Rand15() % 4) * kGridRows + row] = 1;
    }
}

bool IsGridCellFree(int column, int row) {
    // A cell is taken when it or a column beside it holds a platform.
    if (GridPlatform(column, row)) return false;
    if (column > 0 && GridPlatform(column - 1, row)) return false;
    if (column < 11 && GridPlatform(column + 1, row)) return false;
    // A laser two columns away shines at this cell unless it faces away.
    const PlatformRecord* left = column > 1 ? GridPlatform(column - 2, row) : nullptr;
    if (left && (left->direction == 0 || left->direction == 4)) return false;
    const PlatformRecord* right = column < 10 ? GridPlatform(column + 2, row) : nullptr;
    if (right && (right->direction == 0 || right->direction == 3)) return false;
    return true;
}

// Side 3 searches left and side 4 right for the nearest lane column in the row; any other side
// finds none. That column is refused when a platform up to two rows above has shift state 2, or
// one up to two rows below has state 1.
bool CanPlaceInGridColumn(int side, int column, int row) {
    int found = -1;
    if (side == 3) {
        for (int k = column - 1; k >= 0 && found < 0; k--)
            if (LanePasses(k, row)) found = k;
    } else if (side == 4) {
        for (int k = column + 1; k < kGridColumns && found < 0; k++)
            if (LanePasses(k, row)) found = k;
    }
    if (found < 0) return false;
    for (int d = 1; d <= 2; d++) {
        if (ShiftsIn(found, row - d, 2)) return false;
        if (ShiftsIn(found, row + d, 1)) return false;
    }
    return true;
}

int GenerateGatesRows(int firstIndex, double startDepth, bool stageStart) {
    // Row 0 sits 150 shallower unless this is the stage start, and only the low two bits of the
    // difficulty are used.
    GatesCursor c{firstIndex, stageStart ? startDepth : startDepth - 150.0, DifficultyIndex & 3};
    double factor = GameSpeedFactors[SpeedIndex & 7];
    int row = 0;
    int lastGap = 5;
    bool keptFree[kGridColumns] = {};
    // The row counter runs across all sections, so once the grid is full the later sections, the
    // exit included, are cut short.
    for (int s = 0; s < 7 && row < kGridRows; s++) {
        int section = kSectionKinds[c.difficulty][s];
        // Counts are truncated after division; for example, a factor of 1.25 turns 25 rows into
        // 20.
        int rows = static_cast<int>(kSectionRows[c.difficulty][s] / factor);
        for (int r = 0; r < rows && row < kGridRows; r++, row++) {
            switch (section) {
                case SECTION_LANES: LanesRow(c, row, r); break;
                case SECTION_SCATTER: ScatterRow(c, row, r); break;
                case SECTION_BANDS: BandsRow(c, row, r); break;
                case SECTION_WALLS: WallsRow(c, row, &lastGap); break;
                case SECTION_HOLES: HolesRow(c, row); break;
                default: ExitRow(c, row, keptFree); break;
            }
        }
    }
    // Returns the next unused table index, so the records used are firstIndex up to this value.
    return c.index;
}
