// Items drawn against the recording GL backend: the sheet cell and quad of
// each kind by holiday theme and difficulty, mirrored frames, and the
// blocks and tints of the contrast modes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "game/items/holiday_theme.h"
#include "game/items/items.h"
#include "game/run/game_step.h"
#include "platform/qgl.h"
#include "render/actors/character_sheets.h"
#include "render/actors/items.h"
#include "tests/placed_quads.h"

namespace {

// The friend declaration lets the PlacedQuadsTest base template reach this fixture's protected
// static members, such as Reset and Draw.
class ItemDrawingTest : public PlacedQuadsTest<ItemDrawingTest> {
    friend class PlacedQuadsTest<ItemDrawingTest>;

protected:
    // Puts back every global the drawing reads: difficulty 1, no holiday theme, no demo run, not
    // frozen, not blinking. The table test calls it before each case so one case's theme or
    // difficulty cannot leak into the next.
    static void Reset() {
        DifficultyIndex = 1;
        HolidayTheme = HOLIDAY_NONE;
        DemoRunActive = 0;
        FrozenState = 0;
        BlinkPhase = 0;
    }
    // The fractions in x 300.7 and depth 1200.9 let the tests see where the drawer cuts them off.
    // With the camera at 1000, most sprites land on x 300 and y 200, as the expected extents show.
    // The sub-kind travels in frameCount.
    static ItemRecord Item(int kind, int frame = 0, int subKind = 0) {
        ItemRecord item{};
        item.x = 300.7;
        item.depth = 1200.9;  // screen y 200 with the camera at 1000
        item.kind = kind;
        item.frame = frame;
        item.frameCount = subKind;
        return item;
    }
    // Clearing the recording first means the returned quads come only from this one DrawItem call
    // at camera depth 1000.
    static std::vector<PlacedQuad> Draw(const ItemRecord& item) {
        QGL_ClearRecording();
        DrawItem(item, 1000.0);
        return PlacedQuads();
    }
};

// One expected sprite: its sheet slot, and the cell in texels of a sheet `size` wide. The extents
// left, right, above and below are measured from the point (300, 200). `mirrored` marks a cell
// whose U0 lies right of U1.
struct SpriteCase {
    const char* what;
    int kind, frame, subKind, difficulty, theme;
    int slot;
    double size;           // texels of the sheet: 256 or 128
    double u, v, w, h;     // the cell (u at its left edge)
    double left, right, below, above;
    bool mirrored;
};

TEST_F(ItemDrawingTest, EachKindTakesItsCellByThemeAndDifficulty) {
    const SpriteCase cases[] = {
        {"food, Tobbin", ITEM_FOOD, 7, 0, 1, 0, kItemSheetSlot, 256, 40, 40, 40, 40, 20, 20, 20, 20, true},
        {"food, Quessa", ITEM_FOOD, 2, 0, 0, 0, kBonusItemSheetSlot + 1, 256, 223, 80, 33, 40, 16, 17, 20, 20, true},
        {"drink, Tobbin", ITEM_DRINK, 8, 0, 2, 0, kItemSheetSlot, 256, 104 + 44, 80 + 44, 44, 44, 22, 22, 22, 22,
         false},
        {"drink, Quessa", ITEM_DRINK, 4, 0, 3, 0, kHeroineSheetSlot + 1, 128, 42, 85, 42, 43, 21, 21, 22, 21, true},
        {"good star", ITEM_GOOD_EGG, 5, 0, 1, 0, kBonusItemSheetSlot + 1, 256, 132, 88, 44, 44, 22, 22, 22, 22, false},
        {"good gift", ITEM_GOOD_EGG, 7, 0, 1, HOLIDAY_GIFTS, kHolidaySheetSlot, 256, 100, 150, 50, 50, 25, 25, 25, 25,
         false},
        {"good egg", ITEM_GOOD_EGG, 2, 0, 1, HOLIDAY_EGGS, kHolidaySheetSlot, 256, 150, 201, 30, 40, 15, 15, 20, 20,
         false},
        {"bad gift", ITEM_BAD_EGG, 6, 0, 1, HOLIDAY_GIFTS, kHolidaySheetSlot, 256, 50, 50, 50, 50, 25, 25, 25, 25,
         false},
        {"bad egg", ITEM_BAD_EGG, 2, 0, 1, HOLIDAY_EGGS, kHolidaySheetSlot, 256, 60, 201, 30, 40, 15, 15, 20, 20,
         false},
        {"first aid", ITEM_HEART, 2, 0, 1, 0, kBonusItemSheetSlot, 256, 88, 88, 44, 44, 22, 22, 22, 22, false},
        {"heart, frame 6: second sheet", ITEM_HEART, 6, 0, 1, HOLIDAY_HEARTS, kComboSheetSlot + 1, 256, 200, 205, 50,
         44, 25, 25, 22, 22, false},
        {"heart, frame 9: third sheet", ITEM_HEART, 9, 0, 1, HOLIDAY_HEARTS, kComboSheetSlot + 2, 256, 99, 205, 50,
         44, 25, 25, 22, 22, false},
        {"bubble", ITEM_BUBBLE, 1, 0, 1, 0, kBonusItemSheetSlot + 1, 256, 132, 132, 44, 44, 22, 22, 22, 22, false},
        {"speed-up", ITEM_SPEED_UP, 3, 0, 1, 0, kBonusItemSheetSlot, 256, 44, 132, 44, 44, 22, 22, 22, 22, false},
        {"death", ITEM_DEATH, 4, 0, 1, 0, kBonusItemSheetSlot + 1, 256, 176, 0, 44, 44, 22, 22, 22, 22, false},
        {"slow-down", ITEM_SLOW_DOWN, 2, 0, 1, 0, kBonusItemSheetSlot, 256, 88, 176, 44, 44, 22, 22, 22, 22, false},
        {"ball", ITEM_BALL, 5, 0, 1, 0, kFieldFiguresSlot, 256, 184, 32, 24, 32, 12, 12, 16, 16, true},
        {"bulb", ITEM_BULB, 3, 0, 1, 0, kBonusItemSheetSlot, 256, 176, 132, 44, 44, 22, 22, 22, 22, false},
        {"balloon, sub-kind 2", ITEM_BALLOON, 0, 2, 1, 0, kHeavenHangSlotB, 256, 176, 155, 30, 40, 15, 15, 20, 20,
         false},
        {"maxi/mini", ITEM_MAXI_MINI, 3, 0, 1, 0, kHeroineSheetSlot + 9, 128, 44, 85, 44, 43, 22, 22, 22, 21, true},
        {"pumpkin", ITEM_PUMPKIN, 3, 0, 1, 0, kHeroExtraAnimSlot + 2, 128, 64, 86, 42, 42, 21, 21, 21, 21, false},
        {"fruit 5", ITEM_FRUIT, 0, 5, 1, 0, kHeroRightSheetSlot + 9, 128, 32, 96, 32, 32, 16, 16, 16, 16, true},
        {"key, frame 2", ITEM_KEY, 2, 0, 1, 0, kMallItemSheetSlot, 256, 40, 234, 40, 22, 20, 20, 10, 12, true},
    };
    // Reset runs before each case, and then the case's difficulty and theme are set, so every row
    // starts from the same state.
    for (const SpriteCase& c : cases) {
        Reset();
        DifficultyIndex = c.difficulty;
        HolidayTheme = c.theme;
        const std::vector<PlacedQuad> quads = Draw(Item(c.kind, c.frame, c.subKind));
        ASSERT_EQ(quads.size(), 1u) << c.what;
        const PlacedQuad& q = quads[0];
        EXPECT_EQ(q.slot, c.slot) << c.what;
        EXPECT_EQ(q.Mirrored(), c.mirrored) << c.what;
        // min and fabs compare a mirrored cell by its left edge and width, whichever way its u
        // coordinates run.
        EXPECT_NEAR(std::min(q.U0(c.size), q.U1(c.size)), c.u, 1e-6) << c.what;
        EXPECT_NEAR(std::fabs(q.U1(c.size) - q.U0(c.size)), c.w, 1e-6) << c.what;
        EXPECT_NEAR(q.V0(c.size), c.v, 1e-6) << c.what;
        EXPECT_NEAR(q.V1(c.size) - q.V0(c.size), c.h, 1e-6) << c.what;
        // Balloons and bubbles get their cell checked but not their place, because their drawn
        // position moves with their sway or bob.
        if (c.kind == ITEM_BALLOON || c.kind == ITEM_BUBBLE) continue;  // they sway and bob
        EXPECT_NEAR(q.x0, 300 - c.left, 1e-6) << c.what;
        EXPECT_NEAR(q.x1, 300 + c.right, 1e-6) << c.what;
        EXPECT_NEAR(q.y0, 200 - c.above, 1e-6) << c.what;
        EXPECT_NEAR(q.y1, 200 + c.below, 1e-6) << c.what;
    }
}

// In a demo run the holiday theme is ignored. The gift falls back to the star's slot,
// kBonusItemSheetSlot + 1, and the heart falls back to first aid's kBonusItemSheetSlot.
TEST_F(ItemDrawingTest, HolidayArtIsNotShownInDemoRuns) {
    HolidayTheme = HOLIDAY_GIFTS;
    DemoRunActive = 1;
    EXPECT_EQ(Draw(Item(ITEM_GOOD_EGG))[0].slot, kBonusItemSheetSlot + 1);
    HolidayTheme = HOLIDAY_HEARTS;
    EXPECT_EQ(Draw(Item(ITEM_HEART))[0].slot, kBonusItemSheetSlot);
}

// For these kinds, frame 4 reuses frame 3's cell reversed: fourth.U1 equals third.U0. It is also
// placed one pixel further right.
TEST_F(ItemDrawingTest, LaterFramesOfFourStepSheetsAreMirroredOnePixelRight) {
    for (int kind : {ITEM_HEART, ITEM_FREEZE, ITEM_TOXINS}) {
        const PlacedQuad third = Draw(Item(kind, 3))[0];
        const PlacedQuad fourth = Draw(Item(kind, 4))[0];
        EXPECT_FALSE(third.Mirrored()) << kind;
        EXPECT_TRUE(fourth.Mirrored()) << kind;
        EXPECT_NEAR(fourth.x0, third.x0 + 1, 1e-6) << kind;
        EXPECT_NEAR(fourth.U1(), third.U0(), 1e-6) << kind;  // the same cell, frame 4 = frame 3
    }
    // A thawing freeze item takes its second picture.
    FrozenState = 1;
    // Once FrozenState is 1, freeze frame 1 moves to the second bonus sheet at v 176.
    const PlacedQuad thaw = Draw(Item(ITEM_FREEZE, 1))[0];
    EXPECT_EQ(thaw.slot, kBonusItemSheetSlot + 1);
    EXPECT_NEAR(thaw.V0(), 176, 1e-6);
}

TEST_F(ItemDrawingTest, BubbleBobsAndStarsSpin) {
    ItemRecord bubble = Item(ITEM_BUBBLE);
    // Expected x0 is a whole 280, from 302 - 22. Expected y0 keeps its fraction: 200.9 - 4 - 22 =
    // 174.9.
    bubble.drift = 90.0;  // 2 cos(45) = 1.41, 4 sin(90) = 4
    const PlacedQuad q = Draw(bubble)[0];
    EXPECT_NEAR(q.x0, 302 - 22, 1e-6);
    EXPECT_NEAR(q.y0, 200.9 - 4 - 22, 1e-6);  // not truncated

    // With no theme, the star's rotation is its angle (30). Under the eggs theme it becomes 20
    // sin(angle), which is 10. A ball with value 1 turns at twice its angle, so 45 becomes 90.
    ItemRecord star = Item(ITEM_GOOD_EGG);
    star.angle = 30.0;
    EXPECT_NEAR(Draw(star)[0].rotation, 30.0, 1e-9);
    HolidayTheme = HOLIDAY_EGGS;
    EXPECT_NEAR(Draw(star)[0].rotation, 10.0, 1e-4);  // 20 sin(30 degrees)
    ItemRecord ball = Item(ITEM_BALL);
    ball.value = 1;
    ball.angle = 45.0;
    EXPECT_NEAR(Draw(ball)[0].rotation, 90.0, 1e-9);
}

// Very high contrast (mode 2) is checked through each blend mode, with one death item drawn 44 by
// 44 around (300, 200).
TEST_F(ItemDrawingTest, VeryHighContrastBlocksByBlendMode) {
    GameSettings.contrastMode = 2;
    // Blocky: only the block, in the kind's colour.
    GameSettings.blendMode = 2;
    // The block spans from x 278 (300 - 22) to y 222 (200 + 22), in the death kind's colour, whose
    // green is 0.3.
    std::vector<PlacedQuad> quads = Draw(Item(ITEM_DEATH));
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].slot, -1);
    EXPECT_FLOAT_EQ(quads[0].g, 0.3f);
    EXPECT_NEAR(quads[0].x0, 278, 1e-6);
    EXPECT_NEAR(quads[0].y1, 222, 1e-6);
    // Mixed: the block, then a white sprite.
    GameSettings.blendMode = 1;
    // Mixed mode gives two quads: the untextured block (slot -1) first, then the sprite drawn
    // white.
    quads = Draw(Item(ITEM_DEATH));
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].slot, -1);
    EXPECT_EQ(quads[1].slot, kBonusItemSheetSlot + 1);
    EXPECT_FLOAT_EQ(quads[1].g, 1.0f);
    // Blinking hides the block; the sprite keeps the block's colour.
    BlinkPhase = 1;
    // While blinking, the death item's block goes away, and its colour moves onto the sprite.
    quads = Draw(Item(ITEM_DEATH));
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].slot, kBonusItemSheetSlot + 1);
    EXPECT_FLOAT_EQ(quads[0].g, 0.3f);
    // Kinds whose block stays change colour instead.
    quads = Draw(Item(ITEM_BAD_EGG));
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].b, 0.3f);  // yellow
    EXPECT_FLOAT_EQ(quads[0].g, 1.0f);
    // Outline: no block, the sprite tinted.
    GameSettings.blendMode = 0;
    BlinkPhase = 0;
    // Fruit sub-kind 6 in outline mode is a single sprite tinted pink.
    quads = Draw(Item(ITEM_FRUIT, 0, 6));
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].g, 0.0f);  // pink
    EXPECT_FLOAT_EQ(quads[0].b, 0.7f);
    // The empty kind: a white block and no sprite.
    GameSettings.blendMode = 1;
    // ITEM_NONE has no sprite. It draws a white block, and nothing at all while blinking.
    quads = Draw(Item(ITEM_NONE));
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].slot, -1);
    EXPECT_FLOAT_EQ(quads[0].r, 1.0f);
    EXPECT_FLOAT_EQ(quads[0].g, 1.0f);
    BlinkPhase = 1;
    EXPECT_TRUE(Draw(Item(ITEM_NONE)).empty());
}

