// Platforms and what they carry, drawn against the recording GL backend:
// the sheet, texel cell and canvas box of each quad, the very-high-contrast
// blocks, and the walker's beam taking effect while it is drawn.
#include <gtest/gtest.h>

#include <vector>

#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/items/items.h"
#include "game/world/background_objects.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_extensions.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/frame/run_frame.h"
#include "render/stage/platforms.h"
#include "tests/drawn_quads.h"

namespace {

// Tests of DrawPlatform and DrawPlatformContents against the recording GL backend. Each test sets
// a few globals, builds a record with Platform, clears the recording, draws, and reads back
// DrawnQuads: slot, texel cell, canvas box and colour. ResetWorld runs in both SetUp and TearDown,
// so settings, stage, difficulty, hit boxes, items and laser damage changed by one test never
// reach the next. SetUp also names the texture slots, starts the recording and fixes the random
// seed, and TearDown sets the texture names back to zero.
class PlatformDrawingTest : public ::testing::Test {
protected:
    static void ResetWorld() {
        GameSettings = GameSettingsRecord{};
        StageIndex = 1;
        DifficultyIndex = 1;
        ChaosMode = 0;
        AlpsMode = 0;
        DemoRunActive = 0;
        FrozenState = 0;
        FrontEndScreen = 0;
        StageScroll = StageScrollRecord{};
        HitBoxCount = 0;
        // Puts the hero's box at negative coordinates, away from any box a test adds.
        HeroHitBox = HitBox{-50, -40, -50, -40};
        // Starts damage at zero, so the walker test reads only the damage from its own draw.
        LaserDamage = 0.0;
        for (ItemRecord& i : ItemTable) i = ItemRecord{};
    }
    void SetUp() override {
        ResetWorld();
        NameTextureSlotsForQuads();
        QGL_InitRecording();
        SeedRand15(3);
    }
    void TearDown() override {
        ResetWorld();
        for (GLuint& name : TextureNames) name = 0;
    }

