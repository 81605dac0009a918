/*
 * Runs one world step. GameWorldUpdate first computes the hero's hit box. UpdatePlatforms then
 * clears the hit and solid boxes and rebuilds them while updating the platforms near the view.
 * Mode-specific objects, items, effects, creatures and hazards follow in a fixed order.
 * HeroStanding is cleared at the start of the platform pass and set by any platform that reports
 * the hero on it, so the checks after that pass (the suck sound, leaving a belt, the push timer)
 * see this step's contact. WasStanding is passed to every platform update as the previous step's
 * contact. During a cinematic only flying debris moves.
 */
#include "game/world/world_step.h"

#include <cmath>

#include "framework/audio.h"
#include "framework/progress.h"
#include "frontend/front_end_state.h"
#include "game/bonus/balloons.h"
#include "game/bonus/chaos_blocks.h"
#include "game/bonus/mall_floors.h"
#include "game/bonus/sentries.h"
#include "game/game_state.h"
#include "game/hazards/boulders_arrows.h"
#include "game/hazards/cherubs.h"
#include "game/hazards/falling_debris.h"
#include "game/hazards/roaming_creatures.h"
#include "game/hazards/small_effects.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/landing.h"
#include "game/items/items.h"
#include "game/run/game_frame.h"
#include "game/run/stage_bottom.h"
#include "game/run/stage_progress.h"
#include "game/scenes/awards.h"
#include "game/world/collision_boxes.h"
#include "game/world/moving_platforms.h"
#include "game/world/platform_record.h"
#include "game/world/platform_update.h"
#include "render/effects/crumbs.h"
#include "render/effects/devils.h"

HitBox HeroHitBox;
uint8_t WasStanding;
uint8_t BreakSoundPlayed;
// Read and cleared by CheckRollerLeft on a step without standing.
PlatformRecord* LastRollerPlatform;
double SuckTimer;
// Holds the index of the platform being updated while UpdatePlatform runs.
int32_t CurrentPlatformIndex;

namespace {

constexpr int kRollerCategory = 5;
constexpr int kSuckSound = 78;
constexpr int kStoneScrapeSound = 294;
constexpr uint32_t kHeroCrouchFrame = 104;
constexpr int kFrozenGroundStyle = 6;

// Picks between the two sets of hero hit-box offsets.
bool Heroine() { return DifficultyIndex == 0 || DifficultyIndex == 3; }
bool CountingSuspended() { return DemoRunActive || CinematicActive || ScriptedSceneActive; }

// A platform is counted once, the first step it is in view with no
// front-end screen over the stage.
void CountPlatform(PlatformRecord* p) {
    // A platform is counted only while its hit box overlaps 0..600 vertically. With no statistics
    // record, the counted flag is still set, so that platform is never counted later. Width is
    // recorded in 40-wide cells, so 120 counts 3.
    if (p->counted || FrontEndScreen != 0) return;
    if (!(p->hitBottom > 0.0 && p->hitTop < 600.0)) return;
    p->counted = 1;
    StageStatisticsRecord* stats = CurrentStageStatistics();
    if (!stats) return;
    stats->closing[kStatPlatformsSeen]++;
    stats->closing[kStatPlatformWidthSeen] += static_cast<uint32_t>(p->width / 40);
    if (p->flags == PlatformPlain) stats->pairs[kStatPlainSeenPair][0]++;
    for (int i = 0; i < 20; i++)
        if (p->flags & kStatFeatureFlags[i]) stats->pairs[kStatFirstFeatureSeenPair + i][0]++;
}

void UpdateOnePlatform(int index, double v, double dt) {
    PlatformRecord* p = &PlatformTable[index];
    CurrentPlatformIndex = index;
    // On frozen ground a fresh landing pushes the hero 0.8 * dt in the facing direction. In Chaos
    // mode this needs the hero's platform to be of stage 6.
    if (UpdatePlatform(p, WasStanding, v, dt)) {
        HeroStanding = 1;
        bool frozenGround = FrozenState != 0 &&
                            (!ChaosMode || (HeroPlatform != nullptr && HeroPlatform->stage == kFrozenGroundStyle));
        if (frozenGround && !WasStanding) HeroState.speedX += (HeroFacing > 0 ? 0.8 : -0.8) * dt;
    }
    // Set after every update, so after the walk it holds the last index the walk touched.
    PlatformCount = index;
    CountPlatform(p);
}

// Leaving a belt against its run, past its centre, conquers it.
void CheckRollerLeft() {
    PlatformRecord* p = LastRollerPlatform;
    // Cleared first, so each belt is judged once. Variant 0 is conquered by leaving right of the
    // centre, other variants by leaving left of it; x 200 with width 120 puts the centre at 260.
    LastRollerPlatform = nullptr;
    if (!(p->flags & PlatformBelt)) return;
    double centre = p->x + p->width / 2;
    bool conquered = p->variant == 0 ? HeroState.x > centre : HeroState.x < centre;
    if (conquered && !CountingSuspended()) AddAwardProgress(kRollerCategory, 1, false);
}

// The Mall's level line rises to its target; after the fall it keeps real time.
void RaiseMallLevel(double dt) {
    double& target = RisingLevel[0];
    double& current = RisingLevel[1];
    if (current >= target) return;
    // Rises at 1 per dt unit, or after a game over at three times the current speed factor. On
    // reaching the target it snaps to it and the scrape sound stops.
    double rate = GameOverFlag ? 3.0 * GameSpeedFactors[SpeedIndex] : 1.0;
    current += rate * dt;
    if (current >= target) {
        current = target;
        StopSample(kStoneScrapeSound);
    }
}

}  // namespace

