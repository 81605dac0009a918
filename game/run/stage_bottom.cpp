/*
 * Places the floor of a completed stage where a gap in the backdrop layer and a gap in the wall
 * layer will line up, given that the two layers scroll at different speeds. PlaceStageBottom first
 * turns far-off animated backdrop tiles into plain ones. It then works out both scroll speeds from
 * the difficulty, highest stage and speed items. It walks the backdrop sub-rows below the screen
 * that the tile rules accept and, for each, takes the first acceptable wall cell lower down. When
 * the two are projected to meet below the screen, it trims both layers at those cells and records
 * countdowns and depths in the shared StageBottom globals, which StageZeroBottomInUse and the
 * stage-entry code read later.
 */
#include "game/run/stage_bottom.h"

#include <cmath>

#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/items/items.h"
#include "game/world/stage_opening.h"
#include "platform/rand15.h"
#include "render/stage/stage_tiles.h"

int32_t StageBottom;
double StageBottomDepth;
double StageBottomLimit;
double StageBottomExtraSpeed;
double StageBottomBackdropCountdown;
double StageBottomWallCountdown;
int32_t StageBottomStage;
double StageBottomBackdropDepth;
double StageBottomMeetDepth;

namespace {

// Each backdrop row has four sub-rows of this height, so sub-row i ends at the row depth plus 31 *
// (i + 1).
constexpr double kSubRowHeight = 31.0;
// Each wall segment holds eight cells of this height; cell b ends at the segment depth plus 50 *
// (b + 1).
constexpr double kWallCellHeight = 50.0;
constexpr double kLowestCandidate = 740.0;  // a bottom starts below the screen
constexpr double kLowestMeeting = 720.0;    // and both layers meet below it too

// The top three bits pick the tile set and the low five the variant: tile 69 is set 2, variant 5.
int TileSet(uint8_t tile) { return tile >> 5; }
int TileVariant(uint8_t tile) { return tile & 31; }

// The animated backdrop tiles (variants 28 and 29 of groups 1 and 2) of the
// rows still well below the top of the layer become plain ones, so that the
// trimmed rows end on still tiles.
void ReRollAnimatedBackdrop() {
    for (int r = 0; r < kBackdropRowCount; r++) {
        // Stops at the first row whose group 0 tile lies outside set 0.
        if (TileSet(BackdropAt(0, r).tile) != 0) break;
        for (int group = 1; group <= 2; group++) {
            BackdropCell& cell = BackdropAt(group, r);
            int variant = TileVariant(cell.tile);
            // Only cells more than 600 below the layer's scroll depth are re-rolled, and Rand15()
            // % 28 yields 0..27, so a re-rolled tile can never be 28 or 29 again.
            if ((variant == 28 || variant == 29) && cell.depth - StageScroll.backdropDepth > 600.0)
                cell.tile = static_cast<uint8_t>(Rand15() % 28);
        }
    }
}

double SpeedAdjustment() {
    // A speed-up item level takes precedence and adds 0.5 per level. Otherwise the slow item
    // subtracts per level: level 2 on difficulty 1 gives -1.0, and on difficulty 0 gives -0.3.
    if (SpeedItemLevels[0] > 0) return SpeedItemLevels[0] * 0.5;
    if (SpeedItemLevels[1] > 0) return SpeedItemLevels[1] * (DifficultyIndex == 0 ? -0.15 : -0.5);
    return 0.0;
}

// Clears presence bits above bit `keep` of a presence byte.
uint8_t KeepBitsUpTo(uint8_t bits, int keep) { return static_cast<uint8_t>(bits & ((2u << keep) - 1u)); }

}  // namespace

bool BackdropCellAllows(int row, int subRow) {
    if (row < 0 || row >= kBackdropRowCount || subRow < 0 || subRow > 3) return false;
    for (int group = 0; group < 4; group++) {
        uint8_t tile = BackdropAt(group, row).tile;
        int set = TileSet(tile);
        for (int cell = subRow * 4; cell < subRow * 4 + 4; cell++) {
            // Each (set, variant) owns 16 table entries, a 4 by 4 grid; entries subRow * 4 to
            // subRow * 4 + 3 are that sub-row's four cells.
            int t = BackdropTileVariants[(set * kTileVariants + TileVariant(tile)) * 16 + cell];
            bool refused = false;
            switch (set) {
                case 0: refused = t == 12 || t == 13 || t == 14 || t == 16 || t == 17 || t == 20 || t > 24; break;
                case 2: refused = t >= 25 && t <= 27; break;
                case 4:
                    refused = (t >= 1 && t <= 3) || (t >= 7 && t <= 9) || (t >= 13 && t <= 15) || (t >= 19 && t <= 21);
                    break;
                case 6: refused = t < 13; break;
                default: break;
            }
            if (refused) return false;
        }
    }
    return true;
}

