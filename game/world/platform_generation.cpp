#include "game/world/platform_generation.h"

#include "game/game_state.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

namespace {
constexpr uint32_t kTypeFlags[PLACE_TYPE_COUNT] = {
    PlatformPlain,    PlatformMonster, PlatformBelt, PlatformSpikes,  PlatformObject,
    PlatformLauncher, PlatformLaser,   PlatformTar,  PlatformShifter, PlatformCoffin,
};
}  // namespace

const uint32_t PlacementFlags[PLACE_TYPE_COUNT] = {
    kTypeFlags[0], kTypeFlags[1], kTypeFlags[2], kTypeFlags[3], kTypeFlags[4],
    kTypeFlags[5], kTypeFlags[6], kTypeFlags[7], kTypeFlags[8], kTypeFlags[9],
};

namespace {

// The placement weights are given in full for a few rows (very easy and very
// hard in the Belfry, very hard in Hell, the Gates and the bonus stage, the
// Mantle's coffins and monsters); the other rows continue the same trends:
// from very easy to very hard fewer plain platforms, narrower platforms, more
// movers and more crumbling, and each stage brings its own features in.

// Type weights in percent by difficulty, stage and type (each stage's ten add up to 100).
// Types: plain, monster, belt, spikes, object, launcher, laser, tar, shifter, coffin.
constexpr int8_t kTypeWeights[4][8][10] = {
    {  // very easy
        {90, 7, 0, 3, 0, 0, 0, 0, 0, 0},      // the Belfry
        {80, 10, 0, 5, 5, 0, 0, 0, 0, 0},     // the Crypt
        {75, 8, 0, 5, 5, 0, 0, 7, 0, 0},      // Bedrock
        {60, 15, 0, 3, 2, 0, 0, 0, 0, 20},    // the Mantle
        {70, 5, 5, 0, 5, 5, 10, 0, 0, 0},     // the Core
        {100, 0, 0, 0, 0, 0, 0, 0, 0, 0},     // the Gates
        {50, 8, 0, 0, 20, 0, 0, 0, 22, 0},    // Hell
        {100, 0, 0, 0, 0, 0, 0, 0, 0, 0},     // bonus stage
    },
    {  // easy
        {82, 7, 3, 5, 0, 3, 0, 0, 0, 0},
        {70, 10, 5, 7, 5, 3, 0, 0, 0, 0},
        {65, 8, 4, 6, 5, 4, 0, 8, 0, 0},
        {48, 20, 3, 4, 2, 2, 0, 0, 0, 21},
        {60, 6, 7, 2, 5, 7, 13, 0, 0, 0},
        {100, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {35, 8, 0, 0, 26, 0, 0, 0, 31, 0},
        {100, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    },
    {  // hard
        {72, 7, 7, 7, 0, 7, 0, 0, 0, 0},
        {60, 10, 7, 8, 7, 8, 0, 0, 0, 0},
        {55, 8, 6, 7, 6, 6, 2, 10, 0, 0},
        {37, 25, 4, 5, 2, 3, 0, 0, 0, 24},
        {50, 7, 8, 3, 5, 9, 18, 0, 0, 0},
        {100, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {20, 8, 0, 0, 32, 0, 0, 0, 40, 0},
        {100, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    },
    {  // very hard
        {63, 7, 10, 10, 0, 10, 0, 0, 0, 0},
        {50, 10, 10, 10, 8, 12, 0, 0, 0, 0},
        {45, 8, 8, 8, 7, 8, 4, 12, 0, 0},
        {25, 30, 5, 7, 3, 5, 0, 0, 0, 25},
        {40, 8, 10, 4, 5, 11, 22, 0, 0, 0},
        {100, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {5, 8, 0, 0, 38, 0, 0, 0, 49, 0},
        {100, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    },
};
// Width weights for 1..5 cells by difficulty; the bonus stage is always three cells.
constexpr int8_t kWidthWeights[4][5] = {{5, 15, 50, 20, 10}, {15, 20, 40, 15, 10}, {28, 25, 30, 10, 7}, {40, 30, 20, 5, 5}};
constexpr int8_t kBonusWidths[5] = {0, 0, 100, 0, 0};
// Plain platforms' horizontal and vertical mover chances and crumbling chance
// by difficulty; featured platforms neither move nor crumble by these rows.
constexpr int8_t kPlainHorizontal[4] = {3, 10, 18, 25};
constexpr int8_t kPlainVertical[4] = {0, 3, 6, 10};
constexpr int8_t kPlainCrumbling[4] = {2, 8, 15, 25};
constexpr int8_t kHellPlainCrumbling[4] = {10, 20, 35, 50};
// The Mantle's monster variant threshold from very easy to very hard.
constexpr int8_t kMantleMonsterVariant[4] = {100, 80, 60, 40};

struct WeightTable {
    int32_t rows[kPlacementRows][12];
};

constexpr WeightTable MakePlacementWeights() {
    WeightTable t{};
    for (int d = 0; d < 4; d++) {
        for (int s = 0; s < 8; s++) {
            for (int type = 0; type < PLACE_TYPE_COUNT; type++) {
                int32_t* r = t.rows[(d * 8 + s) * 10 + type];
                r[0] = kTypeWeights[d][s][type];
                r[1] = static_cast<int32_t>(kTypeFlags[type]);
                for (int w = 0; w < 5; w++) r[2 + w] = s == 7 ? kBonusWidths[w] : kWidthWeights[d][w];
                if (s == 3 && type == PLACE_MONSTER) {
                    r[7] = kMantleMonsterVariant[d];
                    r[8] = 100 - kMantleMonsterVariant[d];
                }
                bool regular = s != 5 && s != 7;
                if (type == PLACE_PLAIN && regular) {
                    r[9] = kPlainHorizontal[d];
                    r[10] = kPlainVertical[d];
                    r[11] = s == 6 ? kHellPlainCrumbling[d] : kPlainCrumbling[d];
                }
            }
        }
    }
    return t;
}

constexpr WeightTable kWeights = MakePlacementWeights();

}  // namespace

const int32_t (&PlacementWeights)[kPlacementRows][12] = kWeights.rows;
PlacementRow PlacementTable[kPlacementRows];

void BuildPlacementTables() {
    for (int d = 0; d < 4; d++) {
        for (int s = 0; s < 8; s++) {
            int typeSum = 0;
            for (int type = 0; type < PLACE_TYPE_COUNT; type++) {
                int i = PlacementRowIndex(d, s, type);
                const int32_t* src = PlacementWeights[i];
                PlacementRow& row = PlacementTable[i];
                typeSum += src[0];
                row.typeWeight = typeSum;
                row.typeFlag = src[1];
                int widthSum = 0;
                for (int w = 0; w < 5; w++) {
                    widthSum += src[2 + w];
                    row.widths[w] = widthSum;
                }
                row.variantThreshold = (src[7] == 0 && src[8] == 0) ? 50 : src[7];
                row.crumbleChance = src[11];
                row.horizontalChance = src[9];
                row.moverChance = src[9] + src[10];
            }
        }
    }
}

// Stand-in until the item weight tables land.
void BuildContentTables() {}

// Stand-in until the content choice lands: the neutral platform of the width.
void ChoosePlatformContent(PlatformRecord* p) {
    int cells = p->cells < 1 ? 1 : (p->cells > 5 ? 5 : p->cells);
    p->kind = 115 + (cells - 1) * 2;
    p->soundClass = 2;
}

// Stand-in until the lane grid lands.
void SeedPlatformLanes() {}

// Stand-in until platform generation lands: regular spacing below the
// opening platform, every record made by InitPlatform.
int GeneratePlatforms(int variant, int firstIndex, double startDepth, bool opening) {
    if (firstIndex >= kPlatformTableSize) return kPlatformTableSize;
    double depth = startDepth;
    for (int i = firstIndex; i < kPlatformTableSize; i++) {
        int ordinal = i - firstIndex;
        if (ordinal > 0) depth += 85 + Rand15() % 80;
        InitPlatform(ordinal, 0, &PlatformTable[i], depth, StageIndex, opening && ordinal == 0);
        if (opening && ordinal == 0) PlatformTable[i].flags |= PlatformFirst;
    }
    (void)variant;
    return kPlatformTableSize;
}

// Stand-in until the tutorial layouts land: one three-cell platform in the middle.
void TutorialLayoutRow(int, int32_t* cellX, int32_t* cells) {
    *cellX = 5;
    *cells = 3;
}
