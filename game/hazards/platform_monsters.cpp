/*
 * Runs each platform monster for one world step and its dealings with the hero standing on that
 * platform. UpdateMonsterContact picks a routine by MonsterKind: the goat and the kind-2 jumper, a
 * runner, a biter or grabber, a chomper or swallower, a plain walker or tosser, and Hell's pusher.
 * Each routine keeps its own state in the platform's spare fields: spikeTimer, moveTimer,
 * movePeriod, work1 and direction mean different things for each kind. The Hell pusher is armed by
 * ApplyHellHazards while the hero stands on the platform, and disarmed by DisarmHellPusher once he
 * leaves. UpdatePusher moves it faster while it is armed.
 */
#include "game/hazards/platform_monsters.h"

#include <algorithm>
#include <cmath>

#include "framework/audio.h"
#include "framework/positional_sound.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hazards/boulders_arrows.h"
#include "game/hazards/debris_particles.h"
#include "game/hero/camera.h"
#include "game/hero/damage.h"
#include "game/hero/hero.h"
#include "game/scenes/awards.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_breaking.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "platform/rand15.h"

// Indexed by DifficultyIndex & 3. Each value is the first, upward speed of a kind-2 jump. With dt
// 1 and -1.0, the speed climbs to 0 in ten steps, and the height reaches -5.5.
const double PusherSpring[4] = {-3.0, -2.0, -1.5, -1.0};