TEST_F(ItemDrawingTest, HighContrastTintsWhileBlinking) {
    // High contrast (mode 1) tints these kinds only while BlinkPhase is set. Clearing it at the
    // end brings toxins back to green 1.
    GameSettings.contrastMode = 1;
    BlinkPhase = 1;
    struct Case {
        int kind;
        float r, g, b;
    };
    // Goods keep the tint on their package (the wrapping takes its own).
    const Case cases[] = {{ITEM_TOXINS, 1.0f, 0.4f, 0.4f}, {ITEM_PUMPKIN, 0.8f, 0.8f, 0.2f}, {ITEM_FOOD, 0.4f, 1.0f, 0.4f},
                          {ITEM_GOODS, 0.4f, 1.0f, 0.4f}};
    for (const Case& c : cases) {
        const PlacedQuad q = Draw(Item(c.kind))[0];
        EXPECT_FLOAT_EQ(q.r, c.r) << c.kind;
        EXPECT_FLOAT_EQ(q.g, c.g) << c.kind;
        EXPECT_FLOAT_EQ(q.b, c.b) << c.kind;
    }
    BlinkPhase = 0;
    EXPECT_FLOAT_EQ(Draw(Item(ITEM_TOXINS))[0].g, 1.0f);
}

TEST_F(ItemDrawingTest, BalloonColourAndItsSubKindsPastThree) {
    // Frame 3, sub-kind 0 draws one balloon with red 57/256 at alpha 0.9.
    ItemRecord balloon = Item(ITEM_BALLOON, 3, 0);
    std::vector<PlacedQuad> quads = Draw(balloon);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].r, 57 / 256.0f);
    EXPECT_FLOAT_EQ(quads[0].a, 0.9f);
    // A frameCount of 4 is the popping state. It draws no quad, so the test searches the raw
    // recorded calls for a glColor4f that still carries alpha 0.9.
    balloon.frameCount = 4;  // popping: the colour changes, no quad
    QGL_ClearRecording();
    DrawItem(balloon, 1000.0);
    EXPECT_TRUE(PlacedQuads().empty());
    bool coloured = false;
    for (const QglCall& call : QGL_RecordedCalls())
        coloured = coloured || (call.fn == QGL_glColor4f && std::fabs(call.args[3] - 0.9) < 1e-6);
    EXPECT_TRUE(coloured);
}

