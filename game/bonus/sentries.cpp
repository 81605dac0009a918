#include "game/bonus/sentries.h"

#include <cstring>

#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

SentryRecord SentryTable[kSentryTableSize];
int32_t SentryCount;

namespace {

SentryRecord* AddSentry(double x, double depth, bool hover) {
    SentryRecord& s = SentryTable[SentryCount++];
    s = SentryRecord{};
    s.x = x;
    s.depth = depth;
    double speed = (5 + Rand15() % 6) / 10.0;
    s.speedX = Rand15() % 2 ? speed : -speed;
    if (hover) {
        s.hover = 1;
        s.speedX *= 1.5;
    }
    s.frameTimer = 2.0;
    s.loop.slot = kLoopSoundSlotCount;
    s.loop.depth = &s.depth;
    return &s;
}

}  // namespace

void ClearSentries() {
    std::memset(SentryTable, 0, sizeof SentryTable);
    SentryCount = 0;
}

void PlaceMallSentries(const int32_t* floorsWithGoods) {
    ClearSentries();
    bool selected = SelectedStageRun != 0;
    for (int floor = selected ? 2 : 10; floor <= 198 && SentryCount < 198; floor++) {
        const MallFloorRecord* f = MallFloor(floor);
        if (floorsWithGoods[floor] || f->door || f->blocked) continue;
        double x = 180 + Rand15() % 420;
        bool hover = (selected || floor >= 31) && Rand15() % 3 == 0;
        AddSentry(x, 424.0 + 124.0 * floor, hover);
    }
}

void ScatterChaosSentries() {
    ClearSentries();
    if (GameModeValue(MODE_MONSTERS) == 2) return;
    int base = 100 + Rand15() % 200;
    int spread = 300 + Rand15() % 1500;
    double depth = 600 + Rand15() % 2500;
    for (int i = 0; i < kSentryTableSize; i++) {
        if (i > 0) depth += base + Rand15() % spread;
        double x = 180 + Rand15() % 420;
        AddSentry(x, depth, Rand15() % 3 == 0);
    }
}

// Stand-in until the sentries' patrol lands.
void UpdateSentries(int32_t, int32_t, double) {}