namespace {

constexpr int kHell = 6;
// This is the same value that a roaming creature writes into gridColumn when it lands. Those
// chaos-mode vampires are then left out of the Hell push rules.
constexpr int32_t kChaosCreatureTag = 69;
constexpr double kFeetBelowTop = 85.0;
constexpr int kBouncesCategory = 6;

// Sounds of the monsters.
constexpr int kRunnerSqueak = 59;
constexpr int kBoneBite = 83;
constexpr int kGrabSound = 80;
constexpr int kMummyLoop = 28;
constexpr int kDinoLoop = 108;
constexpr int kJumpSound = 205;
constexpr int kGoatJumpSound = 244;
constexpr int kVampireBite = 19;
constexpr int kVampireCry = 79;
constexpr int kSwallowSound = 192;
constexpr int kWalkerLoop = 14;
constexpr int kRollerLoop = 61;
constexpr int kTossSound = 58;
constexpr int kPusherArms = 203;
constexpr int kPusherThrows = 36;
constexpr int kHeroPushCries[5] = {126, 127, 128, 129, 130};
constexpr int kHeroinePushCries[2] = {153, 154};

// This holds the push cry played last, so that NextPushCry does not repeat it twice in a row.
int32_t LastPushCry;

// This is the x that the monsters compare against, taken as 22 to the right of the hero's x.
double Centre() { return HeroState.x + 22.0; }
double MonsterX(const PlatformRecord* p) { return p->x + p->monsterOffset; }
double ScreenY(const PlatformRecord* p) { return p->depth - StageScroll.viewDepth; }
bool SmallChaosFigure() { return ChaosMode && HeroScale <= 0.7; }
bool Heroine() { return DifficultyIndex == 0 || DifficultyIndex == 3; }
bool ChaosTagged(const PlatformRecord* p) { return ChaosMode && p->gridColumn == kChaosCreatureTag; }

void Sound(const PlatformRecord* p, int id, double volume = 1.0) {
    PlayPositionalSound(id, MonsterX(p), ScreenY(p), 0.0, 500.0, 0.0, volume);
}

// Both depth links point at the platform's own depth, so the loop sound follows the platform as it
// scrolls.
void KeepLoop(PlatformRecord* p, int id) {
    p->monsterLoop.depth = &p->depth;
    UpdateLoopSound(&p->monsterLoop, id, MonsterX(p), 500.0, 0.0, 0.0, 1.0);
    p->depthLink = &p->depth;
}

// Walks between margin and W - margin, turning at the ends.
void Walk(PlatformRecord* p, double speed, double margin) {
    double w = p->width;
    p->monsterOffset += p->direction * speed;
    // The offset is clamped back into the walking range and the walk turns. A large step can
    // therefore end exactly on the margin, but it never goes past it.
    if (p->monsterOffset <= margin) {
        p->monsterOffset = margin;
        p->direction = 1;
    } else if (p->monsterOffset >= w - margin) {
        p->monsterOffset = w - margin;
        p->direction = -1;
    }
}

void ChaosBox(PlatformRecord* p, double x0, double x1, double top) {
    if (!ChaosMode) return;
    double sy = ScreenY(p);
    AddHitBox(x0, x1, sy - top, sy, HITBOX_HAZARD, p, 0);
}

bool HeroOnFacingSide(const PlatformRecord* p) {
    double m = MonsterX(p);
    // This is false when the hero is exactly level with the monster.
    return (p->direction < 0 && HeroState.x < m) || (p->direction > 0 && HeroState.x > m);
}

// A platform under a landing jumper or goat breaks at once.
void BreakUnder(PlatformRecord* p) {
    // The platform's flags are replaced outright, which drops the monster flag. The loop sound is
    // released because the monster has gone.
    p->flags = PlatformCrumbles;
    p->breakTimer = 1.0;
    SpawnPlatformDebris(p, 1.0);
    PlayPlatformBreak(p, true);
    ReleaseLoopSound(&p->monsterLoop);
}

// Goats and jumpers leap at a hero on their facing side and bring the
// platform down when they land. moveTimer is the jump speed, movePeriod the
// height (negative above the platform) and work1 the clock of the speed's
// rise.
void UpdateJumper(PlatformRecord* p, double dt, double walkSpeed, double margin, double spring, int cls) {
    // While a jump is under way, direction holds the facing plus 3, so it becomes 2 or 4. A
    // walking monster only has -1 or 1.
    bool inAir = p->direction > 1;
    if (!inAir) {
        Walk(p, walkSpeed, margin);
        if (p->heroOn && HeroOnFacingSide(p)) {
            p->direction += 3;
            p->moveTimer = spring;
            p->movePeriod = 0.0;
            p->work1 = 0.0;
            Sound(p, cls == 2 ? kGoatJumpSound : kJumpSound);
        }
        return;
    }
    // The height adds up speed × dt. The speed rises by 0.1 for each whole unit of time gathered
    // in work1, so the leap traces a stepped arc.
    p->movePeriod += p->moveTimer * dt;
    p->work1 += dt;
    while (p->work1 >= 1.0) {
        p->work1 -= 1.0;
        p->moveTimer += 0.1;
    }
    // It lands when it is falling again and has come back to or below the platform height. The
    // overshoot in movePeriod goes on to the falling object.
    if (p->moveTimer > 0.0 && p->movePeriod >= 0.0) {
        double m = MonsterX(p);
        // Taking the 3 back off gives the facing as -1 or 1, before BreakUnder and the spawn.
        int32_t facing = p->direction - 3;
        BreakUnder(p);
        if (cls == 2)
            SpawnFallingObject(facing, m + 10.0, p->depth, p->movePeriod, 2);
        else
            SpawnFallingObject(facing, m, p->depth, p->movePeriod, 1);
    }
}

void UpdateRunner(PlatformRecord* p, double dt) {
    double pace = p->monsterPace, m = MonsterX(p), hc = Centre();
    // Once the hero leaves, the runner calms down and goes back to walking at half speed.
    if (!p->heroOn) p->spikeTimer = 0.0;
    if (p->spikeTimer == 0.0) {
        if (p->heroOn && !SmallChaosFigure() && std::fabs(hc - m) <= 60.0) {
            p->spikeTimer = 1.0;
            // The runner heads right when the hero's centre is left of it, or more than 40 into
            // the platform. Otherwise it heads left.
            p->direction = (hc < m || hc - p->x >= 40.0) ? 1 : -1;
            if (GameSettings.contrastMode != 2) Sound(p, kRunnerSqueak);
        } else {
            Walk(p, 2.0 * pace * dt, 10.0);
            return;
        }
    }
    Walk(p, 4.0 * pace * dt, 10.0);
    // While it is running it does not go past the hero's side near either edge. It turns when the
    // hero's centre is within 40 of the left edge, or beyond width - 80.
    if (p->direction < 0 && hc - p->x < 40.0) p->direction = 1;
    else if (p->direction > 0 && hc > p->x + p->width - 80.0) p->direction = -1;
}

bool InFront(const PlatformRecord* p, double reach) {
    // This is the hero's distance ahead of the monster, measured along its facing. The result is
    // negative when the hero is behind it.
    double d = (Centre() - MonsterX(p)) * (p->direction < 0 ? -1.0 : 1.0);
    return d >= 0.0 && d <= reach;
}

void UpdateBiter(PlatformRecord* p, double dt) {
    bool canBite = p->heroOn && !GameOverFlag && GameModeValue(MODE_MONSTERS) != 1 && !SmallChaosFigure();
    if (p->spikeTimer == 0.0) {
        Walk(p, p->monsterPace * dt, 10.0);
        if (canBite && InFront(p, 20.0)) {
            p->spikeTimer = 1.0;
            p->spikeState = 0;
            // sounded is never cleared in this file, so each platform's biter crunches only once.
            if (!p->sounded) {
                p->sounded = 1;
                Sound(p, kBoneBite);
            }
        }
        if (p->spikeTimer == 0.0) return;
    }
    // This measures how far the monster has passed the hero along its facing. After more than 10,
    // it turns back to face him.
    double behind = (MonsterX(p) - Centre()) * (p->direction < 0 ? -1.0 : 1.0);
    // The bite ends as soon as the hero is more than 20 away on either side, or biting stops being
    // allowed. The walk then resumes on the next step.
    if (!canBite || std::fabs(Centre() - MonsterX(p)) > 20.0) {
        p->spikeTimer = 0.0;
        p->spikeState = 0;
        return;
    }
    if (behind > 10.0) p->direction = -p->direction;
    // While a bite is held, the hero is damaged on every step.
    DamageHero(false, 2, 2, 3.0);
}

// The grabber holds a hero who walks into it: movePeriod is the hold state
// (1 and 2 alternate), moveTimer its clock.
void UpdateGrabber(PlatformRecord* p, double dt) {
    double m = MonsterX(p), hx = HeroState.x;
    ChaosBox(p, m - 9.0, m + 9.0, 78.0);
    KeepLoop(p, kMummyLoop);
    if (p->movePeriod != 0.0) {
        if (!p->heroOn || GameOverFlag) {
            p->movePeriod = 0.0;
            p->moveTimer = 0.0;
            return;
        }
        p->moveTimer -= dt;
        if (p->moveTimer <= 0.0) {
            p->moveTimer += 10.0;
            p->movePeriod = p->movePeriod == 1.0 ? 2.0 : 1.0;
        }
        // The hold point is on the hero's leading side: 9 in front of his x when he faces right,
        // 38 when he faces left. The grabber's offset is then kept within 10..width - 10.
        double at = (HeroFacing > 0 ? hx + 9.0 : hx + 38.0) - p->x;
        p->monsterOffset = std::clamp(at, 10.0, p->width - 10.0);
        // A held hero moves at a fifth of his speed.
        HeroState.speedFactor = 0.2;
        DamageHero(false, 2, 3, 1.0);
        return;
    }
    Walk(p, p->monsterPace * dt, 10.0);
    m = MonsterX(p);
    // The grab window depends on which way the grabber walks. Walking right, it is (hx + 5, hx +
    // 14). Walking left, it is (hx + 30, hx + 42).
    bool inFront = p->direction > 0 ? (hx + 5.0 < m && m < hx + 14.0) : (hx + 30.0 < m && m < hx + 42.0);
    if (p->heroOn && !GameOverFlag && inFront) {
        p->movePeriod = 1.0;
        p->moveTimer = 10.0;
        Sound(p, kGrabSound, 0.5);
    }
}

// The chomper bites at most once in 20 units (spikeTimer); work1 is its
// cry's cooldown.
void UpdateChomper(PlatformRecord* p, double dt) {
    double m = MonsterX(p);
    if (p->direction < 0)
        ChaosBox(p, m - 16.0, m + 14.0, 65.0);
    else
        ChaosBox(p, m - 6.0, m + 4.0, 65.0);
    // Whenever the hero is on the platform, the chomper turns to face his centre. It then walks
    // with a margin of 20.
    if (p->heroOn) p->direction = Centre() < m ? -1 : 1;
    Walk(p, p->monsterPace * dt, 20.0);

    if (p->spikeTimer > 0.0) {
        p->spikeTimer -= dt;
        if (p->spikeTimer < 0.0) p->spikeTimer = 0.0;
    }
    // The cry cooldown only runs while the hero stays on the platform. The cry sample stops once
    // the cooldown is used up.
    if (p->heroOn && p->work1 > 0.0) {
        p->work1 -= dt;
        if (p->work1 <= 0.0) {
            p->work1 = 0.0;
            StopSample(kVampireCry);
        }
    }
    bool swallower = p->variant == 4;
    bool canBite = p->heroOn && HeroState.bubbleTimer == 0.0 && GameModeValue(MODE_MONSTERS) != 1 && !GameOverFlag &&
                   !SmallChaosFigure();
    // A bite needs the 20-unit cooldown to be over and the hero within 40 ahead.
    if (canBite && p->spikeTimer == 0.0 && InFront(p, 40.0)) {
        p->spikeTimer = 20.0;
        if (swallower) {
            if (HeroState.health != 0.0) PlaySample(kSwallowSound, 0, 1.0);
        } else {
            // The damage grows with DifficultyIndex: index 0 deals 2, and index 3 deals 5.
            DamageHero(false, 2, 11, DifficultyIndex + 2);
            Sound(p, kVampireBite);
            if (p->work1 == 0.0 || Rand15() % 5 == 0) {
                // Pan is 0 when the hero is at x 400, and it moves 0.4 per unit of x. At x 650 the
                // pan is 100.
                int32_t pan = static_cast<int32_t>((HeroState.x - 400.0) * 0.4);
                // The pitch is 0.7 plus 0..0.60, so it ranges over 0.7..1.3.
                PlaySamplePitched(kVampireCry, pan, 1.0, 0.7 + (Rand15() % 61) / 100.0);
            }
            p->work1 = 20.0;
        }
    }
    // The swallow happens between 9 and 11 of the 20-unit cooldown, about ten units after the
    // bite. It needs no bubble, and the hero must be in move state 0.
    if (swallower && p->spikeTimer > 9.0 && p->spikeTimer < 11.0 && HeroState.bubbleTimer == 0.0 &&
        HeroMoveState == 0 && p->heroOn) {
        SpawnHeroDebris();
        ProgressBlock.progressTotals[0]++;
        HeroMoveState = 1;
        p->heroOn = 0;
    }
    // Swallowed, the hero stands nowhere any more: the fall ends with him.
    if (swallower && HeroMoveState == 1) HeroState.health = 0.0;
}

// The tosser flings a falling hero back up; moveTimer is its hop speed and
// movePeriod its height.
void UpdateTosser(PlatformRecord* p, double dt) {
    double m = MonsterX(p), sy = ScreenY(p), s = HeroScale;
    double shift = p->direction < 0 ? 6.0 : 0.0;
    // The body box is added on every step. It carries the platform as owner only in chaos mode.
    AddHitBox(m - 12.0 + shift, m + 20.0 + shift, sy - 42.0, sy, HITBOX_HAZARD, ChaosMode ? p : nullptr, 0);
    KeepLoop(p, kRollerLoop);
    // The tosser is in the air while it still has speed, or while it is above its platform.
    bool inAir = p->moveTimer != 0.0 || p->movePeriod < 0.0;

    double reach = p->direction > 0 ? 10.0 : -10.0;
    // The striking box starts 20 past the monster's x, and is moved 10 further along its facing.
    if (p->heroOn && BoxesMeet(HitBox{m + 20.0 + reach, m + 45.0 + reach, sy - 50.0, sy}, HeroHitBox)) {
        DamageHero(true, 2, 4, 3.0);
        // Only a hero who is falling or standing, and a tosser on the ground, gives a toss. The
        // hero is set on top and flung up harder unless the game is in its gentle setting.
        if (HeroState.fallSpeed >= 0.0 && !inAir) {
            HeroState.y = sy - kFeetBelowTop;
            bool gentle = DifficultyIndex == 0 || GameModeValue(MODE_MONSTERS) == 1;
            HeroState.fallSpeed = gentle ? -10.0 : -15.0;
            HeroState.speedX = 0.0;
            p->heroOn = 0;
            Sound(p, kTossSound);
            AddAwardProgress(kBouncesCategory, 1, false);
            // This is the tosser's own hop. With dt 1, the speed goes -3.5, -3.0 … -0.5 and the
            // height reaches -14, before it falls back.
            p->moveTimer = -3.5;
            p->movePeriod = 0.0;
            inAir = true;
        }
    }
    if (inAir) {
        p->movePeriod += p->moveTimer * dt;
        p->moveTimer += 0.5 * dt;
        if (p->moveTimer > 0.0 && p->movePeriod >= 0.0) {
            p->movePeriod = 0.0;
            p->moveTimer = 0.0;
        }
        // While it hops, it also walks with a margin of 30.
        Walk(p, p->monsterPace * dt, 30.0);
        return;
    }
    double line = HeroState.x + 20.0 * s;
    // Inside the window from hero.x + 18s to + 22s it stays still. Outside it, it steps toward
    // hero.x + 20s.
    if (m > HeroState.x + 18.0 * s && m < HeroState.x + 22.0 * s) return;
    p->direction = line < m ? -1 : 1;
    p->monsterOffset += p->direction * p->monsterPace * dt;
    // The offset is clamped only when the hero is off the platform, so a tosser chasing a standing
    // hero can go past 30..width - 30.
    if (!p->heroOn) p->monsterOffset = std::clamp(p->monsterOffset, 30.0, p->width - 30.0);
}

bool IsHellPusher(const PlatformRecord* p) {
    return (p->flags & PlatformMonster) && MonsterKind(p) == kHell && !DemoRunActive;
}

int32_t NextPushCry() {
    // The heroine is used when DifficultyIndex is 0 or 3. With her two cries, after the first one
    // they simply alternate.
    const int* cries = Heroine() ? kHeroinePushCries : kHeroPushCries;
    int count = Heroine() ? 2 : 5;
    int32_t sound = cries[Rand15() % count];
    while (sound == LastPushCry) sound = cries[Rand15() % count];
    LastPushCry = sound;
    return sound;
}

// An armed pusher walking into the hero shoves him along; the satyr throws.
bool Push(PlatformRecord* p) {
    double m = MonsterX(p), hx = HeroState.x;
    // The variant-1 pusher has a window narrower by 8 on each side, and it puts the hero 8 further
    // off.
    double d = p->variant == 1 ? 8.0 : 0.0;
    if (!(m > hx - 3.0 + d && m < hx + 48.0 - d)) return false;
    if (p->direction > 0) {
        // The hero is moved just past the pusher on its walking side. His speed is raised to at
        // least 4 in that direction.
        HeroState.x = m + 3.0 + d;
        HeroState.speedX = std::max(HeroState.speedX, 4.0);
    } else {
        HeroState.x = m - 48.0 - d;
        HeroState.speedX = std::min(HeroState.speedX, -4.0);
    }
    // The cry, the facing and the push timers are set only on the first push of a seizure, while
    // HeroSeized is clear.
    if (!HeroSeized) {
        int32_t pan = static_cast<int32_t>((HeroState.x - 400.0) * 0.4);
        PlaySample(NextPushCry(), pan, 0.5);
        HeroFacing = p->direction > 0 ? 1 : -1;
        HeroPushTimer = 5.0;
        HeroPushed = 1;
        HeroSeized = 1;
    }
    // Only variant 1 throws, and only while moveTimer is 0. Once set to 15, it blocks another
    // throw.
    if (p->variant != 1 || p->moveTimer != 0.0) return false;
    HeroState.speedX = p->direction > 0 ? 13.0 : -13.0;
    HeroState.fallSpeed = -6.0;
    HeroPushTimer = 10.0;
    Sound(p, kPusherThrows);
    p->moveTimer = 15.0;
    DamageHero(false, 2, 8, 5.0);
    return true;
}

void UpdatePusher(PlatformRecord* p, double dt) {
    double m = MonsterX(p);
    ChaosBox(p, m - 12.0, m + 12.0, 110.0);
    bool armed = p->monsterPace != 0.0;
    // Armed speeds are 5 for variant 1 and 3 for the others. Unarmed speeds are 1.1 and 0.8.
    double pace = armed ? (p->variant == 1 ? 5.0 : 3.0) : (p->variant == 1 ? 1.1 : 0.8);
    double w = p->width;
    p->monsterOffset += p->direction * pace * dt;
    // Unlike Walk, the pusher's margins are uneven: 21 on the left and width - 19 on the right.
    if (p->monsterOffset <= 21.0) {
        p->monsterOffset = 21.0;
        p->direction = 1;
    } else if (p->monsterOffset >= w - 19.0) {
        p->monsterOffset = w - 19.0;
        p->direction = -1;
    }
}

}  // namespace

