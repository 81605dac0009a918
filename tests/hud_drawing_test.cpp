// The HUD layers against the recording GL backend: the meter's bar colours,
// the score counter and its very-high-contrast tallies, the eyes, the music
// gauge, the bonus stages' counters, the online badge and when the HUD is
// drawn at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/audio.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/texture_tables.h"
#include "framework/textures.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/bonus/balloons.h"
#include "game/game_state.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/hero.h"
#include "game/hero/hud_eyes.h"
#include "game/hero/score.h"
#include "game/run/game_frame.h"
#include "game/run/game_step.h"
#include "game/run/stage_progress.h"
#include "game/scenes/ending_gates.h"
#include "game/world/platform_record.h"
#include "platform/qgl.h"
#include "render/hud/game_hud.h"
#include "render/hud/hud_meter.h"
#include "render/hud/online_badge.h"
#include "scores/score_blocks.h"
#include "tests/drawn_quads.h"

namespace {

// Every GL call is recorded, and texture slots are named so that DrawnQuads can report the slot
// each quad came from. SetUp puts the HUD in a known baseline: normal contrast, HUD on, stage 0,
// difficulty 1, no game over, bars of 166 and 80.
class HudDrawingTest : public ::testing::Test {
protected:
    // These initialisers run when gtest constructs the fixture, before SetUp edits GameSettings,
    // so they hold the values TearDown must put back.
    GameSettingsRecord keptSettings = GameSettings;
    ProgressBlockRecord keptProgress = ProgressBlock;

    void SetUp() override {
        QGL_InitRecording();
        NameTextureSlotsForQuads();
        GameSettings.contrastMode = 0;
        GameSettings.hudOn = 1;
        GameSettings.onlineScoresOn = 0;
        GameSettings.showDistance = 0;
        StageIndex = 0;
        DifficultyIndex = 1;
        DemoRunActive = GameOverFlag = FallCompleted = AlpsMode = TutorialRun = 0;
        ChaosMode = ScriptedSceneActive = StageGoalReached = EndingWalkState = 0;
        for (double& g : EndingGates) g = 0.0;
        BonusLevel = 0;
        BonusBlink = 0.0;
        HealthBarLength = 166.0;
        BonusBarLength = 80.0;
        GameStepState = GameStepStateRecord{};
        GameScore = 0.0;
        for (EyeLevel& e : EyeLevels) e = EyeLevel{};
        BalloonCount = GuestScore = ComboCount = 0;
        RunScores = RunScoresRecord{};
        StageProgressDepth = 0.0;
        HeroState.y = 0.0;
        TutorialRunState = TutorialRunRecord{};
    }
    void TearDown() override {
        GameSettings = keptSettings;
        ProgressBlock = keptProgress;
        for (GLuint& name : TextureNames) name = 0;
        StageIndex = 0;
        DifficultyIndex = 1;
        GameOverFlag = 0;
        GameStepState = GameStepStateRecord{};
        RunScores = RunScoresRecord{};
        BalloonCount = GuestScore = 0;
    }

