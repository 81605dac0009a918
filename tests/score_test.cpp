// Scoring: the multiplier and freestyle, AddScore with its factors, cap and
// jackpot, the score popups and the rolling score counter.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/progress.h"
#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/hero/score_multiplier.h"
#include "game/hero/hud_eyes.h"
#include "game/run/stage_completion.h"
#include "game/world/platform_record.h"
#include "game/run/game_frame.h"
#include "scores/score_blocks.h"
#include "tests/run_harness.h"

namespace {

// ResetRun puts back every global these tests touch as a standard run: default settings at speed
// index 4, easy difficulty (1), no modes, multiplier 1.0 with score level 2, a zeroed progress
// block, then ResetScore. The fixtures call it in both SetUp and TearDown, so no test sees what
// another one left behind.
void ResetRun() {
    GameSettings = GameSettingsRecord{};
    GameSettings.speedIndex = 4;
    // Zeroing every byte clears the unlock markers, stage-cleared flags, statistics and award
    // counters, so the award counts checked below start from 0.
    std::memset(&ProgressBlock, 0, sizeof ProgressBlock);
    InFrontEnd = 0;
    FrontEndScreen = 0;
    StageIndex = HighestStage = 0;
    DifficultyIndex = 1;
    SpeedIndex = 4;
    ChaosMode = 0;
    AlpsMode = DemoRunActive = CinematicActive = GameOverFlag = TutorialRun = 0;
    ScriptedSceneActive = 0;
    ChaosSlowdown = 0;
    HeroScale = 1.0;
    HeroState = HeroStateRecord{};
    StageScroll = StageScrollRecord{};
    BonusLevel = 0;
    FreestyleFlags = 0;
    ScoreMultiplier = 1.0;
    ScoreLevel = 2;
    RunScores = RunScoresRecord{};
    // ResetScore also empties the popup slots: after it, the popup tests expect the next popup in
    // slot 0.
    ResetScore();
}

// AddScoreTest and PopupTest derive from this fixture to get the same reset.
class ScoreMultiplierTest : public ::testing::Test {
protected:
    void SetUp() override { ResetRun(); }
    void TearDown() override { ResetRun(); }
};

// Read across the cases, flag bit 1 is a speed other than index 4 and bit 2 a game-mode option
// that counts, and each level maps to one factor: 0 to 0.5, 1 to 0.75, 2 to 1.0, 3 to 1.5, 4 to
// 2.0, 5 to 3.0, 6 to 5.0, 7 to 10.0, 8 to 25.0.
TEST_F(ScoreMultiplierTest, LevelAndFactorFromDifficultySpeedAndOptions) {
    // Indices into gameModeOptions; each pair in a case's options is an index and the value stored
    // there.
    enum { TRAPS, MOVING, MONSTERS, ITEMS, DEBRIS, DAMAGE };
    struct Case {
        const char* what;
        int difficulty, speed, stage;
        std::initializer_list<std::pair<int, int>> options;
        bool alps, bonusAsRegular;
        int flags, level;
        double factor;
    } cases[] = {
        {"standard run, very easy", 0, 4, 0, {}, false, false, 0, 2, 1.0},
        {"standard run, very hard", 3, 4, 3, {}, false, false, 0, 2, 1.0},
        {"200 percent, easy", 1, 7, 0, {}, false, false, 1, 6, 5.0},
        {"200 percent, very hard", 3, 7, 0, {}, false, false, 1, 7, 10.0},
        {"25 percent, easy", 1, 0, 0, {}, false, false, 1, 1, 0.75},
        {"150 percent, hard", 2, 6, 0, {}, false, false, 1, 4, 2.0},
        {"no damage, very easy", 0, 4, 0, {{DAMAGE, 2}}, false, false, 2, 0, 0.5},
        {"extreme damage and 200 percent", 1, 7, 0, {{DAMAGE, 4}}, false, false, 3, 8, 25.0},
        {"monsters 3 in stage 5", 1, 4, 5, {{MONSTERS, 3}}, false, false, 0, 2, 1.0},
        {"monsters 3 in stage 4", 1, 4, 4, {{MONSTERS, 3}}, false, false, 2, 4, 2.0},
        {"monsters 3 in the Alps", 1, 4, 3, {{MONSTERS, 3}}, true, false, 0, 2, 1.0},
        {"debris 3 with half damage", 1, 4, 0, {{DEBRIS, 3}, {DAMAGE, 1}}, false, false, 2, 1, 0.75},
        {"debris 3 with double damage, hard", 2, 4, 0, {{DEBRIS, 3}, {DAMAGE, 3}}, false, false, 2, 5, 3.0},
        {"debris counts only on easy and hard", 3, 4, 0, {{DEBRIS, 3}}, false, false, 0, 2, 1.0},
        {"items in the Alps", 1, 4, 3, {{ITEMS, 4}}, true, false, 0, 2, 1.0},
        {"items elsewhere", 1, 4, 3, {{ITEMS, 4}}, false, false, 2, 4, 2.0},
        {"traps and movers off", 2, 4, 0, {{TRAPS, 3}, {MOVING, 3}}, false, false, 2, 0, 0.5},
        {"bonus stage: only the speed bit", 1, 6, 7, {{TRAPS, 1}}, false, false, 1, 2, 1.0},
        {"bonus stage at title entry", 1, 6, 7, {{TRAPS, 1}}, false, true, 3, 3, 1.5},
    };
    for (const Case& c : cases) {
        // Each case starts from a reset, so no option or Alps flag set by one case carries over
        // into the next.
        ResetRun();
        DifficultyIndex = c.difficulty;
        GameSettings.speedIndex = c.speed;
        StageIndex = c.stage;
        AlpsMode = c.alps;
        // Options not listed stay 0 from ResetRun, so AnyGameModeOptionSet must be true exactly
        // when the list is non-empty, as the last check expects.
        for (auto [option, value] : c.options) GameSettings.gameModeOptions[option] = value;
        // With true, stage 7 counts as a regular stage: the same traps option then gives flags 3
        // and level 3 (1.5), while false gives only the speed bit and level 2.
        UpdateScoreMultiplier(c.bonusAsRegular);
        EXPECT_EQ(FreestyleFlags, c.flags) << c.what;
        EXPECT_EQ(ScoreLevel, c.level) << c.what;
        EXPECT_EQ(ScoreMultiplier, c.factor) << c.what;
        EXPECT_EQ(AnyGameModeOptionSet(), c.options.size() != 0) << c.what;
    }
}

// With a front-end screen (1) over the stage the factor stays 1.0 despite speed 7; with screen 0
// it becomes 5.0, the easy 200 percent factor from the table above.
TEST_F(ScoreMultiplierTest, FrontEndScreensOverTheStageLeaveItAlone) {
    GameSettings.speedIndex = 7;
    InFrontEnd = 1;
    FrontEndScreen = 1;
    UpdateScoreMultiplier(true);
    EXPECT_EQ(ScoreMultiplier, 1.0);
    FrontEndScreen = 0;  // the menus show the factor the settings give
    UpdateScoreMultiplier(true);
    EXPECT_EQ(ScoreMultiplier, 5.0);
}

// At stage 4 monsters 3 gives the factor 2.0, as in the table; once CompleteStage moves the run to
// stage 5 the option no longer counts, so the flags drop to 0 and the factor to 1.0.
TEST_F(ScoreMultiplierTest, TheNextStageOfTheFallScoresAfreshAndShowsTheModeIcons) {
    // Every creature a vampire counts in the Core but not in the Gates.
    HarnessRunSetup setup;
    setup.stage = 4;
    setup.gameModes[MODE_MONSTERS] = 3;
    HarnessStartRun(setup);
    EXPECT_EQ(ScoreMultiplier, 2.0);
    // Zeroed first, so the 400 checked below can only come from CompleteStage.
    ModeIconsTimer = 0.0;
    CompleteStage();
    ASSERT_EQ(StageIndex, 5);
    EXPECT_EQ(FreestyleFlags, 0);
    EXPECT_EQ(ScoreMultiplier, 1.0);
    EXPECT_EQ(ModeIconsTimer, 400.0);
}

// Each condition is broken on its own and put back before the next: one of the seven flags of row
// 1 cleared, a freestyle flag, a nonzero unlock marker 0, or a difficulty other than 3 each makes
// the answer false.
TEST_F(ScoreMultiplierTest, AllVeryHardStagesCleared) {
    DifficultyIndex = 3;
    std::memset(ProgressBlock.stageClearedFlags[1], 1, 7);
    EXPECT_TRUE(AllVeryHardStagesCleared());
    ProgressBlock.stageClearedFlags[1][6] = 0;
    EXPECT_FALSE(AllVeryHardStagesCleared());
    ProgressBlock.stageClearedFlags[1][6] = 1;
    FreestyleFlags = 1;
    EXPECT_FALSE(AllVeryHardStagesCleared());
    FreestyleFlags = 0;
    ProgressBlock.unlockMarkers[0] = 'P';
    EXPECT_FALSE(AllVeryHardStagesCleared()) << "Heaven is open already";
    ProgressBlock.unlockMarkers[0] = 0;
    DifficultyIndex = 2;
    EXPECT_FALSE(AllVeryHardStagesCleared());
}

class AddScoreTest : public ScoreMultiplierTest {};

// Worked cases: bonus level 3 on eligible points gives 100 x (3 + 1) = 400, and the bonus factor
// is skipped when not eligible. A result of 666 turns into 667 unless the kind is 6. The cap of
// 50000 applies before the bonus factor, so 60000 with bonus 1 gives 100000. A loss of 500 from
// 300 is reported whole, but the score stops at 0. 7 x 1.5 is reported as 11 while the score keeps
// 10.5.
TEST_F(AddScoreTest, InputsAndResults) {
    struct Case {
        const char* what;
        double multiplier;
        int bonus;
        int kind;
        bool eligible;
        double points;
        double scoreBefore;
        int result;
        double scoreAfter;
        void (*setUp)();
    } cases[] = {
        {"plain landing", 1.0, 0, 1, true, 100, 0, 100, 100, nullptr},
        {"multiplied", 2.0, 0, 1, true, 100, 0, 200, 200, nullptr},
        {"bonus level factor", 1.0, 3, 1, true, 100, 0, 400, 400, nullptr},
        {"not bonus-eligible", 1.0, 3, 1, false, 100, 0, 100, 100, nullptr},
        {"666 of kind 6 is kept", 2.0, 3, 6, false, 666, 0, 666, 666, nullptr},
        {"666 of another kind", 1.0, 0, 1, false, 666, 0, 667, 667, nullptr},
        {"multiplied into 666", 2.0, 0, 1, true, 333, 0, 667, 667, nullptr},
        {"bonus factor into 666: reported 667", 1.0, 1, 1, true, 333, 0, 667, 666, nullptr},
        {"capped at 50000", 2.0, 0, 1, false, 40000, 0, 50000, 50000, nullptr},
        {"the cap comes before the bonus factor", 1.0, 1, 1, true, 60000, 0, 100000, 100000, nullptr},
        {"Chaos slowdown and small hero", 1.0, 0, 1, false, 100, 0, 250, 250,
         [] {
             ChaosMode = 1;
             ChaosSlowdown = 1;
             HeroScale = 0.5;
         }},
        {"demo runs are not multiplied", 3.0, 0, 1, false, 100, 0, 100, 100, [] { DemoRunActive = 1; }},
        {"kind 1 after the fall", 1.0, 0, 1, true, 100, 50, 0, 50, [] { GameOverFlag = 1; }},
        {"award points after the fall", 1.0, 0, 5, false, 100, 50, 100, 150, [] { GameOverFlag = 1; }},
        {"refused in a scene", 1.0, 0, 2, false, 100, 50, 0, 50, [] { ScriptedSceneActive = 1; }},
        {"refused in the endless Void", 1.0, 0, 1, false, 100, 50, 0, 50,
         [] {
             StageIndex = 7;
             DifficultyIndex = BONUS_VOID;
             TutorialRun = 1;
         }},
        {"a loss never goes below 0", 1.0, 5, 1, true, -500, 300, -500, 0, nullptr},
        {"rounded to the nearest point", 1.5, 0, 2, false, 7, 0, 11, 10.5, nullptr},
    };
    for (const Case& c : cases) {
        ResetRun();
        // The hook only sets mode globals; it runs after the reset and before the fields each case
        // sets.
        if (c.setUp) c.setUp();
        ScoreMultiplier = c.multiplier;
        BonusLevel = c.bonus;
        GameScore = c.scoreBefore;
        // The third argument is the small-popup choice, kept false here.
        EXPECT_EQ(AddScore(c.eligible, c.kind, false, c.points), c.result) << c.what;
        EXPECT_DOUBLE_EQ(GameScore, c.scoreAfter) << c.what;
    }
}

// With HighestStage 2 the booking lands in stageStatistics[1][0] and RunScores.scores[3]; the loss
// of 500 from a score of 300 is booked in full even though the score stops at 0.
TEST_F(AddScoreTest, BooksStageTotalsStatisticsAndAwards) {
    HighestStage = 2;
    GameSettings.showPoints = 1;
    GameScore = 300.0;
    AddScore(false, 1, false, -500.0);
    const StageStatisticsRecord& stats = ProgressBlock.stageStatistics[1][0];
    EXPECT_EQ(stats.doubles[kStatPointsLost], 500.0) << "the whole loss counts";
    EXPECT_EQ(stats.doubles[kStatPointsGained], -500.0);
    EXPECT_EQ(RunScores.scores[3], -500.0);

    // Kind 3 (stage bonus) is left out of the stage total.
    AddScore(false, 3, false, 2500.0);
    EXPECT_EQ(RunScores.scores[3], -500.0) << "stage bonus points stay out of the stage total";
    AddScore(false, 1, false, 800.0);
    // Only gains feed this counter: 2500 + 800 = 3300 gives three whole thousands, and 300 carries
    // over in ScoreAwardRemainder.
    EXPECT_EQ(ProgressBlock.awardCounters[19].count, 3u) << "whole thousands of 3300";
    EXPECT_DOUBLE_EQ(ScoreAwardRemainder, 300.0);
    EXPECT_EQ(ProgressBlock.awardCounters[16].count, 0u);
    // Counter 16 counts single additions of 50000.
    AddScore(false, 1, false, 50000.0);
    EXPECT_EQ(ProgressBlock.awardCounters[16].count, 1u) << "fifty k in one go";
    GameSettings.showPoints = 0;
    AddScore(false, 1, false, 50000.0);
    EXPECT_EQ(ProgressBlock.awardCounters[16].count, 1u) << "only with the point popups on";
}

// The bonus factor here is 21, so 100 points return 2100. Trace: 1850 + 3150 = 5000 reaches the
// cap and pays it; the next 3150 stays below 5000, so only the plain 2100 comes back.
TEST_F(AddScoreTest, JackpotPaysTheCapOnceEachTimeItIsReached) {
    BonusLevel = 20;
    FreestyleFlags = 1;
    ScoreLevel = 0;  // cap 5000
    // Each 100 eligible points add 21 x 150 = 3150 to the accumulator.
    JackpotAccumulator = 1850;
    EXPECT_EQ(AddScore(true, 1, false, 100.0), 5000) << "reaching the cap exactly pays it";
    EXPECT_EQ(JackpotAccumulator, 0) << "and takes it off at once";
    EXPECT_EQ(AddScore(true, 1, false, 100.0), 2100) << "no second payout for the same cap";
    EXPECT_EQ(JackpotAccumulator, 3150);

    // Ten additions put 31500 into the accumulator, and six whole caps of 5000 fit in it.
    JackpotAccumulator = 0;
    int payouts = 0;
    for (int i = 0; i < 10; i++)
        if (AddScore(true, 1, false, 100.0) == 5000) payouts++;
    EXPECT_EQ(payouts, 6) << "31500 passes a 5000 cap six times";

    // Per-step and stage-bonus points neither feed nor pay the jackpot.
    JackpotAccumulator = 4999;
    EXPECT_EQ(AddScore(true, 2, false, 100.0), 2100);
    EXPECT_EQ(AddScore(true, 3, false, 100.0), 2100);
    EXPECT_EQ(JackpotAccumulator, 4999);
    // Points that are not bonus-eligible pay a full accumulator without feeding it.
    JackpotAccumulator = 5000;
    EXPECT_EQ(AddScore(false, 1, false, 10.0), 5000);
    // With freestyle off the cap rises to 50000, so 49000 plus this step is not enough and only
    // the 10 points come back.
    FreestyleFlags = 0;
    JackpotAccumulator = 49000;
    EXPECT_EQ(AddScore(false, 1, false, 10.0), 10) << "a standard run's cap is 50000";
}

class PopupTest : public ScoreMultiplierTest {
protected:
    void SetUp() override {
        ResetRun();
        GameSettings.showPoints = 1;
    }
    // Counts the slots whose active field is set.
    static int Active() {
        int n = 0;
        for (const ScorePopup& p : ScorePopups) n += p.active;
        return n;
    }
};

TEST_F(PopupTest, TenSlotsAndTheScreenBand) {
    // Each popup gets its own height, 40 px apart, so none stacks on another and only the slot
    // count limits them.
    for (int i = 0; i < 11; i++) AddScorePopup(50, 180 + 40 * i, false, 300.0);
    EXPECT_EQ(Active(), 10) << "the eleventh is not shown";

    ResetScore();
    // At x 100 the box is pushed right to start at 160; the popup's x of 167 sits 7 px inside that
    // edge.
    AddScorePopup(50, 100, false, 300.0);
    PopupBox box = GetScorePopupBounds(ScorePopups[0], false);
    EXPECT_EQ(box.x0, 160.0) << "moved right until the box starts at 160";
    EXPECT_EQ(ScorePopups[0].x, 167);
    // At x 700 the 50000 box is pulled back so its right edge is 640.
    AddScorePopup(50000, 700, false, 100.0);
    EXPECT_EQ(GetScorePopupBounds(ScorePopups[1], false).x1, 640.0);

    GameSettings.showPoints = 0;
    // With the popups off nothing is added, so the count stays at 2.
    AddScorePopup(50, 300, false, 500.0);
    EXPECT_EQ(Active(), 2);
}

TEST_F(PopupTest, OverlappingPopupsStackDownwardsAndTheFifthIsDropped) {
    // All five share x 400 and height 300; the first sits at 287, 13 px above, and the second and
    // fourth at 300 and 326, 13 px apart each.
    for (int i = 0; i < 5; i++) AddScorePopup(50, 400, false, 300.0);
    EXPECT_EQ(Active(), 4);
    // A class-2 box is 13 px high: each moves down by that and 1.
    EXPECT_EQ(ScorePopups[0].y, 287.0);
    EXPECT_EQ(ScorePopups[1].y, 300.0);
    EXPECT_EQ(ScorePopups[3].y, 326.0);
}

TEST_F(PopupTest, LifeByValueRisesAndFadesInRealTime) {
    struct Case {
        int value;
        bool small;
        double life;
    } cases[] = {{-500, false, 60}, {666, false, 100}, {50, false, 40}, {500, false, 50}, {2000, false, 60},
                 {3000, false, 80}, {6000, false, 100}, {20000, false, 150}, {50000, false, 200}, {60000, false, 200}};
    // Lives by value: -500 gives 60, 666 gives 100, 50 gives 40, 500 gives 50, 2000 gives 60, 3000
    // gives 80, 6000 gives 100, 20000 gives 150, and 50000 or more gives 200, with the value held
    // at 50000. Slot 0 ends up with the 60000 popup: life 200, y 287.
    for (const Case& c : cases) {
        ResetScore();
        AddScorePopup(c.value, 400, c.small, 300.0);
        EXPECT_EQ(ScorePopups[0].life, c.life) << c.value;
        EXPECT_LE(ScorePopups[0].value, 50000);
    }
    SpeedIndex = 0;  // 25 percent: a step lasts 3.6 times as long
    // A step of 1.0 counts as 3.6: the popup rises 0.5 per unit, so 1.8, and its life drops from
    // 200 to 196.4.
    UpdateScorePopups(1.0);
    EXPECT_DOUBLE_EQ(ScorePopups[0].y, 287.0 - 0.5 * 3.6);
    EXPECT_DOUBLE_EQ(ScorePopups[0].life, 200.0 - 3.6);
    // After 61 steps, 61 x 3.6 = 219.6 units have passed, more than the life of 200.
    for (int i = 0; i < 60; i++) UpdateScorePopups(1.0);
    EXPECT_EQ(ScorePopups[0].active, 0);
}

TEST_F(PopupTest, AddScoreShowsThePointsNearTheHero) {
    HeroState.x = 300.0;
    HeroState.y = 200.0;
    StageScroll.viewDepth = 1000.0;
    AddScore(true, 1, false, 120.0);
    // x is the hero's x plus 20; y is the view depth plus the hero's y plus 95, less 13.
    EXPECT_EQ(ScorePopups[0].x, 320);
    EXPECT_EQ(ScorePopups[0].y, 1000.0 + 200.0 + 95.0 - 13.0);
    AddScore(false, 2, false, 5.0);
    EXPECT_EQ(Active(), 1) << "per-step points show nothing";
    AddScore(false, 1, true, 1500.0);
    EXPECT_EQ(ScorePopups[1].x, 340) << "small popups sit lower and further right";
}

// shown joins the counter digits, most significant first, into one number.
TEST(ScoreCounterTest, DigitsRollUpLikeAnOdometer) {
    ResetRun();
    GameScore = 12.0;
    auto shown = [] {
        int v = 0;
        for (int d : ScoreCounterDigits) v = v * 10 + d;
        return v;
    };
    int steps = 0;
    // The step limit ends the loop even if the counter never matches, so the checks fail instead
    // of hanging.
    while (shown() != 12 && steps < 1000) {
        UpdateScoreCounter(1.0);
        steps++;
    }
    // Two digits up on the units (5 phases of 3 units each), one on the tens, side by side.
    EXPECT_EQ(shown(), 12);
    EXPECT_GE(steps, 30);
    EXPECT_LE(steps, 33);

    // A lower score rolls forward through 9 until it matches: the tens
    // go from 1 round to 0.
    GameScore = 5.0;
    int last = ScoreCounterDigits[4];
    bool wrapped = false;
    // Only digit 4 is tracked; each change must be one step forward modulo 10, and reaching 0
    // shows it wrapped on the way from 12 to 5.
    for (int i = 0; i < 2000 && shown() != 5; i++) {
        UpdateScoreCounter(1.0);
        if (ScoreCounterDigits[4] != last) {
            EXPECT_EQ(ScoreCounterDigits[4], (last + 1) % 10);
            wrapped = wrapped || ScoreCounterDigits[4] == 0;
            last = ScoreCounterDigits[4];
        }
    }
    EXPECT_EQ(shown(), 5);
    EXPECT_TRUE(wrapped);

    // Open eyes spin the units faster.
    ResetRun();
    EyeRow = 1;
    EyeCounts[1] = 4;
    GameScore = 1.0;
    steps = 0;
    while (shown() != 1 && steps < 100) {
        UpdateScoreCounter(1.0);
        steps++;
    }
    // ResetRun does not touch EyeCounts, so it is cleared here by hand.
    EyeCounts[1] = 0;
    EXPECT_EQ(steps, 6) << "a period of 1 unit: five phases after the first unit";
}

}  // namespace
