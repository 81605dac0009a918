// The Game's figures drawn against the recording GL backend: the stride by
// the run phase, the hero's ball and turn, the view window, the opening
// player's arm, a runner's ball and a grabber's arms, and the colours by
// contrast mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "framework/settings.h"
#include "game/bonus/balloons.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_step.h"
#include "game/world/platform_record.h"
#include "platform/qgl.h"
#include "render/actors/field_players.h"
#include "render/actors/hero.h"
#include "render/colour.h"
#include "render/stage/platform_sprites.h"
#include "tests/placed_quads.h"

namespace {

// The view top's depth in every test, so that a player placed with depth kView + below is drawn at
// screen y below.
constexpr double kView = 3000.0;

// What a quad of the figure sheet shows, by its texels.
enum Piece { kLegs, kBody, kBall, kArm, kShirt, kBlock, kOther };

// One recorded quad, with the piece its texels show.
struct Seen {
    Piece piece;
    double u, v;  // the cell's top-left texel
    PlacedQuad quad;
};

// The order of the checks matters: the arm cells lie within the ball's columns (u from 160), so
// the arm test comes first. Untextured quads (slot -1) are the contrast blocks. Below column 80,
// row 99 splits the body cells from the shirt.
Piece PieceOf(const PlacedQuad& q, double u, double v) {
    if (q.slot == -1) return kBlock;
    if (q.slot != kFieldFiguresSlot) return kOther;
    if (u >= 175 && v >= 80 && v < 120) return kArm;
    if (u >= 160) return kBall;
    if (u >= 80) return kLegs;
    return v >= 99 ? kBody : kShirt;
}

class FieldPlayersTest : public ::testing::Test {
protected:
    // Puts the bonus stage on screen in regular contrast with no blend, the view at kView, the
    // hero at 300, 200 and an empty platform table. It also names the texture slots and starts
    // recording, so each draw's quads can be read back.
    void SetUp() override {
        saved = GameSettings;
        GameSettings.contrastMode = kContrastRegular;
        GameSettings.blendMode = 0;
        GameSettings.colorScheme = 0;
        StageIndex = kBonusStage;
        DifficultyIndex = BONUS_GAME;
        StageScroll = StageScrollRecord{};
        StageScroll.viewDepth = kView;
        HeroState = HeroStateRecord{};
        HeroState.x = 300.0;
        HeroState.y = 200.0;
        HeroMoveState = 0;
        GameStageClock = 0.0;
        BalloonCount = 0;
        BlinkPhase = 0;
        FrozenState = 0;
        std::memset(PlatformTable, 0, sizeof PlatformTable);
        PlatformCount = 0;
        NameSlotsForPlacedQuads();
        QGL_InitRecording();
    }
    // Restores the saved settings and clears the table, the balloon count and the texture names
    // that SetUp gave out.
    void TearDown() override {
        GameSettings = saved;
        std::memset(PlatformTable, 0, sizeof PlatformTable);
        PlatformCount = 0;
        BalloonCount = 0;
        for (GLuint& name : TextureNames) name = 0;
    }
    // A player of the kind with its left edge at x, `below` under the view top.
    static PlatformRecord& Player(int index, int kind, double x, double below) {
        // Kind 93 is flagged plain and every other kind as an actor. The count grows to cover the
        // index, so players may be added in any order.
        PlatformRecord& p = PlatformTable[index];
        p.flags = kind == 93 ? PlatformPlain : PlatformActor;
        p.kind = kind;
        p.x = x;
        p.width = 80;
        p.depth = kView + below;
        PlatformCount = std::max(PlatformCount, index + 1);
        return p;
    }
    // The texel minimum of each quad is its cell's top-left whichever way the quad is flipped, so
    // mirrored and upside-down cells classify like upright ones.
    static std::vector<Seen> Seen_(void (*draw)()) {
        QGL_ClearRecording();
        draw();
        std::vector<Seen> out;
        for (const PlacedQuad& q : PlacedQuads()) {
            const double u = std::min(q.U0(), q.U1()), v = std::min(q.V0(), q.V1());
            out.push_back({PieceOf(q, u, v), u, v, q});
        }
        return out;
    }
    static std::vector<Seen> DrawAll() { return Seen_(DrawFieldPlayers); }
    static std::vector<Seen> DrawOne(const PlatformRecord& p) {
        // The lambda must not capture, so that it converts to the plain function pointer Seen_
        // takes; the record reaches it through this static instead.
        static const PlatformRecord* drawn;
        drawn = &p;
        return Seen_([] { DrawFieldPlayer(*drawn, kView); });
    }
    static std::vector<Seen> Only(const std::vector<Seen>& all, Piece piece) {
        std::vector<Seen> out;
        for (const Seen& s : all)
            if (s.piece == piece) out.push_back(s);
        return out;
    }
    GameSettingsRecord saved{};
};

// The expected drawing for one sine of the run phase: whether legs appear, the leg cell row,
// mirroring and the body cell row.
struct StrideCase {
    double sine;
    bool legs;
    double legV;  // 0 full stride, 60 half stride
    bool mirrored;
    double bodyV;
};

TEST_F(FieldPlayersTest, TheStrideFollowsTheSineOfTheRunPhase) {
    // From the table: |sine| from 0.76 up gives the full-stride legs (row 0) with body row 99,
    // 0.26 to 0.74 the half stride (row 60) with body row 137, and below 0.25 no legs. A positive
    // sine mirrors the legs.
    const StrideCase cases[] = {
        {-1.0, true, 0, false, 99},    {-0.76, true, 0, false, 99},  {-0.74, true, 60, false, 137},
        {-0.26, true, 60, false, 137}, {-0.2499, false, 0, false, 137}, {0.0, false, 0, false, 137},
        {0.2499, false, 0, false, 137}, {0.26, true, 60, true, 137}, {0.74, true, 60, true, 137},
        {0.76, true, 0, true, 99},     {1.0, true, 0, true, 99},
    };
    for (const StrideCase& c : cases) {
        SCOPED_TRACE(c.sine);
        // The clock is set to the arcsine, so the phase's sine is exactly the case value.
        GameStageClock = std::asin(c.sine);
        // No players this round, so DrawAll shows the hero alone.
        PlatformCount = 0;

        // The hero at x 300, drawn y 200: legs 80 x 60 from row 235.
        const std::vector<Seen> hero = DrawAll();
        const std::vector<Seen> heroLegs = Only(hero, kLegs);
        ASSERT_EQ(heroLegs.size(), c.legs ? 1u : 0u);
        if (c.legs) {
            const PlacedQuad& q = heroLegs[0].quad;
            EXPECT_EQ(heroLegs[0].v, c.legV);
            EXPECT_EQ(q.Mirrored(), c.mirrored);
            EXPECT_NEAR(q.x0, 260, 1e-9);
            EXPECT_NEAR(q.x1, 340, 1e-9);
            EXPECT_NEAR(q.y0, 235, 1e-9);
            EXPECT_NEAR(q.y1, 295, 1e-9);
            EXPECT_NEAR(q.rotation, 10.0 * c.sine, 1e-9);
        }
        const std::vector<Seen> heroBody = Only(hero, kBody);
        ASSERT_EQ(heroBody.size(), 1u);
        EXPECT_EQ(heroBody[0].v, c.bodyV);
        EXPECT_NEAR(heroBody[0].quad.y0, 249, 1e-9);
        EXPECT_NEAR(heroBody[0].quad.y1, 287, 1e-9);

        // A player takes the same cells, turned half round to run up the field.
        PlatformRecord& p = Player(0, 95, 400, 300);
        // A player's run phase comes from work1, not from the stage clock.
        p.work1 = std::asin(c.sine);
        const std::vector<Seen> player = DrawOne(p);
        const std::vector<Seen> legs = Only(player, kLegs);
        ASSERT_EQ(legs.size(), c.legs ? 1u : 0u);
        if (c.legs) {
            EXPECT_EQ(legs[0].v, c.legV);
            // The legs are centred on 440, the left edge 400 plus half the width of 80.
            EXPECT_GT(legs[0].quad.V0(), legs[0].quad.V1());  // upside down
            EXPECT_NEAR((legs[0].quad.x0 + legs[0].quad.x1) / 2, 440, 1e-9);
        }
        ASSERT_EQ(Only(player, kBody).size(), 1u);
        EXPECT_EQ(Only(player, kBody)[0].v, c.bodyV);
    }
}

TEST_F(FieldPlayersTest, AHeroWhoHasScoredCarriesTheBallUnderHisArm) {
    // With sine -0.5 and speed 2 every quad turns by 10 x -0.5 + 5 x 2 = 5 degrees.
    GameStageClock = std::asin(-0.5);  // half stride, unmirrored
    HeroState.speedX = 2.0;
    std::vector<Seen> seen = DrawAll();
    EXPECT_TRUE(Only(seen, kBall).empty());

    // One balloon is enough for the ball to appear. The body then takes row 99, mirrored, while
    // the legs keep the half stride of row 60.
    BalloonCount = 1;
    seen = DrawAll();
    const std::vector<Seen> ball = Only(seen, kBall);
    ASSERT_EQ(ball.size(), 1u);
    EXPECT_EQ(ball[0].u, 160);
    EXPECT_EQ(ball[0].v, 0);
    EXPECT_NEAR(ball[0].quad.x0, 268, 1e-9);
    EXPECT_NEAR(ball[0].quad.x1, 300, 1e-9);
    EXPECT_NEAR(ball[0].quad.y0, 268, 1e-9);
    EXPECT_NEAR(ball[0].quad.y1, 292, 1e-9);
    // Every part turns by 10 x sin + 5 x speed.
    for (const Seen& s : seen) EXPECT_NEAR(s.quad.rotation, -5.0 + 10.0, 1e-9);
    const std::vector<Seen> body = Only(seen, kBody);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0].v, 99);
    EXPECT_TRUE(body[0].quad.Mirrored());
    EXPECT_EQ(Only(seen, kLegs)[0].v, 60);  // the legs still stride
}

