/*
 * Runs the contents of each platform. Kind geometry and the pace of belt, launcher and vent
 * frames, objects revealed beside the hero, spikes, and boulder and arrow triggers are here. It
 * also runs coffins that throw or catch the hero, doors that open and close, and what a standing
 * hero meets: launches, belts, crumbling, sinking and tar. Each feature reuses the record's
 * general fields (spikeState, featureTimer, work1, work3, direction, moveSpeed) in its own way.
 * SpareCounter, KickOffSoundPlayed and CoffinWalkDirection are shared across platforms and reset
 * by ResetPlatformTraps.
 */
#include "game/world/platform_contents.h"

#include <cmath>

#include "framework/audio.h"
#include "framework/positional_sound.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/game_state.h"
#include "game/hazards/boulders_arrows.h"
#include "game/hazards/falling_debris.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/hero/damage.h"
#include "game/hero/hero.h"
#include "game/hero/landing.h"
#include "game/items/items.h"
#include "game/run/game_frame.h"
#include "game/run/game_over.h"
#include "game/run/game_step.h"
#include "game/scenes/awards.h"
#include "game/world/collision_boxes.h"
#include "game/world/lane_grid.h"
#include "game/world/moving_platforms.h"
#include "game/world/platform_breaking.h"
#include "game/world/platform_extensions.h"
#include "game/world/platform_record.h"
#include "game/world/platform_update.h"
#include "game/world/world_step.h"
#include "platform/rand15.h"

namespace {

// Indexed by kind 0..126; kinds outside that range get a default in PlatformKindGeometry.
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
    // Kinds 32 and 125 take width and height from the record, with a stand offset of 3 in the Mall
    // bonus.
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
    // Tar changes only the stand offset, after any of the replacements above.
    if (p->flags & PlatformTar) g.standOffset = TarStandOffset(kind, g.standOffset);
    return g;
}


// Belt frames advance this many units per unit of dt, by difficulty.
const double BeltFrameRate[4] = {0.8, 1.0, 1.5, 2.0};
// The breakTimer given to crumbling and arrow platforms, by difficulty; Chaos uses one step lower.
const double CrumbleDelay[4] = {40.0, 30.0, 20.0, 10.0};
// The hero's speed factor on tar, before dividing by the hero's scale.
const double TarSlowdown[4] = {0.6, 0.5, 0.35, 0.25};

// Counts ShouldSparePlatform calls since the last reset; a spared crumble resets it.
int32_t SpareCounter;

