/*
 * Builds the step's flat list of collision boxes and runs the per-platform world pass. AddHitBox
 * appends to four parallel arrays that share one index: box, kind, owning platform and item index.
 * AddItemCollisionBoxes adds one box per item near the view. UpdatePlatformCollisionBoxes walks
 * the platform table to move platforms, update monsters, roll roaming-creature spawns and drive
 * laser jets, hell-stage pieces and bonus-game opponents. The motion queries read only boxes
 * already in the list when they are called, and MovePlatform shifts a platform's own boxes so that
 * later queries in the step see its new place.
 */
#include "game/world/collision_boxes.h"

#include <cmath>

#include "framework/audio.h"
#include "framework/positional_sound.h"
#include "game/bonus/game_players.h"
#include "game/game_state.h"
#include "game/hazards/platform_monsters.h"
#include "game/hazards/roaming_creatures.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/items/items.h"
#include "game/world/moving_platforms.h"
#include "game/world/platform_extensions.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

HitBox HitBoxes[kHitBoxCapacity];
int32_t HitBoxKinds[kHitBoxCapacity];
PlatformRecord* HitBoxOwnerPlatform[kHitBoxCapacity];
int32_t HitBoxItemIndex[kHitBoxCapacity];
int32_t HitBoxCount;
double CreatureSpawnTimer;