void SetRect(HitBox* rect, double left, double top, double right, double bottom) {
    rect->x0 = left;
    rect->x1 = right;
    rect->y0 = top;
    rect->y1 = bottom;
}

void ComputeHeroHitBox() {
    double x = HeroState.x, y = HeroState.y, s = HeroScale;
    bool right = HeroFacing > 0;
    double left, rightEdge, top, bottom;
    // Move states 1 and 3 park the box at -1000, out of play. The Game and Heaven bonuses use
    // fixed offsets that ignore the scale. Elsewhere the top blends towards the base line as the
    // scale shrinks: at s = 0.5 a normal hero's top is y + 7.5 + 40.5 = y + 48, while the bottom
    // stays at y + 81.
    if (HeroMoveState == 1 || HeroMoveState == 3) {
        left = rightEdge = top = bottom = -1000.0;
    } else if (InBonusStage(BONUS_GAME)) {
        left = std::trunc(x) - 40.0;
        rightEdge = std::trunc(x) + 40.0;
        top = std::trunc(y) + 50.0;
        bottom = std::trunc(y) + 80.0;
    } else if (InBonusStage(BONUS_HEAVEN)) {
        left = std::trunc(x) + 5.0;
        rightEdge = std::trunc(x) + 40.0;
        top = std::trunc(y) + 10.0;
        bottom = std::trunc(y) + 85.0;
    } else if (HeroAnimFrame == kHeroCrouchFrame) {
        double f = right ? 0.0 : (Heroine() ? -57.0 : -48.0);
        left = x + (19.0 + f) * s;
        rightEdge = x + ((Heroine() ? 85.0 : 78.0) + f) * s;
        top = y + (Heroine() ? 68.0 : 65.0) * s + 88.0 * (1.0 - s);
        bottom = y + 88.0;
    } else if (ChaosMode && ChaosSurpriseHero) {
        left = x + 9.0 * s;
        rightEdge = x + 36.0 * s;
        top = y + 81.0 * (1.0 - s);
        bottom = y + 86.0 * s + 81.0 * (1.0 - s);
    } else {
        if (Heroine()) {
            double g = right ? 2.0 : 0.0;
            left = x + (10.0 + g) * s;
            rightEdge = x + (33.0 + g) * s;
        } else {
            double g = right ? 0.0 : 3.0;
            left = x + (11.0 + g) * s;
            rightEdge = x + (34.0 + g) * s;
        }
        top = y + 15.0 * s + 81.0 * (1.0 - s);
        bottom = y + 81.0;
    }
    SetRect(&HeroHitBox, std::trunc(left), std::trunc(top), std::trunc(rightEdge), std::trunc(bottom));
}

void AddStageBottomBox() {
    // Only a bottom in state 2 adds a box.
    if (StageIndex == kBonusStage || StageBottom != 2) return;
    double d = StageBottomDepth - StageScroll.wallDepth;
    // A bottom that scrolled more than 130 above the wall layer is dropped by resetting
    // StageBottom. A bottom 610 or more below the wall layer adds no box yet.
    if (d <= -130.0) {
        StageBottom = 0;
        return;
    }
    if (d >= 610.0) return;
    // A box spans x 0..800 and runs from t - 15 to t + 143, or from t - 10 to t + 265 after the
    // goal. For example, d = 300.6 gives t = 300 and a box from 285 to 443.
    double t = std::trunc(std::floor(d));
    if (StageGoalReached)
        AddHitBox(0.0, 800.0, t - 10.0, t + 265.0, HITBOX_STAGE_BOTTOM, nullptr, 0);
    else
        AddHitBox(0.0, 800.0, t - 15.0, t + 143.0, HITBOX_STAGE_BOTTOM, nullptr, 0);
}