    // A plain platform with its surface 200 px below the camera: the surface
    // line is OpenGL row 400, canvas y 200.
    static PlatformRecord Platform(int kind, int width, int stage = 1) {
        PlatformRecord p{};
        // The quads start at canvas x 200, so the .7 is dropped when the platform is drawn.
        p.x = 200.7;
        p.depth = 300;
        p.width = width;
        p.kind = kind;
        p.stage = stage;
        p.flags = PlatformPlain;
        return p;
    }
    static std::vector<Quad> Draw(PlatformRecord p) {
        // Clearing first means only this platform's calls are returned.
        QGL_ClearRecording();
        DrawPlatform(p, 100.0);
        return DrawnQuads();
    }
};

TEST_F(PlatformDrawingTest, BodyCellsByKind) {
    struct Case {
        int kind, width, stage, frame, variant, direction;
        uint32_t flags;
        int slot, u, v;
        double top, bottom;  // canvas y of the quad
        bool mirrored;
    } cases[] = {
        {1, 80, 0, 0, 0, 0, PlatformPlain, 101, 1, 1, 200 - 7, 200 + 20, false},
        {16, 200, 1, 0, 0, 0, PlatformPlain, 100, 1, 53, 200 - 9, 200 + 16, false},
        {24, 80, 1, 2, 0, 0, PlatformBelt, 99, 171, 93 + 46, 200 - 6, 200 + 16, false},
        {25, 120, 1, 1, 0, 0, PlatformBelt, 99, 1, 185 + 23, 200 - 6, 200 + 16, false},
        {29, 80, 1, 0, 0, 0, PlatformLauncher, 100, 46, 156 + 25, 200 - 14, 200 + 11, false},
        {29, 80, 2, 3, 1, 0, PlatformLauncher, 8, 2 + 80, 70, 200 - 20, 200 + 50, true},
        {78, 200, 2, 3, 0, 0, PlatformLauncher, 7, 1, 0, 200 - 20, 200 + 60, false},
        {34, 80, 2, 0, 0, 0, PlatformTar, 10, 171, 1, 200 - 10, 200 + 25, false},
        {68, 120, 4, 3, 0, 0, PlatformBelt, 14, 122 + 120, 185, 200 - 10, 200 + 26, true},
        {68, 120, 4, 0, 1, 0, PlatformBelt, 14, 0, 148, 200 - 10, 200 + 26, false},
        {72, 40, 5, 0, 5, 0, PlatformPlain, 167, 206, 15 + 62, 200 - 3, 200 + 26, false},
        {84, 120, 6, 0, 0, 0, PlatformPlain, 112, 116, 0, 200 - 5, 200 + 34, false},
        {89, 120, 3, 0, 1, 7, PlatformCoffin, 139, 120 + 120, 0, 200 - 40, 200 + 40, true},
        {91, 120, 4, 2, 0, 0, PlatformLauncher, 143, 0, 92, 200 - 20, 200 + 26, false},
        {121, 160, 1, 0, 0, 0, PlatformPlain, 231, 0, 81, 200 - 5, 200 + 31, false},
    };
    // In the first case, kind 1 at width 80 on stage 0 uses slot 101, cell (1, 1) and canvas y 193
    // to 220. Variant, direction, frame and flags change the cell, the sheet or the height, but x
    // always spans the platform's width.
    for (const Case& c : cases) {
        PlatformRecord p = Platform(c.kind, c.width, c.stage);
        p.spikeState = c.frame;
        p.variant = c.variant;
        p.direction = c.direction;
        p.flags = c.flags;
        const std::vector<Quad> quads = Draw(p);
        ASSERT_FALSE(quads.empty()) << "kind " << c.kind;
        const Quad& q = quads[0];
        EXPECT_EQ(q.slot, c.slot) << "kind " << c.kind;
        EXPECT_EQ(q.u, c.u) << "kind " << c.kind;
        EXPECT_EQ(q.v, c.v) << "kind " << c.kind;
        EXPECT_EQ(q.x0, 200) << "kind " << c.kind;
        EXPECT_EQ(q.x1, 200 + c.width) << "kind " << c.kind;
        EXPECT_EQ(q.y0, c.top) << "kind " << c.kind;
        EXPECT_EQ(q.y1, c.bottom) << "kind " << c.kind;
    }
}

TEST_F(PlatformDrawingTest, DrawnHeightAndSpritelessKinds) {
    PlatformRecord p = Platform(7, 160);
    // A baseLevel of 0 or 200 leaves the 14 px body, while 150 stretches the quad to 150 px.
    for (double drawn : {0.0, 200.0, 150.0}) {
        p.baseLevel = drawn;
        const std::vector<Quad> quads = Draw(p);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].y1 - quads[0].y0, drawn == 150.0 ? 150 : 14) << drawn;
    }
    EXPECT_TRUE(Draw(Platform(32, 80)).empty());
    EXPECT_TRUE(Draw(Platform(125, 80)).empty());

    // At very high contrast with blend mode 1, kind 32 gains a block, but kind 125 still draws
    // nothing.
    GameSettings.contrastMode = 2;
    GameSettings.blendMode = 1;
    EXPECT_EQ(Draw(Platform(32, 80)).size(), 1u) << "the Mall platform has a block";
    EXPECT_TRUE(Draw(Platform(125, 80)).empty()) << "the floor pieces have none";
}

TEST_F(PlatformDrawingTest, FrozenHellUsesTheIceSheetAndColour) {
    StageIndex = 6;
    FrozenState = 1;
    // The same kind drawn unfrozen uses slot 112, so freezing moves it to the next sheet.
    EXPECT_EQ(Draw(Platform(84, 120, 6))[0].slot, 113);
    GameSettings.contrastMode = 2;
    // With blend mode 2 the sprite becomes one untextured quad in the ice colour (0.5, 0.6, 1.0).
    GameSettings.blendMode = 2;
    const std::vector<Quad> quads = Draw(Platform(84, 120, 6));
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].slot, -1);
    EXPECT_FLOAT_EQ(quads[0].r, 0.5f);
    EXPECT_FLOAT_EQ(quads[0].g, 0.6f);
    EXPECT_FLOAT_EQ(quads[0].b, 1.0f);
}

