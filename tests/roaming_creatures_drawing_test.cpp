// The flying creatures and the Mall's far layer drawn against the recording
// GL backend: creature cells by look, direction and contrast, the blocks of
// very high contrast, the faint sentries pulled toward the middle, and the
// heroine's far figure clipped by a porter in window pixels.
#include <gtest/gtest.h>

#include <vector>

#include "framework/canvas_projection.h"
#include "framework/settings.h"
#include "game/bonus/mall_floors.h"
#include "game/bonus/sentries.h"
#include "game/hazards/roaming_creatures.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_step.h"
#include "game/run/stage_progress.h"
#include "platform/qgl.h"
#include "render/actors/character_sheets.h"
#include "render/actors/roaming_creatures.h"
#include "tests/placed_quads.h"

namespace {

constexpr int kCreatureSheet = 0;   // "Mantle_cre_tga.tga", four slots
constexpr int kMallPlatforms = 155;  // "Mall_plattformar_tga.tga"

// Each test starts from the same globals: SetUp copies the caller's settings before Reset
// overwrites them, and TearDown resets again before putting those settings back, so no setting or
// table leaks into the next test.
class RoamingCreatureDrawingTest : public ::testing::Test {
protected:
    // Puts every global that the drawing code reads back to a known value. The three stage light
    // channels differ (0.5, 0.6, 0.7) so a quad tinted by the stage light can be told apart from
    // an untinted one. HeroFacing starts at -1 so a test can see whether drawing wrote it.
    static void Reset() {
        GameSettings.contrastMode = 0;
        GameSettings.blendMode = 0;
        GameSettings.colorScheme = 0;
        BlinkPhase = 0;
        StageScroll = StageScrollRecord{};
        for (SentryRecord& s : SentryTable) s = SentryRecord{};
        SentryCount = 0;
        for (PorterRecord& p : Porters) p = PorterRecord{};
        ActivePorter = 0;
        HeroState = HeroStateRecord{};
        HeroFacing = -1;
        FacingOverride = 0;
        HeroAnimFrame = 0;
        HeroMoveState = 0;
        StageLight[0] = 0.5;
        StageLight[1] = 0.6;
        StageLight[2] = 0.7;
        CanvasScale = {1.0, 1.0};
        LetterboxOffset = {0, 0};
    }
    // The copy must come before Reset, or the saved settings would be the zeroed ones rather than
    // the caller's.
    void SetUp() override {
        savedSettings = GameSettings;
        Reset();
        NameSlotsForPlacedQuads();
        QGL_InitRecording();
    }
    // Texture names are zeroed as well, so no test inherits the names given out for this one.
    void TearDown() override {
        Reset();
        GameSettings = savedSettings;
        for (GLuint& name : TextureNames) name = 0;
    }
    // The centre is deliberately fractional (300.7, 200.4) so the tests check how the quad is
    // rounded to whole pixels. The creature is both active and released, so it is drawn as flying.
    static RoamingCreature Creature(double speedX, int frame, int look) {
        RoamingCreature c{};
        c.active = c.released = 1;
        c.x = 300.7;
        c.y = 200.4;
        c.speedX = speedX;
        c.frame = frame;
        c.variant = look;
        return c;
    }
    // The recording is cleared first, so the returned quads come from this one draw only.
    static std::vector<PlacedQuad> DrawCreature(const RoamingCreature& c) {
        QGL_ClearRecording();
        DrawRoamingCreature(c);
        return PlacedQuads();
    }
    // The last colour set: every layer leaves opaque white behind.
    static std::vector<double> LastColour() {
        // The vector is overwritten on each colour call, so it ends up holding the last one. It
        // stays empty if no colour was set, and then any comparison with white fails.
        std::vector<double> colour;
        for (const QglCall& call : QGL_RecordedCalls())
            if (call.fn == QGL_glColor4f || call.fn == QGL_glColor4d)
                colour = {call.args[0], call.args[1], call.args[2], call.args[3]};
        return colour;
    }
    // Collects every glScissor box in the order it was issued.
    static std::vector<std::vector<double>> Scissors() {
        std::vector<std::vector<double>> boxes;
        for (const QglCall& call : QGL_RecordedCalls())
            if (call.fn == QGL_glScissor) boxes.push_back({call.args[0], call.args[1], call.args[2], call.args[3]});
        return boxes;
    }
    GameSettingsRecord savedSettings{};
};

TEST_F(RoamingCreatureDrawingTest, CellFollowsLookDirectionAndContrast) {
    // The cell is given by slot and texture coordinates. When u0 is greater than u1 the cell is
    // sampled right to left, that is, mirrored.
    struct Case {
        const char* what;
        double speed;
        int frame, look, contrast;
        int slot;
        double u0, u1, v0, v1;
    };
    // Still and left-moving creatures get u 208 to 159, which is mirrored. Right-moving ones get
    // 159 to 208. The frame picks the rows: 0 gives 0 to 20 for look 0, 1 gives 22 to 42 for look
    // 2, and 2 gives 44 to 66. Under high contrast, look 1 moves to the fourth slot, but the
    // warning look 4 stays in slot +1 at rows 66 to 86.
    const Case cases[] = {
        {"still: mirrored, 20 rows", 0.0, 0, 0, 0, kCreatureSheet + 1, 208, 159, 0, 20},
        {"moving left: mirrored", -3.0, 1, 2, 0, kCreatureSheet + 1, 208, 159, 22, 42},
        {"moving right: as drawn, 22 rows", 0.5, 2, 0, 0, kCreatureSheet + 1, 159, 208, 44, 66},
        {"warning look: its own rows", 2.0, 1, 4, 0, kCreatureSheet + 1, 159, 208, 88, 110},
        {"high contrast: fourth slot", 2.0, 0, 1, 1, kCreatureSheet + 3, 159, 208, 0, 22},
        {"high contrast keeps the warning look's slot", -2.0, 0, 4, 1, kCreatureSheet + 1, 208, 159, 66, 86},
    };
    for (const Case& c : cases) {
        // The contrast mode is set before each draw, because the draw reads it from the global
        // settings.
        GameSettings.contrastMode = c.contrast;
        const std::vector<PlacedQuad> quads = DrawCreature(Creature(c.speed, c.frame, c.look));
        ASSERT_EQ(quads.size(), 1u) << c.what;
        const PlacedQuad& q = quads[0];
        EXPECT_EQ(q.slot, c.slot) << c.what;
        EXPECT_DOUBLE_EQ(q.U0(), c.u0) << c.what;
        EXPECT_DOUBLE_EQ(q.U1(), c.u1) << c.what;
        EXPECT_DOUBLE_EQ(q.V0(), c.v0) << c.what;
        EXPECT_DOUBLE_EQ(q.V1(), c.v1) << c.what;
        // 49 x 22 whole pixels about the centre (300.7, 200.4).
        EXPECT_EQ(q.x0, 276) << c.what;
        EXPECT_EQ(q.x1, 325) << c.what;
        EXPECT_EQ(q.y0, 190) << c.what;
        EXPECT_EQ(q.y1, 212) << c.what;
        // Whatever tint a case uses, the draw leaves opaque white behind it.
        EXPECT_EQ(LastColour(), (std::vector<double>{1, 1, 1, 1})) << c.what;
    }
}

TEST_F(RoamingCreatureDrawingTest, VeryHighContrastBlocksAndWarningBlink) {
    struct Case {
        const char* what;
        int blend, look, blink;
        bool block, sprite;
        float g, b;  // of the colour, red being 1
    };
    const Case cases[] = {
        {"outline: tinted sprite only", 0, 0, 1, false, true, 0.3f, 0.3f},
        {"mixed: red block, then the sprite", 1, 0, 1, true, true, 0.3f, 0.3f},
        {"mixed warning while the blink is on: yellow", 1, 4, 1, true, true, 1.0f, 0.3f},
        {"mixed warning while the blink is off: red", 1, 4, 0, true, true, 0.3f, 0.3f},
        {"blocky: the block alone", 2, 4, 1, true, false, 1.0f, 0.3f},
        {"blocky, ordinary look", 2, 0, 1, true, false, 0.3f, 0.3f},
    };
    // Every case uses contrast mode 2; the blend mode alone picks between outline (0), mixed (1)
    // and blocky (2).
    GameSettings.contrastMode = 2;
    for (const Case& c : cases) {
        GameSettings.blendMode = c.blend;
        BlinkPhase = static_cast<uint8_t>(c.blink);
        const std::vector<PlacedQuad> quads = DrawCreature(Creature(1.0, 0, c.look));
        // Expects one quad for the block, one for the sprite, or both. In mixed mode the block
        // comes before the sprite.
        ASSERT_EQ(quads.size(), (c.block ? 1u : 0u) + (c.sprite ? 1u : 0u)) << c.what;
        if (c.block) {
            // Slot -1 is what the placed-quad helper reports for the block, unlike the sprite,
            // which has a sheet slot.
            EXPECT_EQ(quads.front().slot, -1) << c.what;
        }
        if (c.sprite) {
            EXPECT_GE(quads.back().slot, kCreatureSheet) << c.what;
        }
        // The block and the sprite share the left edge and the tint. Green is 1 only for the
        // warning look while the blink is on, which makes it yellow.
        for (const PlacedQuad& q : quads) {
            EXPECT_EQ(q.x0, 276) << c.what;
            EXPECT_FLOAT_EQ(q.r, 1.0f) << c.what;
            EXPECT_FLOAT_EQ(q.g, c.g) << c.what;
            EXPECT_FLOAT_EQ(q.b, c.b) << c.what;
        }
        EXPECT_EQ(LastColour(), (std::vector<double>{1, 1, 1, 1})) << c.what;
    }
}

TEST_F(RoamingCreatureDrawingTest, SentriesBackPassIsPulledTowardTheMiddle) {
    // With a view depth of 1000, the screen row is depth minus 1000. So 1300 gives row 300, 1400
    // gives 400, 1700 gives 700 and 900 gives -100. The last two fall outside the view and are not
    // drawn.
    StageScroll.viewDepth = 1000.0;
    const struct {
        double x, depth, speed;
        uint8_t hover;
    } sentries[] = {
        {385, 1300, 1, 0},   // stays at 385
        {185, 1400, -1, 0},  // drawn at 205, mirrored
        {300, 1700, 1, 0},   // d 700: beyond the far edge
        {300, 900, 1, 0},    // d -100: above it
    };
    for (const auto& s : sentries) {
        // The records are filled in order and the count is raised as each one is added. Every
        // record uses frame 2, so both drawn sentries expect the same cell.
        SentryRecord& r = SentryTable[SentryCount++];
        r.x = s.x;
        r.depth = s.depth;
        r.speedX = s.speed;
        r.hover = s.hover;
        r.frame = 2;
    }
    DrawSentriesBackPass();
    const std::vector<PlacedQuad> quads = PlacedQuads();
    ASSERT_EQ(quads.size(), 2u);
    // Each quad starts 13.5 left of its drawn x and 15.8 above its screen row, and is 34.2 by 21.6
    // in size.
    const double lefts[2] = {385 - 13.5, 205 - 13.5};
    const double tops[2] = {300 - 15.8, 400 - 15.8};
    for (int i = 0; i < 2; i++) {
        const PlacedQuad& q = quads[i];
        EXPECT_EQ(q.slot, kMallPlatforms);
        EXPECT_NEAR(q.x0, lefts[i], 1e-9);
        EXPECT_NEAR(q.x1, lefts[i] + 34.2, 1e-9);
        EXPECT_NEAR(q.y0, tops[i], 1e-9);
        EXPECT_NEAR(q.y1, tops[i] + 21.6, 1e-9);
        // Mirroring swaps U0 and U1, so the smaller of the two is compared.
        EXPECT_DOUBLE_EQ(std::min(q.U0(), q.U1()), 76);
        EXPECT_DOUBLE_EQ(q.V0(), 95);
        EXPECT_DOUBLE_EQ(q.V1(), 119);
        EXPECT_FLOAT_EQ(q.a, 0.3f);
    }
    // The two sentries move in opposite directions (speeds 1 and -1), so exactly one of them is
    // mirrored.
    EXPECT_NE(quads[0].Mirrored(), quads[1].Mirrored());
    EXPECT_EQ(LastColour(), (std::vector<double>{1, 1, 1, 1}));

    // A hovering sentry bobs: at x 0, index 0 it rises by 25.
    QGL_ClearRecording();
    // Only the first record is left, reset so that its x and speed are 0.
    SentryCount = 1;
    SentryTable[0] = SentryRecord{};
    SentryTable[0].depth = 1660.0;  // d 660, 635 with the bob
    SentryTable[0].hover = 1;
    DrawSentriesBackPass();
    ASSERT_EQ(PlacedQuads().size(), 1u);
    EXPECT_NEAR(PlacedQuads()[0].y0, 635 - 15.8, 1e-9);
}

// In move states 1 and 3 nothing at all is drawn. HeroFacing also stays at -1 even though
// FacingOverride is 1, so the facing is only taken over when she is drawn.
TEST_F(RoamingCreatureDrawingTest, HeroInPorterNothingWhileAwayOrCaught) {
    FacingOverride = 1;
    for (int state : {1, 3}) {
        QGL_ClearRecording();
        HeroMoveState = state;
        DrawHeroInPorter();
        EXPECT_TRUE(QGL_RecordedCalls().empty()) << "move state " << state;
        EXPECT_EQ(HeroFacing, -1) << "move state " << state;
    }
}

TEST_F(RoamingCreatureDrawingTest, HeroInPorterClipsHerFarFigureInWindowPixels) {
    StageScroll.viewDepth = 1000.0;
    PorterRecord& porter = Porters[1];
    porter.x = 200;
    porter.span = 300;
    porter.depth = 1250.0;  // screen y 250
    ActivePorter = 1;
    HeroState.x = 210.0;
    HeroState.y = 220.0;  // drawn at 216
    FacingOverride = 1;
    // A canvas scale of 2 doubles only the scissor boxes. The quads stay in canvas units.
    CanvasScale = {2.0, 2.0};

    DrawHeroInPorter();
    // The facing override is copied into HeroFacing while she is drawn.
    EXPECT_EQ(HeroFacing, 1);
    std::vector<PlacedQuad> quads = PlacedQuads();
    ASSERT_EQ(quads.size(), 2u);
    // At the far door (510, pulled to 497), then her own place (210 -> 227);
    // 57.6 x 76.5 from 8.1 left of the point, its top 5.4 below row 216.
    const double lefts[2] = {497 - 8.1, 227 - 8.1};
    for (int i = 0; i < 2; i++) {
        const PlacedQuad& q = quads[i];
        EXPECT_EQ(q.slot, kHeroineSheetSlot);
        // On this sheet, facing right is drawn mirrored.
        EXPECT_TRUE(q.Mirrored());  // facing right
        EXPECT_NEAR(q.x0, lefts[i], 1e-9);
        EXPECT_NEAR(q.x1, lefts[i] + 57.6, 1e-9);
        EXPECT_NEAR(q.y0, 216 + 5.4, 1e-9);
        EXPECT_NEAR(q.y1, 216 + 5.4 + 76.5, 1e-9);
        EXPECT_FLOAT_EQ(q.a, 0.3f);
    }
    // The figure at the far door is untinted. The figure at her own place takes the stage light,
    // red 0.5 and blue 0.7.
    EXPECT_FLOAT_EQ(quads[0].r, 1.0f);
    EXPECT_FLOAT_EQ(quads[1].r, 0.5f);  // the stage light
    EXPECT_FLOAT_EQ(quads[1].b, 0.7f);
    // Below row 280, then above row 267, in drawable pixels at scale 2; the
    // scissor test is switched off again.
    EXPECT_EQ(Scissors(), (std::vector<std::vector<double>>{{0, 0, 1600, 640}, {0, 666, 1600, 534}}));
    // Keeps only the scissor test switches, in order. The expected result is one enable followed
    // by one disable.
    std::vector<double> switches;
    for (const QglCall& call : QGL_RecordedCalls())
        if ((call.fn == QGL_glEnable || call.fn == QGL_glDisable) && call.args[0] == GL_SCISSOR_TEST)
            switches.push_back(call.fn == QGL_glEnable ? 1 : 0);
    EXPECT_EQ(switches, (std::vector<double>{1, 0}));
    EXPECT_EQ(LastColour(), (std::vector<double>{1, 1, 1, 1}));

    // Caught (move state 5) and hurt: black at the door; the death cell
    // facing left, 63 x 63 from 36 left of the point, its top 18.9 below.
    QGL_ClearRecording();
    // The override is cleared and HeroFacing is put back to -1, so the left-facing, unmirrored
    // cell below comes from the drawing alone.
    FacingOverride = 0;
    HeroFacing = -1;
    HeroMoveState = 5;
    HeroAnimFrame = 104;
    DrawHeroInPorter();
    quads = PlacedQuads();
    ASSERT_EQ(quads.size(), 2u);
    // Red 0 is the black figure at the door, still at the faint alpha of 0.3.
    EXPECT_FLOAT_EQ(quads[0].r, 0.0f);
    EXPECT_FLOAT_EQ(quads[0].a, 0.3f);
    EXPECT_EQ(quads[0].slot, kDeathSheetSlot + 1);
    EXPECT_FALSE(quads[0].Mirrored());
    EXPECT_DOUBLE_EQ(quads[0].U0(), 70);
    EXPECT_NEAR(quads[0].x0, 497 - 36, 1e-9);
    EXPECT_NEAR(quads[0].x1, 497 - 36 + 63, 1e-9);
    EXPECT_NEAR(quads[0].y0, 216 + 18.9, 1e-9);
    EXPECT_NEAR(quads[0].y1, 216 + 18.9 + 63, 1e-9);

    // An entered porter clips nothing: the far figure alone.
    QGL_ClearRecording();
    // Once the porter is busy, only one figure is drawn and no scissor box is set.
    porter.busy = 1;
    DrawHeroInPorter();
    EXPECT_EQ(PlacedQuads().size(), 1u);
    EXPECT_TRUE(Scissors().empty());
}

}  // namespace
