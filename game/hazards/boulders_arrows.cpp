/*
 * Runs the boulders, hidden arrows and falling objects of a stage. A launched boulder takes a free
 * slot and rolls sideways; outside Chaos it falls row by row through the lane grid, dropping
 * through two empty cells, bouncing on occupied ones and smashing them at top speed. In Chaos, or
 * once past the generated rows, it falls against the step's hit boxes instead, sweeping items and
 * breaking platforms, monsters, balloons and sentries. Each UpdateBoulders moves every active
 * boulder, shatters the deeper of any two that meet and keeps a roll hum on those resting on a
 * row. Arrows fly straight and vanish on the first hit; falling objects knocked off platforms drop
 * in screen space and smash the platforms they meet.
 */
#include "game/hazards/boulders_arrows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/audio.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/bonus/balloons.h"
#include "game/bonus/sentries.h"
#include "game/game_state.h"
#include "game/hazards/debris_particles.h"
#include "game/hazards/monster_animation.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/hero/damage.h"
#include "game/hero/hero.h"
#include "game/items/items.h"
#include "game/run/game_over.h"
#include "game/scenes/awards.h"
#include "game/world/collision_boxes.h"
#include "game/world/lane_grid.h"
#include "game/world/platform_breaking.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "platform/rand15.h"

Boulder Boulders[kBoulderCount];
Arrow Arrows[kArrowCount];
FallingObject FallingObjects[kFallingObjectCount];