    // Quads keep their draw order, so tests can take [0] as the first quad drawn from that slot.
    static std::vector<Quad> OfSlot(const std::vector<Quad>& quads, int slot) {
        std::vector<Quad> out;
        for (const Quad& q : quads)
            if (q.slot == slot) out.push_back(q);
        return out;
    }
    // Untextured blocks standing in a column x0..x1 (their count).
    static int BlocksIn(const std::vector<Quad>& quads, double x0, double x1, float r, float g, float b) {
        return static_cast<int>(std::count_if(quads.begin(), quads.end(), [&](const Quad& q) {
            return q.slot < 0 && q.x0 == x0 && q.x1 == x1 && q.r == r && q.g == g && q.b == b;
        }));
    }
};

TEST_F(HudDrawingTest, BarsTakeThePoisonColourOverTheTopLevelsGreenAndTheBonusBarBlinks) {
    struct Case {
        int32_t poison, level;
        double blink;
        float r, g, b;
        bool bonusBar;
    };
    // Any poison count turns the bars to (0.8, 1, 0.5) over everything else. At level 20 and above
    // without poison they are green, below it white. The bonus bar (v 68) is hidden when the
    // truncated blink is odd: 3.5 gives 3 and hides it, 4.9 gives 4 and shows it.
    const Case cases[] = {
        {0, 5, 0.0, 1.0f, 1.0f, 1.0f, true},
        {0, 19, 3.5, 1.0f, 1.0f, 1.0f, false},  // trunc 3: odd, hidden
        {0, 19, 4.9, 1.0f, 1.0f, 1.0f, true},
        {0, 20, 0.0, 0.0f, 1.0f, 0.0f, true},
        {3, 20, 0.0, 0.8f, 1.0f, 0.5f, true},
    };
    for (const Case& c : cases) {
        QGL_ClearRecording();
        GameStepState.poisonCount = c.poison;
        BonusLevel = c.level;
        BonusBlink = c.blink;
        DrawBonusMeter();
        const std::vector<Quad> quads = OfSlot(DrawnQuads(), kHudExtrasSlot);
        ASSERT_EQ(quads.size(), c.bonusBar ? 3u : 2u) << c.level << " " << c.blink;
        EXPECT_EQ(quads[0].v, 0);  // the frame, white
        EXPECT_EQ(quads[0].r, 1.0f);
        for (size_t i = 1; i < quads.size(); i++) {
            EXPECT_EQ(quads[i].v, i == 1 ? 33 : 68);
            EXPECT_EQ(quads[i].r, c.r);
            EXPECT_EQ(quads[i].g, c.g);
            EXPECT_EQ(quads[i].b, c.b);
        }
        // The first bar's width is the HealthBarLength of 166 set in SetUp.
        EXPECT_DOUBLE_EQ(quads[1].x1 - quads[1].x0, 166.0);
    }
}

// In contrast mode 2 the health column stands at x 7..31 with its foot at y 600. Its height is
// trunc(3.71 × 120 − 15) = trunc(430.2) = 430, so its top is at 170. Bonus level 3 shows three
// white blocks at 65..89 and one at 36..60.
TEST_F(HudDrawingTest, VeryHighContrastMeterShowsHealthColumnAndBonusBlocks) {
    GameSettings.contrastMode = 2;
    HealthBarLength = 120.0;
    BonusLevel = 3;
    DrawBonusMeter();
    const std::vector<Quad> quads = DrawnQuads();
    ASSERT_EQ(BlocksIn(quads, 7, 31, 0.3f, 1.0f, 0.3f), 1);
    // Dereferencing the result is only sound because the ASSERT above has already found the block
    // at x 7.
    const Quad& health = *std::find_if(quads.begin(), quads.end(), [](const Quad& q) { return q.x0 == 7; });
    EXPECT_DOUBLE_EQ(health.y1, 600.0);
    EXPECT_DOUBLE_EQ(health.y0, 600.0 - std::trunc(3.71 * 120.0 - 15.0));
    EXPECT_EQ(BlocksIn(quads, 65, 89, 1.0f, 1.0f, 1.0f), 3);
    EXPECT_EQ(BlocksIn(quads, 36, 60, 1.0f, 1.0f, 1.0f), 1);
}

TEST_F(HudDrawingTest, CounterRollsItsDigitsInTheBoxAndVeryHighContrastTalliesFourLeadingDigits) {
    const int32_t digits[6] = {0, 1, 2, 3, 4, 5};
    const int32_t rolls[6] = {0, 0, 0, 0, 2, 4};
    // Each digit quad takes u = 22 × digit and v = 50 × its roll phase.
    for (int i = 0; i < 6; i++) ScoreCounterDigits[i] = digits[i], ScoreCounterPhases[i] = rolls[i];
    EndingGates[2] = 10.7;
    DrawScoreCounter();
    std::vector<Quad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 7u);
    EXPECT_EQ(quads[0].slot, -1);
    EXPECT_DOUBLE_EQ(quads[0].x0, 660.0);
    EXPECT_DOUBLE_EQ(quads[0].x1, 800.0);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(quads[1 + i].u, 22 * digits[i]);
        EXPECT_EQ(quads[1 + i].v, 50 * rolls[i]);
        // Every digit's x is shifted by EndingGates[2] and then truncated. With 10.7 the first
        // digit lands at int(667.7) = 667 and the sixth at int(777.7) = 777, all inside the
        // 660..800 box drawn first.
        EXPECT_DOUBLE_EQ(quads[1 + i].x0, static_cast<int>(657 + 22 * i + 10.7));
    }

    QGL_ClearRecording();
    GameSettings.contrastMode = 2;
    GameScore = 1012345.9;  // only the last six digits count: 012345
    // EyeRow chooses which EyeCounts entry is read, so this gives two earned eyes.
    EyeCounts[EyeRow = 1] = 2;
    DrawScoreCounter();
    quads = DrawnQuads();
    // Column c runs from 682 + 29c to 706 + 29c and holds as many blocks as the digit 0, 1, 2, 3
    // it stands for: none at 682..706, three at 769..793. The two yellow blocks spanning 682..793
    // match the two eyes.
    for (int c = 0; c < 4; c++) EXPECT_EQ(BlocksIn(quads, 682 + 29 * c, 706 + 29 * c, 1.0f, 1.0f, 1.0f), c);
    EXPECT_EQ(BlocksIn(quads, 682, 793, 1.0f, 1.0f, 0.3f), 2);
}

