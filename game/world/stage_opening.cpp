// The opening of a stage and the two scenery layers.
#include "game/world/stage_opening.h"

#include "frontend/front_end_state.h"
#include "game/bonus/mall_floors.h"
#include "game/bonus/sentries.h"
#include "game/bonus/void_tiles.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/items/items.h"
#include "game/world/platform_generation.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

// Filled by GenerateWallRows from a first index to the end of the table, and compacted towards the
// front by the visible-list collector.
WallSegment WallSegments[kWallSegmentCount];
BackdropCell BackdropRows[4 * kBackdropRowCount];
// Indexed by DifficultyIndex & 3. PlaceRegularItems uses the value both as the fixed gap and as
// the random spread, so at difficulty 0 each item lands 1500 plus 0..1499 after the one before it.
const int32_t ItemSpacing[4] = {1500, 1200, 900, 600};

namespace {

constexpr double kOpeningDepth = 435.0;

// Clamps StageIndex into 0..7, so -1 gives 0 and 9 gives 7. The result picks the tile rules and
// fills the top three bits of every tile code.
int StageStyle() { return StageIndex < 0 ? 0 : (StageIndex > 7 ? 7 : StageIndex); }

// An item placed inside the first screen is pushed out of it.
double OutOfView(double depth) {
    // The window runs from 100 above the view depth to 650 below it. With the view at 400, a depth
    // of 600 becomes 3600. The caller keeps the returned depth, so the items after it are spaced
    // from the pushed value.
    double top = StageScroll.viewDepth;
    return (depth > top - 100.0 && depth < top + 650.0) ? depth + 3000.0 : depth;
}

// The pumpkin budget is difficulty + 2 + stage; difficulty 1 on stage 2 gives 5. The first item
// starts at 700..899 in Chaos or Alps mode, else at 1000..1499. The overrides are applied in
// order, so a later one replaces an earlier one, and Chaos replaces them all with random values.
void PlaceRegularItems() {
    int difficulty = DifficultyIndex & 3;
    PumpkinBudget = difficulty + 2 + StageIndex;
    double depth = (ChaosMode || AlpsMode) ? 700 + Rand15() % 200 : 1000 + Rand15() % 500;
    int base = ItemSpacing[difficulty], spread = ItemSpacing[difficulty];
    if (StageIndex == 6) base = 70, spread = 500;
    if (GameModeValue(MODE_ITEMS) == 4 && !DemoRunActive) base = 70, spread = 300;
    if (AlpsMode) base = 800, spread = 400;
    if (ChaosMode) {
        spread = Rand15() % 500;
        base = 70 + Rand15() % 500;
    }
    if (spread < 1) spread = 1;  // a spread of 0 would divide by zero
    for (int i = 0; i < kItemTableSize; i++) {
        if (i > 0) depth += base + Rand15() % spread;
        depth = OutOfView(depth);
        InitItem(&ItemTable[i], depth, -1);
    }
}

// Items spaced from a first depth by a fixed part and a random part.
void PlaceSpacedItems(double first, int base, int spread) {
    // Unlike the regular placement, no item is pushed out of the first screen here. The spread is
    // a modulus divisor and must be at least 1; the callers pass 400 or 500.
    double depth = first;
    for (int i = 0; i < kItemTableSize; i++) {
        if (i > 0) depth += base + Rand15() % spread;
        InitItem(&ItemTable[i], depth, -1);
    }
}

void PlaceGameItems() {
    // Game items start at 473 and lie 60..359 apart.
    double depth = 473.0;
    for (int i = 0; i < kItemTableSize; i++) {
        if (i > 0) depth += 60 + Rand15() % 300;
        InitItem(&ItemTable[i], depth, -1);
    }
    // The first ball waits in front of the hero and moves with the view.
    ItemTable[0].x = 395.0;
    ItemTable[0].value = 1;
}

// A goods item of floor f may become the key of the door of floor f + 1,
// else of f + 2; that door then stays shut until its key is taken.
void MakeKeys(int count) {
    // Only goods on floors 4..194 are tried, and outside a selected stage run only those on floor
    // 40 and up. For example, goods on floor 50 key the door of floor 51 if that door is in
    // variant 1 and the floor allows keys. Otherwise floor 52 is tried. From floor 130 up,
    // keyAllowed is ignored.
    bool selected = SelectedStageRun != 0;
    for (int i = 0; i < count; i++) {
        ItemRecord& item = ItemTable[i];
        int floor = item.value;
        const MallFloorRecord* own = MallFloor(floor);
        if (item.kind != ITEM_GOODS || floor <= 3 || floor > 194 || !own) continue;
        if (!selected && floor < 40) continue;
        // Variant 2 is set just below, so a floor whose own door was keyed by an earlier, lower
        // item cannot supply a key itself.
        if (own->door && own->door->variant != 1) continue;
        for (int step = 1; step <= 2; step++) {
            MallFloorRecord* target = MallFloor(floor + step);
            PlatformRecord* door = target ? target->door : nullptr;
            if (!door || door->variant != 1) continue;
            if (!target->keyAllowed && floor + step < 130) continue;
            item.kind = ITEM_KEY;
            SetObjectFrameCount(&item);
            item.value = floor + step;
            // Setting variant 2 also makes the check above reject the door, so no second item can
            // key it.
            door->variant = 2;
            door->featureTimer = 0.0;
            break;
        }
    }
}

// A goods item rests with its middle this far above its floor line.
constexpr double kGoodsAboveFloor = 25.0;

void PlaceMallGoods() {
    // The static array is zeroed on every call. Floors at or above kMallTopFloor are never
    // flagged, because of the guard below.
    static int32_t floorsWithGoods[kMallTopFloor];
    for (int32_t& flag : floorsWithGoods) flag = 0;
    bool selected = SelectedStageRun != 0;
    int count = 0;
    // Floors are taken in table order, and the scan stops once the item table is full.
    for (int floor = 0; floor < kMallFloorCount && count < kItemTableSize; floor++) {
        MallFloorRecord& f = MallFloors[floor];
        // Goods stand on their own floor, clear of its holes, robot and
        // sentries. Counted from the view top they came three floors too
        // high: the first floors' goods hung out of reach above the start
        // and sank into the level line before the player could move.
        const double depth = f.depth - kGoodsAboveFloor;
        int placed = 0;
        bool previousTook = false;
        // Slots run from x 620 down to x 180, 40 apart. Each eligible slot takes goods one time in
        // four. A slot never takes goods right after its neighbour did.
        for (int k = 11; k >= 0 && count < kItemTableSize; k--) {
            double x = 180 + 40 * k;
            bool take = (f.goodsMask & (1u << k)) && !f.blocked && !previousTook && Rand15() % 4 == 0 &&
                        !RobotWalksAcross(floor, x);
            previousTook = take;
            if (!take) continue;
            ItemRecord& item = ItemTable[count++];
            InitItem(&item, depth, ITEM_GOODS);
            item.x = x;
            item.value = floor;
            if (floor < kMallTopFloor) floorsWithGoods[floor] = 1;
            // Goods with their middle in 395..545 clear band flag 0, and those in 250..435 clear
            // band flag 1. An item at x 420 clears both.
            if (x > 420 - 25 && x < 520 + 25) f.bandFlags[0] = 0;
            if (x > 275 - 25 && x < 410 + 25) f.bandFlags[1] = 0;
            placed++;
        }
        // A floor that got exactly one item and has no robot sets that item moving, left or right
        // at random. This happens above floor 69, or one time in three in a selected run.
        if (placed == 1 && f.robot == 0 && (floor > 69 || (selected && Rand15() % 3 == 0)))
            ItemTable[count - 1].direction = Rand15() % 2 ? 1 : -1;
    }
    for (MallFloorRecord& f : MallFloors) f.freeByte = 0;
    // Keys are made only after every floor has its goods, so the items are the ones already
    // placed, taken in floor order. The sentries then read the per-floor goods flags.
    MakeKeys(count);
    PlaceMallSentries(floorsWithGoods);
}

// The tile is masked to five bits. For example, tile 5 in style 3 gives 5 | 96 = 101.
uint8_t TileCode(int tile) { return static_cast<uint8_t>((tile & 31) | StageStyle() * 32); }

// Crypt, Bedrock and the others: a special tile (28..31) is drawn again one
// time in two and keeps 609 away from its last row.
int SpacedSpecial(double depth, double* lastSpecial) {
    // Up to 16 draws are made. A drawn special tile is rejected half the time, and also when that
    // special was last accepted within 609 of this depth. After 16 rejected draws, a plain tile
    // 0..27 is returned. The caller starts lastSpecial at -1e9, so the first special of each kind
    // always passes the distance test.
    for (int tries = 0; tries < 16; tries++) {
        int tile = Rand15() % 32;
        if (tile < 28) return tile;
        if (Rand15() % 2 == 0) continue;
        if (depth - lastSpecial[tile - 28] < 609.0) continue;
        lastSpecial[tile - 28] = depth;
        return tile;
    }
    return Rand15() % 28;
}

int MantleTile() {
    // A special tile is redrawn half the time, and the redraw may itself be special. Specials
    // therefore come at 9 in 128 rather than 1 in 8.
    int tile = Rand15() % 32;
    if (tile >= 28 && Rand15() % 2 == 0) tile = Rand15() % 32;
    return tile;
}

int OpenSkyTile() {
    // Tile 3 comes 40% of the time, and tiles 0, 1 and 2 10% each. The remaining 30% gives 4..31
    // one time in six, else 3, so tile 3 totals 65% and tiles 4..31 total 5%.
    int r = Rand15() % 100;
    if (r < 40) return 3;
    if (r < 50) return 0;
    if (r < 60) return 1;
    if (r < 70) return 2;
    return Rand15() % 6 == 0 ? 4 + Rand15() % 28 : 3;
}

}  // namespace

