/*
 * Flying sentries patrol between x 180 and 600 at fixed depths. ClearSentries empties SentryTable,
 * and PlaceMallSentries (one per eligible Mall floor) or ScatterChaosSentries (a full table at
 * random depths) fill it again. UpdateSentries then patrols and announces each live sentry,
 * registers its hit box, and resolves contact with the hero, with other hit boxes in Chaos mode,
 * and with the rising level line or the Chaos sweep. Each of those contacts bursts the sentry,
 * which stays in the table at depth -1000 and is skipped from then on.
 */
#include "game/bonus/sentries.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/audio.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/bonus/balloons.h"
#include "game/bonus/chaos_blocks.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hazards/falling_debris.h"
#include "game/hazards/platform_monsters.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/hero/damage.h"
#include "game/hero/hero.h"
#include "game/items/items.h"
#include "game/run/game_frame.h"
#include "game/run/game_over.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "platform/rand15.h"

SentryRecord SentryTable[kSentryTableSize];
// Number of entries in use, counted from 0.
int32_t SentryCount;

namespace {

constexpr double kLeftWall = 180.0;
constexpr double kRightWall = 600.0;
constexpr double kBurstDepth = -1000.0;
constexpr int32_t kHumSound = 56;
constexpr int32_t kBurstSound = 52;
constexpr double kSentryDamage = 40.0;
constexpr int kSentryCryPool = 14;

// Speed is 0.5..1.0 either way, and hovering sentries go 1.5 times faster, up to 1.5. The hum's
// depth points into the table entry.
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
    s.loop.depth = &s.depth;
    return &s;
}

void Patrol(SentryRecord& s, double dt) {
    // A step that would cross a wall reverses the sentry and leaves it where it is for this frame.
    double x = s.x + s.speedX * dt * 2.0;
    if (x < kLeftWall || x > kRightWall)
        s.speedX = -s.speedX;
    else
        s.x = x;
    // Animation speed follows |speedX| capped at 0.8, running through 6 frames.
    s.frameTimer -= std::min(std::fabs(s.speedX), 0.8) * RealTime(dt);
    if (s.frameTimer <= 0.0) {
        s.frameTimer = 2.0;
        s.frame = (s.frame + 1) % 6;
    }
}

void Warn(SentryRecord& s, double sy) {
    if (!SpeechOn() || !GameSettings.speechDetailMonsters || s.announced || !SpeechVoiceReady() || DemoRunActive ||
        GameOverFlag || !(600.0 < sy && sy < 700.0))
        return;
    s.announced = 1;
    SpeakText("Sentry.");
    if (GameSettings.speechDetailPing) PlaySample(kLocatorPingSound, static_cast<int32_t>((s.x - 400.0) * 0.4), 0.5);
}

// Chaos: the sentry smashes the items, balloons and monsters it flies into;
// anything but its own kind and the pushable blocks is a strike.
bool Strike(const HitBox& box) {
    bool struck = false;
    int count = std::min(HitBoxCount, kHitBoxCapacity);
    for (int i = 0; i < count; i++) {
        int32_t kind = HitBoxKinds[i];
        PlatformRecord* owner = HitBoxOwnerPlatform[i];
        if (kind == HITBOX_SENTRY || !BoxesMeet(box, HitBoxes[i])) continue;
        // Platform boxes of chaos blocks are passed through. Every other kind that meets the box
        // counts as a strike, even where nothing is done to it.
        if (kind == HITBOX_PLATFORM && owner && IsChaosBlockKind(owner->kind)) continue;
        struck = true;
        int32_t index = HitBoxItemIndex[i];
        // Moving the item to -600 keeps it from being smashed, with its sound, a second time.
        if (kind == HITBOX_ITEM && index >= 0 && index < kItemTableSize && ItemTable[index].depth > -600.0) {
            ItemTable[index].depth = -600.0;
            ItemTable[index].done = 1;
            PlayHitBoxSound(i, false);
        } else if (kind == HITBOX_BALLOON && index >= 0) {
            // A balloon index holds group * 10 + slot: 23 pops balloon 3 of group 2.
            PopBalloon(index / 10, index % 10);
        } else if (kind == HITBOX_HAZARD && owner && (owner->flags & PlatformMonster)) {
            owner->flags &= ~PlatformMonster;
            PlayHitBoxSound(i, false);
        }
    }
    return struck;
}

// Points are offsets from the hero's screen position; adding viewDepth turns them into world
// depths.
void BurstsAtHero(const double (*points)[2], int count) {
    double v = StageScroll.viewDepth;
    for (int i = 0; i < count; i++) SpawnFallDebris(HeroState.x + points[i][0], HeroState.y + points[i][1] + v);
}