namespace {

enum AwardCategory { AWARD_BOUNCES = 6, AWARD_HIDDEN_TRAPS = 11 };

// Sounds of the traps: a player who cannot see them hears them.
constexpr int kWoodBeltLoop = 53;
constexpr int kMetalBeltLoop = 61;
constexpr int kLaserHumLoop = 57;
constexpr int kFireLoop = 31;
constexpr int kFireIgnite = 32;
constexpr int kSinkingLoop = 55;
constexpr int kSpikesOut = 27;
constexpr int kCoffinThrow = 64;
constexpr int kCoffinLidClose = 63;
constexpr int kCoffinCatch = 261;
constexpr int kDoorOpen = 47;
constexpr int kDoorClose = 48;
constexpr int kKickOff = 189;
constexpr int kBelfryReveal = 9;
constexpr int kCoreReveal = 25;
constexpr int kOtherReveal = 15;
constexpr int kShardCount = 8;
// Stage-statistics counter of the falls that ended in a coffin.
constexpr int kStatCoffinCatches = 14;

constexpr int kCoreStyle = 4;
constexpr int kGatesStyle = 5;
constexpr int kHellStyle = 6;

uint8_t KickOffSoundPlayed;       // the Game's opening sound, once per run
int32_t CoffinWalkDirection;      // +1 or -1, the walk into the coffin

bool InRange(int v, int first, int last) { return v >= first && v <= last; }
int Difficulty() { return DifficultyIndex & 3; }
double ScreenY(const PlatformRecord* p) { return p->depth - StageScroll.viewDepth; }
// The hero's feet are 85 px below its y.
double Feet() { return HeroState.y + 85.0; }
bool Bubble() { return HeroState.bubbleTimer > 0.0; }
bool CountingSuspended() { return DemoRunActive || CinematicActive || ScriptedSceneActive; }
void Award(int category) { AddAwardProgress(category, 1, false); }

void PlayAt(int sound, double x, double screenY) { PlayPositionalSound(sound, x, screenY, 0.0, 500.0, 0.0, 1.0); }

// The band of the hero's figure on a platform.
void FigureBand(double* left, double* right) {
    double trimL, trimR;
    HeroFigureTrims(&trimL, &trimR);
    *left = HeroState.x + 15.0 - trimR;
    *right = HeroState.x + 30.0 + trimL;
}

bool FigureOverlaps(double left, double right) {
    double figureLeft, figureRight;
    FigureBand(&figureLeft, &figureRight);
    return figureLeft < right && left < figureRight;
}

// One frame step per period of the feature timer; true when the timer ran out.
bool FramePeriodOver(PlatformRecord* p, double run) {
    p->featureTimer -= run;
    if (p->featureTimer > 0.0) return false;
    // The timer is reloaded by one period (frameCount, at least 1). After a long step it may still
    // be at or below zero, so the next call also returns true.
    p->featureTimer += p->frameCount > 0 ? p->frameCount : 1;
    return true;
}

// ---- attached objects ----------------------------------------------------

const ObjectAnchor& AnchorOf(const PlatformRecord* p) {
    // Kinds outside 0..126 use entry 0.
    return ObjectAnchorTable[InRange(p->kind, 0, 126) ? p->kind : 0];
}

void AnimateObject(PlatformRecord* p, double dt) {
    int attach = AnchorOf(p).attachClass;
    if (attach == 0) {
        // Class 0 objects cycle frames 0..5 for as long as they are out.
        if (FramePeriodOver(p, dt)) p->spikeState = (p->spikeState + 1) % 6;
        return;
    }
    int first = attach == 1 ? 4 : 7;
    int last = attach == 1 ? 8 : 10;
    // While work1 runs, class 1 loops frames 4..7 and the other classes 7..9. Afterwards the
    // frames count down to 0, and the object is hidden: work3 is cleared along with the object
    // flag.
    if (p->work1 > 0.0) {
        p->work1 -= dt;
        if (p->work1 < 0.0) p->work1 = 0.0;
        if (FramePeriodOver(p, dt) && ++p->spikeState >= last) p->spikeState = first;
        return;
    }
    if (FramePeriodOver(p, dt) && p->spikeState > 0) p->spikeState--;
    if (p->spikeState <= 0) {
        p->spikeState = 0;
        p->work3 = 0.0;
        p->flags &= ~PlatformObject;
    }
}

void TouchObject(PlatformRecord* p) {
    int attach = AnchorOf(p).attachClass;
    // work3 is the object's x; the hit band reaches 7..18 px around it for class 0 and 10..14 px
    // for the others.
    double left = attach == 0 ? p->work3 - 7.0 : p->work3 - 10.0;
    double right = attach == 0 ? p->work3 + 18.0 : p->work3 + 14.0;
    double sy = ScreenY(p);
    // The hero must stand on the platform with its feet from 30 above to 5 below the top.
    if (!p->heroOn || !FigureOverlaps(left, right) || !(Feet() > sy - 30.0 && Feet() < sy + 5.0)) return;
    if (HeroState.invulnerable > 0.0) return;
    DamageHero(false, 4, 7, 3.0);
    // Beyond the first two stage styles, spikeTimer is set to 15 or 5.
    if (p->stage > 1) p->spikeTimer = attach == 0 ? 15.0 : 5.0;
    if (attach > 0 && !Bubble())
        AddDebrisShards(HeroState.x + 22.0, sy + static_cast<int8_t>(AnchorOf(p).extra) - 12.0, kShardCount);
}

// The hero steps on a hidden object: it comes out beside the hero.
void RevealObject(PlatformRecord* p) {
    // Only a hidden object (work3 still 0) before the goal counts, and none on shifters or
    // sideways movers.
    if (!(p->flags & PlatformObject) || p->work3 != 0.0 || StageGoalReached) return;
    if (p->flags & (PlatformShifter | PlatformMovesSideways)) return;
    if (p->stage == kHellStyle) {
        if (FrozenState) return;
        // In the Hell style the fire is lit at once; work3 1 marks it as out.
        p->work3 = 1.0;
        PlayAt(kFireIgnite, p->x + p->width / 2, ScreenY(p));
        Award(AWARD_HIDDEN_TRAPS);
        return;
    }
    const ObjectAnchor& a = AnchorOf(p);
    int right = static_cast<int>(HeroState.x + 85.0);
    int left = static_cast<int>(HeroState.x - 40.0);
    // The spot 85 px right of the hero and the one 40 px left must lie inside the anchor's range;
    // a spot at x 0 is refused, since work3 0 means hidden.
    bool rightValid = right != 0 && right <= p->x + a.anchorY;
    bool leftValid = left != 0 && left >= p->x + a.anchorX;
    int chosen;
    if (rightValid && leftValid)
        chosen = Rand15() % 2 ? right : left;
    else if (rightValid)
        chosen = right;
    else if (leftValid)
        chosen = left;
    else
        return;
    // The platform's fractional x is kept, so at x 200.25 a spot of 300 becomes 300.25.
    p->work3 = chosen + (p->x - std::floor(p->x));
    int sound = kOtherReveal;
    if (p->stage <= 1) {
        sound = kBelfryReveal;
    } else if (p->stage == kCoreStyle) {
        sound = kCoreReveal;
        // work1 is how long AnimateObject loops the object's frames.
        p->work1 = 70.0;
    } else {
        p->work1 = 80.0;
    }
    PlaySample(sound, 0, 1.0);
    Award(AWARD_HIDDEN_TRAPS);
}

// ---- spikes ----------------------------------------------------------------

bool TimedSpikes(const PlatformRecord* p) { return p->spikeTimer == 1.0; }

void UpdateSpikes(PlatformRecord* p, double dt) {
    double sy = ScreenY(p);
    bool openBelfry = p->stage == 0 || (p->stage == 1 && p->soundClass == 1);
    double a = openBelfry ? 0.0 : 7.0;
    double b = ChaosMode ? 10.0 : 0.0;
    // In Chaos, spikes that are not out have no hazard box.
    if (!(ChaosMode && p->spikeState != 0)) {
        double centre = p->x + p->solidWidth / 2;
        // The box is 64 px wide around the solid middle, 7 px narrower on each side outside open
        // belfry platforms. In Chaos its top is 10 px lower.
        AddHitBox(centre - 32.0 + a, centre + 32.0 - a, sy - 30.0 - a + b, sy, HITBOX_HAZARD, nullptr, 0);
    }
    // Timed spikes count down one step per unit while the hero stands on them or they are in
    // states 1..3. At 3 they come out with a sound; at 0 they hurt.
    if (TimedSpikes(p) && (p->heroOn || InRange(p->spikeState, 1, 3))) {
        p->featureTimer -= dt;
        while (p->featureTimer <= 0.0 && p->spikeState > 0) {
            p->featureTimer += 1.0;
            p->spikeState--;
            if (p->spikeState == 3) {
                Award(AWARD_HIDDEN_TRAPS);
                PlayAt(kSpikesOut, p->x + p->width / 2, sy);
                if (p->heroOn && !Bubble()) AddDebrisShards(HeroState.x + 22.0, sy - 2.0, kShardCount);
            }
        }
    }
    if (p->spikeState != 0 || !p->heroOn) return;
    double centre = p->x + p->solidWidth / 2;
    if (!FigureOverlaps(centre - 30.0 + a, centre + 34.0 - a)) return;
    // Cause 12 is a landing on the spikes and 13 standing on them. Timed spikes take 2, fixed ones
    // 3, and a flagged tutorial demo 1.
    int cause = 13;
    if (!WasStanding && !Bubble()) {
        cause = 12;
        AddDebrisShards(HeroState.x + 22.0, sy - 12.0, kShardCount);
    }
    double amount = TimedSpikes(p) ? 2.0 : 3.0;
    if (DemoRunActive && TutorialRunState.flagA) amount = 1.0;
    DamageHero(false, 3, cause, amount);
}

// ---- triggers --------------------------------------------------------------

bool Occupied(int column, int row) { return GridPlatform(column, row) != nullptr; }

void BoulderTrigger(PlatformRecord* p) {
    // At most three boulders at a time, none with the traps setting at 3.
    if (!p->heroOn || RollingBoulderCount() >= 3 || GameOverFlag || GameModeValue(MODE_TRAPS) == 3) return;
    int c = p->gridColumn, r = p->gridRow;
    int v = Difficulty() == 3 ? 1 : 0;
    // The row must have no boulder, nor the row above it except at the hardest difficulty.
    if (BoulderRollsOnRow(r) || (v == 0 && BoulderRollsOnRow(r - 1))) return;
    // With columns c+1, c+2 and 9..11 all filled, a platform in columns 7..9 (6..9 at the hardest)
    // launches rightwards. The mirror case covers columns 2..4 (2..5).
    if (6 - v < c && c < 10 && Occupied(c + 1, r) && Occupied(c + 2, r) && Occupied(9, r) && Occupied(10, r) &&
        Occupied(11, r)) {
        LaunchBoulder(1, r, p->depth);
    } else if (1 < c && c < 5 + v && Occupied(c - 1, r) && Occupied(c - 2, r) && Occupied(0, r) && Occupied(1, r) &&
               Occupied(2, r)) {
        LaunchBoulder(-1, r, p->depth);
    }
}

void ArrowTrigger(PlatformRecord* p) {
    if (!p->heroOn) return;
    // The arrows always fly under a non-zero traps setting or for a small hero; otherwise two
    // times in three. The other third crumbles the platform.
    bool fires = Rand15() % 3 != 0 || GameModeValue(MODE_TRAPS) != 0 || HeroScale <= 0.7;
    if (fires) {
        LaunchHiddenArrow(p->depth);
        p->flags |= PlatformArrowFired;
        // The platform dips 6 px; its depth before the dip is kept in monsterPace for
        // RiseAfterArrows.
        p->monsterPace = p->depth;
        p->depth += 6.0;
        p->monsterOffset = 6.0;
    } else {
        p->breakTimer = CrumbleDelay[Difficulty()];
        SpawnPlatformDebris(p, p->breakTimer);
        PlayPlatformBreak(p, false);
    }
    // Either way the trigger works once.
    p->flags &= ~PlatformArrowTrigger;
}

// A platform that dipped as its arrows flew rises back into place.
void RiseAfterArrows(PlatformRecord* p, double dt) {
    // Rises at half the game speed and snaps back to the kept depth.
    p->depth -= 0.5 * GameSpeedFactors[SpeedIndex & 7] * dt;
    if (p->depth > p->monsterPace) return;
    p->depth = p->monsterPace;
    p->flags &= ~PlatformArrowFired;
}

// ---- coffins ---------------------------------------------------------------

bool HeroInside(const PlatformRecord* p) { return CoffinPlatform == p && HeroMoveState == 2; }

void ThrowFromCoffin(PlatformRecord* p) {
    static constexpr double kThrow[4] = {-11.0, -11.0, -10.0, -9.5};
    static constexpr double kSmallThrow[4] = {-12.0, -12.0, -11.0, -10.5};
    HeroState.y = ScreenY(p) - 85.0;
    // A small hero in Chaos is thrown 1 faster.
    HeroState.fallSpeed = (ChaosMode && HeroScale < 1.0 ? kSmallThrow : kThrow)[Difficulty()];
    Award(AWARD_BOUNCES);
    PlayAt(kCoffinThrow, p->x + p->width / 2, ScreenY(p));
}

void UpdateCoffin(PlatformRecord* p, double dt) {
    int& lid = p->direction;
    // Works while the hero stands on it outside a bubble, or while the lid is not shut; the lid
    // state 0..7 lives in direction.
    if (!((p->heroOn && !Bubble()) || lid != 0)) return;
    // At the lowest difficulty moveSpeed marks a coffin that has opened fully once; it then never
    // opens again.
    bool veryEasyDone = Difficulty() == 0 && p->moveSpeed != 0.0;
    bool opening = HeroState.y <= ScreenY(p) + 60.0 && !HeroInside(p) && !veryEasyDone;
    p->featureTimer -= dt;
    if (p->featureTimer > 0.0) return;
    if (opening) {
        // The lid opens one step each 2 units. At step 2 the hero on it is thrown; at 7 it stays
        // open, and at the lowest difficulty it waits 8 units first.
        p->featureTimer += 2.0;
        if (lid >= 7) return;
        lid++;
        if (lid == 2 && p->heroOn) ThrowFromCoffin(p);
        if (lid == 7) {
            p->moveSpeed = 1.0;
            if (Difficulty() == 0) p->featureTimer = 8.0;
        }
        return;
    }
    // Closing takes 3 units a step. When the lid nears shut after game over, the caught hero moves
    // on to state 1.
    p->featureTimer += 3.0;
    if (lid > 0) {
        if (lid == 6) PlayAt(kCoffinLidClose, p->x + p->width / 2, ScreenY(p));
        lid--;
    }
    if (lid < 2 && GameOverFlag && CoffinPlatform == p) HeroMoveState = 1;
}

// ---- doors -----------------------------------------------------------------

// The frame changes every 2 units of the door's clock.
bool DoorTick(PlatformRecord* p, double run) {
    p->work1 -= run;
    if (p->work1 > 0.0) return false;
    // Adding keeps the part of the step past zero.
    p->work1 += 2.0;
    return true;
}

void UpdateDoor(PlatformRecord* p, double dt) {
    double run = GameSpeedFactors[SpeedIndex & 7] * dt;
    // featureTimer is a pause between phases, run at game speed.
    if (p->featureTimer > 0.0) {
        p->featureTimer -= run;
        return;
    }
    double soundX = p->x + p->width / 2;
    switch (p->direction) {
    case 0:
        if (!DoorTick(p, run)) return;
        // Opening steps the frames up to 4, with the sound at 3. The open door then moves 1000 px
        // to the left, out of reach, for moveSpeed units.
        if (p->spikeState < 4 && ++p->spikeState == 3) PlayAt(kDoorOpen, soundX, ScreenY(p));
        if (p->spikeState < 4) return;
        p->x -= 1000.0;
        p->featureTimer = p->moveSpeed;
        // Variant 3 becomes 4 and stays open: UpdateContentTraps runs doors only in variants 1 and
        // 3.
        if (p->variant == 3)
            p->variant = 4;
        else
            p->direction = 1;
        return;
    case 1:
        p->x += 1000.0;
        p->direction = 2;
        PlayAt(kDoorClose, p->x + p->width / 2, ScreenY(p));
        return;
    // Closing steps the frames down to 0, pauses for moveSpeed, then opens again.
    default:
        if (!DoorTick(p, run)) return;
        if (p->spikeState > 0) p->spikeState--;
        if (p->spikeState > 0) return;
        p->featureTimer = p->moveSpeed;
        p->direction = 0;
        return;
    }
}

// ---- standing hero ---------------------------------------------------------

bool Launch(PlatformRecord* p) {
    // A rising hero, or one above the game-over sweep, is left alone; true lets the other standing
    // effects run.
    if (HeroState.fallSpeed < 0.0) return true;
    if (GameOverFlag && HeroState.y < GameOverSweep) return true;
    double sy = ScreenY(p);
    HeroState.y = sy - 85.0;
    // The launch speed is the landing speed times 1.2 plus 4, upwards, at least 9: a fall of 5
    // gives -10, a fall of 2 gives -9.
    double speed = -(1.2 * HeroState.fallSpeed) - 4.0;
    if (ChaosMode && HeroScale < 1.0) {
        // A small hero in Chaos gets 2 more and never the -9 floor, but it is never pushed
        // downwards.
        speed -= 2.0;
        if (speed > 0.0) speed = 0.0;
    } else if (speed > -9.0) {
        speed = -9.0;
    }
    HeroState.fallSpeed = speed;
    // spikeState 4 restarts the launcher's frames, which UpdateContentFrames counts down.
    p->spikeState = 4;
    p->landed = 2;
    Award(AWARD_BOUNCES);
    bool moving = p->flags & (PlatformMovesSideways | PlatformMovesUpDown);
    if (p->stage == kCoreStyle && !moving && InRange(p->kind, 90, 92)) {
        // Two vents at the ends and one between; the middle one blows
        // whenever the ends stayed quiet.
        static constexpr int kVents[3][3] = {{-13, 45, 0}, {-13, 84, 35}, {-13, 125, 55}};
        const int* vent = kVents[p->kind - 90];
        double y = p->depth - 5.0;
        bool blew = false;
        if (Rand15() % 3 == 0) {
            AddSteamPuff(static_cast<int32_t>(p->x + vent[0]), y);
            blew = true;
        }
        if (p->kind == 90) {
            if (Rand15() % 3 == 0 || !blew) AddSteamPuff(static_cast<int32_t>(p->x + vent[1]), y);
        } else {
            if (Rand15() % 3 == 0) {
                AddSteamPuff(static_cast<int32_t>(p->x + vent[1]), y);
                blew = true;
            }
            if (Rand15() % 3 == 0 || !blew) AddSteamPuff(static_cast<int32_t>(p->x + vent[2]), y);
        }
    }
    return false;
}

void CarryOnBelt(PlatformRecord* p, double dt) {
    // The hero moves difficulty+1 per unit of dt: leftwards on variant 0, rightwards on the
    // others.
    double shift = (Difficulty() + 1) * dt;
    HeroState.x += p->variant == 0 ? -shift : shift;
    LastRollerPlatform = p;
    p->direction = 0;
}

void Crumble(PlatformRecord* p) {
    // A platform already breaking is not started again.
    if (p->breakTimer != 0.0) return;
    if (ShouldSparePlatform(p) || (ChaosMode && HeroScale < 1.0)) {
        // A spared platform loses its crumble flag for good.
        p->flags &= ~PlatformCrumbles;
        SpareCounter = 0;
        return;
    }
    if (InBonusStage(BONUS_MALL) || InBonusStage(BONUS_VOID)) {
        // Bonus stages use a fixed delay: 20 in a stage-selection run of the Mall, 30 otherwise.
        p->breakTimer = InBonusStage(BONUS_MALL) && SelectedStageRun ? 20.0 : 30.0;
        PlayPlatformBreak(p, true);
        SpareCounter = 0;
        return;
    }
    int d = Difficulty();
    if (ChaosMode && d > 0) d--;
    double delay = CrumbleDelay[d];
    // Alps mode uses 10; the hardest Gates uses 20.
    if (AlpsMode) delay = 10.0;
    else if (Difficulty() == 3 && p->stage == kGatesStyle) delay = 20.0;
    p->breakTimer = delay;
    PlayPlatformBreak(p, true);
    SpawnPlatformDebris(p, p->breakTimer);
}

void Sink(PlatformRecord* p, double dt) {
    // featureTimer is the depth still to sink; at zero the trap has gone all the way.
    if (p->featureTimer <= 0.0) return;
    // A sinking rate nothing has set would leave the trap standing still.
    if (p->work1 <= 0.0) p->work1 = 1.0;
    double sink = p->work1 * dt;
    // The last step is cut to what remains: with 3 left, rate 2 and dt 2, it sinks 3, not 4.
    if (sink > p->featureTimer) sink = p->featureTimer;
    p->depth += sink;
    p->featureTimer -= sink;
    p->depthLink = &p->depth;
    KeepPlatformLoopSound(p, kSinkingLoop, p->x + p->width / 2, 500.0, 0.0, 0.0, 1.0);
    if (StageIndex < kBonusStage && !DemoRunActive) AddMoverDistance(sink);
}

// A belt the hero is not on: a short release state while the hero passes
// over it.
void ReleaseBelt(PlatformRecord* p, double dt) {
    // At rest the belt waits for the hero's box. When the hero's right edge comes within 30 px of
    // the belt's left, direction becomes 2, otherwise 1. The state lasts 10 units.
    if (p->direction == 0) {
        const HitBox& h = HeroHitBox;
        bool overlaps = h.x0 <= p->hitRight && p->hitLeft <= h.x1 && h.y0 <= p->hitBottom && p->hitTop <= h.y1;
        if (!overlaps) return;
        p->direction = p->hitLeft + 30.0 > h.x1 ? 2 : 1;
        p->moveTimer = 10.0;
        return;
    }
    p->moveTimer -= dt;
    if (p->moveTimer <= 0.0) {
        p->moveTimer = 0.0;
        p->direction = 0;
    }
}

// The search for a platform below that would catch the hero.
bool NothingBelow(const PlatformRecord* p, double reach) {
    double view = StageScroll.viewDepth;
    for (const PlatformRecord& q : PlatformTable) {
        // Only platforms at least 50 deeper count, and only while they are less than 580 below the
        // view top.
        if (!(q.depth > p->depth + 50.0 && q.depth - view < 580.0)) continue;
        // The x range is widened by reach on both sides.
        if (q.x < p->x + p->width + reach && q.x + q.width > p->x - reach) return false;
    }
    return true;
}

}  // namespace