void GenerateStageStart() {
    // The first platforms are laid from index 0 down to the opening depth. Demo runs then get no
    // items and no void tile field.
    GeneratePlatforms(StageIndex, 0, kOpeningDepth, true);
    if (DemoRunActive) return;

    if (StageIndex == kBonusStage) {
        switch (DifficultyIndex & 3) {
            case BONUS_MALL: PlaceMallGoods(); break;
            case BONUS_GAME: PlaceGameItems(); break;
            case BONUS_VOID:
                // In a tutorial run the Void bonus places no items at all.
                if (!TutorialRun) PlaceSpacedItems(700 + Rand15() % 300, 600, 400);
                break;
            default: PlaceSpacedItems(1000, 500, 500); break;
        }
    } else {
        PlaceRegularItems();
    }

    // Here the whole DifficultyIndex is compared with BONUS_VOID, not its low two bits. A
    // front-end screen also fills the field.
    if (StageIndex == kBonusStage && (DifficultyIndex == BONUS_VOID || FrontEndScreen != 0)) FillVoidTileField();
    PlatformCount = kPlatformTableSize;
}

void GenerateWallRows(int firstSegment, double startDepth) {
    int style = StageStyle();
    int picture = 0;
    // At the first generated segment n is 0, so style 6 draws its picture there. Depths grow by
    // 400 per segment from startDepth.
    for (int i = firstSegment < 0 ? 0 : firstSegment; i < kWallSegmentCount; i++) {
        int n = i - firstSegment;
        int variant;
        if (style == 6) {
            // Style 6 gives groups of three segments one picture each, with variants picture * 3 +
            // 0..2, which lie in 0..29.
            if (n % 3 == 0) picture = Rand15() % 10;
            variant = picture * 3 + n % 3;
        } else if (style == 7) {
            variant = (DifficultyIndex & 3) == BONUS_MALL ? Rand15() % 16 : Rand15() % 32;
        } else if (style == 0) {
            // In style 0, a segment after an edge tile (0, 1, 30 or 31) gets 2..29, so two edges
            // never meet. The same holds for the first two segments of a scripted scene. Before
            // segment 0, the tile counts as 2, which is not an edge.
            int before = i > 0 ? WallSegments[i - 1].tile & 31 : 2;
            bool edgeBefore = before <= 1 || before >= 30;
            variant = (edgeBefore || (ScriptedSceneActive && n < 2)) ? 2 + Rand15() % 28 : Rand15() % 32;
        } else {
            variant = Rand15() % 32;
        }
        WallSegment& w = WallSegments[i];
        w.depth = startDepth + 400.0 * n;
        w.state = 255;
        w.tile = TileCode(variant);
    }
}

