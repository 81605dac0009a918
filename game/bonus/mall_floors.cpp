// The layout of the Mall's floors.
#include "game/bonus/mall_floors.h"

#include <cstring>

#include "game/game_state.h"
#include "game/hazards/small_effects.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

// Indexed by floor: floor 0 lies at depth 481 and each later floor 124 deeper. LayMallFloors
// zeroes this table, MallRobots and Porters, then fills them again.
MallFloorRecord MallFloors[kMallFloorCount];
// Record 0 is never updated by UpdateMallRobots, and a floor whose robot field is 0 has no robot.
MallRobotRecord MallRobots[kMallRobotCount];
// PlacePorter raises PorterCount before it writes, so entries 1..PorterCount are in use and entry
// 0 is never filled here.
PorterRecord Porters[kPorterCount];
int32_t PorterCount;
int32_t ActivePorter;
int32_t MallFloorCount;
uint32_t MallLoopChannel;

namespace {

constexpr double kFloorZeroDepth = 481.0;
constexpr double kFloorSpacing = 124.0;
constexpr double kFloorLeft = 140.0;
// The span 140..660 holds 13 columns of 40 pixels, numbered 0..12.
constexpr double kFloorRight = 660.0;
// Hole edges are shifted by the column so the floor's perspective lines meet.
constexpr int kLeftEdgeShift[13] = {6, 5, 4, 3, 1, -1, -2, -4, -5, -6, -7, -8, -8};
// Indexed by column + 2, because a hole's right edge is two columns past its left edge. A hole at
// column 10 reads entry 12.
constexpr int kRightEdgeShift[13] = {8, 7, 6, 5, 4, 3, 2, 0, -2, -3, -4, -5, -5};

// Example for column 2: HoleLeft = 140 + 80 + 4 = 224, and HoleRight = 140 + 160 +
// kRightEdgeShift[4] (4) = 304.
double HoleLeft(int column) { return kFloorLeft + 40 * column + kLeftEdgeShift[column]; }
double HoleRight(int column) { return kFloorLeft + 40 * (column + 2) + kRightEdgeShift[column + 2]; }

// Cursor into PlatformTable, starting at LayMallFloors' firstIndex; every piece laid for any floor
// advances it.
struct Layer {
    int index;  // next platform record
    bool full() const { return index >= kPlatformTableSize; }
};

// Returns null, and lays nothing, once the table is full or the piece is under 1 pixel wide. cells
// is width / 40 clamped to 1..5: a width of 84 gives 2, and the full 520-pixel floor gives 5.
PlatformRecord* NewPiece(Layer& l, int floor, double x0, double x1, uint32_t flags) {
    if (l.full() || x1 - x0 < 1.0) return nullptr;
    PlatformRecord* p = &PlatformTable[l.index++];
    InitPlatform(floor, 0, p, MallFloors[floor].depth, kBonusStage, false);
    p->kind = 125;
    p->flags = flags;
    // For floor pieces this floor index is what the robots' HeroOnFloor compares with a robot's
    // floor.
    p->variant = floor;
    p->x = x0;
    p->width = static_cast<int32_t>(x1 - x0);
    p->solidWidth = p->width;
    p->cells = p->width / 40 < 1 ? 1 : (p->width / 40 > 5 ? 5 : p->width / 40);
    return p;
}

// Lays one 40-pixel crumbling piece for each column in [fromColumn, toColumn). It lays none when
// fromColumn >= toColumn.
void CrumblingPieces(Layer& l, int floor, int fromColumn, int toColumn) {
    for (int column = fromColumn; column < toColumn; column++)
        NewPiece(l, floor, kFloorLeft + 40 * column, kFloorLeft + 40 * (column + 1), PlatformPlain | PlatformCrumbles);
}

// Hole columns come out as 1..10, so column + 2 stays within the 13-entry shift table.
void DrawHoles(MallFloorRecord& f, int floor) {
    if (floor == 0) {
        f.holeCount = 2;
        f.holes[0] = 2;
        f.holes[1] = 9;
        return;
    }
    int a = 1 + Rand15() % 10;
    f.holes[0] = static_cast<int8_t>(a);
    f.holeCount = 1;
    // A lone first hole is kept only for columns 2..6: column 5 is always kept, and the others two
    // times in three.
    bool single = a >= 2 && a <= 6 && (a == 5 || Rand15() % 3 != 0);
    if (!single) {
        int b;
        do {
            b = 1 + Rand15() % 10;
        } while (b - a < 4 && a - b < 4);
        f.holes[1] = static_cast<int8_t>(b);
        f.holeCount = 2;
        // Sorts the holes so that holes[0] is the left one.
        if (b < a) {
            f.holes[0] = static_cast<int8_t>(b);
            f.holes[1] = static_cast<int8_t>(a);
        }
    }
}

// Picks one of two holes at random. A hole at column 7 never gets a door: the other hole is tried,
// and with no other usable hole the floor stays doorless. The full check comes first, so NewPiece
// does not return null below.
void PlaceDoor(Layer& l, MallFloorRecord& f, int floor) {
    int which = f.holeCount == 2 ? Rand15() % 2 : 0;
    int column = f.holes[which];
    if (column == 7) column = f.holes[1 - which];
    if (column == 7 || l.full()) return;
    PlatformRecord* door = NewPiece(l, floor, HoleLeft(column), HoleRight(column), PlatformDoor);
    // Example: a door over column 3 gets kind 107.
    door->kind = 104 + column;
    door->variant = 1;  // opens and shuts by itself
    door->soundClass = floor;
    door->moveSpeed = 60.0;
    door->featureTimer = Rand15() % 100;
    f.door = door;
    f.keyAllowed = Rand15() % 2;
}

// Only called for one-hole floors. Example: a hole at column 8 puts home at 180 and the post at
// HoleLeft(8) - 20 = 435. A hole at column 3 puts home at 620 and the post at HoleRight(3) + 20 =
// 363.
void PlaceRobot(MallFloorRecord& f, int floor) {
    int column = f.holes[0];
    // The robot guards the longer side of the hole and walks up to its edge.
    bool left = column >= 6;
    double home = left ? kFloorLeft + 40 : kFloorRight - 40;
    if (!SpawnAttachedObject(floor, f.depth, home, left ? 3 : 4)) return;
    // The record is reached through f.robot once SpawnAttachedObject has succeeded.
    MallRobotRecord& r = MallRobots[f.robot];
    r.postX = left ? HoleLeft(column) - 20 : HoleRight(column) + 20;
    // The target is its current x, so the robot stands still until UpdateMallRobots wakes it.
    r.targetX = r.x;
    r.homed = 1;
}

void PlacePorter(MallFloorRecord& f, int floor, double* lastPorterDepth) {
    // Porters stand at least 800 deep apart, which is 7 floors at 124 each; the -1e9 start lets
    // the first one through. The count stops one short of kPorterCount - 1 being exceeded.
    if (PorterCount >= kPorterCount - 1 || f.depth - *lastPorterDepth < 800.0) return;
    PorterCount++;
    PorterRecord& p = Porters[PorterCount];
    p = PorterRecord{};
    // Only called on two-hole floors. Example: holes 2 and 8 give a left door at x 260 and a span
    // of 240, so the right door is at 500.
    p.x = static_cast<int32_t>(kFloorLeft + 40 * f.holes[0] + 40);
    p.span = 40 * (f.holes[1] - f.holes[0]);
    p.row = floor;
    p.depth = f.depth;
    p.frameTimer = 3.0;
    f.porter = static_cast<uint8_t>(PorterCount);
    *lastPorterDepth = f.depth;
}

}  // namespace