TEST_F(PlatformDrawingTest, VeryHighContrastBlocks) {
    GameSettings.contrastMode = 2;
    GameSettings.blendMode = 1;
    // Mixed: a block 2 px larger on every side, then the sprite.
    std::vector<Quad> quads = Draw(Platform(1, 80, 1));
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].slot, -1);
    // The block spans x 198 to 282, which is the 200–280 sprite plus 2 on each side. Its height
    // comes from the 30 px block measured from the sprite top at 193, not from the 27 px sprite.
    EXPECT_EQ(quads[0].x0, 198);
    EXPECT_EQ(quads[0].x1, 282);
    EXPECT_EQ(quads[0].y0, 200 - 7 - 2);
    EXPECT_EQ(quads[0].y1, 200 - 7 + 30 + 2);
    EXPECT_EQ(quads[1].slot, 101);

    // A vanishing platform alternates its red block and its sprite every
    // four units of its countdown.
    PlatformRecord p = Platform(1, 80, 1);
    // 4.5 lies in the second four-unit span and 9.0 in the third. In that third span the sprite's
    // alpha is the timer over 30: 9 / 30 = 0.3.
    p.breakTimer = 4.5;  // odd quarter: red block, no sprite
    quads = Draw(p);
    EXPECT_FLOAT_EQ(quads[0].a, 1.0f);
    EXPECT_FLOAT_EQ(quads[0].g, 0.3f);
    EXPECT_FLOAT_EQ(quads[1].a, 0.0f);
    p.breakTimer = 9.0;  // even quarter: clear block, the sprite fading in
    quads = Draw(p);
    EXPECT_FLOAT_EQ(quads[0].a, 0.0f);
    EXPECT_FLOAT_EQ(quads[1].a, 9.0f / 30.0f);

    // Signal colours by kind and feature.
    struct Case {
        int kind;
        uint32_t flags;
        float r, g, b;
    } cases[] = {
        {95, PlatformActor, 1, 1, 0.3f},   {94, PlatformActor, 0.5f, 0.5f, 1},   {96, PlatformActor, 1, 0.3f, 0.3f},
        {28, PlatformLauncher, 1, 0.3f, 1}, {34, PlatformTar, 1, 0.75f, 0},     {2, PlatformPlain, 0.3f, 1, 0.3f},
    };
    // Blend mode 2 draws a single 30 px block whose colour depends on kind and flags, with no
    // sprite.
    GameSettings.blendMode = 2;
    for (const Case& c : cases) {
        PlatformRecord k = Platform(c.kind, 80);
        k.flags = c.flags;
        quads = Draw(k);
        ASSERT_EQ(quads.size(), 1u) << c.kind;
        EXPECT_FLOAT_EQ(quads[0].r, c.r) << c.kind;
        EXPECT_FLOAT_EQ(quads[0].g, c.g) << c.kind;
        EXPECT_FLOAT_EQ(quads[0].b, c.b) << c.kind;
        EXPECT_EQ(quads[0].y1 - quads[0].y0, 30) << "blocky blocks are 30 high";
    }
}

TEST_F(PlatformDrawingTest, MallDoorsAreDrawnInPieces) {
    StageIndex = 7;
    DifficultyIndex = 0;
    PlatformRecord p = Platform(104, 80, 7);
    std::vector<Quad> quads = Draw(p);
    // The closed door is 97 wide, so its width does not come from the 80-wide platform.
    ASSERT_EQ(quads.size(), 1u) << "a closed door is one piece";
    EXPECT_EQ(quads[0].slot, 219);
    EXPECT_EQ(quads[0].u, 0);
    EXPECT_EQ(quads[0].x1 - quads[0].x0, 97);
    EXPECT_EQ(quads[0].y0, 200 - 7);
    EXPECT_EQ(quads[0].y1, 200 + 13);

    p.kind = 105;  // size row 0, shift -5
    p.spikeState = 3;
    quads = Draw(p);
    ASSERT_EQ(quads.size(), 2u) << "an open door shows both halves";
    // With spikeState 3, the left half starts at 196, taken from u 84. The right half starts at
    // 196 + 37 + 29 = 262, taken from u 121.
    EXPECT_EQ(quads[0].x0, 200 - 5 + 1);
    EXPECT_EQ(quads[0].u, 84);
    EXPECT_EQ(quads[1].x0, 200 - 5 + 1 + 37 + 29);
    EXPECT_EQ(quads[1].u, 121);

    p.kind = 112;  // the other way round: the right part first
    quads = Draw(p);
    ASSERT_EQ(quads.size(), 2u);
    // Kind 112 draws u 28 first and u 0 second.
    EXPECT_EQ(quads[0].u, 28);
    EXPECT_EQ(quads[1].u, 0);
}