namespace {

constexpr int kLocatorPing = 109;
constexpr int kArrowSound = 51;
constexpr int kRollSound = 53;
constexpr int kCrushSound = 125;
constexpr int kShatterSound = 12;
constexpr int kBangSound = 320;
constexpr int kGoatKnockedSound = 228;
constexpr int kHiddenCategory = 11;
// Reaching this speed is what lets a boulder smash grid cells or break platforms it lands on.
constexpr double kMaxFallSpeed = 20.0;
constexpr int kLastRow = kGridRows - 1;

// Award progress counts only in real play, not in a demo, the cinematic or a scripted scene.
bool Counting() { return !DemoRunActive && !CinematicActive && !ScriptedSceneActive; }

// Pan from screen x around the centre 400; e.g. x = 650 gives 250 × 0.4 = 100, x = 150 gives -100.
int32_t PanFor(double x) { return static_cast<int32_t>((x - 400.0) * 0.4); }

// A launch is spoken under the traps setting, then pinged under the ping
// setting.
void WarnOfLaunch(const char* text, double x) {
    if (SpeechOn() && GameSettings.speechDetailTraps) SpeakText(text);
    if (GameSettings.speechDetailPing) PlaySample(kLocatorPing, PanFor(x), 0.5);
}

// A 60 px square around the boulder in screen coordinates (depth minus the view depth).
HitBox BoulderBox(const Boulder& b) {
    double sy = b.depth - StageScroll.viewDepth;
    return HitBox{b.x - 30.0, b.x + 30.0, sy - 30.0, sy + 30.0};
}

// Grid column under x, cells 40 px wide from x = 178, clamped to 0..11; e.g. x = 400 gives 222 /
// 40 = 5.55, cell 5.
int CellUnder(double x) { return static_cast<int>(std::trunc(std::clamp((x - 178.0) / 40.0, 0.0, 11.0))); }

// A boulder spans two cells, so it drops only where c and c + 1 are both empty.
bool CellPairEmpty(int c, int row) { return !GridPlatform(c, row) && !GridPlatform(c + 1, row); }

// The deepest row that holds a platform.
int LastGeneratedRow() {
    for (int row = kLastRow; row >= 0; row--)
        for (int c = 0; c < kGridColumns; c++)
            if (GridPlatform(c, row)) return row;
    return -1;
}

// Rows lie 120 depth units apart; each drop adds 5 to the fall speed, capped at 20.
void DropToNextRow(Boulder& b) {
    b.row = std::min(b.row + 1, kLastRow);
    b.rowTarget += 120.0;
    b.fallSpeed = std::min(b.fallSpeed + 5.0, kMaxFallSpeed);
}

// A boulder at full speed takes the platform of a cell with it.
void SmashCell(int c, int row) {
    // A wide platform fills several cells of its row, so every cell pointing at it is cleared
    // after it is parked at -150 and marked removed.
    PlatformRecord* p = GridPlatform(c, row);
    if (!p) return;
    SpawnPlatformDebris(p, 0.0);
    p->depth = -150.0;
    p->removed = 1;
    for (int col = 0; col < kGridColumns; col++)
        if (PlatformGridCells[col * kGridRows + row] == p) PlatformGridCells[col * kGridRows + row] = nullptr;
}

// The thud plays only for an upward rebound faster than 4; a speed under 1 either way becomes 0,
// which UpdateBoulders treats as rolling and gives the hum.
void SettleBounce(Boulder& b) {
    if (b.fallSpeed < -4.0)
        PlayPositionalSound(kCrushSound, b.x, b.depth - StageScroll.viewDepth, 0.0, 500.0, 0.0, 1.0);
    if (std::fabs(b.fallSpeed) < 1.0) b.fallSpeed = 0.0;
}

// An item index outside the table is ignored; otherwise the item is parked at -600 and marked
// done.
void SweepItem(int box) {
    int index = HitBoxItemIndex[box];
    if (index < 0 || index >= kItemTableSize) return;
    ItemTable[index].depth = -600.0;
    ItemTable[index].done = 1;
    PlayHitBoxSound(box, 0);
}

void SweepItems(const Boulder& b) {
    HitBox box = BoulderBox(b);
    for (int i = 0; i < HitBoxCount && i < kHitBoxCapacity; i++)
        if (HitBoxKinds[i] == HITBOX_ITEM && BoxesMeet(box, HitBoxes[i])) SweepItem(i);
}

// Moves a falling boulder toward rowTarget, the depth of its current row, and decides on arrival
// whether it drops on, bounces or smashes through.
void RowPhysics(Boulder& b, double dt) {
    if (b.fallSpeed > 0.0 && b.depth < b.rowTarget) {
        // At least 0.5 per unit of dt, so a slow boulder still arrives.
        b.depth += std::max(b.fallSpeed, 0.5) * dt;
        if (b.depth >= b.rowTarget) {
            b.depth = b.rowTarget;
            int c = CellUnder(b.x);
            if (c < 11 && CellPairEmpty(c, b.row)) {
                DropToNextRow(b);
            } else {
                // Below top speed it bounces back at 0.38 of its speed: arriving at 15 gives -5.7,
                // with a thud; arriving at 10 gives -3.8, without one.
                if (b.fallSpeed < kMaxFallSpeed) {
                    b.fallSpeed *= -0.38;
                } else {
                    // At top speed the cell under it and both neighbours go, and it continues one
                    // row down with a rebound of -0.25 × 20 = -5.
                    SmashCell(c, b.row);
                    if (c < 11) SmashCell(c + 1, b.row);
                    if (c > 0) SmashCell(c - 1, b.row);
                    b.row = std::min(b.row + 1, kLastRow);
                    b.rowTarget += 120.0;
                    b.fallSpeed *= -0.25;
                }
                SettleBounce(b);
            }
        }
    } else if (b.fallSpeed < 0.0) {
        // While rising after a bounce the depth moves up by the negative speed.
        b.depth += b.fallSpeed * dt;
    }
    // Away from its row, gravity adds 0.9 per whole unit of accumulated dt; the loop adds several
    // steps at once when dt exceeds 1, turning a rebound back into a fall.
    if (b.depth != b.rowTarget) {
        b.accelTimer -= dt;
        while (b.accelTimer <= 0.0) {
            b.fallSpeed = std::min(b.fallSpeed + 0.9, kMaxFallSpeed);
            b.accelTimer += 1.0;
        }
    }
    // Lets a boulder already resting on its row drop once the cells under it have emptied since it
    // arrived.
    if (std::fabs(b.depth - b.rowTarget) <= 0.5) {
        int c = CellUnder(b.x);
        if (c < 11 && CellPairEmpty(c, b.row)) DropToNextRow(b);
    }
    // Below the last generated row plus one there are no cells to meet: a boulder at or below
    // screen y -50 switches to hit-box falling, one higher up is freed.
    if (b.row > LastGeneratedRow() + 1) {
        if (b.depth - StageScroll.viewDepth >= -50.0)
            b.freeFalling = 1;
        else
            b.active = 0;
    }
    SweepItems(b);
}

// Kinds 100..103 are the push blocks.
bool IsPushBlock(const PlatformRecord* p) { return p->kind >= 100 && p->kind <= 103; }

// Bursts the sentry in eleven bangs, one at its hovered centre and ten scattered -10..+19 px in x
// and -8..+9 in depth, stops its hum and parks it at -1000, the burst mark.
void BurstSentry(int index) {
    if (index < 0 || index >= kSentryTableSize) return;
    SentryRecord& s = SentryTable[index];
    int32_t x = static_cast<int32_t>(s.x);
    double depth = s.depth + SentryHoverOffset(s, index);
    SpawnEffectBurst(x, kBangSound, depth);
    for (int k = 0; k < 10; k++) SpawnEffectBurst(x - 10 + Rand15() % 30, kBangSound, depth - 8 + Rand15() % 18);
    ReleaseLoopSound(&s.loop);
    s.depth = -1000.0;
}

// A falling boulder on a platform box: a block is destroyed, a platform
// breaks under a heavy blow, and the boulder bounces.
bool LandOnPlatform(Boulder& b, PlatformRecord* p) {
    if (ChaosMode && IsPushBlock(p)) {
        CountBrokenPlatform(p->x, p->depth - StageScroll.viewDepth);
        p->depth = -600.0;
        p->removed = 1;
        return false;
    }
    // A crumbling platform whose break timer is above 1 or exactly 0 breaks again at any landing.
    bool brokenAlready = p->flags == PlatformCrumbles && (p->breakTimer > 1.0 || p->breakTimer == 0.0);
    // Besides that case, breaks come at top speed or above speed 2 on a sound-class-3 platform; a
    // break rebounds weaker (-0.25) than a plain bounce (-0.38).
    bool breaks = b.fallSpeed >= kMaxFallSpeed || (b.fallSpeed > 2.0 && p->soundClass == 3) || brokenAlready;
    if (breaks) {
        p->flags = PlatformCrumbles;
        p->breakTimer = 1.0;
        SpawnPlatformDebris(p, 0.0);
        PlayPlatformBreak(p, false);
        b.fallSpeed *= -0.25;
    } else {
        b.fallSpeed *= -0.38;
    }
    SettleBounce(b);
    return true;
}

// Falls against this step's hit boxes, so the boxes must be added before the boulders update.
void HitBoxPhysics(Boulder& b, double dt) {
    HitBox box = BoulderBox(b);
    double sy = b.depth - StageScroll.viewDepth;
    bool landed = false;
    for (int i = 0; i < HitBoxCount && i < kHitBoxCapacity; i++) {
        if (!BoxesMeet(box, HitBoxes[i])) continue;
        PlatformRecord* owner = HitBoxOwnerPlatform[i];
        switch (HitBoxKinds[i]) {
        case HITBOX_ITEM:
            SweepItem(i);
            break;
        case HITBOX_PLATFORM: {
            double top = HitBoxes[i].y0;
            // A platform counts only when its top lies between the boulder's centre and 40 px
            // below it, so boxes it merely grazes are skipped.
            if (!owner || !(sy < top && top < sy + 40.0)) break;
            landed = true;
            if (b.fallSpeed > 0.0) landed = LandOnPlatform(b, owner);
            break;
        }
        case HITBOX_STAGE_BOTTOM:
            b.onBottom = 1;
            break;
        case HITBOX_HAZARD:
            if (ChaosMode && owner && (owner->flags & PlatformMonster)) {
                owner->flags &= ~PlatformMonster;
                PlayHitBoxSound(i, 0);
            }
            break;
        case HITBOX_BALLOON: {
            int index = HitBoxItemIndex[i];
            // Balloon boxes carry hand × 10 + slot; e.g. index 23 is hand 2, slot 3.
            int hand = index / 10, slot = index % 10;
            if (ChaosMode && index >= 0 && hand < kBalloonHands && slot < kBalloonSlots) PopBalloon(hand, slot);
            break;
        }
        case HITBOX_SENTRY:
            if (ChaosMode) BurstSentry(HitBoxItemIndex[i]);
            break;
        default:
            break;
        }
    }
    // Gravity adds 0.9 per unit of dt unless it stands on a platform with no upward speed; a
    // rebounding boulder keeps moving up.
    if (!(landed && b.fallSpeed >= 0.0)) {
        b.fallSpeed = std::min(b.fallSpeed + 0.9 * dt, kMaxFallSpeed);
        b.depth += b.fallSpeed * dt;
    }
}

// Leaves four debris pieces at ±20 in x and depth and frees the slot; its hum stops when
// UpdateBoulders finds the slot inactive.
void Shatter(Boulder& b) {
    for (int dx = -20; dx <= 20; dx += 40)
        for (int dd = -20; dd <= 20; dd += 40) SpawnFallDebris(b.x + dx, b.depth + dd);
    b.active = 0;
}

void ShatterWithPositionalSound(Boulder& b) {
    Shatter(b);
    ReleaseLoopSound(&b.loop);
    PlayPositionalSound(kShatterSound, b.x, b.depth - StageScroll.viewDepth, 0.0, 500.0, 0.0, 1.0);
}

void CrushHero() {
    HandleGameOver();
    if (StageStatisticsRecord* stats = CurrentStageStatistics()) {
        // Books the health at that moment, rounded and never below 0, and one more crush.
        stats->closing[kStatHealthAtFallEnd] = static_cast<uint32_t>(std::lround(std::max(0.0, HeroState.health)));
        stats->closing[kStatCrushes]++;
    }
    SpawnHeroDebris();
    HeroMoveState = 1;
}

void MeetHero(Boulder& b) {
    if (GameOverFlag || !BoxesMeet(BoulderBox(b), HeroHitBox)) return;
    // A hero inside a bubble (bubbleTimer not 0) shatters the boulder instead of being crushed.
    if (HeroState.bubbleTimer == 0.0) {
        CrushHero();
        return;
    }
    Shatter(b);
    // Clamped because x can reach 730, where PanFor gives 132.
    PlaySample(kShatterSound, std::clamp(PanFor(b.x), -100, 100), 1.0);
}

// number is the boulder's slot.
void UpdateBoulder(Boulder& b, int number, double dt) {
    b.onBottom = 0;
    b.x += b.speedX * dt;
    if (!ChaosMode) {
        bool atWall = (b.x < 180.0 && b.speedX < 0.0) || (b.x > 620.0 && b.speedX > 0.0);
        // Outside Chaos a boulder at a side wall turns back only when row plus slot is odd; e.g.
        // slot 1 on row 4 turns, slot 0 on row 4 rolls on until it passes x 70 or 730 and is
        // freed.
        if (atWall && (b.row + number) % 2 != 0) b.speedX = -b.speedX;
    }
    b.angle = std::fmod(b.angle + b.speedX * dt, 360.0);
    // fmod keeps the sign of a leftward roll, so negatives are lifted into 0..360.
    if (b.angle < 0.0) b.angle += 360.0;
    // The wobble swings between -30 and 30 at half the horizontal speed.
    double step = std::fabs(b.speedX) * dt * 0.5;
    if (b.wobbleDirection == 0.0) {
        b.wobble -= step;
        if (b.wobble <= -30.0) b.wobbleDirection = 1.0;
    } else {
        b.wobble += step;
        if (b.wobble >= 30.0) b.wobbleDirection = 0.0;
    }

    if (!ChaosMode && !b.freeFalling)
        RowPhysics(b, dt);
    else
        HitBoxPhysics(b, dt);

    double sy = b.depth - StageScroll.viewDepth;
    // Leaving the sides, or more than 300 above or 750 below the view, frees the slot.
    if (b.x < 70.0 || b.x > 730.0 || sy > 750.0 || sy < -300.0) b.active = 0;
    if (!b.active) return;

    MeetHero(b);
    // MeetHero may have shattered it.
    if (!b.active) return;
    bool sweep = DifficultyIndex == 1 || DifficultyIndex == 2;
    // After the fall on difficulties 1 and 2 outside the bonus stage, boulders above the moving
    // sweep line shatter.
    if (GameOverFlag && sweep && StageIndex != kBonusStage && sy <= GameOverSweep) ShatterWithPositionalSound(b);
}

}  // namespace

