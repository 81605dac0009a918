/*
 * Scrolls three stage layers each step (backdrop, walls and floors, and the view) and keeps
 * DistanceFallen in step with the view. UpdateCamera runs MoveLayers and shifts SceneScroll by
 * however far the view moved. MoveLayers stops early for game over (except in the heaven stage),
 * demo holds, cinematics, the Mall's stop and an exit fade. Otherwise it picks an extra speed from
 * the speed items, the Mall floor count, the stage bottom, the demo or the Alps ramp, and adds it
 * to table speeds. With parallax on, the walls outrun the view and the backdrop trails at half the
 * view's speed.
 */
#include "game/hero/camera.h"

#include <algorithm>
#include <cmath>

#include "framework/audio.h"
#include "framework/settings.h"
#include "frontend/front_end_services.h"
#include "frontend/front_end_state.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "game/items/holiday_theme.h"
#include "game/items/items.h"
#include "game/run/stage_bottom.h"
#include "game/run/stage_progress.h"
#include "game/scenes/scenes.h"

StageScrollRecord StageScroll;
int32_t DriftDirection = 1;
double RisingLevel[2];
double FireworkGravity;
uint8_t MallMusicWobble;
double AlpsRamp[2];

const double ScrollSpeedTable[4][10] = {
    {1.0, 1.0, 1.3, 1.3, 1.5, 1.5, 1.5, 1.5, 1.5, 2.0},
    {1.5, 1.5, 1.5, 1.5, 2.0, 2.0, 2.5, 1.5, 1.5, 1.5},
    {1.5, 1.5, 2.0, 2.0, 2.5, 2.5, 3.0, 2.5, 2.5, 2.5},
    {2.0, 2.0, 2.5, 2.5, 3.0, 3.0, 3.5, 3.0, 3.0, 3.0},
};
const double WallScrollSpeedTable[4][10] = {
    {1.5, 1.5, 2.0, 2.0, 2.5, 2.5, 2.5, 2.0, 3.0, 4.0},
    {2.0, 2.0, 2.0, 2.0, 3.0, 3.0, 3.5, 2.0, 2.0, 2.0},
    {2.0, 2.0, 3.0, 3.0, 3.5, 3.5, 4.0, 3.0, 3.0, 3.0},
    {3.0, 3.5, 3.5, 4.0, 4.0, 6.0, 6.0, 6.0, 6.0, 6.0},
};

