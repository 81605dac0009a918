// The stage banners and the point popups against the recording GL backend:
// the result panel's pieces per control scheme, the block words of very
// high contrast, and the popup classes and pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/input.h"
#include "framework/options.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/textures.h"
#include "game/bonus/balloons.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/score.h"
#include "game/run/game_over.h"
#include "game/run/game_step.h"
#include "game/run/run_controls.h"
#include "game/scenes/scenes.h"
#include "platform/qgl.h"
#include "render/hud/banners.h"
#include "render/hud/point_popups.h"
#include "tests/drawn_quads.h"

namespace {

// The fixture copies GameSettings when it is constructed and writes the copy back in TearDown. It
// also resets the globals that the banners and popups read, so each test starts from the same
// state whatever ran before it.
class BannersPopupsTest : public ::testing::Test {
protected:
    // This copy is made before SetUp changes contrastMode, hudOn and highScoreListMode, so it
    // holds the settings from outside the test.
    GameSettingsRecord keptSettings = GameSettings;

    void SetUp() override {
        // Drawing goes to the recording backend, so DrawnQuads can read back every quad in draw
        // order without a driver.
        QGL_InitRecording();
        // TearDown zeroes every entry of TextureNames again, so slot names set here never outlive
        // the test.
        NameTextureSlotsForQuads();
        GameSettings.contrastMode = 0;
        GameSettings.hudOn = 1;
        GameSettings.highScoreListMode = 0;  // no strip or sentence unless a test asks
        StageIndex = 0;
        DifficultyIndex = 1;
        GameOverFlag = 1;
        FallCompleted = DemoRunActive = BannersHidden = 0;
        StageGoalReached = EndingWalkState = 0;
        EndingActive = 0;  // no ending plays: the strip shows its three pieces
        ControlScheme = 1;
        GameStepState = GameStepStateRecord{};
        // At 20 the panel draws settled, with shadows and pulses. The fade test shows 35 still
        // fading in at alpha 0.5 and enlarged.
        GameStepState.resultGlow = 20.0;
        InputUseCounters = InputUseCountersRecord{};
        EndScanChoice = 0;
        EndScanPhase = 0.0;
        // Popup only fills slot 0, so any leftover popup in another slot would add quads to a
        // case.
        for (ScorePopup& p : ScorePopups) p = ScorePopup{};
        StageScroll = StageScrollRecord{};
        ResultText[0] = 0;
    }
    void TearDown() override {
        GameSettings = keptSettings;
        for (GLuint& name : TextureNames) name = 0;
        GameOverFlag = 0;
        ControlScheme = 1;
        GameStepState = GameStepStateRecord{};
        for (ScorePopup& p : ScorePopups) p = ScorePopup{};
        StageIndex = 0;
        DifficultyIndex = 1;
    }