// Takes the first inactive slot; with none free the launch is dropped.
void LaunchBoulder(int32_t side, int32_t row, double depth) {
    for (Boulder& b : Boulders) {
        if (b.active) continue;
        // The hum is released before the reset wipes its link.
        ReleaseLoopSound(&b.loop);
        b = Boulder{};
        // Speed is difficulty + 1 but at least 2: difficulties 0 and 1 give 2, difficulty 3 gives
        // 4.
        double s = std::max(2, DifficultyIndex + 1);
        bool fromRight = side > 0;
        b.active = 1;
        b.x = fromRight ? 685.0 : 115.0;
        // It starts 45 above its row target moving up at 1, so gravity turns it round to settle on
        // its row.
        b.depth = depth - 80.0;
        b.speedX = fromRight ? -s : s;
        b.fallSpeed = -1.0;
        b.accelTimer = 1.0;
        b.rowTarget = depth - 35.0;
        b.row = row;
        // The hum follows this slot's depth.
        b.loop.depth = &b.depth;
        WarnOfLaunch(fromRight ? "boulder right" : "boulder left", b.x);
        return;
    }
}

void LaunchHiddenArrow(double depth) {
    for (Arrow& a : Arrows) {
        if (a.active) continue;
        // The arrow comes from the side away from the hero: a hero at x ≤ 400 is shot from the
        // right.
        bool fromRight = HeroState.x <= 400.0;
        a.active = 1;
        a.x = fromRight ? 685.0 : 115.0;
        a.speedX = fromRight ? -10.0 : 10.0;
        // One arrow in four flies 120 lower.
        bool low = Rand15() % 4 == 0;
        a.depth = depth - 50.0 + (low ? 120.0 : 0.0);
        PlaySample(kArrowSound, 0, 1.0);
        if (Counting()) AddAwardProgress(kHiddenCategory, 1, false);
        WarnOfLaunch(low ? "down arrow" : "arrow", a.x);
        return;
    }
}