MallFloorRecord* MallFloor(int index) {
    return index >= 0 && index < kMallFloorCount ? &MallFloors[index] : nullptr;
}

// Tests x against the walk range between homeX and postX, widened by 20 on each side. Home 180 and
// post 435 cover 160..455.
bool RobotWalksAcross(int floor, double x) {
    const MallFloorRecord* f = MallFloor(floor);
    if (!f || f->robot == 0) return false;
    const MallRobotRecord& r = MallRobots[f->robot];
    double lo = r.homeX < r.postX ? r.homeX : r.postX;
    double hi = r.homeX < r.postX ? r.postX : r.homeX;
    return x >= lo - 20 && x <= hi + 20;
}

// The shop rows are laid before the holes, and each feature only appears from its threshold floor:
// in a selected stage run, crumbling floors, bridges and doors start at floor 3 instead of 50, 120
// and 20. Floors past a full table keep their zeroed records.
int LayMallFloors(int firstIndex) {
    std::memset(MallFloors, 0, sizeof MallFloors);
    std::memset(MallRobots, 0, sizeof MallRobots);
    std::memset(Porters, 0, sizeof Porters);
    PorterCount = 0;
    // Runs after the memsets so that the shop rows, freeByte and machine it sets are kept. Its
    // Rand15 draws come before any hole draw.
    ResetMallFloors();

    bool selected = SelectedStageRun != 0;
    int crumbleFrom = selected ? 3 : 50;
    int bridgeFrom = selected ? 3 : 120;
    int doorFrom = selected ? 3 : 20;
    int robotFrom = 90;
    int porterFrom = 60;
    double lastPorterDepth = -1e9;
    Layer l{firstIndex < 0 ? 0 : firstIndex};

    for (int floor = 0; floor < kMallFloorCount && !l.full(); floor++) {
        MallFloorRecord& f = MallFloors[floor];
        // Bit k marks the slot at x 180 + 40 k. A hole at column h clears bit h, its centre: hole
        // 2 spans 220..300 around x 260.
        f.goodsMask = (1u << 12) - 1;
        f.depth = kFloorZeroDepth + kFloorSpacing * floor;
        f.number = kMallTopFloor - floor;
        f.bandFlags[0] = f.bandFlags[1] = 1;
        f.camerasArmed = 1;
        for (MallLamp& lamp : f.lamps) {
            lamp.presence = 1.0;
            lamp.swing = 0.0;  // hanging still: only a still camera can drop
            lamp.frame = Rand15() % 4;
        }
        // Floors 199 and 200 are one solid piece from 140 to 660, with no holes or features.
        if (floor >= 199) {
            NewPiece(l, floor, kFloorLeft, kFloorRight, PlatformFloor);
            continue;
        }
        DrawHoles(f, floor);
        for (int h = 0; h < f.holeCount; h++) f.goodsMask &= ~(1u << f.holes[h]);

        // One floor in ten is laid as crumbling pieces. With holes 2 and 9, columns 0, 1, 4..8, 11
        // and 12 each get a piece. The floor is marked blocked and gets no door, robot or porter.
        if (floor >= crumbleFrom && Rand15() % 10 == 0) {
            // A crumbling floor: single pieces in every column but the holes.
            int column = 0;
            for (int h = 0; h < f.holeCount; h++) {
                CrumblingPieces(l, floor, column, f.holes[h]);
                column = f.holes[h] + 2;
            }
            CrumblingPieces(l, floor, column, 13);
            f.blocked = 1;
            continue;
        }
        double x = kFloorLeft;
        // Solid pieces run between the holes. With holes 2 and 9 they are 140..224, 304..494 and
        // 575..660.
        for (int h = 0; h < f.holeCount; h++) {
            NewPiece(l, floor, x, HoleLeft(f.holes[h]), PlatformFloor);
            x = HoleRight(f.holes[h]);
        }
        NewPiece(l, floor, x, kFloorRight, PlatformFloor);
        if (floor >= bridgeFrom && Rand15() % 10 == 0) {
            // Two crumbling pieces bridge the first hole from edge to edge.
            double left = HoleLeft(f.holes[0]), right = HoleRight(f.holes[0]), middle = (left + right) / 2;
            NewPiece(l, floor, left, middle, PlatformPlain | PlatformCrumbles);
            NewPiece(l, floor, middle, right, PlatformPlain | PlatformCrumbles);
        } else if (floor >= doorFrom && Rand15() % 4 == 0) {
            PlaceDoor(l, f, floor);
        }
        // Robots only go on one-hole floors and porters only on two-hole floors. Because of
        // short-circuiting, the Rand15 chance is drawn only when the earlier conditions hold.
        if (floor >= robotFrom && f.holeCount == 1 && Rand15() % 3 == 0) PlaceRobot(f, floor);
        if (floor >= porterFrom && f.holeCount == 2 && Rand15() % 5 == 0) PlacePorter(f, floor, &lastPorterDepth);
    }
    // This is the next free PlatformTable index.
    return l.index;
}