void KeepPlatformLoopSound(PlatformRecord* p, int32_t soundId, double x, double range, double base, double pitch,
                           double factor) {
    // The loop follows the platform only while depthLink is set; monsterPhase gives its vertical
    // offset.
    p->loop.depth = p->depthLink;
    p->loop.yOffset = p->monsterPhase;
    if (!p->depthLink) return;
    UpdateLoopSound(&p->loop, soundId, x, range, base, pitch, factor);
}

void ReleasePlatformLoopSound(PlatformRecord* p) { ReleaseLoopSound(&p->loop); }

void ResetSpareCounter() { SpareCounter = 0; }

void ResetPlatformTraps() {
    SpareCounter = 0;
    KickOffSoundPlayed = 0;
    CoffinWalkDirection = 1;
}

bool ShouldSparePlatform(const PlatformRecord* p) {
    // Kind 72 is never spared. In Alps mode a hero below 350 always is.
    if (p->kind == 72) return false;
    if (AlpsMode && HeroState.y > 350.0) return true;
    if (StageIndex == kBonusStage) return false;
    // Every call from here on counts, whatever it returns.
    SpareCounter++;
    // Outside Alps mode, the third call since a reset is always spared.
    if (SpareCounter >= 3 && !AlpsMode) return true;
    if (AlpsMode) return NothingBelow(p, 100.0);
    switch (Difficulty()) {
    // Difficulty 0 spares only a hero at 250 or below with nothing within 200 px beneath.
    // Difficulty 1 spares from the second call on. Difficulty 2 never spares the first and later
    // spares with nothing within 100 px. Difficulty 3 spares with nothing within 100 px.
    case 0: return HeroState.y < 250.0 ? false : NothingBelow(p, 200.0);
    case 1: return SpareCounter >= 2;
    case 2: return SpareCounter == 1 ? false : NothingBelow(p, 100.0);
    default: return NothingBelow(p, 100.0);
    }
}