bool WallCellAllows(int row, int cell) {
    if (row < 0 || row >= kWallSegmentCount || cell < 0 || cell > 7) return false;
    uint8_t tile = WallSegments[row].tile;
    int set = TileSet(tile);
    int variant = TileVariant(tile);
    int a = WallTileVariants[(set * kTileVariants + variant) * 8 + cell];
    // The wall tile is checked together with its mirror variant 31 - variant: variant 4 also
    // checks variant 27, and both must pass the set's rule.
    int c = WallTileVariants[(set * kTileVariants + 31 - variant) * 8 + cell];
    auto joins = [](int t) { return t == 6 || t == 10 || t == 15 || t == 19 || t == 23; };
    switch (set) {
        case 0: return !(a >= 2 && a <= 5) && !(c >= 2 && c <= 5);
        case 5: return a != 7 && a != 9 && c != 7 && c != 9;
        case 6: return joins(a) && joins(c);
        default: return true;
    }
}

void PlaceStageBottom() {
    ReRollAnimatedBackdrop();
    double adj = SpeedAdjustment();

    int firstWall = 0;
    // First segment whose depth lies more than 150 below the wall scroll depth; if none does, the
    // search starts at segment 0.
    for (int j = 0; j < kWallSegmentCount; j++) {
        if (WallSegments[j].depth + 450.0 - StageScroll.wallDepth > 600.0) {
            firstWall = j;
            break;
        }
    }

    int speedRow = DifficultyIndex & 3;
    // The speed tables are indexed by difficulty row and by the highest stage clamped to 0..9.
    int speedColumn = HighestStage < 0 ? 0 : (HighestStage > 9 ? 9 : HighestStage);
    // The backdrop scrolls at half the table speed plus the item adjustment; the wall uses its own
    // table at full speed.
    double vb = 0.5 * (ScrollSpeedTable[speedRow][speedColumn] + adj);
    double vw = WallScrollSpeedTable[speedRow][speedColumn] + adj;
    // Layers that scroll alike never meet: no place can be found (the
    // meeting time would divide by zero).
    if (vw == vb) return;

    for (int r = 0; r < kBackdropRowCount; r++) {
        const BackdropCell& row = BackdropAt(0, r);
        for (int i = 0; i < 4; i++) {
            double yb = row.depth + kSubRowHeight * i + kSubRowHeight - StageScroll.backdropDepth;
            // A candidate sub-row must be present (bit i of the row state), end below 740 on
            // screen and pass the tile rules.
            if (!(row.state & (1u << i)) || yb <= kLowestCandidate || !BackdropCellAllows(r, i)) continue;
            for (int j = firstWall; j < kWallSegmentCount; j++) {
                const WallSegment& wall = WallSegments[j];
                int b = 0;
                double yw = 0.0;
                // Finds the first present, accepted wall cell lying lower than the candidate; b
                // ends at 8 when the segment has none, and the next segment is tried.
                for (; b < 8; b++) {
                    yw = wall.depth + kWallCellHeight * b + kWallCellHeight - StageScroll.wallDepth;
                    if ((wall.state & (1u << b)) && yw > yb && WallCellAllows(j, b)) break;
                }
                if (b == 8) continue;
                double steps = (yw - yb) / (vw - vb);
                // The meeting point is where the backdrop gap has moved up by vb * steps. For yb
                // 800, yw 850, vb 2, vw 4: steps 25, meet 750, accepted. With yw 900: steps 50,
                // meet 700, rejected.
                double meet = yb - (yw - yb) * vb / (vw - vb);
                if (meet > kLowestMeeting) {
                    // Bits above the kept cell stand for lower cells, so all four backdrop groups
                    // and the wall segment lose everything below the floor.
                    for (int group = 0; group < 4; group++) {
                        BackdropCell& cell = BackdropAt(group, r);
                        cell.state = KeepBitsUpTo(cell.state, i);
                    }
                    WallSegments[j].state = KeepBitsUpTo(WallSegments[j].state, b);
                    StageBottom = 1;
                    StageBottomStage = StageIndex;
                    StageBottomBackdropCountdown = yb;
                    StageBottomWallCountdown = yw;
                    StageBottomBackdropDepth = StageScroll.backdropDepth + yb;
                    StageBottomDepth = StageScroll.wallDepth + yw;
                    StageBottomExtraSpeed = adj;
                    // The meeting depth in view coordinates, truncated to whole pixels.
                    StageBottomMeetDepth = std::trunc(StageScroll.viewDepth + yb + vb * steps);
                    // The pools stop where the floor will stand in the view.
                    StageBottomLimit = StageBottomMeetDepth;
                    return;
                }
                // If even the first fitting wall cell meets too high, the next backdrop sub-row is
                // tried. When no candidate fits, the StageBottom globals keep their earlier
                // values.
                break;  // the first fitting wall cell decides this candidate
            }
        }
    }
}

// True while a bottom that was placed during stage 0 is still recorded after the stage index has
// moved on.
bool StageZeroBottomInUse() { return StageBottom != 0 && StageBottomStage == 0 && StageIndex != 0; }