    // Piece keeps only the sheet slot, texel origin and top-left corner, so the scheme cases
    // compare which pieces are drawn and where, not their size or colour.
    struct Piece {
        int slot, u, v;
        double x, y;
        bool operator==(const Piece&) const = default;
    };
    // Quads are copied in recording order, so equality with an expected list checks the draw order
    // too.
    static std::vector<Piece> Pieces() {
        std::vector<Piece> out;
        for (const Quad& q : DrawnQuads()) out.push_back({q.slot, q.u, q.v, q.x0, q.y0});
        return out;
    }
    // Only slot 0 is overwritten and returned. Every field except value, x and small is the same
    // in all cases, and small set makes the popup draw a class smaller.
    static ScorePopup& Popup(int value, int x, uint8_t small = 0) {
        ScorePopup& p = ScorePopups[0];
        p = ScorePopup{x, value, 300.0, 100.0, 100.0, 1, small};
        return p;
    }
};

// Maps a heading sheet number to its texture slot by offsetting from kHeadingSheetSlot. For
// example, H(3) is three slots past it.
constexpr int H(int sheet) { return kHeadingSheetSlot + sheet; }

TEST_F(BannersPopupsTest, ResultPanelPiecesFollowTheControlScheme) {
    // Every scheme starts with the same title: two halves at y 175, with left edges at 145 and
    // 402.
    const std::vector<Piece> title = {{H(0), 0, 0, 145, 175}, {H(1), 0, 0, 402, 175}};
    const std::vector<Piece> keysRow1 = {
        {H(3), 167, 118, 286, 321}, {H(0), 157, 212, 366, 324}, {H(2), 140, 62, 397, 324}, {H(0), 189, 206, 440, 318}};
    const std::vector<Piece> keysRow2 = {{H(3), 157, 156, 290, 360}, {H(0), 157, 212, 383, 363}, {H(3), 169, 0, 415, 357}};
    // Joins the parts in draw order: title, first row, second row.
    auto concat = [](std::vector<std::vector<Piece>> parts) {
        std::vector<Piece> all;
        for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    struct Case {
        const char* name;
        int32_t scheme;
        bool joystick;
        std::vector<Piece> expected;
    };
    // The pointer scheme (2) draws the title alone, scheme 8 draws one piece per row, and schemes
    // 5 and 6 take some pieces from kReducedKeySheetSlot.
    const std::vector<Case> cases = {
        {"keys", 1, false, concat({title, keysRow1, keysRow2})},
        {"joystick",
         1,
         true,
         concat({title,
                 {{H(6), 174, 84, 299, 317}, {H(0), 157, 212, 354, 324}, {H(2), 140, 62, 385, 324},
                  {H(0), 189, 206, 428, 318}},
                 keysRow2})},
        {"reduced_5", 5, false,
         concat({title, keysRow1,
                 {{kReducedKeySheetSlot, 184, 131, 309, 364}, {H(0), 157, 212, 364, 371}, {H(3), 169, 0, 396, 365}}})},
        {"reduced_6", 6, false,
         concat({title,
                 {{kReducedKeySheetSlot, 177, 81, 290, 317}, {H(0), 157, 212, 362, 324}, {H(2), 140, 62, 393, 324},
                  {H(0), 189, 206, 436, 318}},
                 {{kReducedKeySheetSlot, 184, 131, 309, 364}, {H(0), 157, 212, 364, 371}, {H(3), 169, 0, 396, 365}}})},
        {"one_switch", 8, false, concat({title, {{H(6), 142, 177, 346, 309}}, {{H(3), 170, 0, 357, 355}}})},
        {"pointer", 2, false, title},
    };
    for (const Case& c : cases) {
        QGL_ClearRecording();
        ControlScheme = c.scheme;
        GameSettings.frameworkSettings[OPT_JOYSTICK] = c.joystick ? 1 : 0;
        // In the joystick case the option is on and the second counter is nonzero. Its first row
        // then opens with an H(6) piece instead of H(3), and the rest of the row shifts 12 px
        // left.
        InputUseCounters = {10, c.joystick ? 6u : 0u};
        EndScanChoice = 5;  // no row selected: no pulse
        DrawStageBanners();
        EXPECT_EQ(Pieces(), c.expected) << c.name;
    }
}

TEST_F(BannersPopupsTest, PanelFadesInWithoutShadowOrPulseThenSettles) {
    StageIndex = kBonusStage;
    DifficultyIndex = 0;  // the Mall: its pieces get a shadow once settled
    ControlScheme = 7;
    // At 35 the title is scaled by 1.025, so its 256 x 120 piece measures 262.4 x 123.
    GameStepState.resultGlow = 35.0;
    DrawStageBanners();
    std::vector<Quad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 4u);  // title halves and two words, once each
    for (const Quad& q : quads) EXPECT_FLOAT_EQ(q.a, 0.5f);
    // The title is still enlarged: 1 + 0.5 x 5 / 100 times its size.
    EXPECT_NEAR(quads[0].x1 - quads[0].x0, 256.0 * 1.025, 1e-9);
    EXPECT_NEAR(quads[0].y1 - quads[0].y0, 120.0 * 1.025, 1e-9);

    QGL_ClearRecording();
    GameStepState.resultGlow = 20.0;
    EndScanChoice = 1;  // the second row pulses
    DrawStageBanners();
    quads = DrawnQuads();
    // title 2 x (shadow, piece), row 1 (shadow, piece), row 2 (shadow, two pulses, piece)
    ASSERT_EQ(quads.size(), 4u + 2u + 4u);
    // Quad 0 is the title's shadow, tinted 0.3 and drawn 2 px right of its piece at index 1.
    EXPECT_FLOAT_EQ(quads[0].r, 0.3f);
    EXPECT_DOUBLE_EQ(quads[0].x0, quads[1].x0 + 2);
    // Quads 7 and 8 are the second row's two pulses at alpha 0.3 and 0.6, and quad 9 is its piece
    // at full alpha.
    EXPECT_FLOAT_EQ(quads[7].a, 0.3f);
    EXPECT_FLOAT_EQ(quads[8].a, 0.6f);
    EXPECT_FLOAT_EQ(quads[9].a, 1.0f);
}

TEST_F(BannersPopupsTest, VeryHighContrastSpellsTheOutcomeInOutlinedBlocks) {
    GameSettings.contrastMode = 2;
    GameOverFlag = 0;
    DrawStageBanners();
    // Without GameOverFlag the very high contrast mode draws nothing at all.
    EXPECT_TRUE(DrawnQuads().empty());
    GameOverFlag = 1;
    ControlScheme = 2;  // the pointer scheme ends with END, also on a regular stage
    DrawStageBanners();
    const std::vector<Quad> quads = DrawnQuads();
    ASSERT_FALSE(quads.empty());
    // Each block is drawn twice. The first half holds red outer blocks 28 px wide, and the second
    // half holds white inner blocks 18 px wide, inset 5 px on each side.
    ASSERT_EQ(quads.size() % 2, 0u);
    const size_t half = quads.size() / 2;
    // "E" starts with a full top row: its first block at the grid's corner.
    EXPECT_DOUBLE_EQ(quads[0].x0, 212.0);
    EXPECT_DOUBLE_EQ(quads[0].y0, 101.0);
    EXPECT_DOUBLE_EQ(quads[0].x1 - quads[0].x0, 28.0);
    EXPECT_FLOAT_EQ(quads[0].g, 0.3f);  // red
    EXPECT_DOUBLE_EQ(quads[half].x0, 217.0);
    EXPECT_DOUBLE_EQ(quads[half].x1 - quads[half].x0, 18.0);
    EXPECT_FLOAT_EQ(quads[half].g, 1.0f);  // white
    // The bound is 212 + 306 + 28 + 1 = 547. Any quad past it would mean a fourth letter.
    for (const Quad& q : quads) EXPECT_LT(q.x1, 212 + 18 * 17 + 28 + 1);  // three letters
}

TEST_F(BannersPopupsTest, TwoLineBlockWordsKeepTheirLinesApart) {
    GameSettings.contrastMode = 2;
    for (bool bonusGoal : {false, true}) {  // GAME / OVER, then THE / END
        SCOPED_TRACE(bonusGoal ? "THE END" : "GAME OVER");
        QGL_ClearRecording();
        // Stage 7 on difficulty 3 with the goal reached gives THE END; stage 0 on difficulty 1
        // gives GAME OVER.
        StageIndex = bonusGoal ? 7 : 0;
        DifficultyIndex = bonusGoal ? 3 : 1;
        StageGoalReached = bonusGoal ? 1 : 0;
        DrawStageBanners();
        const std::vector<Quad> quads = DrawnQuads();
        // Only the outer blocks are examined; the inner half repeats the same layout inset.
        const std::vector<Quad> outer(quads.begin(), quads.begin() + quads.size() / 2);
        // The second line starts where the blocks jump back to the left.
        size_t second = 1;
        while (second < outer.size() && outer[second].x0 > outer[second - 1].x0 - 100) ++second;
        ASSERT_LT(second, outer.size());
        EXPECT_DOUBLE_EQ(outer[second].x0 - outer[0].x0, 9.0);  // both lines start with a full top-left cell
        double firstBottom = 0, secondTop = 1e9;
        for (size_t i = 0; i < outer.size(); ++i) {
            // Both edges feed the max and min, so the check holds whichever of y0 and y1 is
            // larger.
            if (i < second) firstBottom = std::max({firstBottom, outer[i].y0, outer[i].y1});
            else secondTop = std::min({secondTop, outer[i].y0, outer[i].y1});
        }
        EXPECT_LE(firstBottom, secondTop);
        EXPECT_LE(secondTop - firstBottom, 60.0);  // and close enough to read as one word
    }
    StageGoalReached = 0;
    DifficultyIndex = 1;
}

TEST_F(BannersPopupsTest, StripAndSentenceNeedTheScoreListSetting) {
    std::snprintf(ResultText, sizeof ResultText, "You fell.");
    // The test looks for the sentence at x 630 or more and y 575 or more, below and right of the
    // strip.
    GameStepState.resultTicker = 630.0;
    ControlScheme = 2;
    DrawStageBanners();
    EXPECT_EQ(DrawnQuads().size(), 2u);  // the title only
    QGL_ClearRecording();
    GameSettings.highScoreListMode = 1;
    DrawStageBanners();
    std::vector<Quad> quads = DrawnQuads();
    // The strip's three pieces are the quads taken from texel row 223.
    const auto strip = std::count_if(quads.begin(), quads.end(), [](const Quad& q) { return q.v == 223; });
    EXPECT_EQ(strip, 3);
    EXPECT_TRUE(std::any_of(quads.begin(), quads.end(), [](const Quad& q) { return q.x0 >= 630 && q.y0 >= 575; }));
}

TEST_F(BannersPopupsTest, PopupValuesPickTheirClassOrPicture) {
    struct Case {
        int value;
        int glyphs;
        int u, v;  // texel of the first quad
        double x0;  // its left edge
    };
    // The popup sits at x 400, so x0 values such as 366 are 34 px left of it. The values 666,
    // 50000 and -500 draw one picture, -600 draws nothing, and their neighbours 665, 667 and 49999
    // fall back to digits.
    const Case cases[] = {
        {666, 1, 60, 192, 400 - 34},
        {665, 3, 100 + 12 * 6, 17, 383},
        {667, 3, 100 + 12 * 6, 17, 383},
        {50000, 1, 60, 125, 400 - 98},
        {49999, 5, 30 * 4, 88, 337},
        {-500, 1, 5, 172, 400 - 23},
        {-600, 0, 0, 0, 0},
        {42, 2, 40, 9, 391},
    };
    for (const Case& c : cases) {
        QGL_ClearRecording();
        Popup(c.value, 400);
        DrawPointPopups();
        const std::vector<Quad> quads = DrawnQuads();
        ASSERT_EQ(static_cast<int>(quads.size()), c.glyphs) << c.value;
        if (c.glyphs == 0) continue;
        EXPECT_EQ(quads[0].slot, kPopupSheetSlot);
        EXPECT_EQ(quads[0].u, c.u) << c.value;
        EXPECT_EQ(quads[0].v, c.v) << c.value;
        EXPECT_DOUBLE_EQ(quads[0].x0, c.x0) << c.value;
    }
    // A typed popup is drawn a class smaller; very high contrast shows none.
    QGL_ClearRecording();
    Popup(500, 400, 1);
    DrawPointPopups();
    // Value 500 with small set uses texel row 9, the same row that 42 uses without it.
    EXPECT_EQ(DrawnQuads()[0].v, 9);
    QGL_ClearRecording();
    GameSettings.contrastMode = 2;
    // Slot 0 still holds the 500 popup, so the empty result comes from the contrast mode alone.
    DrawPointPopups();
    EXPECT_TRUE(DrawnQuads().empty());
}

}  // namespace