void UpdateContentFrames(PlatformRecord* p, double dt) {
    int k = p->kind;
    bool woodBelt = InRange(k, 23, 27), metalBelt = InRange(k, 66, 70);
    if (woodBelt || metalBelt) {
        // Belts have four frames. Backward wooden belts step by 3, one frame back modulo 4.
        if (FramePeriodOver(p, BeltFrameRate[Difficulty()] * dt)) {
            bool backwards = woodBelt && p->variant == 0;
            p->spikeState = (p->spikeState + (backwards ? 3 : 1)) % 4;
        }
        KeepPlatformLoopSound(p, woodBelt ? kWoodBeltLoop : kMetalBeltLoop, p->x + p->width / 2, 400.0, 0.0, 0.0,
                              0.8);
        return;
    }
    // Launchers (28..31 and 78) are capped at frame 4; they and vents 90..92 count down to 0 after
    // Launch sets 4.
    bool capped = InRange(k, 28, 31) || k == 78;
    if (capped || InRange(k, 90, 92)) {
        if (capped && p->spikeState > 4) p->spikeState = 4;
        if (p->spikeState != 0 && FramePeriodOver(p, dt)) p->spikeState--;
    }
}

void UpdateAttachedObjects(PlatformRecord* p, double dt) {
    // Only objects that are out run, and never on a platform whose flags are exactly
    // PlatformFloor.
    if ((p->flags & PlatformObject) && p->work3 != 0.0 && p->flags != PlatformFloor) {
        if (p->stage != kHellStyle) {
            AnimateObject(p, dt);
            if (p->flags & PlatformObject) TouchObject(p);
        } else if (!FrozenState) {
            // Hell fire adds one extension per 5 px of width.
            for (int i = 0; i < p->width / 5; i++) AttachPlatformExtension(p, p->width, i, 1, dt);
            KeepPlatformLoopSound(p, kFireLoop, p->x + p->width / 2, 400.0, 0.0, 0.0, 0.8);
        }
    }
    // While a kind 93 platform is in the top 300 px of the screen, item 0 rises 8 px per unit; its
    // sound plays once per run.
    if (p->kind == 93 && ScreenY(p) < 300.0) {
        if (!KickOffSoundPlayed) {
            KickOffSoundPlayed = 1;
            PlaySample(kKickOff, 0, 1.0);
        }
        ItemTable[0].depth -= 8.0 * dt;
    }
    if (p->flags & PlatformLaser) {
        // The Core's laser jets step their own frames in the world step.
        if (p->stage != kCoreStyle && FramePeriodOver(p, dt)) p->spikeState = (p->spikeState + 1) % 4;
        // The laser hum is placed 50 px off the platform's depth.
        p->monsterPhase = -50;
        KeepPlatformLoopSound(p, kLaserHumLoop, p->x + p->width / 2, 400.0, 0.0, 0.0, 0.8);
    }
}