void UpdateMonsterContact(PlatformRecord* p, double dt) {
    // Nothing runs during a demo run or on a platform without a monster.
    if (!(p->flags & PlatformMonster) || DemoRunActive) return;
    int kind = MonsterKind(p);
    double m = MonsterX(p), sy = ScreenY(p);
    switch (kind) {
    case kGoatMonster:
        // The goat walks at dt per step with a margin of 25. Its leap always starts at -1.
        UpdateJumper(p, dt, dt, 25.0, -1.0, 2);
        break;
    case 0:
        UpdateRunner(p, dt);
        break;
    case 1:
        if (p->variant == 0)
            UpdateBiter(p, dt);
        else
            UpdateGrabber(p, dt);
        break;
    case 2:
        ChaosBox(p, m - 20.0, m + 20.0, 50.0);
        // The dino loop plays only while the jumper is on the ground. When it lands, BreakUnder
        // releases the loop.
        if (p->direction < 2) KeepLoop(p, kDinoLoop);
        UpdateJumper(p, dt, p->monsterPace * dt, 20.0, PusherSpring[DifficultyIndex & 3], 1);
        break;
    case 3:
        UpdateChomper(p, dt);
        break;
    case 4:
        if (p->variant == 0) {
            double shift = p->direction > 0 ? 6.0 : 0.0;
            // The walker's box has no owner. It is shifted by 6 when the walker faces right.
            AddHitBox(m - 7.0 + shift, m + 14.0 + shift, sy - 57.0, sy, HITBOX_HAZARD, nullptr, 0);
            Walk(p, p->monsterPace * dt, 30.0);
            KeepLoop(p, kWalkerLoop);
        } else {
            UpdateTosser(p, dt);
        }
        break;
    case kHell:
        UpdatePusher(p, dt);
        break;
    default:
        break;
    }
}

