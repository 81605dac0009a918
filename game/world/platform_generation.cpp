#include "game/world/platform_generation.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "frontend/front_end_services.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/run/game_frame.h"
#include "game/run/stage_bottom.h"
#include "game/world/lane_grid.h"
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
// The Gates have one platform picture, a single cell wide: their platforms
// laid by the regular loop (at the hand-over and below the lane rows) are
// single cells like the lane cells.
constexpr int8_t kGatesWidths[5] = {100, 0, 0, 0, 0};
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
                for (int w = 0; w < 5; w++) r[2 + w] = s == 7 ? kBonusWidths[w] : (s == 5 ? kGatesWidths[w] : kWidthWeights[d][w]);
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

namespace {

// Item kind weights in percent (kinds food .. slow-down), row = stage +
// 8 x difficulty; each row adds up to 100.
constexpr int32_t kContentWeights[32 * 11] = {
    // very easy
    25, 25, 50, 0, 0, 0, 0, 0, 0, 0, 0,
    20, 20, 50, 0, 0, 0, 0, 0, 10, 0, 0,
    10, 20, 50, 10, 0, 0, 0, 0, 10, 0, 0,
    10, 20, 40, 10, 0, 10, 0, 0, 10, 0, 0,
    10, 20, 30, 15, 0, 10, 0, 0, 15, 0, 0,
    10, 10, 30, 15, 0, 15, 5, 0, 10, 0, 5,
    5, 5, 10, 10, 40, 10, 5, 0, 5, 5, 5,
    5, 5, 10, 10, 40, 10, 5, 0, 5, 5, 5,
    // easy
    25, 25, 50, 0, 0, 0, 0, 0, 0, 0, 0,
    20, 20, 40, 0, 0, 0, 0, 0, 10, 10, 0,
    10, 20, 40, 10, 0, 0, 0, 0, 10, 10, 0,
    10, 10, 30, 10, 0, 10, 10, 0, 10, 10, 0,
    10, 10, 20, 10, 0, 10, 10, 2, 10, 8, 10,
    10, 10, 20, 10, 0, 10, 10, 0, 10, 10, 10,
    5, 5, 10, 10, 40, 10, 5, 5, 5, 0, 5,
    5, 5, 10, 10, 40, 10, 5, 5, 5, 0, 5,
    // hard
    20, 20, 25, 0, 0, 0, 0, 0, 25, 10, 0,
    20, 20, 20, 0, 0, 0, 5, 0, 25, 10, 0,
    10, 20, 20, 10, 0, 5, 5, 5, 10, 10, 5,
    10, 10, 20, 10, 0, 10, 10, 5, 10, 10, 5,
    10, 10, 20, 10, 0, 10, 10, 5, 10, 10, 5,
    10, 10, 20, 10, 0, 10, 11, 0, 12, 12, 5,
    5, 5, 5, 10, 40, 10, 5, 10, 5, 0, 5,
    5, 5, 5, 10, 40, 10, 5, 10, 5, 0, 5,
    // very hard
    15, 15, 15, 0, 0, 5, 0, 15, 25, 5, 5,
    15, 10, 10, 5, 0, 5, 5, 15, 25, 5, 5,
    10, 10, 10, 5, 0, 5, 5, 15, 30, 5, 5,
    10, 10, 10, 5, 0, 5, 5, 20, 25, 5, 5,
    10, 10, 10, 5, 0, 5, 5, 20, 25, 5, 5,
    11, 11, 11, 6, 0, 5, 8, 0, 27, 15, 6,
    9, 9, 4, 9, 35, 6, 3, 15, 4, 3, 3,
    10, 10, 3, 7, 35, 5, 3, 18, 3, 3, 3,
};

// The neutral pair of a width alternates from one call to the next.
uint8_t NeutralToggles[5];

int NeutralKind(int cells) {
    int kind = 115 + (cells - 1) * 2 + NeutralToggles[cells - 1];
    NeutralToggles[cells - 1] ^= 1;
    return kind;
}

int Pick(std::initializer_list<int> kinds) { return *(kinds.begin() + Rand15() % kinds.size()); }

// Bedrock's kinds kept for platforms without tar or spikes.
bool Bare(const PlatformRecord* p) { return !(p->flags & (PlatformTar | PlatformSpikes)); }

// Sets kind and sound class from the stage style table; sound class 1 unless
// the table says otherwise.
void ChooseStageKind(PlatformRecord* p, int cells) {
    bool spikes = p->flags & PlatformSpikes;
    switch (p->stage) {
        case 0:  // the Belfry
            switch (cells) {
                case 1: p->kind = 8; break;
                case 2: p->kind = spikes ? Pick({18, 6}) : Pick({17, 6, 18}); break;
                case 3:
                    p->kind = spikes ? Pick({20, 15, 22}) : Pick({19, 20, 15, 21, 22});
                    if (p->kind == 21) p->soundClass = 2;
                    break;
                case 4: p->kind = 7; break;
                default: p->kind = 16; break;
            }
            break;
        case 1:  // the Crypt
            switch (cells) {
                case 1:
                    p->kind = Pick({4, 8, 9, 10, 11});
                    if (p->kind >= 10) p->soundClass = 2;
                    break;
                case 2:
                    if (spikes) {
                        p->kind = Pick({6, 1});
                    } else {
                        int r = Rand15() % 3;
                        p->kind = r == 0 ? 1 + Rand15() % 3 : (r == 1 ? 6 : 12);
                        if (p->kind == 12) p->soundClass = 2;
                    }
                    break;
                case 3:
                    p->kind = spikes ? Pick({15, 5}) : Pick({5, 13, 15, 14});
                    if (p->kind == 5) p->soundClass = 3;
                    if (p->kind == 13) p->soundClass = 2;
                    break;
                case 4: p->kind = 7; break;
                default:
                    p->kind = 7;
                    if (!(p->flags & PlatformBelt)) {
                        p->cells = 4;
                        p->solidWidth = 160;
                    }
                    break;
            }
            break;
        case 2:  // Bedrock
            p->soundClass = 2;
            switch (cells) {
                case 1:
                    if (Rand15() % 2 == 0) p->kind = 33;
                    else if (Bare(p)) p->kind = 73, p->soundClass = 3;
                    else p->kind = 35;
                    break;
                case 2:
                    if (Rand15() % 2 == 0) p->kind = 34;
                    else if (Bare(p)) p->kind = 74, p->soundClass = 3;
                    else p->kind = 36;
                    break;
                case 3: {
                    bool covered = !Bare(p);
                    switch (Rand15() % 7) {
                        case 0: p->kind = 37; break;
                        case 1: p->kind = 38; break;
                        case 2: p->kind = covered ? 41 : 39; break;
                        case 3: p->kind = 41; break;
                        case 4:
                            if (covered || (p->flags & PlatformMonster)) p->kind = 37;
                            else p->kind = 75, p->soundClass = 3;
                            break;
                        case 5:
                            if (covered || (p->flags & PlatformMonster)) p->kind = 38;
                            else p->kind = 76, p->soundClass = 3;
                            break;
                        default: p->kind = 42; break;
                    }
                    break;
                }
                case 4: {
                    int r = Rand15() % 3;
                    if (r == 0) p->kind = 40;
                    else if (r == 1) p->kind = 43;
                    else if (Bare(p)) p->kind = 77, p->soundClass = 3;
                    else p->kind = 44;
                    break;
                }
                default: p->kind = Pick({45, 46}); break;
            }
            break;
        case 3:  // the Mantle
            switch (cells) {
                case 1: p->kind = Pick({54, 4, 126}); break;
                case 2:
                    if (spikes) {
                        p->kind = Pick({55, 59, 1});
                    } else {
                        int r = Rand15() % 3;
                        p->kind = r == 0 ? 55 : (r == 1 ? 59 : 1 + Rand15() % 3);
                    }
                    break;
                case 3: p->kind = Pick({56, 57, 60, 61}); break;
                case 4: p->kind = Pick({58, 62, 63}); break;
                default: p->kind = Pick({64, 65}); break;
            }
            if (p->kind == 54 || p->kind == 126 || p->kind == 55 || p->kind == 59 || p->kind >= 64)
                p->soundClass = 2;
            break;
        case 4: {  // the Core
            static constexpr int kLaunchers[5] = {0, 90, 91, 92, 0};
            static constexpr int kPairs[5][2] = {{50, 52}, {49, 71}, {51, 53}, {48, 48}, {47, 47}};
            p->soundClass = 4;
            if ((p->flags & PlatformLauncher) && kLaunchers[cells - 1] != 0)
                p->kind = kLaunchers[cells - 1];
            else
                p->kind = kPairs[cells - 1][Rand15() % 2];
            break;
        }
        case 5:  // the Gates
            p->kind = 72;
            p->soundClass = 2;
            break;
        case 6: {  // Hell
            static constexpr int kFirst[5] = {79, 81, 84, 86, 88};
            static constexpr int kChoices[5] = {2, 3, 2, 2, 1};
            p->kind = kFirst[cells - 1] + Rand15() % kChoices[cells - 1];
            p->soundClass = 11;
            break;
        }
        default:  // the bonus stage
            switch (DifficultyIndex & 3) {
                case BONUS_MALL: p->soundClass = 2; break;
                case BONUS_VOID:
                    p->kind = 97 + Rand15() % 3;
                    p->soundClass = 2;
                    break;
                case BONUS_HEAVEN:
                    p->kind = 100 + Rand15() % 4;
                    p->soundClass = 7;
                    break;
                default: break;  // the Game's actors keep their kinds
            }
            break;
    }
}

}  // namespace

