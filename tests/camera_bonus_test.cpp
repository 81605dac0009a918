// The camera's scroll by difficulty and stage, its scroll-in, ending stop,
// the Mall's stop and the speed items; the bonus meter's bar, blink and
// level rise.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/progress.h"
#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/hero/score_multiplier.h"
#include "game/items/items.h"
#include "game/run/game_frame.h"
#include "game/run/stage_bottom.h"
#include "game/run/stage_progress.h"

namespace {

// Puts every global that the camera and bonus meter tests touch back to one fixed start, so each
// test and each looped case begins alike. The three Reset calls come last, after health is set to
// kFullHealth, and ResetBonusMeter is handed that same value.
void ResetRunState() {
    GameSettings = GameSettingsRecord{};
    std::memset(&ProgressBlock, 0, sizeof ProgressBlock);
    StageIndex = HighestStage = 0;
    DifficultyIndex = 1;
    // SpeedIndex 4 is the 100 percent speed, so a step of 1.0 stands for one step of real time.
    // BonusMeterTest lowers it to 0 to get 25 percent.
    SpeedIndex = 4;
    ChaosMode = 0;
    AlpsMode = DemoRunActive = CinematicActive = GameOverFlag = 0;
    ScriptedSceneActive = 0;
    StageGoalReached = 0;
    StageBottom = 0;
    StageBottomDepth = 0.0;
    StageBottomExtraSpeed = 0.0;
    ExitFade = FadeRecord{};
    SpeedItemLevels[0] = SpeedItemLevels[1] = 0;
    MallFloorCount = 0;
    StageScroll = StageScrollRecord{};
    DistanceFallen = 0.0;
    StageProgressDepth = 0.0;
    HeroState = HeroStateRecord{};
    HeroState.health = kFullHealth;
    FreestyleFlags = 0;
    ScoreLevel = 2;
    ScoreMultiplier = 1.0;
    ResetCamera();
    ResetScore();
    ResetBonusMeter(kFullHealth);
}

class CameraTest : public ::testing::Test {
protected:
    // All three depths start at 500, so a test can read one step's scroll as depth minus 500.
    void SetUp() override {
        ResetRunState();
        StageScroll.viewDepth = StageScroll.wallDepth = StageScroll.backdropDepth = 500.0;
    }
    void TearDown() override { ResetRunState(); }
};

// Each row gives the scroll of the view, wall and backdrop for one step of 1.0. Without parallax
// all three move alike. With parallax the wall moves further and the backdrop less: at difficulty
// 3, stage 5, the view moves 3.0, the wall 6.0 and the backdrop 1.5.
TEST_F(CameraTest, ScrollSpeedByDifficultyStageAndParallax) {
    struct Case {
        int difficulty, stage;
        bool parallax;
        double view, wall, backdrop;
    } cases[] = {
        {0, 0, false, 1.0, 1.0, 1.0},
        {1, 6, false, 2.5, 2.5, 2.5},
        {3, 5, false, 3.0, 3.0, 3.0},
        {2, 4, true, 2.5, 3.5, 1.25},
        {3, 5, true, 3.0, 6.0, 1.5},
        {3, 7, true, 3.0, 6.0, 1.5},  // Heaven: the bonus kind's row
    };
    for (const Case& c : cases) {
        // SetUp is called again for each case because UpdateCamera moves the depths and
        // DistanceFallen, and without the reset the steps would add up across rows.
        SetUp();
        DifficultyIndex = c.difficulty;
        StageIndex = HighestStage = c.stage;
        GameSettings.parallaxOn = c.parallax;
        UpdateCamera(1.0);
        EXPECT_DOUBLE_EQ(StageScroll.viewDepth - 500.0, c.view) << c.difficulty << " " << c.stage;
        EXPECT_DOUBLE_EQ(StageScroll.wallDepth - 500.0, c.wall) << c.difficulty << " " << c.stage;
        EXPECT_DOUBLE_EQ(StageScroll.backdropDepth - 500.0, c.backdrop) << c.difficulty << " " << c.stage;
        // DistanceFallen grows by the view's scroll, but StageProgressDepth grows by 1.0 in every
        // row, whatever the difficulty or stage.
        EXPECT_DOUBLE_EQ(DistanceFallen, c.view);
        EXPECT_DOUBLE_EQ(StageProgressDepth, 1.0);
    }
}

// With all depths at -600 the stage is still scrolling in. The expected -598 means a scroll of 2
// per step at every difficulty from 0 to 3, with no stage progress.
TEST_F(CameraTest, StageZeroScrollsInWhateverTheDifficulty) {
    for (int d = 0; d < 4; d++) {
        SetUp();
        DifficultyIndex = d;
        StageScroll.viewDepth = StageScroll.wallDepth = StageScroll.backdropDepth = -600.0;
        UpdateCamera(1.0);
        EXPECT_DOUBLE_EQ(StageScroll.viewDepth, -598.0) << d;
        EXPECT_DOUBLE_EQ(StageScroll.wallDepth, -598.0) << d;
        EXPECT_EQ(StageProgressDepth, 0.0) << "no progress while scrolling in";
    }
}

// With the goal reached and StageBottom 2, the bottom at 800 is 300 below walls at 500. That is
// less than 344, so one step pulls walls and view back by 44 to 456, and the next step leaves the
// gap at exactly 344.
TEST_F(CameraTest, TheEndingStopKeepsTheBottom344BelowTheWalls) {
    StageIndex = HighestStage = 6;
    StageGoalReached = 1;
    StageBottom = 2;
    StageBottomDepth = 500.0 + 300.0;
    UpdateCamera(1.0);
    EXPECT_DOUBLE_EQ(StageScroll.wallDepth, 500.0 - 44.0) << "pulled back as soon as the gap is below 344";
    EXPECT_DOUBLE_EQ(StageScroll.viewDepth, 456.0);
    UpdateCamera(1.0);
    EXPECT_DOUBLE_EQ(StageScroll.wallDepth, 456.0) << "at 344 nothing moves";

    // A final bottom placed further down: the view scrolls on towards it.
    for (int placed : {1, 2}) {
        // For both bottom states the bottom is 700 below the walls, well past 344, so the view and
        // walls keep going down.
        StageBottom = placed;
        StageScroll.viewDepth = StageScroll.wallDepth = StageScroll.backdropDepth = 500.0;
        StageBottomDepth = 500.0 + 700.0;
        UpdateCamera(1.0);
        EXPECT_GT(StageScroll.viewDepth, 500.0) << "bottom state " << placed;
        EXPECT_GT(StageScroll.wallDepth, 500.0) << "bottom state " << placed;
    }
}

// Steps the Mall run from 24000 until a step adds nothing to DistanceFallen, capped at 100000
// steps. It then checks that the stop lies in (24560, 24572] and that 100 more steps never pass
// it.
TEST_F(CameraTest, TheMallStopsAt24572) {
    StageIndex = HighestStage = 7;
    DifficultyIndex = BONUS_MALL;
    MallFloorCount = 195;
    DistanceFallen = 24000.0;
    int steps = 0;
    while (steps < 100000) {
        double before = DistanceFallen;
        UpdateCamera(1.0);
        // The exact compare is meant: the camera has stopped only when a step leaves the distance
        // unchanged.
        if (DistanceFallen == before) break;
        steps++;
    }
    EXPECT_LE(DistanceFallen, 24572.0);
    EXPECT_GT(DistanceFallen, 24560.0);
    for (int i = 0; i < 100; i++) UpdateCamera(1.0);
    EXPECT_LE(DistanceFallen, 24572.0) << "never past its stop";
}

// SpeedItemLevels[0] is the up item and [1] the down item. The extra is measured over the stage 0
// column of ScrollSpeedTable. At difficulty 1, both at level 2 give +1.0, not 1.0 - 0.8 = 0.2, so
// only one item's effect applies.
TEST_F(CameraTest, SpeedItemsAreNotAddedTogether) {
    struct Case {
        int difficulty, up, down;
        double extra;
    } cases[] = {{1, 2, 2, 1.0}, {1, 0, 2, -0.8}, {0, 0, 1, -0.15}, {3, 0, 2, -1.0}, {2, 1, 0, 0.5}};
    for (const Case& c : cases) {
        SetUp();
        DifficultyIndex = c.difficulty;
        SpeedItemLevels[0] = c.up;
        SpeedItemLevels[1] = c.down;
        UpdateCamera(1.0);
        double base = ScrollSpeedTable[c.difficulty][0];
        EXPECT_NEAR(StageScroll.viewDepth - 500.0, base + c.extra, 1e-9) << c.difficulty << c.up << c.down;
    }
    // The ending phase clears them.
    SetUp();
    SpeedItemLevels[0] = 2;
    StageGoalReached = 1;
    UpdateCamera(1.0);
    EXPECT_EQ(SpeedItemLevels[0], 0);
}

// After GameOverFlag the view stays at 500. Stage 7 with BONUS_HEAVEN scrolls even with the flag
// still set.
TEST_F(CameraTest, NothingScrollsAfterTheFallExceptInHeaven) {
    GameOverFlag = 1;
    UpdateCamera(1.0);
    EXPECT_EQ(StageScroll.viewDepth, 500.0);
    StageIndex = HighestStage = 7;
    DifficultyIndex = BONUS_HEAVEN;
    UpdateCamera(1.0);
    EXPECT_GT(StageScroll.viewDepth, 500.0);
}

// Reuses CameraTest's SetUp and TearDown, so the bonus meter starts from the same reset run state.
class BonusMeterTest : public CameraTest {};

// The bar starts at 13 and each landing moves its target up by 48: 13, 61, 109. A hundred steps
// are enough to reach each target.
TEST_F(BonusMeterTest, EachSafeLandingFillsATrancheOfTheBar) {
    // Level 0 needs three landings of 48 px each.
    const double targets[] = {13, 61, 109};
    for (int landings = 0; landings < 3; landings++) {
        // BonusLandings is set directly rather than earned by landing.
        BonusLandings = landings;
        for (int i = 0; i < 100; i++) UpdateBonusMeter(1.0);
        EXPECT_DOUBLE_EQ(BonusBarLength, targets[landings]) << landings;
    }
    // With three landings and a blink running, a single step takes the bar from 109 to 113.
    BonusLandings = 3;
    BonusBlink = 6.0;
    UpdateBonusMeter(1.0);
    EXPECT_DOUBLE_EQ(BonusBarLength, 113.0) << "grows by 4 a step towards the full bar";

    // At 25 percent the bar moves 3.6 times as far in a step: the same real time.
    BonusBarLength = 13.0;
    BonusBlink = 0.0;
    BonusLandings = 1;
    // SpeedIndex 0 is 25 percent. One step then moves the bar 4 × 3.6 = 14.4, from 13 to 27.4.
    SpeedIndex = 0;
    UpdateBonusMeter(1.0);
    EXPECT_DOUBLE_EQ(BonusBarLength, 13.0 + 4.0 * 3.6);
}

// A blink of 6.0 running down 0.2 a step lasts 30 steps. When it ends the level rises from 4 to 5,
// the landings and bar go to 0, and the new level is written to RunBestBonus, the stage statistics
// and award counter 4. Award counter 13 counts one rise.
TEST_F(BonusMeterTest, TheBlinkRaisesTheLevelAndSpeaksIt) {
    BonusLevel = 4;
    BonusLandings = 7;
    BonusBlink = 6.0;
    BonusBarLength = 158.0;
    int steps = 0;
    // The 1000-step cap makes a blink that never ends fail the test instead of hanging it.
    while (BonusBlink > 0.0 && steps < 1000) {
        UpdateBonusMeter(1.0);
        steps++;
    }
    EXPECT_EQ(steps, 30) << "6.0 at 0.2 a step";
    EXPECT_EQ(BonusLevel, 5);
    EXPECT_EQ(BonusLandings, 0);
    EXPECT_EQ(BonusBarLength, 0.0);
    EXPECT_EQ(RunBestBonus, 5);
    EXPECT_EQ(ProgressBlock.stageStatistics[1][0].closing[kStatBestBonus], 5u);
    EXPECT_EQ(ProgressBlock.awardCounters[13].count, 1u);
    EXPECT_EQ(ProgressBlock.awardCounters[4].count, 5u) << "raised to the level";

    // The bonus stage never counts the blink down.
    StageIndex = 7;
    BonusBlink = 6.0;
    for (int i = 0; i < 100; i++) UpdateBonusMeter(1.0);
    EXPECT_EQ(BonusLevel, 5);
}

// Level 19 with a blink of 0.1 ends in one step at level 20. The payout depends on FreestyleFlags
// and ScoreLevel: 50000 with the flag clear, and with it set 10000 at levels 0 and 1, 30000 at
// level 3 and 50000 at level 8. The bubble timer, fall speed and jackpot are also set.
TEST_F(BonusMeterTest, MaxedBonusPaysByScoreLevelAndGivesALastingBubble) {
    struct Case {
        uint8_t freestyle;
        int level;
        double points;
    } cases[] = {{0, 2, 50000}, {1, 0, 10000}, {1, 1, 10000}, {1, 3, 30000}, {1, 8, 50000}};
    for (const Case& c : cases) {
        // SetUp resets the score, so GameScore holds only this case's payout.
        SetUp();
        FreestyleFlags = c.freestyle;
        ScoreLevel = c.level;
        BonusLevel = 19;
        BonusBlink = 0.1;
        BonusBarLength = 158.0;
        HeroState.fallSpeed = 6.0;
        JackpotAccumulator = 1234;
        UpdateBonusMeter(1.0);
        EXPECT_EQ(BonusLevel, 20);
        EXPECT_EQ(GameScore, c.points) << int(c.freestyle) << " " << c.level;
        EXPECT_EQ(HeroState.bubbleTimer, 999999999.0);
        EXPECT_EQ(HeroState.fallSpeed, 1.6);
        EXPECT_EQ(JackpotAccumulator, 0);
        // Never past 20; the bar stays full.
        BonusBlink = 6.0;
        for (int i = 0; i < 100; i++) UpdateBonusMeter(1.0);
        EXPECT_EQ(BonusLevel, 20);
        BonusBlink = 0.0;
        for (int i = 0; i < 100; i++) UpdateBonusMeter(1.0);
        EXPECT_EQ(BonusBarLength, 158.0);
    }
}

// After the reset with full health the bar is 166. With the target at 58 it shrinks 4 a step (166
// to 162). Going up to the target of 63 it grows only 1 a step (58 to 59).
TEST_F(BonusMeterTest, HealthBarFollowsHealth) {
    EXPECT_EQ(HealthBarLength, 166.0);
    HeroState.health = 10.0;  // target 58
    UpdateBonusMeter(1.0);
    EXPECT_EQ(HealthBarLength, 162.0) << "shrinks by 4 a step";
    for (int i = 0; i < 100; i++) UpdateBonusMeter(1.0);
    EXPECT_EQ(HealthBarLength, 58.0);
    HeroState.health = 11.0;  // target 63
    UpdateBonusMeter(1.0);
    EXPECT_EQ(HealthBarLength, 59.0) << "grows by 1 a step";
}

}  // namespace