TEST_F(PlatformDrawingTest, SpikesShowTheirSecondRowUntilTheHeroTouchesThem) {
    PlatformRecord p = Platform(1, 80, 0);
    p.flags = PlatformSpikes;
    std::vector<Quad> quads = Draw(p);
    // The body comes first, then two spike rows from slot 141 at v 0 and v 80. The spikes start at
    // x 198, which is 200 + 40 − 42.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1].slot, 141);
    EXPECT_EQ(quads[1].v, 0);
    EXPECT_EQ(quads[2].v, 80);
    EXPECT_EQ(quads[1].x0, 200 + 40 - 42);
    p.landed = 1;
    // Once landed is set, one spike row is dropped.
    EXPECT_EQ(Draw(p).size(), 2u);
    p.spikeState = 4;
    EXPECT_EQ(Draw(p).size(), 1u) << "lowered pole spikes are not drawn";

    PlatformRecord bone = Platform(34, 80, 2);
    bone.flags = PlatformSpikes;
    quads = Draw(bone);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1].slot, 11);
    EXPECT_EQ(quads[1].u, 64);
    // The bone spikes use slot 11, with u 64 for the first row and u 0 for the second.
    EXPECT_EQ(quads[2].u, 0);

    DifficultyIndex = 2;
    bone.breakTimer = 10;
    EXPECT_EQ(Draw(bone).size(), 1u) << "no spikes on a vanishing platform on hard";
}

// After the fall in Heaven the clouds the hero touched fade with the
// stage's shade; untouched ones and other stages stay opaque.
TEST_F(PlatformDrawingTest, HeavenCloudsFadeWithTheShadeAfterTheFall) {
    StageIndex = 7;
    DifficultyIndex = 3;
    ClearBackgroundObjects();
    // Scrolling the background 100 times with GameOverFlag set lowers EndShade below 0.33, which
    // the assert confirms before any cloud is drawn.
    GameOverFlag = 1;
    for (int n = 0; n < 100; n++) ScrollBackgroundObjects(1.0);
    GameOverFlag = 0;
    ASSERT_LT(EndShade, 0.33);
    PlatformRecord cloud = Platform(1, 80, 7);
    cloud.landed = 1;
    std::vector<Quad> quads = Draw(cloud);
    ASSERT_FALSE(quads.empty());
    // A cloud the hero landed on takes EndShade as its alpha. The same cloud with landed cleared
    // stays at 1.
    EXPECT_FLOAT_EQ(quads[0].a, float(EndShade));
    cloud.landed = 0;
    EXPECT_FLOAT_EQ(Draw(cloud)[0].a, 1.0f);
    ClearBackgroundObjects();
    EXPECT_FLOAT_EQ(Draw(Platform(1, 80, 7))[0].a, 1.0f);
}

TEST_F(PlatformDrawingTest, HellObjectsCarryTheirActiveBonusPieces) {
    StageIndex = 6;
    PlatformExtension block{};
    PlatformRecord p = Platform(84, 40, 6);
    p.flags = PlatformObject;
    // The block lives on the stack and points back at p, the way an attached block does.
    p.work3 = 220;
    p.extension = &block;
    block.owner = &p;
    // A 40-wide platform has 8 pieces, so piece 9 is not drawn. The result is the body plus two
    // slot-114 pieces.
    for (int i : {0, 3, 9}) {  // 9 lies past the 40 / 5 pieces of the platform
        ExtensionPiece* piece = ExtensionFamilyPiece(&block, 1, i);
        piece->active = 1;
        piece->x = 210 + 3 * i;
        piece->level = 2;
    }
    std::vector<Quad> quads = Draw(p);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1].slot, 114);
    EXPECT_EQ(quads[2].slot, 114);
    GameSettings.blendMode = 2;
    EXPECT_EQ(Draw(p).size(), 3u) << "blocky hides the pieces only at very high contrast";
    GameSettings.contrastMode = 2;
    // Hiding the pieces needs both blend mode 2 and contrast mode 2. Either setting alone still
    // shows them.
    EXPECT_EQ(Draw(p).size(), 1u) << "blocky at very high contrast: the block alone";
    GameSettings = GameSettingsRecord{};
    FrozenState = 1;
    EXPECT_EQ(Draw(p).size(), 1u) << "frozen, the pieces are not drawn";
}