bool ApplyHellHazards(PlatformRecord* p, bool fresh) {
    // This damage is separate from the pusher. It needs a fresh call, a nonzero work3 on a stage-6
    // platform, a DifficultyIndex other than 0, and play that is neither frozen nor at the goal.
    if (p->stage == kHell && p->work3 != 0.0 && fresh && DifficultyIndex != 0 && !FrozenState && !StageGoalReached)
        DamageHero(true, 10, 9, 1.0);
    // Monster mode 3, chaos-tagged creatures and small chaos figures all skip the push.
    if (!IsHellPusher(p) || GameModeValue(MODE_MONSTERS) == 3 || ChaosTagged(p) || SmallChaosFigure()) return false;
    double m = MonsterX(p);
    if (p->monsterPace == 0.0) {
        // An unarmed pusher arms only while it is walking toward the hero's line. Moving right, it
        // must be left of hx + 22. Moving left, it must be right of hx + 18.
        bool toward = (m < HeroState.x + 22.0 && p->direction > 0) || (m > HeroState.x + 18.0 && p->direction < 0);
        if (!toward) return false;
        p->monsterPace = 1.0;
        p->spikeState = 0;
        Sound(p, kPusherArms);
    }
    // This returns true only when Push throws the hero.
    return Push(p);
}

void DisarmHellPusher(PlatformRecord* p) {
    if (!IsHellPusher(p) || p->monsterPace == 0.0) return;
    // Mode 3 and chaos-tagged pushers are never armed by ApplyHellHazards. They are left as they
    // are here too.
    if (GameModeValue(MODE_MONSTERS) == 3 || ChaosTagged(p)) return;
    p->monsterPace = 0.0;
    p->spikeState = 0;
}