const int32_t (&ContentWeights)[32 * 11] = kContentWeights;
int32_t ItemKindTable[32 * 11];

void BuildContentTables() {
    for (int row = 0; row < 32; row++) {
        int sum = 0;
        for (int k = 0; k < 11; k++) {
            sum += ContentWeights[row * 11 + k];
            ItemKindTable[row * 11 + k] = sum;
        }
    }
}

void ClearNeutralToggles() { std::memset(NeutralToggles, 0, sizeof NeutralToggles); }

void ChoosePlatformContent(PlatformRecord* p) {
    int cells = p->cells < 1 ? 1 : (p->cells > 5 ? 5 : p->cells);
    p->soundClass = 1;
    if (DemoRunActive) {
        p->soundClass = 2;
        p->kind = NeutralKind(cells);
        return;
    }
    ChooseStageKind(p, cells);
    if (p->stage == 3) {
        bool plainOrWideMonster = p->flags == PlatformPlain || ((p->flags & PlatformMonster) && cells > 3);
        if (AlpsMode || (ChaosMode && plainOrWideMonster && Rand15() % 3 == 0)) {
            p->kind = NeutralKind(cells);
            p->soundClass = 2;
        }
    }
    if (p->flags == PlatformCoffin) {
        p->kind = 89;
        p->variant = Rand15() % 2;
        p->soundClass = 1;
    }
    if (p->flags & PlatformBelt) {
        if (p->stage == 4) {
            p->kind = 66 + cells - 1;
            p->soundClass = 4;
        } else {
            p->kind = 23 + cells - 1;
            p->soundClass = 1;
        }
    }
    if ((p->flags & PlatformLauncher) && p->stage != 4) {
        p->kind = cells == 5 ? 78 : 28 + cells - 1;
        p->soundClass = p->stage == 2 ? 3 : 1;
    }
    if (p->flags & PlatformTar) p->soundClass = 5;
    if (p->spikeTimer != 0.0 && (p->flags & PlatformSpikes) && p->soundClass != 1) {
        p->spikeState = 0;
        p->spikeTimer = 0.0;
        p->featureTimer = 0.0;
    }
}