void UpdateContentTraps(PlatformRecord* p, double dt) {
    // All traps that are flagged run, in this order.
    if (p->flags & PlatformSpikes) UpdateSpikes(p, dt);
    if (p->flags & PlatformBoulderTrigger) BoulderTrigger(p);
    if (p->flags & PlatformArrowTrigger) ArrowTrigger(p);
    if (p->flags & PlatformCoffin) UpdateCoffin(p, dt);
    if (p->flags == PlatformDoor && (p->variant == 1 || p->variant == 3)) UpdateDoor(p, dt);
    if (p->flags & PlatformArrowFired) RiseAfterArrows(p, dt);
}

void CatchHeroInCoffin(PlatformRecord* p, bool, double dt) {
    if (!(p->flags & PlatformCoffin)) return;
    // Another platform's open lid (past 3) catches the hero unless the difficulty is the lowest:
    // the game ends, the stage statistics count it, and the hero walks in from the side it stands
    // on.
    if (CoffinPlatform != p && p->direction > 3 && Difficulty() != 0) {
        if (!GameOverFlag) HandleGameOver(false);
        if (!CountingSuspended() && p->stage >= 0 && p->stage <= 8)
            ProgressBlock.stageStatistics[Difficulty()][p->stage].groupB[kStatCoffinCatches]++;
        HeroMoveState = 2;
        CoffinPlatform = p;
        PlaySample(kCoffinCatch, 0, 0.5);
        CoffinWalkDirection = HeroState.x >= p->x + 40.0 ? -1 : 1;
    }
    if (!HeroInside(p)) return;
    // The hero walks 4 px a unit to 10 px in from the left when coming from the left, or to 70 px
    // otherwise, and sinks up to 32 px.
    double target = p->x + (CoffinWalkDirection > 0 ? 10.0 : 70.0);
    double step = 4.0 * dt;
    if (std::fabs(HeroState.x - target) <= 2.0)
        HeroState.x = target;
    else
        HeroState.x += HeroState.x < target ? step : -step;
    HeroState.offsetY += 1.5 * dt;
    if (HeroState.offsetY > 32.0) HeroState.offsetY = 32.0;
}

bool ActOnStandingHero(PlatformRecord* p, bool, double dt) {
    // A launch returns false, which skips every other standing effect this frame.
    if ((p->flags & PlatformLauncher) && !Launch(p)) return false;
    if (p->flags & PlatformBelt) CarryOnBelt(p, dt);
    if (p->flags & PlatformCrumbles) Crumble(p);
    if (p->flags & PlatformTimed) Sink(p, dt);
    RevealObject(p);
    if (p->flags & PlatformTar) {
        // The factor is divided by the hero's scale and capped at 1: 0.35 with scale 0.7 gives
        // 0.5.
        double factor = TarSlowdown[Difficulty()] / (HeroScale > 0.0 ? HeroScale : 1.0);
        HeroState.speedFactor = factor < 1.0 ? factor : 1.0;
    }
    return true;
}

void EndContentStand(PlatformRecord* p, double dt) {
    // Unlinking the depth stops the sinking loop once the hero has left.
    if ((p->flags & PlatformTimed) && p->depthLink) {
        p->depthLink = nullptr;
        p->loop.depth = nullptr;
    }
    if (p->flags & PlatformBelt) ReleaseBelt(p, dt);
}
