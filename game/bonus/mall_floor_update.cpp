// The Mall's floors in play: the floors reached with their points and the
// end of the run at the last floor, and the placement check of new items.
#include <cmath>

#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/items/items.h"
#include "game/run/game_over.h"
#include "game/scenes/awards.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

namespace {

constexpr int32_t kMallFloorKind = 125;
constexpr int kLastFloor = 199;
constexpr int kFloorScoreKind = 1;
constexpr int kStagesWonCategory = 8;

bool Overlap(const HitBox& a, const HitBox& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

bool HeroStandsOn(int floor) {
    return HeroStanding && HeroPlatform && HeroPlatform->kind == kMallFloorKind && HeroPlatform->variant == floor;
}

void ReachFloor(int floor) {
    if (floor > MallFloorCount) {
        if (floor < kLastFloor) AddScore(false, kFloorScoreKind, false, floor + 99.0);
        MallFloorCount = floor;
    }
    if (floor < kLastFloor) return;
    // The last floor wins the run.
    HandleGameOver(true);
    HeroMoveState = 4;
    StageGoalReached = 1;
    AddScore(false, kFloorScoreKind, false, 50000.0);
    if (!DemoRunActive && !CinematicActive && !ScriptedSceneActive) AddAwardProgress(kStagesWonCategory, 1, false);
}

bool OverlapsAnyObject(const HitBox& rect) {
    int count = HitBoxCount < kHitBoxCapacity ? HitBoxCount : kHitBoxCapacity;
    for (int i = 0; i < count; i++)
        if (HitBoxKinds[i] != HITBOX_ITEM && Overlap(rect, HitBoxes[i])) return true;
    return false;
}

}  // namespace

void UpdateMallFloors(double dt) {
    UpdateMallRobots(dt);
    UpdateEffectBursts(dt);
    for (int i = 0; i < kMallFloorCount; i++) {
        double screen = std::floor(600.0 - (MallFloors[i].depth - StageScroll.viewDepth));
        if (screen < -199.0 || screen > 699.0) continue;
        if (!GameOverFlag && HeroStandsOn(i)) ReachFloor(i);
    }
}

void CheckItemPlacement(ItemRecord* item, HitBox* rect) {
    if (InBonusStage(BONUS_GAME) || DemoRunActive) return;
    if (item->kind == ITEM_NONE) {
        item->done = 1;
        item->depth = -1000.0;
        return;
    }
    if (InBonusStage(BONUS_MALL) && item->value < 197) {
        if (MallFloorRecord* floor = MallFloor(item->value)) {
            double shelf = 124.0 * (item->value + 3) - StageScroll.backdropDepth + 25.0;
            for (MallShopRow& row : floor->shopRows) {
                int count = row.count < 0 ? 0 : (row.count > 3 ? 3 : row.count);
                for (int g = 0; g < count; g++) {
                    HitBox goods{row.goods[g].x - 10.0, row.goods[g].x + 10.0, shelf, shelf + 68.0};
                    if (Overlap(goods, *rect)) row.goods[g].x = 800;
                }
            }
        }
        item->done = 1;
        return;
    }
    // Ten tries: an item in the way moves to a random x and is tested again;
    // one moved for the tenth time is dropped.
    for (int tries = 0; tries < 10; tries++) {
        if (!OverlapsAnyObject(*rect)) {
            if (item->kind == ITEM_BUBBLE && (item->x < 210.0 || item->x > 595.0)) {
                // Bubbles stay away from the walls: one placed near them becomes food.
                item->kind = ITEM_FOOD;
                item->frame = 0;
                SetObjectFrameCount(item);
            }
            item->done = 1;
            return;
        }
        item->x = 175 + Rand15() % 435;
        rect->x0 = std::trunc(item->x) - 30.0;
        rect->x1 = std::trunc(item->x) + 30.0;
    }
    item->done = 1;
    item->depth = -100.0;
}
