/*
 * Steps platforms that move back and forth on one axis. MovesSideways and MovesUpDown flags pick
 * the axis, and direction (±1), moveSpeed, moveTimer and movePeriod hold each mover's state. Chaos
 * movers switch axis at band edges, at the end of a vertical period, or on a shared random draw.
 * Distance the hero is carried adds up towards an award, Void bonus platforms sink or break, and
 * items covered by solid boxes are taken out of play.
 */
#include "game/world/moving_platforms.h"

#include <cmath>
#include <cstdint>

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hazards/platform_monsters.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/landing.h"
#include "game/items/items.h"
#include "game/scenes/awards.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_contents.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

// Shared by all Chaos movers: each mover's update takes dt off it, and when it runs out the mover
// being updated gets one in 20 draw to switch axis.
double ChaosSwitchTimer;

namespace {

constexpr int kMoverDistanceCategory = 20;
constexpr double kAwardStep = 44.0;
constexpr int kChaosMoverKind = 72;
constexpr int kStoneScrapeSound = 294;
constexpr int kHellStyle = 6;
// Sideways movers keep their x between these two edges.
constexpr double kBandLeft = 150.0;
constexpr double kBandRight = 650.0;

bool ChaosMover(const PlatformRecord* p) { return ChaosMode && p->kind == kChaosMoverKind; }

// A Chaos mover that turns instead takes a random direction on the other
// axis, with a new speed and period.
void SwitchAxis(PlatformRecord* p) {
    p->direction = Rand15() % 2 ? 1 : -1;
    // Flipping both bits turns a sideways mover into an up-down mover and back, as long as exactly
    // one of the two is set.
    p->flags ^= PlatformMovesSideways | PlatformMovesUpDown;
    // The speed becomes 100..299 over 75, about 1.33..3.99, halved in contrast mode. The period is
    // 40..89.
    p->moveSpeed = (100 + Rand15() % 200) / 75.0;
    if (GameSettings.contrastMode != 0) p->moveSpeed *= 0.5;
    p->moveTimer = 40 + Rand15() % 50;
    p->movePeriod = p->moveTimer;
}

void Moved(PlatformRecord* p, double step) {
    // Only carried distance counts: the hero on board, a regular stage, no demo run.
    if (p->heroOn && StageIndex < kBonusStage && !DemoRunActive) AddMoverDistance(step);
    if (ChaosMover(p)) {
        p->depthLink = &p->depth;
        KeepPlatformLoopSound(p, kStoneScrapeSound, p->x, 300.0, 0.0, 1.0, 0.6);
    }
}

void MoveSideways(PlatformRecord* p, double dt) {
    double step = dt * p->moveSpeed;
    if (p->direction == -1) {
        // Moving left needs room beyond the band's left edge plus one step. The hero riding it is
        // shifted directly through its x.
        if (p->x > kBandLeft + step && CanMovePlatform(p, -step, 0.0)) {
            MovePlatform(p, -step, 0.0);
            if (p->heroOn) HeroState.x -= step;
            Moved(p, step);
        } else if (ChaosMover(p)) {
            SwitchAxis(p);
        } else {
            p->direction = 1;
        }
        return;
    }
    // Moving right stops once the right edge would come within one step of 650.
    if (p->x >= kBandRight - p->width - step || !CanMovePlatform(p, step, 0.0)) {
        if (ChaosMover(p))
            SwitchAxis(p);
        else
            p->direction = -1;
        return;
    }
    MovePlatform(p, step, 0.0);
    if (p->heroOn) HeroState.x += step;
    Moved(p, step);
}

void MoveUpDown(PlatformRecord* p, double dt) {
    double step = dt * p->moveSpeed;
    double dy = p->direction == 1 ? step : -step;
    // A blocked vertical move reverses the mover and starts a full new period.
    if (!CanMovePlatform(p, 0.0, dy)) {
        p->direction = -p->direction;
        p->moveTimer = p->movePeriod;
    } else {
        MovePlatform(p, 0.0, dy);
        Moved(p, step);
    }
    // In the bonus stage a vertical mover turns only when blocked.
    if (StageIndex == kBonusStage) return;
    p->moveTimer -= dt;
    if (p->moveTimer > 0.0) return;
    if (ChaosMover(p)) {
        SwitchAxis(p);
        return;
    }
    p->direction = -p->direction;
    // Adding the period keeps the part of dt that ran past zero.
    p->moveTimer += p->movePeriod;
}

// Void: a platform under the hero sinks until it nears the view top and
// leaves; the others now and then start to break on their own.
void UpdateVoidPlatform(PlatformRecord* p, double dt) {
    if (p->heroOn) {
        double sink = 1.2 * dt;
        if (CanMovePlatform(p, 0.0, sink)) MovePlatform(p, 0.0, sink);
        // Once under 80 px from the view top, the ridden platform leaves play at depth -100.
        if (p->depth - StageScroll.viewDepth < 80.0) p->depth = -100.0;
        return;
    }
    // A platform already breaking draws no more.
    if (p->breakTimer > 0.0) return;
    p->featureTimer -= dt;
    // Each whole unit of featureTimer that runs out is one in 1000 draw for a break after 40 or 30
    // units.
    while (p->featureTimer <= 0.0) {
        p->featureTimer += 1.0;
        if (Rand15() % 1000 == 0) p->breakTimer = Rand15() % 2 ? 40.0 : 30.0;
    }
}

// Edges that touch count as overlapping.
bool Overlap(const HitBox& a, const HitBox& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

bool SparesItems(int box) {
    int32_t kind = HitBoxKinds[box];
    // Items, balloons, sentries and Chaos blocks (kinds 100..103) never remove items.
    if (kind == HITBOX_ITEM || kind == HITBOX_BALLOON || kind == HITBOX_SENTRY) return true;
    const PlatformRecord* owner = HitBoxOwnerPlatform[box];
    return kind == HITBOX_PLATFORM && owner && owner->kind >= 100 && owner->kind <= 103;
}

}  // namespace

void AddMoverDistance(double distance) {
    MoverDistance += distance;
    // The remainder is kept: 100 px gives two steps and leaves 12. The distance is used up even
    // when cinematics stop the award.
    while (MoverDistance >= kAwardStep) {
        MoverDistance -= kAwardStep;
        if (!CinematicActive && !ScriptedSceneActive) AddAwardProgress(kMoverDistanceCategory, 1, false);
    }
}

void UpdateMovingPlatform(PlatformRecord* p, double dt) {
    bool chaosMover = ChaosMover(p) && (p->flags & (PlatformMovesSideways | PlatformMovesUpDown));
    // A Chaos mover's loop sound gets no vertical offset.
    if (chaosMover) p->monsterPhase = 0;
    bool free = FrozenState == 0 || (ChaosMode && p->stage != kHellStyle);
    uint32_t axes = p->flags;  // a Chaos mover that switches axis moves on the new one next step
    if (free && (axes & PlatformMovesSideways)) MoveSideways(p, dt);
    if (free && (axes & PlatformMovesUpDown)) MoveUpDown(p, dt);

    if (chaosMover) {
        ChaosSwitchTimer -= dt;
        if (ChaosSwitchTimer <= 0.0) {
            if (Rand15() % 20 == 0) SwitchAxis(p);
            while (ChaosSwitchTimer <= 0.0) ChaosSwitchTimer += 3.0;
        }
    }
    if (InBonusStage(BONUS_VOID) && !TutorialRun) UpdateVoidPlatform(p, dt);
}

void RemoveOverlappedItems() {
    // Bonus stages keep their items.
    if (StageIndex >= kBonusStage) return;
    for (int i = 0; i < HitBoxCount; i++) {
        if (HitBoxKinds[i] != HITBOX_ITEM) continue;
        int index = HitBoxItemIndex[i];
        if (index < 0 || index >= kItemTableSize) continue;
        ItemRecord& item = ItemTable[index];
        // The loop stops once the item is out of play, so its sound plays once. Its own box is
        // passed over because SparesItems accepts item boxes.
        for (int j = 0; j < HitBoxCount && item.depth > -600.0; j++) {
            if (SparesItems(j) || !Overlap(HitBoxes[i], HitBoxes[j])) continue;
            item.depth = -600.0;
            item.done = 1;
            PlayHitBoxSound(i, item.kind == ITEM_BALLOON);
        }
    }
}