namespace {

// kBalloonItem is the item kind whose box sways sideways; the two sound ids are the laser's start
// cue and its loop.
constexpr int kBalloonItem = 14;
constexpr int kLaserStartSound = 34;
constexpr int kLaserLoopSound = 33;
// Content styles compared with PlatformRecord::stage in UpdatePlatformPass.
constexpr int kMantleStyle = 3;
constexpr int kCoreStyle = 4;
constexpr int kHellStyle = 6;
constexpr int kBonusStyle = 7;
// In Chaos mode, only a platform whose gridColumn holds this value may release its creature.
constexpr int32_t kChaosCreatureTag = 69;

// Closed intervals on both axes: touching edges meet.
bool Overlaps(const HitBox& a, double x0, double x1, double y0, double y1) {
    return a.x0 <= x1 && x0 <= a.x1 && a.y0 <= y1 && y0 <= a.y1;
}

// Compares edges after truncation toward zero, so a box in the same whole units as the platform's
// own hit rectangle counts as that platform. CanMovePlatform uses this to ignore such boxes.
bool SameTruncated(const HitBox& a, const PlatformRecord* p) {
    return std::trunc(a.x0) == std::trunc(p->hitLeft) && std::trunc(a.x1) == std::trunc(p->hitRight) &&
           std::trunc(a.y0) == std::trunc(p->hitTop) && std::trunc(a.y1) == std::trunc(p->hitBottom);
}

// The index of the first other platform's box that p's box, moved by (dx, dy)
// with margins 5 and 13, meets; -1 when none.
int FirstOverlappingPlatformBox(const PlatformRecord* p, double dx, double dy) {
    // Widens by 5 sideways and 13 vertically. For example, hitLeft 100, hitRight 140 and dx 3 give
    // 98..148.
    double x0 = p->hitLeft + dx - 5.0, x1 = p->hitRight + dx + 5.0;
    double y0 = p->hitTop + dy - 13.0, y1 = p->hitBottom + dy + 13.0;
    for (int i = 0; i < HitBoxCount; i++) {
        if (HitBoxKinds[i] != HITBOX_PLATFORM || HitBoxOwnerPlatform[i] == p) continue;
        if (Overlaps(HitBoxes[i], x0, x1, y0, y1)) return i;
    }
    return -1;
}

// A platform's creature may leave it and roam: one chance in 100 per step
// once the shared countdown has run out.
void TrySpawnRoamingCreature(PlatformRecord* p, double viewDepth, bool allowed, double dt) {
    // The shared timer drops once for every platform that calls here. With several eligible
    // platforms in a pass, it therefore runs down faster than real time.
    CreatureSpawnTimer -= dt;
    // A platform is eligible when it has a monster, the hero is not on it, it is tagged (Chaos
    // only), it lies less than 600 below the view top, its move timer is idle and the caller
    // allows it.
    bool ready = (p->flags & PlatformMonster) && p->heroOn == 0 &&
                 (!ChaosMode || p->gridColumn == kChaosCreatureTag) && p->depth - viewDepth < 600.0 &&
                 p->moveTimer == 0.0 && allowed;
    if (ready && CreatureSpawnTimer <= 0.0 && Rand15() % 100 == 0) {
        // The creature starts 60 above the platform's screen depth. On success, the move timer of
        // 3 also keeps this platform ineligible until that timer is back at zero.
        if (SpawnRoamingCreature(p, &p->creatureLink, p->x + p->monsterOffset, p->depth - viewDepth - 60.0)) {
            p->spikeState = 0;
            p->moveTimer = 3.0;
            p->movePeriod = 0.0;
        }
    }
    while (CreatureSpawnTimer <= 0.0) CreatureSpawnTimer += 1.0;
}

// c is the jet's centre x and d its screen depth. Direction 0 wants the hero below d + 30 with the
// jet more than 60 into the view. Direction 1 wants the hero above d - 110 with d under 550. Both
// also need a hero x in c - 90..c + 30. Directions 2 and 3 want the hero right of c + 10 or left
// of c - 60, within a vertical band ending at d.
bool HeroInJetReach(int direction, double c, double d) {
    double hx = HeroState.x, hy = HeroState.y;
    switch (direction) {
    case 0:
        return d > 60.0 && c - 90.0 < hx && hx < c + 30.0 && hy > d + 30.0;
    case 1:
        return d < 550.0 && c - 90.0 < hx && hx < c + 30.0 && hy < d - 110.0;
    case 2:
        return hx > c + 10.0 && d - 40.0 < hy + 80.0 && hy < d;
    case 3:
        return hx < c - 60.0 && d - 40.0 < hy + 80.0 && hy < d;
    default:
        return false;
    }
}

// A laser jet: its hazard box every step, its trigger, sounds and frames.
// The jet timer lives in the creature-offset field of the record.
void UpdateLaserJet(PlatformRecord* p, double viewDepth, double dt) {
    double c = p->x + (p->width >> 1);
    double d = p->depth - viewDepth;
    // The hazard box is added on every step, whether or not the jet timer runs. Direction 0 puts
    // it at d + 22..d + 51; any other direction puts it at d - 34..d + 9.
    if (p->direction == 0)
        AddHitBox(c - 10.0, c + 9.0, d + 22.0, d + 51.0, HITBOX_HAZARD, nullptr, 0);
    else
        AddHitBox(c - 10.0, c + 9.0, d - 34.0, d + 9.0, HITBOX_HAZARD, nullptr, 0);

    double& timer = p->monsterOffset;
    double before = timer;
    timer -= dt;
    if (timer < 0.0) timer = 0.0;
    // The timer is reset to 30 only after it has run down to zero, so a running jet cannot
    // retrigger.
    if (timer == 0.0 && HeroInJetReach(p->direction, c, d)) timer = 30.0;

    double soundX = std::trunc(p->x) + (p->width >> 1);
    // Comparing with the value before the step finds the edges. The transition to zero stops the
    // loop channel kept in work9; the transition away from zero plays the start sound and, unless
    // the game is over, starts the loop.
    if (before > 0.0 && timer == 0.0) {
        StopChannel(static_cast<uint32_t>(p->work9));
        p->work9 = 0;
    } else if (before == 0.0 && timer > 0.0) {
        PlayPositionalSound(kLaserStartSound, soundX, d, 0.0, 500.0, 0.0, 1.0);
        if (!GameOverFlag)
            p->work9 = static_cast<int32_t>(PlayPositionalSound(kLaserLoopSound, soundX, d, 0.0, 500.0, 0.0, 1.0));
    }

    // The frame cycles 0..3, and each frame lasts frameCount time units. Adding the period rather
    // than resetting keeps any overshoot.
    p->featureTimer -= dt;
    if (p->featureTimer <= 0.0) {
        p->spikeState = (p->spikeState + 1) % 4;
        p->featureTimer += p->frameCount;
    }
}

void UpdatePlatformPass(PlatformRecord* p, double v, double dt) {
    UpdatePlatformMonster(p, dt);
    // Platforms less than 610 below the view's top depth move, and in the void bonus stage every
    // passed platform moves.
    if (p->depth < v + 610.0 || InBonusStage(BONUS_VOID)) UpdateMovingPlatform(p, dt);

    // A regular run excludes the bonus stage, the demo and Alps mode.
    bool regularRun = StageIndex >= 0 && StageIndex < kBonusStage && !DemoRunActive && !AlpsMode;
    bool vampireMode = GameModeValue(MODE_MONSTERS) == 3;
    int contents = p->stage;
    if ((vampireMode || ChaosMode) && contents != kMantleStyle && regularRun) {
        // On non-mantle platforms, creatures may roam after 1500 fallen with HighestStage 6, or
        // always in the monsters mode value 3 or in Chaos. Mantle platforms skip this call and
        // roll below instead, so each platform calls at most once per pass.
        bool allowed = (DistanceFallen > 1500.0 && HighestStage == 6) || vampireMode || ChaosMode;
        TrySpawnRoamingCreature(p, v, allowed, dt);
    }

    switch (contents) {
    case kMantleStyle:
        // Mantle creatures may roam only when HighestStage is 3 and more than 1500 has been
        // fallen.
        if (regularRun) TrySpawnRoamingCreature(p, v, HighestStage == 3 && DistanceFallen > 1500.0, dt);
        break;
    case kCoreStyle:
        if (p->flags & PlatformLaser) UpdateLaserJet(p, v, dt);
        break;
    case kHellStyle:
        if (!FrozenState) UpdateExtensionPieces(p, dt);
        break;
    case kBonusStyle:
        if (InBonusStage(BONUS_GAME) && (p->flags & PlatformActor)) UpdateGameOpponent(p, dt);
        break;
    default:
        break;
    }
}

}  // namespace