void UpdatePlatforms(double dt) {
    HeroState.speedFactor = 1.0;
    HeroStanding = 0;
    HitBoxCount = 0;
    SolidBoxCount = 0;
    HeroPlatform = nullptr;
    LandingLatch = 0;
    ClearCreatureHopTargets();

    AddStageBottomBox();
    if (InBonusStage(BONUS_HEAVEN)) UpdateCherubs();
    AddItemCollisionBoxes();

    double v = StageScroll.viewDepth;
    bool wholeTable = InBonusStage(BONUS_GAME);
    for (int i = 0; i < kPlatformTableSize; i++) {
        const PlatformRecord& p = PlatformTable[i];
        // Platforms from 100 above to 900 below the view are updated. Removed records and those up
        // to 1800 below only move PlatformCount, and those far above are skipped. The first
        // platform deeper than 1800 below the view ends the walk, except in the Game bonus. With
        // the view at 1000, a platform at 1950 only sets the count, and one at 2900 stops the
        // walk.
        if (v - 100.0 < p.depth && p.depth < v + 900.0) {
            UpdateOnePlatform(i, v, dt);
        } else if (p.removed) {
            PlatformCount = i;
        } else if (p.depth < v - 600.0) {
            // far above the view: nothing to do
        } else if (p.depth <= v + 1800.0) {
            PlatformCount = i;
        } else if (!wholeTable) {
            break;
        }
    }

    // The ending floor is tried only when no platform held the hero. The push timer counts down
    // only while the hero is not standing, and at zero the push and seize states clear.
    if (!HeroStanding) StandOnEndingFloor();
    if (!HeroStanding) {
        HeroPushTimer -= dt;
        if (HeroPushTimer <= 0.0) {
            HeroPushTimer = 0.0;
            HeroPushed = 0;
            HeroSeized = 0;
        }
    }
}

void GameWorldUpdate(double dt) {
    if (CinematicActive) {
        UpdateFlyingDebris(dt);
        return;
    }
    // Computed before the platform pass, because the hero's contact with platforms uses it.
    ComputeHeroHitBox();
    BreakSoundPlayed = 0;
    BurstSoundPlayed = 0;
    UpdatePlatforms(dt);

    if (InBonusStage(BONUS_MALL)) {
        UpdateSentries(1, 1, dt);
        UpdatePorters(dt);
        UpdateMallFloors(dt);
    } else if (ChaosMode) {
        UpdateSentries(0, 1, dt);
    }

    UpdateItems(dt);
    UpdateFlyingDebris(dt);
    UpdateAmbientLight(dt);
    UpdateDustPuffs(dt);
    UpdatePlatformCollisionBoxes(dt);

    // These run after the platform pass, so they react to this step's contact only.
    if (!HeroStanding) {
        if (SuckTimer != 0.0) {
            SuckTimer = 0.0;
            StopSample(kSuckSound);
        }
        if (LastRollerPlatform) CheckRollerLeft();
    }

    UpdateRoamingCreatures(StageScroll.viewDepth, dt);
    UpdateBoulders(dt);
    MoveArrows(dt);

    if (ChaosMode) {
        // Recomputed so that the balloon hits use the hero's position after the updates above.
        ComputeHeroHitBox();
        ComputeHeroHandPoints();
        CheckBalloonHits(0);
    }

    // Falling objects move only on stages 2 and 3 and in Chaos mode; otherwise the Mall's level
    // rises.
    if (StageIndex == 2 || StageIndex == 3 || ChaosMode)
        UpdateFallingObjects(dt);
    else if (InBonusStage(BONUS_MALL))
        RaiseMallLevel(dt);

    UpdateDebrisShards(dt);
    if (ExitFade.state == 0) UpdateStageProgress(dt);

    UpdateBonusMeter(dt);
    UpdateJunk(dt);
    UpdateDebris(dt);
    UpdateSteamPuffs(dt);
    UpdateCrumbs(dt);

    // Devils move only on regular stages, and only at the same difficulties that select the
    // heroine's hit box.
    if (StageIndex < kBonusStage && (DifficultyIndex == 0 || DifficultyIndex == 3)) UpdateDevils(dt);

    if (InBonusStage(BONUS_HEAVEN)) {
        ComputeHeroHitBox();
        ComputeHeroHandPoints();
        CheckBalloonHits(0);
        // Heaven runs a second balloon check with argument 1, except in Chaos mode.
        if (!ChaosMode) CheckBalloonHits(1);
    }

    if (ChaosMode) {
        UpdateSentries(1, 0, dt);
        UpdateEffectBursts(dt);
        CollideChaosBlocks(dt);
    }

    RemoveOverlappedItems();
    if (ChaosMode || AlpsMode) HitTestFallingObjects();
}