void MoveArrows(double dt) {
    double v = StageScroll.viewDepth;
    for (Arrow& a : Arrows) {
        if (!a.active) continue;
        a.x += a.speedX * dt;
        if (a.x < 100.0 || a.x > 700.0) a.active = 0;
        double sy = a.depth - v;
        if (ChaosMode) AddHitBox(a.x - 27.0, a.x + 27.0, sy - 2.0, sy + 2.0, HITBOX_HAZARD, nullptr, 0);
        // The arrow is a 54 × 4 px box; in Chaos the same box is also added as a hazard for the
        // other objects.
        if (GameOverFlag || !BoxesMeet(HitBox{a.x - 27.0, a.x + 27.0, sy - 2.0, sy + 2.0}, HeroHitBox)) continue;
        if (HeroState.bubbleTimer == 0.0) {
            double hs = HeroState.speedX;
            // The hero is pushed only when not already moving with the arrow; the push is (0.5 +
            // 0.15 × (difficulty - 1)) × arrow speed, e.g. 0.8 × 10 = 8 on difficulty 3.
            bool against = (a.speedX > 0.0 && hs <= 0.0) || (a.speedX < 0.0 && hs >= 0.0);
            if (against) HeroState.speedX += (0.5 + 0.15 * (DifficultyIndex - 1)) * a.speedX;
            DamageHero(false, 9, 6, DifficultyIndex);
            AddDebrisShards(HeroState.x + 22.0, a.depth + 2.0 - v, 8);
        }
        // An arrow that meets the hero is spent even when a bubble blocked the damage.
        a.active = 0;
    }
}