// Eye k is drawn at kX[k] but shows slot 4 − k. Its sheet cell is 4k plus that level, five cells
// to a row of 44-pixel squares. For k = 3 (slot 1, level 1) the cell is 13, giving u 132 and v 88.
TEST_F(HudDrawingTest, EachEyeShowsTheLevelOfTheMirroredSlot) {
    for (int i = 0; i < 5; i++) EyeLevels[i].level = i % 4;  // slots 0..4: 0 1 2 3 0
    DrawGameHud();
    const std::vector<Quad> eyes = OfSlot(DrawnQuads(), kHudSheetSlot);
    constexpr int kX[5] = {621, 652, 689, 724, 756};
    for (int k = 0; k < 5; k++) {
        const int cell = 4 * k + EyeLevels[4 - k].level;
        const auto eye = std::find_if(eyes.begin(), eyes.end(), [&](const Quad& q) { return q.x0 == kX[k]; });
        ASSERT_NE(eye, eyes.end()) << k;
        EXPECT_EQ(eye->u, 44 * (cell % 5)) << k;
        EXPECT_EQ(eye->v, 44 * (cell / 5)) << k;
    }
}

TEST_F(HudDrawingTest, ChaosCountPastTheEndFillsTheGaugeToItsLastRow) {
    GameSettings.showDistance = 1;
    // A chaos run fills the gauge by its platforms: 1010 or more fill it.
    ChaosMode = 1;
    // 5000 is far past the 1010 that fills the gauge, so the second quad is clamped to its last
    // row: from y 175, 251 high.
    PlatformCount = 5000;
    DrawGameHud();
    std::vector<Quad> gauge = OfSlot(DrawnQuads(), kGaugeSheetSlot);
    ASSERT_EQ(gauge.size(), 2u);
    EXPECT_EQ(gauge[0].u, 219);
    EXPECT_DOUBLE_EQ(gauge[0].y1 - gauge[0].y0, 256.0);
    EXPECT_EQ(gauge[1].u, 238);
    EXPECT_DOUBLE_EQ(gauge[1].y0, 175.0);
    EXPECT_DOUBLE_EQ(gauge[1].y1 - gauge[1].y0, 251.0);
    // ChaosMode is put back here because TearDown leaves it alone.
    ChaosMode = 0;
}

TEST_F(HudDrawingTest, VoidCounterDimsItsLeadingZerosAndTalliesTensAndUnits) {
    // The bonus stage at difficulty 2 after game over shows the void panel. Its digit quads are
    // the ones at v 90 and its lamps the ones at v 214.
    StageIndex = kBonusStage;
    DifficultyIndex = 2;
    GameOverFlag = 1;
    RunScores.bonusValue = 42;
    ComboCount = 24;  // all five lamps
    DrawGameHud();
    std::vector<Quad> quads = OfSlot(DrawnQuads(), kVoidPanelSlot);
    std::vector<Quad> digits;
    for (const Quad& q : quads)
        if (q.v == 90) digits.push_back(q);
    ASSERT_EQ(digits.size(), 6u);
    // 42 shows as 000042: digit i ends at x 50 + 18i with u = 20 × digit. The four leading zeros
    // are dimmed to alpha 0.2, and the two real digits drawn at 0.7.
    for (int i = 0; i < 6; i++) {
        EXPECT_DOUBLE_EQ(digits[i].x1, 50 + 18 * i);
        EXPECT_EQ(digits[i].u, 20 * (i == 4 ? 4 : i == 5 ? 2 : 0));
        EXPECT_FLOAT_EQ(digits[i].a, i < 4 ? 0.2f : 0.7f) << i;
    }
    EXPECT_EQ(std::count_if(quads.begin(), quads.end(), [](const Quad& q) { return q.v == 214; }), 5);

    // A recorded value past six digits shows its last six.
    RunScores.bonusValue = 4000000042u;
    EXPECT_EQ(VoidCounterValue(), 4000000042u);
    QGL_ClearRecording();
    GameSettings.contrastMode = 2;
    DrawGameHud();
    quads = DrawnQuads();
    // In the block form 4000000042 keeps only 000042. The tens digit 4 is four blocks at 34..58,
    // the units 2 are two blocks at 5..29, and the columns at 63..87 and 92..116 stay empty. The
    // five green blocks spanning 5..116 are the lamps.
    EXPECT_EQ(BlocksIn(quads, 92, 116, 1.0f, 1.0f, 1.0f), 0);
    EXPECT_EQ(BlocksIn(quads, 63, 87, 1.0f, 1.0f, 1.0f), 0);
    EXPECT_EQ(BlocksIn(quads, 34, 58, 1.0f, 1.0f, 1.0f), 4);
    EXPECT_EQ(BlocksIn(quads, 5, 29, 1.0f, 1.0f, 1.0f), 2);
    EXPECT_EQ(BlocksIn(quads, 5, 116, 0.3f, 1.0f, 0.3f), 5);
}