TEST_F(ItemDrawingTest, GoodsAndTheirFarWallCopies) {
    // Sub-kind 1 goods draw two quads. The first is mirrored with its U1 at 150 and V0 at 50. The
    // second starts at u 0 and takes the second tint, red 250/256, because drift is 1.
    ItemRecord goods = Item(ITEM_GOODS, 2, 1);
    goods.drift = 1.0;  // the second tint
    std::vector<PlacedQuad> quads = Draw(goods);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].U1(), 150, 1e-6);  // mirrored while the angle is 0
    EXPECT_NEAR(quads[0].V0(), 50, 1e-6);
    EXPECT_NEAR(quads[1].U1(), 0, 1e-6);
    EXPECT_FLOAT_EQ(quads[1].r, 250 / 256.0f);

    // The far-wall copy: a twentieth of the way to the centre, 4 px higher,
    // faint.
    QGL_ClearRecording();
    // DrawItemExtras draws the far-wall copy: food from the mall sheet, 5 px right and 4 px up of
    // (300, 200), in two quads at alpha 0.3.
    DrawItemExtras(Item(ITEM_FOOD), 1000.0);
    quads = PlacedQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].slot, kMallItemSheetSlot);
    EXPECT_NEAR(quads[0].x0, 305 - 22, 1e-6);
    EXPECT_NEAR(quads[0].y0, 196 - 22, 1e-6);
    EXPECT_FLOAT_EQ(quads[0].a, 0.3f);
    EXPECT_FLOAT_EQ(quads[1].a, 0.3f);
    QGL_ClearRecording();
    // The key's far-wall copy is a single 22 px-high quad with its top 10 above 196.
    DrawItemExtras(Item(ITEM_KEY, 2), 1000.0);
    quads = PlacedQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].y0, 196 - 10, 1e-6);  // trunc(5 - 15.3) = -10: 10 above
    EXPECT_NEAR(quads[0].y1 - quads[0].y0, 22, 1e-6);
}