void UpdateBoulders(double dt) {
    for (int i = 0; i < kBoulderCount; i++)
        if (Boulders[i].active) UpdateBoulder(Boulders[i], i, dt);

    static constexpr int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& pair : kPairs) {
        Boulder& a = Boulders[pair[0]];
        Boulder& b = Boulders[pair[1]];
        if (!a.active || !b.active || !BoxesMeet(BoulderBox(a), BoulderBox(b))) continue;
        // Of two boulders that meet, the deeper one shatters.
        ShatterWithPositionalSound(b.depth > a.depth ? b : a);
    }

    for (Boulder& b : Boulders) {
        // Only a boulder with fall speed exactly 0, rolling on a row, hums; the rest release their
        // hum, inactive slots included.
        if (b.active && b.fallSpeed == 0.0) {
            b.loop.depth = &b.depth;
            UpdateLoopSound(&b.loop, kRollSound, b.x, 500.0, 0.0, 0.0, 0.4);
        } else {
            ReleaseLoopSound(&b.loop);
        }
    }
}

int RollingBoulderCount() {
    int count = 0;
    for (const Boulder& b : Boulders) count += b.active != 0;
    return count;
}

bool BoulderRollsOnRow(int row) {
    for (const Boulder& b : Boulders)
        if (b.active && b.row == row) return true;
    return false;
}