// After a finished match the HUD shows either the balloon score against the guest score or the
// rate worked from progressTotals[1] and [3]; resultPulse picks which one is shown.
TEST_F(HudDrawingTest, FinishedMatchAlternatesBetweenScoreAndWinRate) {
    StageIndex = kBonusStage;
    DifficultyIndex = 1;
    GameOverFlag = 1;
    BalloonCount = 7;
    GuestScore = 3;
    SelectedStageRun = 0;
    ProgressBlock.progressTotals[1] = 5;
    ProgressBlock.progressTotals[3] = 4;
    // Each call sets the pulse, clears the recording and returns only the field digits of a fresh
    // draw.
    auto shown = [&](double cycle) {
        GameStepState.resultPulse = cycle;
        QGL_ClearRecording();
        DrawGameHud();
        std::vector<Quad> digits;
        for (const Quad& q : OfSlot(DrawnQuads(), kFieldDigitsSlot)) digits.push_back(q);
        return digits;
    };
    std::vector<Quad> score = shown(2.0);
    ASSERT_EQ(score.size(), 4u);
    const int scoreDigits[4] = {0, 7, 0, 3};
    for (int i = 0; i < 4; i++) EXPECT_EQ(score[i].u, 24 * scoreDigits[i]);
    EXPECT_EQ(score[0].r, 1.0f);

    // With totals of 5 and 4 the rate reads 80 and 20. The two halves are tinted apart: red 0.4
    // for the first pair, 0.9 for the second.
    std::vector<Quad> rate = shown(7.0);
    ASSERT_EQ(rate.size(), 4u);
    const int rateDigits[4] = {8, 0, 2, 0};
    for (int i = 0; i < 4; i++) EXPECT_EQ(rate[i].u, 24 * rateDigits[i]);
    EXPECT_FLOAT_EQ(rate[0].r, 0.4f);  // home won at least half: blue
    EXPECT_FLOAT_EQ(rate[2].r, 0.9f);

    // No match counted: the score stays, nothing divides by zero.
    ProgressBlock.progressTotals[1] = ProgressBlock.progressTotals[3] = 0;
    std::vector<Quad> none = shown(7.0);
    ASSERT_EQ(none.size(), 4u);
    for (int i = 0; i < 4; i++) EXPECT_EQ(none[i].u, 24 * scoreDigits[i]);
}

// With hudOn at 0, normal contrast draws nothing unless a demo run is active.
TEST_F(HudDrawingTest, HudOptionOffHidesThePictureFormButNotTheBlockForm) {
    GameSettings.hudOn = 0;
    DrawGameHud();
    EXPECT_TRUE(DrawnQuads().empty());
    DemoRunActive = 1;  // a demo run shows it anyway
    DrawGameHud();
    EXPECT_FALSE(DrawnQuads().empty());
    DemoRunActive = 0;

    QGL_ClearRecording();
    GameSettings.contrastMode = 2;
    DrawGameHud();
    const std::vector<Quad> quads = DrawnQuads();
    // Contrast mode 2 ignores hudOn and draws two black untextured panels, at 0..124 and 676..800.
    EXPECT_EQ(BlocksIn(quads, 0, 124, 0.0f, 0.0f, 0.0f), 1);
    EXPECT_EQ(BlocksIn(quads, 676, 800, 0.0f, 0.0f, 0.0f), 1);
    for (const Quad& q : quads) EXPECT_EQ(q.slot, -1);  // no eyes, teeth or panels

    // The endless Void shows neither form.
    QGL_ClearRecording();
    StageIndex = kBonusStage;
    DifficultyIndex = 2;
    TutorialRun = 1;
    // No clear comes between these two draws, so an empty recording shows that neither form drew
    // anything in the tutorial void.
    DrawGameHud();
    GameSettings.contrastMode = 0;
    DrawGameHud();
    EXPECT_TRUE(DrawnQuads().empty());
}