double GenerationDepth;

namespace {

// One authored row of a tutorial layout: the cell the platform starts at
// (x = cell x 40 + 142), its width in cells and the depth gap before it,
// added to the 150 between rows (negative for a row that lies closer to the
// one above, to the side of it).
struct AuthoredRow {
    int32_t cellX, cells, gap;
};

// The three layouts are laid along the paths their scripts steer before and
// after each restart (every pass starts on row 0 again): every fall the
// hero starts ends on a platform in the field, and he lands low enough to
// wait there for the script's next step without being carried up to the
// top of the view, where the field's frame hides him and the edge hurts
// him. Where two rows must lie closer than the 150 between rows, they lie
// side by side.
//
// The basics: its labels name row 5 (a trap under "Trap", left of the
// middle at depth 1280), row 6 (the monster's platform right of the middle
// near 1420, under "Monster") and the traps of rows 10 and 17 further down.
constexpr AuthoredRow kBasicsRows[] = {
    {4, 3, 0}, {1, 2, -40}, {7, 2, -80}, {7, 4, 100}, {5, 4, 40}, {3, 3, 75}, {7, 3, 5}, {3, 4, 0},
    {0, 4, 180}, {8, 2, -60}, {9, 3, 20}, {6, 2, 20}, {2, 3, -60}, {5, 3, 160}, {0, 2, -20}, {5, 4, 0},
    {3, 4, 0}, {4, 3, 60},
};
// Items: rows 20 to 22 carry the traps of the items' first layout.
constexpr AuthoredRow kItemsRows[] = {
    {4, 3, 0}, {8, 3, -20}, {6, 2, 120}, {2, 2, -20}, {6, 4, 40}, {0, 3, 20}, {5, 3, -20}, {5, 2, 20},
    {1, 3, -60}, {6, 2, -20}, {3, 2, -40}, {1, 4, 60}, {7, 4, 20}, {3, 3, -60}, {7, 3, -60}, {3, 3, 0},
    {10, 3, -60}, {2, 3, 0}, {6, 4, 140}, {4, 3, 140}, {9, 3, 0}, {4, 4, -30}, {9, 3, -70}, {8, 4, 20},
    {0, 4, 40}, {6, 3, -80}, {4, 3, 0}, {7, 3, 20}, {6, 3, 140}, {2, 3, 0}, {7, 4, -80}, {0, 3, -20},
    {5, 3, -40},
};
// Scoring: the platforms narrow from five cells to one while the script
// tells that narrower platforms score more (rows 7 to 12); row 23 carries
// the trap of the second item layout.
constexpr AuthoredRow kScoringRows[] = {
    {4, 3, 0}, {1, 4, 0}, {7, 4, -20}, {3, 4, 60}, {7, 3, 20}, {2, 2, 40}, {9, 3, 40}, {5, 5, 0},
    {0, 4, -80}, {8, 3, -40}, {6, 2, 100}, {5, 2, 20}, {2, 1, -40}, {7, 4, -80}, {4, 4, 20}, {10, 2, 60},
    {5, 3, -60}, {5, 2, 0}, {8, 4, -40}, {9, 4, 0}, {4, 3, -60}, {3, 3, 240}, {10, 2, 20}, {5, 3, -80},
    {6, 4, 0}, {3, 2, 0}, {5, 2, 40}, {0, 3, 180}, {5, 3, -80}, {1, 2, -60}, {7, 2, -40}, {10, 2, 80},
    {5, 4, 0}, {7, 4, 0}, {3, 3, 20}, {8, 3, 60}, {10, 3, 0}, {2, 3, -80},
};

// The rows after the authored ones: a gentle zig-zag of three-cell
// platforms (middle, left, middle, right).
constexpr AuthoredRow kTailRows[4] = {{5, 3, 0}, {2, 3, 0}, {5, 3, 0}, {8, 3, 0}};

template <size_t N>
constexpr TutorialLayout LayOut(const AuthoredRow (&head)[N]) {
    TutorialLayout layout{};
    for (int row = 0; row < kTutorialLayoutRows; row++) {
        const AuthoredRow& r = row < static_cast<int>(N) ? head[row] : kTailRows[row & 3];
        layout.rows[row] = {r.cellX, r.cells};
        layout.gaps[row] = r.gap;
    }
    return layout;
}

}  // namespace