// The hero flies into a sentry.
void MeetHero() {
    static constexpr double kNine[9][2] = {{20, 10}, {20, 30}, {20, 50}, {20, 70}, {22, 5},
                                           {25, 25}, {25, 45}, {25, 65}, {22, 85}};
    static constexpr double kSix[6][2] = {{20, 10}, {20, 30}, {20, 50}, {22, 5}, {25, 25}, {25, 45}};
    // In Chaos with a bubble or damage mode 1, nothing happens, though the sentry still bursts.
    // Otherwise it deals 40 damage before the game over. A normal stage run deals damage only,
    // with no game over. A selected stage run gives nine bursts and a game over without damage.
    if (ChaosMode) {
        if (HeroState.bubbleTimer != 0.0 || GameModeValue(MODE_DAMAGE) == 1) return;
        DamageHero(false, DAMAGE_MONSTER, kSentryCryPool, kSentryDamage);
        if (HeroScale > 0.7) BurstsAtHero(kSix, 6);
        double s = HeroScale, v = StageScroll.viewDepth;
        SpawnFallDebris(HeroState.x + s * 20.0, HeroState.y + 70.0 + v);
        SpawnFallDebris(HeroState.x + s * 25.0, HeroState.y + 65.0 + v);
        SpawnFallDebris(HeroState.x + s * 22.0, HeroState.y + 85.0 + v);
    } else if (!SelectedStageRun) {
        DamageHero(false, DAMAGE_MONSTER, kSentryCryPool, kSentryDamage);
        return;
    } else {
        BurstsAtHero(kNine, 9);
    }
    HeroMoveState = 1;
    HandleGameOver(false);
}

// Spawns 11 bursts, releases the hum and marks the sentry out of play.
void Burst(SentryRecord& s) {
    int32_t x = static_cast<int32_t>(s.x);
    SpawnEffectBurst(x, kBurstSound, s.depth);
    for (int i = 0; i < 10; i++) SpawnEffectBurst(x + Rand15() % 30 - 10, kBurstSound, s.depth + Rand15() % 18 - 8);
    ReleaseLoopSound(&s.loop);
    s.loop.depth = nullptr;
    s.depth = kBurstDepth;
}

}  // namespace

void ClearSentries() {
    std::memset(SentryTable, 0, sizeof SentryTable);
    SentryCount = 0;
}

void PlaceMallSentries(const int32_t* floorsWithGoods) {
    ClearSentries();
    bool selected = SelectedStageRun != 0;
    // Starts at floor 2 in a selected stage run and at floor 10 otherwise. floorsWithGoods needs
    // at least 199 entries. Floors with goods, a door or a blocked layout are skipped.
    for (int floor = selected ? 2 : 10; floor <= 198 && SentryCount < 198; floor++) {
        const MallFloorRecord* f = MallFloor(floor);
        if (floorsWithGoods[floor] || f->door || f->blocked) continue;
        double x = 180 + Rand15() % 420;
        bool hover = (selected || floor >= 31) && Rand15() % 3 == 0;
        // Flies 57 above its floor: floor 10 floors at 1721, its sentry at 1664.
        AddSentry(x, 424.0 + 124.0 * floor, hover);
    }
}

void ScatterChaosSentries() {
    ClearSentries();
    if (GameModeValue(MODE_MONSTERS) == 2) return;
    // The first sentry sits at depth 600..3099, and each next one is base (100..299) plus
    // 0..spread-1 (spread 300..1799) deeper.
    int base = 100 + Rand15() % 200;
    int spread = 300 + Rand15() % 1500;
    double depth = 600 + Rand15() % 2500;
    for (int i = 0; i < kSentryTableSize; i++) {
        if (i > 0) depth += base + Rand15() % spread;
        double x = 180 + Rand15() % 420;
        AddSentry(x, depth, Rand15() % 3 == 0);
    }
}

double SentryHoverOffset(const SentryRecord& s, int index) {
    // Hovering sentries sit 13..37 above their depth, varying with index and x.
    return s.hover ? std::sin(index * 17.0 + s.x * 0.03) * 12.0 - 25.0 : 0.0;
}

void UpdateSentries(int32_t move, int32_t addBoxes, double dt) {
    // With move zero, only the hit boxes are added. The box is shifted one pixel by direction.
    int count = std::clamp(SentryCount, 0, kSentryTableSize);
    for (int i = 0; i < count; i++) {
        SentryRecord& s = SentryTable[i];
        if (s.depth <= kBurstDepth) continue;  // burst: out of play
        if (move) Patrol(s, dt);
        double hover = SentryHoverOffset(s, i);
        double sy = s.depth - StageScroll.viewDepth + hover;
        if (move) Warn(s, sy);
        if (!(-100.0 < sy && sy < 800.0)) continue;

        HitBox box = s.speedX >= 0.0 ? HitBox{s.x - 12.0, s.x + 21.0, sy - 8.0, sy + 10.0}
                                     : HitBox{s.x - 13.0, s.x + 20.0, sy - 8.0, sy + 10.0};
        if (addBoxes) AddHitBox(box.x0, box.x1, box.y0, box.y1, HITBOX_SENTRY, nullptr, i);
        if (!move) continue;

        // Strikes are checked before the hero, so items are smashed even on a hero contact. Hero
        // contact takes precedence in what follows.
        bool struck = ChaosMode && Strike(box);
        if (!GameOverFlag && BoxesMeet(box, HeroHitBox)) {
            MeetHero();
            Burst(s);
        } else if (struck) {
            Burst(s);
        } else if (ChaosMode ? sy < GameOverSweep : sy < RisingLevel[1] + 30.0) {
            // Reached the Mall's level line, or in Chaos the ceiling line.
            Burst(s);
        } else {
            s.loop.yOffset = static_cast<int32_t>(hover);
            UpdateLoopSound(&s.loop, kHumSound, s.x, 350.0, 0.0, 1.0, 0.18);
        }
    }
}