void SpawnFallingObject(int32_t facing, double x, double depth, double fallSpeed, int32_t cls) {
    // Not spawned under contrast mode 2 with a blend mode set, except in the Alps.
    if (GameSettings.contrastMode == 2 && GameSettings.blendMode != 0 && !AlpsMode) return;
    for (FallingObject& f : FallingObjects) {
        // cls 0 marks a free slot; with none free the object is dropped.
        if (f.cls) continue;
        f.cls = static_cast<uint8_t>(cls);
        f.x = x - 40.0;
        // Kept in screen y, not depth, so it falls in screen space while the view scrolls.
        f.y = depth - StageScroll.viewDepth;
        f.fallSpeed = fallSpeed;
        f.frameTimer = 2.0;
        f.facing = facing;
        f.frame = 0;
        return;
    }
}

void UpdateFallingObjects(double dt) {
    for (FallingObject& f : FallingObjects) {
        if (!f.cls) continue;
        // The frame advances every 2 units through 6 frames, gravity adds 0.3 per unit, and the
        // slot frees past screen y 650.
        f.frameTimer -= dt;
        if (f.frameTimer <= 0.0) {
            f.frameTimer = 2.0;
            f.frame = (f.frame + 1) % 6;
        }
        f.y += f.fallSpeed * dt;
        f.fallSpeed += 0.3 * dt;
        if (f.y > 650.0) f.cls = 0;
    }
}

namespace {

bool CarriesGoat(const PlatformRecord* p) {
    if (!(p->flags & PlatformMonster)) return false;
    // A monster platform carries a goat in the Alps, or in Chaos for kinds 121..124 off grid
    // column 69.
    return AlpsMode || (ChaosMode && p->kind >= 121 && p->kind <= 124 && p->gridColumn != 69);
}

void SmashPlatform(PlatformRecord* p) {
    double v = StageScroll.viewDepth;
    if (CarriesGoat(p)) {
        // Directions above 1 are shifted down by 3; e.g. 4 gives 1 and 2 gives -1.
        int32_t facing = p->direction > 1 ? p->direction - 3 : p->direction;
        double gx = p->x + p->monsterOffset;
        // The goat falls as class 2 with the platform's movePeriod as its first fall speed.
        SpawnFallingObject(facing, gx + 10.0, p->depth, p->movePeriod, 2);
        PlayPositionalSound(kGoatKnockedSound, gx, p->depth - v, 0.0, 500.0, 0.0, 0.8);
    }
    // Debris and the break sound come only when the platform is not crumbling yet or its timer is
    // 0; the timer is set to 1 either way.
    if (!(p->flags & PlatformCrumbles) || p->breakTimer == 0.0) {
        p->flags = PlatformCrumbles;
        SpawnPlatformDebris(p, 0.0);
        PlayPlatformBreak(p, false);
    }
    p->breakTimer = 1.0;
}

}  // namespace

// Only class 2 objects above screen y 590 smash platforms, with a box of 40 × 23 px.
void HitTestFallingObjects() {
    for (int k = 0; k < kFallingObjectCount; k++) {
        const FallingObject& f = FallingObjects[k];
        if (f.cls != 2 || f.y >= 590.0) continue;
        double x0 = f.x + 10.0, x1 = f.x + 50.0, y0 = f.y - 8.0, y1 = f.y + 15.0;
        int count = HitBoxCount;
        for (int i = 0; i < count && i < kHitBoxCapacity; i++) {
            PlatformRecord* p = HitBoxOwnerPlatform[i];
            if (HitBoxKinds[i] != HITBOX_PLATFORM || !p) continue;
            // Platforms whose break is already under way (timer in 0..1, 0 excluded) are skipped,
            // so each break plays once.
            bool going = (p->flags & PlatformCrumbles) && p->breakTimer > 0.0 && p->breakTimer <= 1.0;
            if (going || !BoxesMeet(HitBox{x0, x1, y0, y1}, HitBoxes[i])) continue;
            SmashPlatform(p);
        }
    }
}

void ClearBouldersAndArrows() {
    // Hums are released before the slots are zeroed, so no loop sound is left linked to a wiped
    // boulder.
    for (Boulder& b : Boulders) ReleaseLoopSound(&b.loop);
    std::memset(Boulders, 0, sizeof Boulders);
    std::memset(Arrows, 0, sizeof Arrows);
}

void ClearFallingObjects() { std::memset(FallingObjects, 0, sizeof FallingObjects); }
