#include "game/world/platform_contents.h"

#include "game/game_state.h"
#include "game/world/platform_record.h"

namespace {

constexpr KindGeometry kKindGeometry[127] = {
    {0, 0, 0}, {81, 27, 7}, {82, 24, 7}, {80, 24, 7}, {41, 17, 7}, {122, 31, 12}, {80, 19, 7}, {162, 14, 6},
    {43, 15, 7}, {39, 20, 5}, {40, 18, 7}, {39, 22, 9}, {85, 26, 10}, {118, 33, 12}, {119, 22, 5}, {120, 15, 7},
    {201, 25, 9}, {81, 25, 9}, {80, 24, 9}, {124, 23, 8}, {129, 22, 9}, {122, 22, 7}, {122, 24, 9}, {44, 22, 6},
    {84, 22, 6}, {124, 22, 6}, {164, 22, 6}, {204, 22, 6}, {43, 25, 14}, {83, 25, 14}, {124, 25, 14}, {168, 25, 14},
    {0, 0, 0}, {45, 30, 7}, {83, 35, 7}, {53, 33, 8}, {78, 33, 10}, {127, 42, 8}, {128, 43, 12}, {125, 39, 7},
    {163, 65, 11}, {128, 54, 10}, {125, 67, 14}, {164, 57, 16}, {169, 51, 17}, {199, 73, 11}, {202, 57, 10},
    {207, 35, 11}, {165, 35, 11}, {87, 35, 11}, {47, 35, 11}, {126, 35, 11}, {47, 35, 11}, {127, 35, 11},
    {44, 29, 7}, {77, 32, 9}, {126, 41, 7}, {127, 43, 12}, {163, 64, 11}, {82, 34, 8}, {127, 53, 11}, {124, 66, 14},
    {162, 56, 14}, {169, 50, 17}, {201, 56, 11}, {198, 72, 12}, {46, 36, 10}, {79, 36, 10}, {121, 36, 10},
    {163, 36, 10}, {205, 36, 10}, {85, 35, 11}, {46, 29, 3}, {62, 41, 10}, {81, 21, 7}, {122, 67, 11}, {131, 53, 11},
    {160, 42, 15}, {0, 0, 0}, {52, 36, 5}, {52, 37, 5}, {83, 33, 5}, {92, 36, 5}, {94, 36, 5}, {130, 39, 5},
    {133, 35, 5}, {173, 40, 5}, {173, 37, 5}, {212, 40, 5}, {120, 80, 40}, {85, 46, 20}, {125, 46, 20},
    {165, 46, 20}, {80, 33, 5}, {80, 33, 20}, {80, 33, 20}, {80, 33, 20}, {42, 37, 6}, {42, 32, 6}, {42, 23, 6},
    {80, 44, 4}, {78, 44, 4}, {80, 48, 4}, {76, 42, 4}, {80, 33, 7}, {80, 33, 7}, {80, 33, 7}, {80, 33, 7},
    {80, 33, 7}, {80, 33, 7}, {80, 33, 7}, {80, 33, 7}, {80, 33, 7}, {80, 33, 7}, {80, 33, 7}, {46, 23, 5},
    {52, 31, 5}, {83, 29, 5}, {81, 34, 5}, {126, 36, 5}, {127, 42, 5}, {161, 36, 5}, {167, 43, 5}, {201, 44, 8},
    {203, 49, 8}, {0, 0, 0}, {52, 31, 7},
};

// Tar sinks the hero deeper into these kinds.
int TarStandOffset(int kind, int standOffset) {
    switch (kind) {
    case 34: return 10;
    case 36: return 12;
    case 37: case 41: return 11;
    case 42: return 16;
    case 45: case 46: return 14;
    default: return standOffset;
    }
}

}  // namespace

KindGeometry PlatformKindGeometry(const PlatformRecord* p) {
    int kind = p->kind;
    if (kind == 32 || kind == 125) {
        int offset = InBonusStage(BONUS_MALL) ? 3 : 0;
        return KindGeometry{p->width, static_cast<int32_t>(p->baseLevel), offset};
    }
    if (kind < 0 || kind > 126) return KindGeometry{p->width, 24, 7};
    KindGeometry g = kKindGeometry[kind];
    // The Crypt's launchers stand taller; kind 78 is only made there.
    if (kind == 78) g = KindGeometry{202, 80, 20};
    if (p->stage == 2 && kind == 29) g = KindGeometry{83, 70, 20};
    if (p->stage == 2 && kind == 31) g = KindGeometry{163, 70, 20};
    if (p->flags & PlatformTar) g.standOffset = TarStandOffset(kind, g.standOffset);
    return g;
}

// Stand-ins until the contents and traps land.
void UpdateContentFrames(PlatformRecord*, double) {}
void UpdateAttachedObjects(PlatformRecord*, double) {}
void UpdateContentTraps(PlatformRecord*, double) {}
void CatchHeroInCoffin(PlatformRecord*, bool) {}
bool ActOnStandingHero(PlatformRecord*, bool, double) { return true; }
void EndContentStand(PlatformRecord*) {}
void ResetSpareCounter() {}
void ReleasePlatformLoopSound(PlatformRecord*) {}