TEST_F(FieldPlayersTest, OnlyPlayersWithinTheViewAreDrawn) {
    Player(0, 95, 200, 650);     // exactly 650 below the view top
    Player(1, 95, 200, -100);    // exactly 100 above it
    Player(2, 95, 300, 649.5);
    Player(3, 95, 400, -99.5);
    PlatformRecord& gone = Player(4, 95, 500, 300);
    gone.removed = 1;
    const std::vector<Seen> bodies = Only(DrawAll(), kBody);
    ASSERT_EQ(bodies.size(), 3u);  // the hero's and two players'
    EXPECT_NEAR(bodies[1].quad.x0, 300, 1e-9);
    EXPECT_NEAR(bodies[2].quad.x0, 400, 1e-9);
}

// The rise of kind 93's arm by depth: none at 300 and below, 16 at 296, 18 at 295 and above. At
// 296 the arm moves -4 with the player, less 16, so -20 in all.
TEST_F(FieldPlayersTest, TheOpeningPlayerRaisesItsArmNearTheViewTop) {
    struct Case {
        double below, rise;
    } cases[] = {{400, 0}, {300, 0}, {296, 16}, {295, 18}, {100, 18}};
    PlatformRecord& p = Player(0, 93, 300, 300);
    const std::vector<Seen> base = Only(DrawOne(p), kArm);
    ASSERT_EQ(base.size(), 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        p.depth = kView + c.below;
        const std::vector<Seen> arm = Only(DrawOne(p), kArm);
        ASSERT_EQ(arm.size(), 1u);
        // Moved with the player, less the rise.
        EXPECT_NEAR(arm[0].quad.y0 - base[0].quad.y0, c.below - 300 - c.rise, 1e-9);
    }
}