void ResetMallFloors() {
    for (int floor = 0; floor < kMallFloorCount; floor++) {
        MallFloorRecord& f = MallFloors[floor];
        f.freeByte = 1;
        f.shopRowCount = 0;
        std::memset(f.shopRows, 0, sizeof f.shopRows);
        int rows = 0;
        // Floors 0..3 draw nothing and get no rows. Other floors get no rows one time in three;
        // otherwise rows is 0 or 1, plus a further 0 or 1 one time in three, for 0..2 in all.
        if (floor >= 4 && Rand15() % 3 != 0) {
            rows = Rand15() % 2;
            if (Rand15() % 3 == 0) rows += Rand15() % 2;
        }
        for (int r = 0; r < rows; r++) {
            MallShopRow& row = f.shopRows[r];
            int count = 2;
            // Three goods one time in four, otherwise one good one time in ten, otherwise two.
            if (Rand15() % 4 == 0) count = 3;
            else if (Rand15() % 10 == 0) count = 1;
            row.count = static_cast<int8_t>(count);
            int x = count == 1 ? 175 + Rand15() % 360 : 175 + Rand15() % 95;
            for (int g = 0; g < count; g++) {
                if (g > 0) x += 35 + Rand15() % 30;
                // Goods start at 175..269, each next one 35..64 further right; a single good
                // starts anywhere in 175..534. The second row is mirrored: goods at 200, 240 and
                // 290 become 600, 560 and 510.
                row.goods[g].x = r == 1 ? 800 - x : x;
                int code = Rand15() % 128;
                if (Rand15() % 20 == 0) code |= 0x80;
                row.goods[g].code = static_cast<uint8_t>(code);
            }
        }
        f.shopRowCount = static_cast<int8_t>(rows);
        if (rows > 0) f.freeByte = 0;
        // A floor is also not free when the floor before it has shop rows.
        if (floor >= 5 && MallFloors[floor - 1].shopRowCount > 0) f.freeByte = 0;
        // A machine stands where it is clear of shelves: it reaches up past
        // the floor above. It outlives the free byte, which the goods
        // placement clears.
        f.machine = f.freeByte;
    }
}

// Only the counters are reset; the Porters records stay until LayMallFloors clears them.
void ClearPorterCounts() {
    PorterCount = 0;
    ActivePorter = 0;
}