void GenerateBackdropRows(int firstRow, double startDepth) {
    int style = StageStyle();
    bool openSky = DemoRunActive || AlpsMode;
    // The tile-30, pair and spacing limits live only for one call, so they hold within the rows
    // generated together.
    bool used30 = false, pairStarted = false;
    double lastSpecial[4] = {-1e9, -1e9, -1e9, -1e9};
    if (firstRow < 0) firstRow = 0;
    for (int row = firstRow; row < kBackdropRowCount; row++) {
        double depth = startDepth + 124.0 * (row - firstRow);
        int tiles[4];
        if (openSky) {
            tiles[0] = tiles[1] = tiles[2] = tiles[3] = OpenSkyTile();
        } else if (style == 0) {
            // Every eighth row, except the first one generated, is all tile 31. A 29 is always
            // followed by a 28 below it. In columns 1 and 2 a pair can start only once per call;
            // later 29s become 28. Tile 30 appears at most once per call, with a chance of 1 in
            // 300 per cell.
            bool eighth = row != firstRow && row % 8 == 0;
            for (int c = 0; c < 4; c++) {
                // On the first generated row the cell above counts as 0, so rows from an earlier
                // call are not consulted.
                int before = row > firstRow ? BackdropAt(c, row - 1).tile & 31 : 0;
                int t;
                if (eighth) {
                    t = 31;
                } else if (before == 29) {
                    t = 28;  // the lower half of a pair
                } else if ((c == 1 || c == 2) && before != 28) {
                    t = Rand15() % 30;
                    if (t == 29 && pairStarted) t = 28;
                    if (t == 29) pairStarted = true;
                } else {
                    t = Rand15() % 28;
                }
                if (!eighth && !used30 && Rand15() % 300 == 0) {
                    t = 30;
                    used30 = true;
                }
                tiles[c] = t;
            }
        } else if (style == 3 || style == 5) {
            for (int& t : tiles) t = MantleTile();
        } else if (style == 4) {
            // A core row is four consecutive tiles. Set 12 gives 12, 13, 14, 15.
            static constexpr int kCoreSets[4] = {0, 4, 12, 16};
            int set = kCoreSets[Rand15() % 4];
            for (int c = 0; c < 4; c++) tiles[c] = c + set;
        } else if (style == 6) {
            tiles[0] = tiles[1] = tiles[2] = tiles[3] = 0;
        } else if (style == 7 && (DifficultyIndex & 3) == BONUS_GAME) {
            // Column 3 follows column 0. A first tile of 7 gives k = 3, so the last tile is 28 or
            // 29. The largest first tile, 9, gives 30 or 31.
            tiles[0] = Rand15() % 10;
            int k = tiles[0] / 2;
            tiles[1] = 10 + Rand15() % 6;
            tiles[2] = 16 + Rand15() % 6;
            tiles[3] = 22 + Rand15() % 2 + 2 * k;
        } else if (style == 7 && (DifficultyIndex & 3) == BONUS_MALL) {
            tiles[0] = 0, tiles[1] = 2, tiles[2] = 2, tiles[3] = 1;
        } else {
            for (int& t : tiles) t = SpacedSpecial(depth, lastSpecial);
        }
        for (int c = 0; c < 4; c++) {
            BackdropCell& cell = BackdropAt(c, row);
            cell.depth = depth;
            cell.state = 255;
            cell.tile = TileCode(tiles[c]);
        }
    }
}