// Kind 94 shows a ball and no arm, kind 96 two arms facing opposite ways and no ball, and kind 95
// neither.
TEST_F(FieldPlayersTest, KindsCarryTheBallReachOrJustRun) {
    PlatformRecord& runner = Player(0, 94, 300, 300);
    runner.frameCount = 9;  // ball frame 2
    std::vector<Seen> seen = DrawOne(runner);
    ASSERT_EQ(Only(seen, kBall).size(), 1u);
    EXPECT_EQ(Only(seen, kBall)[0].u, 160);
    EXPECT_EQ(Only(seen, kBall)[0].v, 32) << "frame 2 lies on the fifth item cell";
    EXPECT_TRUE(Only(seen, kArm).empty());

    PlatformRecord& grabber = Player(1, 96, 300, 300);
    // Every quad of the grabber turns by this tilt.
    grabber.moveSpeed = 1.5;  // its tilt: 15 degrees
    seen = DrawOne(grabber);
    const std::vector<Seen> arms = Only(seen, kArm);
    ASSERT_EQ(arms.size(), 2u);
    EXPECT_NE(arms[0].quad.Mirrored(), arms[1].quad.Mirrored());
    EXPECT_TRUE(Only(seen, kBall).empty());
    for (const Seen& s : seen) EXPECT_NEAR(s.quad.rotation, 15.0, 1e-9);

    seen = DrawOne(Player(2, 95, 300, 300));
    EXPECT_TRUE(Only(seen, kBall).empty());
    EXPECT_TRUE(Only(seen, kArm).empty());
}

// Contrast mode, blend mode, blink phase and kind, with whether anything is drawn and the tint
// every quad should carry.
struct ColourCase {
    int contrast, blend, blink, kind;
    bool drawn;
    float r, g, b;
};