TEST_F(HudDrawingTest, HeavenHidesTheFramesBottomLeftCornerForItsOwnDrawingOnly) {
    // The frame picture's tile names are swapped for kQuadNameBase + 5000 + i, so each drawn tile
    // reports slot 5000 + i. The set is restored at the end.
    AnimationTextureSet& frame = AnimationTextureSets[kHudFramePicture];
    const AnimationTextureSet kept = frame;
    frame.tileMask = HudTileMask;
    frame.columns = kTileColumns;
    frame.rows = kFrontEndTileRows;
    for (int i = 0; i < kTiledPictureNames; i++) frame.names[i] = kQuadNameBase + 5000 + i;  // tile c x 10 + r
    auto cornerTiles = [] {
        int n = 0;
        for (const Quad& q : DrawnQuads()) {
            const int tile = q.slot - 5000;
            // Corner tiles are columns 0..2 and rows 7..9: nine tiles in all.
            if (tile >= 0 && tile / 10 <= 2 && tile % 10 >= 7) n++;
        }
        return n;
    };
    // Stage kBonusStage at difficulty 3 skips all nine corner tiles, while stage 2 at difficulty 1
    // draws them all, so the frame's own table is left as it was.
    StageIndex = kBonusStage;
    DifficultyIndex = 3;
    DrawGameHud();
    EXPECT_EQ(cornerTiles(), 0);
    QGL_ClearRecording();
    StageIndex = 2;
    DifficultyIndex = 1;
    DrawGameHud();
    EXPECT_EQ(cornerTiles(), 9);
    frame = kept;
}

TEST_F(HudDrawingTest, TheDetailIconShowsTheClassOfTheFrameRateLoad) {
    GameSettings.onlineScoresOn = 1;
    GlobalServerTimes[0] = 100;
    struct Case {
        int lagCounter;
        int cell;  // the icon's row on the HUD sheet
    };
    // ClassifyCounterLevel maps a LagCounter of 0, 3, 6 and 8 to icon cells 0, 1, 4 and 5. The
    // icon is the one HUD-sheet quad at u 225, with v = 23 × cell.
    for (Case c : {Case{0, 0}, Case{3, 1}, Case{6, 4}, Case{8, 5}}) {
        QGL_ClearRecording();
        OnlineRunValid = 1;
        LagCounter = c.lagCounter;
        ClassifyCounterLevel();
        DrawGameHud();
        int icons = 0;
        for (const Quad& q : OfSlot(DrawnQuads(), kHudSheetSlot)) {
            if (q.u != 225) continue;
            icons++;
            EXPECT_EQ(q.v, 23 * c.cell) << c.lagCounter;
        }
        EXPECT_EQ(icons, 1) << c.lagCounter;
    }
    // The lag state and server time this test set are cleared so that later tests draw no badge
    // from them.
    ResetLagState();
    OnlineRunValid = 1;
    GlobalServerTimes[0] = 0;
}

TEST_F(HudDrawingTest, BadgeTurnsTheDetailSquareRedWhenTheRunCannotGoOnline) {
    GameSettings.onlineScoresOn = 1;
    GlobalServerTimes[0] = 100;
    OnlineRunValid = 1;
    LagClass = 1;
    // With 1 the in-run badge draws two quads, the detail square first at x 682. LagClass 1
    // colours it yellow while the run is valid, and red once OnlineRunValid is 0.
    DrawOnlineStatusBadge(1);
    std::vector<Quad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_DOUBLE_EQ(quads[0].x0, 682.0);
    EXPECT_EQ(quads[0].b, 0.3f);  // yellow
    EXPECT_EQ(quads[0].g, 1.0f);

    QGL_ClearRecording();
    OnlineRunValid = 0;
    DrawOnlineStatusBadge(1);
    quads = DrawnQuads();
    EXPECT_EQ(quads[0].r, 1.0f);
    EXPECT_EQ(quads[0].g, 0.3f);

    QGL_ClearRecording();
    DrawOnlineStatusBadge(0);  // the front end's badge: the status square only
    quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_DOUBLE_EQ(quads[0].x0, 740.0);

    QGL_ClearRecording();
    GameSettings.onlineScoresOn = 0;
    // With online scores off the badge draws nothing, whatever the lag and validity.
    DrawOnlineStatusBadge(1);
    EXPECT_TRUE(DrawnQuads().empty());
    GlobalServerTimes[0] = 0;
    LagClass = 0;
}

}  // namespace