namespace {

// The wall layer holds this far above the final bottom once the goal is reached.
constexpr double kEndingGap = 344.0;
constexpr double kMallStop = 24572.0;
// The Mall starts braking 400 units before its stop.
constexpr double kMallSlowing = 24172.0;
constexpr int kMallMusic = 7;

// The column is clamped to 0..9 and the row masked to 0..3. For example, HighestStage 12 on row 1
// reads column 9, which is 1.5.
double Speed(const double (&table)[4][10], int row) {
    int column = HighestStage < 0 ? 0 : (HighestStage > 9 ? 9 : HighestStage);
    return table[row & 3][column];
}

// All layers move by the same amount, with no parallax.
void MoveAll(double d) {
    StageScroll.backdropDepth += d;
    StageScroll.wallDepth += d;
    StageScroll.viewDepth += d;
    DistanceFallen += d;
}

// The floor thresholds replace the item adjustment. On floors 150..169 the music speed swings
// between 0.7 and 1.3; from floor 170 it is set back to 1.0 once.
double MallSpeed(double e) {
    int floor = MallFloorCount;
    if (floor >= 190) {
        e = 0.8;
    } else if (floor >= 170) {
        e = 0.5;
        if (MallMusicWobble) {
            SetStreamSpeed(kMallMusic, 1.0);
            MallMusicWobble = 0;
        }
    } else if (floor >= 150) {
        e = 0.5;
        SetStreamSpeed(kMallMusic, std::fabs(std::cos(StageProgressDepth * 0.05)) * 0.6 + 0.7);
        MallMusicWobble = 1;
    } else if (floor >= 100) {
        e = 0.2;
    }
    // Past the slowing point the extra speed turns negative and ignores the floors. At 24372 it is
    // 200 × -0.7 / 400 = -0.35, and at the stop it is -0.7.
    if (DistanceFallen > kMallSlowing) e = (DistanceFallen - kMallSlowing) * -0.7 / 400.0;
    return e;
}

double DemoSpeed() {
    switch (TutorialDemoKind()) {
    case 0:
    case 2: return -0.5;
    case 1: return -1.0;
    default: return 0.0;
    }
}

// The view's scroll of the step, for the fireworks.
void SetFireworkGravity(double viewStep) {
    if (HolidayTheme == HOLIDAY_NEW_YEAR) FireworkGravity = viewStep;
}

void MoveLayers(double dt) {
    bool heaven = InBonusStage(BONUS_HEAVEN);
    if (GameOverFlag && !heaven) return;
    if (DemoRunActive && TutorialHoldsCamera()) return;
    // A demo holds the camera while the timer its stage start sets runs
    // (100 units), so each tutorial (re)start shows its first platforms
    // still before the fall gets going.
    if (DemoRunActive && DemoTimer > 0.0) {
        DemoTimer = std::max(DemoTimer - dt, 0.0);
        return;
    }
    if (CinematicActive) return;

    bool regular = StageIndex < kBonusStage;
    // With the goal reached, once the bottom is at most 344 ahead of the walls, every layer is
    // pulled back to exactly 344. For example, a gap of 340 gives MoveAll(-4), which also takes 4
    // off DistanceFallen.
    if (StageGoalReached && regular && StageBottom != 0) {
        // Until the final bottom has come up to its place the view scrolls on;
        // from then on it holds there.
        double gap = StageBottomDepth - StageScroll.wallDepth;
        if (gap <= kEndingGap) {
            if (gap < kEndingGap) MoveAll(-(kEndingGap - gap));
            return;
        }
    }
    // Stage 0 begins with the view above zero. It scrolls at a fixed 2 per dt until it reaches
    // zero, ignoring difficulty and items.
    if (StageIndex == 0 && StageScroll.viewDepth < 0.0) {
        MoveAll(2.0 * dt);
        SetFireworkGravity(2.0 * dt);
        return;
    }

    bool mall = InBonusStage(BONUS_MALL);
    if (mall && DistanceFallen >= kMallStop) return;
    if (ExitFade.state == 2) return;

    // Once the goal is reached, the speed items stop changing the scroll.
    if (StageGoalReached) SpeedItemLevels[0] = SpeedItemLevels[1] = 0;
    double e = SpeedItemAdjustment();
    if (mall)
        e = MallSpeed(e);
    else if (StageBottom != 0)
        e = StageBottomExtraSpeed;
    if (DemoRunActive) e = DemoSpeed();
    // The Alps ramp grows without limit and replaces every other adjustment; AlpsRamp[1] keeps its
    // largest value.
    if (AlpsMode) {
        AlpsRamp[0] += 0.005 * dt;
        if (AlpsRamp[0] > AlpsRamp[1]) AlpsRamp[1] = AlpsRamp[0];
        e = AlpsRamp[0];
    }

    StageProgressDepth += dt;
    bool parallax = GameSettings.parallaxOn != 0;
    double viewStep;
    if (mall) {
        double s = Speed(ScrollSpeedTable, 0);
        double w = parallax ? Speed(WallScrollSpeedTable, 0) : s;
        // The last step before the stop ends on it.
        double room = kMallStop - DistanceFallen;
        // The step is shortened so the view lands exactly on the stop. For example, with room 3
        // and s + e = 1.5, dt 4 becomes 2. The walls use the shortened step too.
        if ((s + e) * dt > room) dt = room / (s + e);
        StageScroll.wallDepth += (w + e) * dt;
        viewStep = (s + e) * dt;
        StageScroll.backdropDepth += viewStep;
        StageScroll.viewDepth += viewStep;
        DistanceFallen += viewStep;
    } else if (StageBottom == 2 || (!parallax && StageBottom == 0)) {
        int row = StageGoalReached ? 0 : DifficultyIndex;
        viewStep = (e + Speed(ScrollSpeedTable, row)) * dt;
        MoveAll(viewStep);
    } else {
        int row = DifficultyIndex;
        double w = Speed(WallScrollSpeedTable, row) + e;
        // In the Alps the walls get 2 more per step, but the bottom's wall countdown below does
        // not include it.
        StageScroll.wallDepth += (AlpsMode ? w + 2.0 : w) * dt;
        viewStep = (Speed(ScrollSpeedTable, row) + e) * dt;
        StageScroll.viewDepth += viewStep;
        DistanceFallen += viewStep;
        StageScroll.backdropDepth += viewStep / 2.0;
        // When the wall countdown catches the backdrop countdown, the depths are cut to whole
        // numbers and StageBottom becomes 2. Later steps then take the uniform branch above.
        if (StageBottom == 1) {
            StageBottomBackdropCountdown -= viewStep / 2.0;
            StageBottomWallCountdown -= w * dt;
            if (StageBottomWallCountdown <= StageBottomBackdropCountdown) {
                StageScroll.backdropDepth = std::trunc(StageScroll.backdropDepth);
                StageScroll.wallDepth = std::trunc(StageScroll.wallDepth);
                StageScroll.viewDepth = std::trunc(StageScroll.viewDepth);
                StageBottom = 2;
            }
        }
    }
    SetFireworkGravity(viewStep);
}

}  // namespace

void UpdateCamera(double dt) {
    // The scene's figures stay where the view left them.
    const double view = StageScroll.viewDepth;
    MoveLayers(dt);
    SceneScroll += StageScroll.viewDepth - view;
}

void ResetCamera() {
    MallMusicWobble = 0;
    AlpsRamp[0] = AlpsRamp[1] = 0.0;
    FireworkGravity = 0.0;
}

// A speed-up level wins over slow-down: each up level adds 0.5. Otherwise each slow level adds the
// difficulty's factor; two levels on difficulty 1 give -0.8.
double SpeedItemAdjustment() {
    if (SpeedItemLevels[0] != 0) return SpeedItemLevels[0] * 0.5;
    static constexpr double kSlowDown[4] = {-0.15, -0.4, -0.4, -0.5};
    return SpeedItemLevels[1] * kSlowDown[DifficultyIndex & 3];
}

// The roaming creatures reckon a slow-down level at -0.5 on every difficulty
// but very easy, where the camera's own adjustment takes -0.4 on easy and hard.
double ViewScrollSpeed() {
    double items = SpeedItemLevels[0] != 0 ? SpeedItemLevels[0] * 0.5
                                           : SpeedItemLevels[1] * (DifficultyIndex == 0 ? -0.15 : -0.5);
    // For example, difficulty 2 with HighestStage 4 and one slow level gives 2.5 - 0.5 = 2.0.
    return Speed(ScrollSpeedTable, DifficultyIndex) + items;
}