int AddHitBox(double x0, double x1, double y0, double y1, int32_t kind, PlatformRecord* owner, int32_t itemIndex) {
    // A negative count is clamped to zero. When the list is full, the box is dropped and -1 is
    // returned.
    if (HitBoxCount < 0) HitBoxCount = 0;
    if (HitBoxCount >= kHitBoxCapacity) return -1;
    int i = HitBoxCount++;
    HitBoxes[i] = HitBox{x0, x1, y0, y1};
    HitBoxKinds[i] = kind;
    HitBoxOwnerPlatform[i] = owner;
    HitBoxItemIndex[i] = itemIndex;
    return i;
}

void AddItemCollisionBoxes() {
    double v = StageScroll.viewDepth;
    for (int i = 0; i < kItemTableSize; i++) {
        const ItemRecord& item = ItemTable[i];
        // Only items from 100 above to 850 below the view top get a box. Edges are truncated
        // toward zero.
        if (!(v - 100.0 < item.depth && item.depth < v + 850.0)) continue;
        double d = item.depth - v;
        if (item.kind == kBalloonItem) {
            // A balloon sways by ±20 with its frame timer, and its box reaches 20 above and 10
            // below its depth.
            double s = 20.0 * std::sin(item.frameTimer);
            AddHitBox(std::trunc(item.x - 15.0 + s), std::trunc(item.x + 15.0 + s), std::trunc(d - 20.0),
                      std::trunc(d + 10.0), HITBOX_ITEM, nullptr, i);
        } else {
            AddHitBox(std::trunc(item.x - 15.0), std::trunc(item.x + 15.0), std::trunc(d - 15.0),
                      std::trunc(d + 15.0), HITBOX_ITEM, nullptr, i);
        }
    }
}