TEST_F(PlatformDrawingTest, BehindFrontEndScreensTarAndSpikesTakeTheStageTint) {
    FrontEndScreen = 1;
    BackdropStage = 0;  // a pale grey tint
    PlatformRecord p = Platform(37, 120, 2);
    p.flags = PlatformTar | PlatformSpikes;
    p.landed = 1;
    const std::vector<Quad> quads = Draw(p);
    // All three quads, including the textured body, carry the same tint: red 0.6 and blue 0.65.
    ASSERT_EQ(quads.size(), 3u);  // body, tar, spikes
    for (const Quad& q : quads) {
        EXPECT_FLOAT_EQ(q.r, 0.6f) << q.slot;
        EXPECT_FLOAT_EQ(q.b, 0.65f) << q.slot;
    }
}

TEST_F(PlatformDrawingTest, ContentsNeedTheCreatureFlag) {
    PlatformRecord p = Platform(16, 200, 2);
    p.monsterOffset = 100;
    QGL_ClearRecording();
    DrawPlatformContents(p);
    EXPECT_TRUE(DrawnQuads().empty()) << "no creature flag, nothing drawn";

    p.flags = PlatformMonster;
    QGL_ClearRecording();
    DrawPlatformContents(p);
    std::vector<Quad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].slot, 9) << "the dino";
    // The creature's left edge is platform x + monsterOffset − 40: 200 + 100 − 40 = 260.
    EXPECT_EQ(quads[0].x0, 200 + 100 - 40);

    p.stage = 5;
    QGL_ClearRecording();
    DrawPlatformContents(p);
    EXPECT_TRUE(DrawnQuads().empty()) << "contents 5 draw nothing";

    DemoRunActive = 1;
    QGL_ClearRecording();
    DrawPlatformContents(p);
    quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    // With DemoRunActive set, stage 5 draws slot 143 where it drew nothing before.
    EXPECT_EQ(quads[0].slot, 143) << "demo runs show goats";
}

TEST_F(PlatformDrawingTest, StageZeroDrawsContentsLast) {
    StageIndex = 0;
    PlatformRecord p = Platform(16, 200, 0);
    p.flags = PlatformMonster;
    p.monsterOffset = 100;
    const std::vector<Quad> quads = Draw(p);
    ASSERT_EQ(quads.size(), 2u);
    // On stage 0, DrawPlatform draws the contents itself, after the body, so slot 66 comes second.
    EXPECT_EQ(quads[0].slot, 100);
    EXPECT_EQ(quads[1].slot, 66) << "the Belfry runner on top";
}

TEST_F(PlatformDrawingTest, WalkerBeamDestroysWhatItMeetsWhileDrawn) {
    // A walker facing right at x 300 on a platform 300 px below the view:
    // its muzzle (345, 253) sits 47 px above the surface and its beam falls
    // to the right, through x 400 at about y 274.
    PlatformRecord p = Platform(47, 200, 4);
    p.x = 250;
    p.flags = PlatformMonster;
    p.monsterOffset = 75;  // creature left edge 300
    p.direction = 1;
    ItemTable[0].depth = 500;
    // The item's box covers x 400–430 and y 250–300, so it contains the beam's point at about
    // (400, 274).
    AddHitBox(400, 430, 250, 300, HITBOX_ITEM, nullptr, 0);

    QGL_ClearRecording();
    DrawPlatformContents(p);
    // Drawing the contents moves the item to depth −600 and marks it done.
    EXPECT_EQ(ItemTable[0].depth, -600.0);
    EXPECT_EQ(ItemTable[0].done, 1);

    HitBoxCount = 0;
    // The item's box is gone, and the hero's box now stands where it was. One draw at difficulty 3
    // adds 0.4 to LaserDamage.
    HeroHitBox = HitBox{400, 430, 250, 300};
    DifficultyIndex = 3;
    DrawPlatformContents(p);
    EXPECT_DOUBLE_EQ(LaserDamage, 0.4);
}

}  // namespace