TEST_F(FieldPlayersTest, PlayersTakeTheirKindsColourInTheContrastModes) {
    // In contrast 2 each kind has its own tint, blend 1 turns kind 96 white and blend 2 draws no
    // player at all. In contrast 1, kind 94 keeps its tint while blinking, but kind 93 blinking
    // and kind 96 otherwise are white. In contrast 0 a player is white.
    const ColourCase cases[] = {
        {2, 0, 0, 95, true, 1, 1, 0.3f},   {2, 0, 0, 94, true, 0.5f, 0.5f, 1},
        {2, 0, 0, 96, true, 1, 0.3f, 0.3f}, {2, 0, 0, 93, true, 0.3f, 1, 0.3f},
        {2, 1, 0, 96, true, 1, 1, 1},       {2, 2, 0, 96, false, 0, 0, 0},
        {1, 0, 1, 94, true, 0.5f, 0.5f, 1}, {1, 0, 1, 93, true, 1, 1, 1},
        {1, 0, 0, 96, true, 1, 1, 1},       {0, 0, 1, 95, true, 1, 1, 1},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "contrast " << c.contrast << " blend " << c.blend << " blink "
                                        << c.blink << " kind " << c.kind);
        GameSettings.contrastMode = c.contrast;
        GameSettings.blendMode = c.blend;
        BlinkPhase = static_cast<uint8_t>(c.blink);
        PlatformRecord& p = Player(0, c.kind, 300, 300);
        // sin 1.5 is near 1, so the full-stride legs are drawn beside the body, which gives at
        // least two quads.
        p.work1 = 1.5;  // legs out
        const std::vector<Seen> seen = DrawOne(p);
        if (!c.drawn) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        ASSERT_GE(seen.size(), 2u);
        for (const Seen& s : seen) {
            EXPECT_NE(s.piece, kBlock);  // its block is the platform's
            EXPECT_FLOAT_EQ(s.quad.r, c.r);
            EXPECT_FLOAT_EQ(s.quad.g, c.g);
            EXPECT_FLOAT_EQ(s.quad.b, c.b);
        }
    }
}

// Two balloons make the hero carry the ball, and clock 1.5 puts the legs at full stride.
TEST_F(FieldPlayersTest, TheHerosBlocksStandForHisFigureAtVeryHighContrast) {
    GameSettings.contrastMode = kContrastVeryHigh;
    BalloonCount = 2;
    GameStageClock = 1.5;

    GameSettings.blendMode = 2;  // blocks only: the legs' in white, the ball's in blue
    std::vector<Seen> seen = DrawAll();
    // In blend 2 only the two blocks remain: 257 to 343 by 245 to 290, then the ball's.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].piece, kBlock);
    EXPECT_NEAR(seen[0].quad.x0, 257, 1e-9);
    EXPECT_NEAR(seen[0].quad.x1, 343, 1e-9);
    EXPECT_NEAR(seen[0].quad.y0, 245, 1e-9);
    EXPECT_NEAR(seen[0].quad.y1, 290, 1e-9);
    EXPECT_FLOAT_EQ(seen[0].quad.g, 1.0f);
    EXPECT_FLOAT_EQ(seen[0].quad.r, 1.0f);
    EXPECT_EQ(seen[1].piece, kBlock);
    EXPECT_FLOAT_EQ(seen[1].quad.r, 0.5f);
    EXPECT_FLOAT_EQ(seen[1].quad.b, 1.0f);

    // Blend 1 draws one block tinted r 0.3 first, then the legs and body with blue at full.
    GameSettings.blendMode = 1;  // green block, then white sprites over it
    seen = DrawAll();
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0].piece, kBlock);
    EXPECT_FLOAT_EQ(seen[0].quad.r, 0.3f);
    for (const Seen& s : seen) {
        if (s.piece == kBlock) continue;
        EXPECT_FLOAT_EQ(s.quad.b, 1.0f);
    }
    EXPECT_EQ(Only(seen, kLegs).size(), 1u);
    EXPECT_EQ(Only(seen, kBody).size(), 1u);
}

// The shirt is drawn by DrawHero, apart from the figure, from cell row 66. It must turn with the
// figure: 10 x 0.8 + 5 x -1 = 3 degrees.
TEST_F(FieldPlayersTest, TheHerosShirtTurnsWithHisFigure) {
    HeroState.speedX = -1.0;
    GameStageClock = std::asin(0.8);
    const std::vector<Seen> figure = DrawAll();
    const std::vector<Seen> shirt = Seen_(DrawHero);
    ASSERT_EQ(shirt.size(), 1u);
    EXPECT_EQ(shirt[0].piece, kShirt);
    EXPECT_EQ(shirt[0].v, 66);
    for (const Seen& s : figure) EXPECT_NEAR(s.quad.rotation, shirt[0].quad.rotation, 1e-9);
}

}  // namespace