const TutorialLayout TutorialLayoutTable[kTutorialScripts] = {LayOut(kBasicsRows), LayOut(kItemsRows),
                                                                 LayOut(kScoringRows)};

const TutorialLayout& CurrentTutorialLayout() {
    int script = TutorialScriptIndex();
    return TutorialLayoutTable[script >= 0 && script < kTutorialScripts ? script : 0];
}

namespace {

// The ordinals past the Gates' fixed cell kinds give the Gates' plain
// platforms.
constexpr int kFirstPlainGatesOrdinal = 6;
// How far below the view top the deepest platform of the Gates may come
// before more are laid: a screen below the view's lower edge.
constexpr double kGatesLowAhead = 1200.0;

// Lays platforms one below the other from the record index to the end of the
// table, each a random gap below the one before, starting below the depth.
int LayPlatformRun(int index, double depth, int firstOrdinal) {
    int spread = 0, extra = StageIndex == 3 ? 20 : 0;
    if (ChaosMode) {
        extra = Rand15() % 50;
        spread = Rand15() % 50;
    } else if (AlpsMode) {
        spread = 40;
        extra = 50;
    } else if (SpeedIndex <= 1 && (DifficultyIndex & 3) <= 1) {
        spread = -50;
    }
    for (int ordinal = firstOrdinal; index < kPlatformTableSize; ordinal++) {
        depth += 85 + Rand15() % (80 + spread) + extra;
        InitPlatform(ordinal, 0, &PlatformTable[index++], depth, StageIndex, false);
    }
    return kPlatformTableSize;
}

}  // namespace