void UpdatePlatformCollisionBoxes(double dt) {
    double v = StageScroll.viewDepth;
    // Outside the bonus stage, only the first PlatformCount records (capped at the table size) are
    // passed, with no depth filter here. The bonus stage scans the whole table for records near
    // the view, plus, in the bonus game, records with a nonzero spikeState anywhere below 100
    // above the view.
    if (StageIndex != kBonusStage) {
        int count = PlatformCount < kPlatformTableSize ? PlatformCount : kPlatformTableSize;
        for (int i = 0; i < count; i++) UpdatePlatformPass(&PlatformTable[i], v, dt);
        return;
    }
    bool game = InBonusStage(BONUS_GAME);
    for (PlatformRecord& p : PlatformTable) {
        bool near = v - 100.0 < p.depth && p.depth < v + 850.0;
        bool gameActor = game && p.spikeState != 0 && v - 100.0 < p.depth;
        if (near || gameActor) UpdatePlatformPass(&p, v, dt);
    }
}

void UpdateExtensionPieces(PlatformRecord* p, double dt) {
    const int span = ExtensionPieceSpan(p->kind);
    // The two loops lay span/10 pieces of family 0 and span/20 - 1 pieces of family 2. For
    // example, span 80 gives 8 and 3.
    if (!(p->flags & PlatformObject) || p->work3 == 0.0) return;
    // The first list of pieces is the block's family 0, the second family 2.
    for (int i = 0; i < span / 10; i++) AttachPlatformExtension(p, span, i, 0, dt);
    for (int i = 0; i <= span / 20 - 2; i++) AttachPlatformExtension(p, span, i, 2, dt);
}

bool CanMovePlatform(const PlatformRecord* p, double dx, double dy) {
    // The margins are 5 sideways, 10 above and 20 below. Item boxes and the platform's own boxes
    // are ignored, and any other kind blocks, hazards included, unless its truncated edges equal
    // the platform's hit rectangle.
    double x0 = p->hitLeft + dx - 5.0, x1 = p->hitRight + dx + 5.0;
    double y0 = p->hitTop + dy - 10.0, y1 = p->hitBottom + dy + 20.0;
    for (int i = 0; i < HitBoxCount; i++) {
        int32_t kind = HitBoxKinds[i];
        if (kind == HITBOX_ITEM || (kind == HITBOX_PLATFORM && HitBoxOwnerPlatform[i] == p)) continue;
        if (Overlaps(HitBoxes[i], x0, x1, y0, y1) && !SameTruncated(HitBoxes[i], p)) return false;
    }
    return true;
}

// Only platform boxes can block here, unlike CanMovePlatform.
bool PlatformMoveIsClear(const PlatformRecord* p, double dx, double dy) {
    return FirstOverlappingPlatformBox(p, dx, dy) < 0;
}

PlatformRecord* FindOverlappingPlatform(const PlatformRecord* p, double dx, double dy) {
    int i = FirstOverlappingPlatformBox(p, dx, dy);
    // The owner of the first meeting box in list order wins.
    return i < 0 ? nullptr : HitBoxOwnerPlatform[i];
}

void MovePlatform(PlatformRecord* p, double dx, double dy) {
    for (int i = 0; i < HitBoxCount; i++) {
        if (HitBoxKinds[i] != HITBOX_PLATFORM || HitBoxOwnerPlatform[i] != p) continue;
        HitBoxes[i].x0 += dx;
        HitBoxes[i].x1 += dx;
        HitBoxes[i].y0 += dy;
        HitBoxes[i].y1 += dy;
    }
    p->x += dx;
    p->depth += dy;
    // The attached object's x in work3 follows horizontal moves only; a zero work3, meaning no
    // object, stays zero.
    if ((p->flags & PlatformObject) && p->work3 != 0.0) p->work3 += dx;
}