// The Mall's grass takes its cells from Heaven's second sheet, both
// mirrored, the stalks over the blades; its far-wall copy is faint.
TEST_F(ItemDrawingTest, GrassAndItsFarWallCopy) {
    // Sub-kind 10 is the grass. Both its quads come from kHeavenHangSlotB as mirrored 50 by 55
    // cells at v 201. Each is placed 25 px either side of x 300, reaching 27 above and 28 below y
    // 200.
    std::vector<PlacedQuad> quads = Draw(Item(ITEM_GOODS, 2, 10));
    ASSERT_EQ(quads.size(), 2u);
    const double u[2] = {150, 0};  // G8 of frame 2, then the first column
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quads[i].slot, kHeavenHangSlotB);
        EXPECT_TRUE(quads[i].Mirrored());
        EXPECT_NEAR(quads[i].U1(), u[i], 1e-6);
        EXPECT_NEAR(quads[i].U0() - quads[i].U1(), 50, 1e-6);
        EXPECT_NEAR(quads[i].V0(), 201, 1e-6);
        EXPECT_NEAR(quads[i].V1() - quads[i].V0(), 55, 1e-6);
        EXPECT_NEAR(quads[i].x0, 300 - 25, 1e-6);
        EXPECT_NEAR(quads[i].x1, 300 + 25, 1e-6);
        EXPECT_NEAR(quads[i].y0, 200 - 27, 1e-6);
        EXPECT_NEAR(quads[i].y1, 200 + 28, 1e-6);
    }
    QGL_ClearRecording();
    // The grass's far-wall copies sit at the same shifted place as the food's: x0 283 and bottom
    // 221, at alpha 0.3.
    DrawItemExtras(Item(ITEM_GOODS, 2, 10), 1000.0);
    quads = PlacedQuads();
    ASSERT_EQ(quads.size(), 2u);
    for (const PlacedQuad& q : quads) {
        EXPECT_EQ(q.slot, kHeavenHangSlotB);
        EXPECT_FLOAT_EQ(q.a, 0.3f);
        EXPECT_NEAR(q.x0, 305 - 22, 1e-6);
        EXPECT_NEAR(q.y1, 196 + 25, 1e-6);
    }
}

}  // namespace