int GeneratePlatforms(int variant, int firstIndex, double startDepth, bool opening) {
    if (firstIndex < 0) firstIndex = 0;
    if (firstIndex >= kPlatformTableSize) return kPlatformTableSize;
    GenerationDepth = startDepth;
    // The neutral pairs start afresh with every stage, so equal runs stay equal.
    if (opening || DemoRunActive) ClearNeutralToggles();

    if (DemoRunActive) {
        double depth = startDepth;
        const TutorialLayout& layout = CurrentTutorialLayout();
        for (int row = 0; row < kTutorialLayoutRows && firstIndex + row < kPlatformTableSize; row++) {
            depth += layout.gaps[row];
            InitPlatform(row, 0, &PlatformTable[firstIndex + row], depth, StageIndex, opening && row == 0);
            depth += 150.0;
        }
        return 0;
    }

    bool mall = variant == kBonusStage && (DifficultyIndex & 3) == BONUS_MALL;
    bool gates = variant == 5 && !ChaosMode && !AlpsMode;
    int index = firstIndex;
    if (!mall && (!gates || opening)) {
        PlatformRecord* first = InitPlatform(0, 0, &PlatformTable[index++], startDepth, StageIndex, opening);
        if (opening) first->flags |= PlatformFirst;
    }
    if (mall) return LayMallFloors(index);
    if (gates) return GenerateGatesRows(index, startDepth, opening);

    double depth = startDepth;
    if (variant == kBonusStage) {
        bool selected = SelectedStageRun != 0;
        for (int ordinal = 1; index < kPlatformTableSize; ordinal++) {
            switch (DifficultyIndex & 3) {
                case BONUS_GAME:
                    depth += ordinal == 1 ? 300 : (selected ? 40 + Rand15() % 40 : 80 + Rand15() % 50);
                    break;
                case BONUS_VOID: depth += 40 + Rand15() % 60; break;
                default:  // Heaven
                    depth += ordinal == 1 ? 400 : (selected ? 50 + Rand15() % 150 : 50 + Rand15() % 300);
                    break;
            }
            InitPlatform(ordinal, 0, &PlatformTable[index++], depth, StageIndex, false);
        }
        return kPlatformTableSize;
    }

    return LayPlatformRun(index, depth, 1);
}

void ContinueGatesWhenLow() {
    if (StageIndex != 5 || ChaosMode || AlpsMode || DemoRunActive || StageGoalReached || StageBottom == 2) return;
    // Slots not in use are parked or freed above the stage's top.
    int next = 0;
    double deepest = 0.0;
    for (int i = 0; i < kPlatformTableSize; i++) {
        const PlatformRecord& p = PlatformTable[i];
        if (p.depth <= 0.0) continue;
        next = i + 1;
        if (!p.removed && p.depth > deepest) deepest = p.depth;
    }
    if (next >= kPlatformTableSize || deepest > StageScroll.viewDepth + kGatesLowAhead) return;
    // Once the bottom is placed, platforms are only wanted above it.
    if (StageBottom != 0 && deepest >= StageBottomLimit) return;
    LayPlatformRun(next, deepest, kFirstPlainGatesOrdinal);
}
