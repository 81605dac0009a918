// Debris pieces and the view loops against the recording GL backend: the
// cell of each debris kind and frame, placement, turned and fading pieces,
// the view windows of platforms and items, the junk band, falling objects
// and steam.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hazards/boulders_arrows.h"
#include "game/hazards/debris_particles.h"
#include "game/hazards/falling_debris.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/items/items.h"
#include "game/world/platform_record.h"
#include "game/world/visible_lists.h"
#include "platform/qgl.h"
#include "render/actors/character_sheets.h"
#include "render/stage/debris_pieces.h"
#include "render/stage/view_loops.h"
#include "tests/placed_quads.h"

namespace {

// The CRTP base supplies the GL recording and PlacedQuads. Making it a friend lets the base call
// the protected static Reset.
class DebrisDrawingTest : public PlacedQuadsTest<DebrisDrawingTest> {
    friend class PlacedQuadsTest<DebrisDrawingTest>;

protected:
    // Clears the stage flags, the view, the visible-list flags, every run pool and the steam
    // puffs, so each test draws only the records it sets.
    static void Reset() {
        StageIndex = 0;
        DifficultyIndex = 1;
        ChaosMode = 0;
        AlpsMode = 0;
        CinematicActive = 0;
        ScriptedSceneActive = 0;
        DemoRunActive = 0;
        StageGoalReached = 0;
        StageScroll = StageScrollRecord{};
        VisibleListFlags = VisibleListFlagsRecord{};
        ClearRunPools(false, false);
        for (SteamPuff& puff : SteamPuffs) puff = SteamPuff{};
    }
    // Builds an active, opaque piece of the given kind and frame at x, y, with every other field
    // left zero.
    static DebrisRecord Piece(int kind, int frame, double x = 400.0, double y = 300.0) {
        DebrisRecord d{};
        d.kind = kind;
        d.frame = frame;
        d.x = x;
        d.y = y;
        d.active = 1;
        d.alpha = 1.0;
        return d;
    }
};

// Each cell names a sheet slot, a source rectangle u0..u1 by v0..v1, and a drawn size w x h. In
// most rows the drawn size is half the source: for example, 256 - 128 = 128 by 80 becomes 64 x 40.
TEST_F(DebrisDrawingTest, EachKindAndFrameTakesItsCell) {
    // Short aliases for the sheet slots keep the rows readable, and cells are given as offsets
    // from them.
    constexpr int A = kHeroLeftSheetSlot, B = kHeroExtraSheetSlot, D = kDevilSheetSlot;
    struct Case {
        int kind, frame;
        DebrisCell cell;
    };
    const Case cases[] = {
        {1, 3, {B + 1, 128, 256, 0, 80, 64, 40}},
        {3, 0, {B + 3, 0, 138, 0, 78, 69, 39}},
        {4, 1, {B + 3, 138, 256, 76, 152, 59, 38}},
        {4, 4, {B + 5, 0, 128, 74, 150, 64, 36}},
        {6, 4, {B + 1, 0, 62, 202, 244, 31, 21}},
        {6, 5, {B + 1, 64, 130, 202, 244, 34, 21}},
        {7, 0, {B + 1, 130, 192, 162, 202, 31, 21}},
        {7, 2, {B + 2, 0, 64, 162, 202, 32, 21}},
        {8, 3, {B + 2, 64, 128, 202, 242, 32, 21}},
        {10, 3, {A + 2, 194, 256, 176, 256, 31, 40}},
        {14, 1, {A + 5, 192, 256, 212, 256, 32, 22}},
        {18, 2, {A + 9, 0, 64, 200, 256, 32, 28}},
        {19, 0, {B + 3, 2, 64, 180, 228, 31, 22}},
        {23, 0, {B + 6, 4, 128, 0, 84, 62, 42}},
        {24, 0, {B + 6, 0, 128, 84, 168, 62, 42}},
        {25, 3, {B + 7, 128, 256, 168, 252, 64, 42}},
        {26, 5, {D, 64, 128, 128, 168, 64, 40}},
        {28, 2, {D, 129, 192, 80, 128, 63, 48}},
        {29, 0, {-1, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const DebrisCell got = DebrisPieceCell(c.kind, c.frame);
        const DebrisCell& want = c.cell;
        EXPECT_EQ(got.slot, want.slot) << c.kind << "/" << c.frame;
        // Kind 29 has no cell. Only its slot of -1 is compared, and the remaining fields are
        // skipped.
        if (want.slot < 0) continue;
        EXPECT_EQ(got.u0, want.u0) << c.kind << "/" << c.frame;
        EXPECT_EQ(got.u1, want.u1) << c.kind << "/" << c.frame;
        EXPECT_EQ(got.v0, want.v0) << c.kind << "/" << c.frame;
        EXPECT_EQ(got.v1, want.v1) << c.kind << "/" << c.frame;
        EXPECT_EQ(got.w, want.w) << c.kind << "/" << c.frame;
        EXPECT_EQ(got.h, want.h) << c.kind << "/" << c.frame;
    }
}

// Kind 1 frame 3 draws 64 x 40 centred on the piece. An x of 400.6 is taken as 400, giving 368 to
// 432, and a y of 300 gives 280 to 320.
TEST_F(DebrisDrawingTest, PiecesAreCentredTurnedAndFaded) {
    DebrisRecord piece = Piece(1, 3, 400.6, 300.0);
    piece.alpha = 0.4;
    DrawDebrisPiece(&piece, 1);
    std::vector<PlacedQuad> quads = PlacedQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].slot, kHeroExtraSheetSlot + 1);
    EXPECT_NEAR(quads[0].x0, 368, 1e-6);
    EXPECT_NEAR(quads[0].x1, 432, 1e-6);
    EXPECT_NEAR(quads[0].y0, 280, 1e-6);
    EXPECT_NEAR(quads[0].y1, 320, 1e-6);
    // With a second argument of 1, the quad is tinted to red 0.7 and keeps the piece's alpha of
    // 0.4.
    EXPECT_FLOAT_EQ(quads[0].r, 0.7f);
    EXPECT_FLOAT_EQ(quads[0].a, 0.4f);

    // Turned: only kind 28 shows, upside down.
    QGL_ClearRecording();
    DebrisRecord turned = Piece(5, 0);
    // A nonzero turned value hides kind 5 entirely. Kind 28 is drawn with its v range reversed, so
    // V0 exceeds V1.
    turned.turned = 1.0;
    DrawDebrisPiece(&turned, 0);
    EXPECT_TRUE(PlacedQuads().empty());
    turned.kind = 28;
    DrawDebrisPiece(&turned, 0);
    quads = PlacedQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_GT(quads[0].V0(), quads[0].V1());

    // Scenes and demo runs shift the piece.
    QGL_ClearRecording();
    // With both the scene and demo flags set, the piece moves by a net -500 in y, written as 280 -
    // 600 + 100.
    ScriptedSceneActive = 1;
    DemoRunActive = 1;
    DrawDebrisPiece(&piece, 0);
    EXPECT_NEAR(PlacedQuads()[0].y0, 280 - 600 + 100, 1e-6);
}

// At contrast mode 2 with blend mode 1, falling debris is preceded by an untextured block (slot
// -1, green 0.3). DrawingFallingDebris is back to 0 once drawing ends.
TEST_F(DebrisDrawingTest, FallingDebrisAloneGetsTheWarningBlock) {
    GameSettings.contrastMode = 2;
    GameSettings.blendMode = 1;
    FallingDebris[0] = Piece(9, 0);
    // Although both a falling record and a junk record are set, only two quads result: the block
    // and a single piece.
    JunkRecords[0] = Piece(9, 0);
    DrawDebrisObjects();
    EXPECT_EQ(DrawingFallingDebris, 0);
    std::vector<PlacedQuad> quads = PlacedQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].slot, -1);
    EXPECT_FLOAT_EQ(quads[0].g, 0.3f);
    EXPECT_EQ(quads[1].slot, kHeroLeftSheetSlot);
    // Junk at very high contrast: the band over all junk, then the pieces.
    QGL_ClearRecording();
    // A second junk piece at 300, 120 widens the band to 154..646 by 120..328. The band is drawn
    // before both pieces, giving three quads.
    JunkRecords[1] = Piece(10, 0, 300, 120);
    DrawJunk();
    quads = PlacedQuads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].slot, -1);
    EXPECT_NEAR(quads[0].x0, 154, 1e-6);
    EXPECT_NEAR(quads[0].x1, 646, 1e-6);
    EXPECT_NEAR(quads[0].y0, 120, 1e-6);
    EXPECT_NEAR(quads[0].y1, 328, 1e-6);
    EXPECT_EQ(quads[1].slot, kHeroLeftSheetSlot);
    // No junk active: no band.
    QGL_ClearRecording();
    // With no junk active, DrawJunk draws neither the band nor any pieces.
    JunkRecords[0].active = JunkRecords[1].active = 0;
    DrawJunk();
    EXPECT_TRUE(PlacedQuads().empty());
}

// In the bonus game, platform record 2650 counts as visible only while it lies less than 650 below
// the view depth of 1000. A depth of 1650 is out and 1649.9 is in, and only the second sets
// VisibleListFlags.platforms.
TEST_F(DebrisDrawingTest, GameAndHeavenPlatformWindowReachesBelowTheViewByLessThan650) {
    StageIndex = kBonusStage;
    DifficultyIndex = BONUS_GAME;
    StageScroll.viewDepth = 1000.0;
    PlatformTable[2650].depth = 1650.0;
    DrawVisiblePlatforms();
    EXPECT_EQ(VisibleListFlags.platforms, 0);
    PlatformTable[2650].depth = 1649.9;
    DrawVisiblePlatforms();
    EXPECT_EQ(VisibleListFlags.platforms, 1);
}

TEST_F(DebrisDrawingTest, ItemsInTheGameLieOnTheFieldAndTheBallFollowsTheView) {
    StageIndex = kBonusStage;
    DifficultyIndex = BONUS_GAME;
    StageScroll.viewDepth = 1000.5;
    StageScroll.backdropDepth = 500.0;
    // Every item is first pushed to depth -1000, so only the two records set here can be drawn.
    for (ItemRecord& item : ItemTable) item.depth = -1000.0;
    ItemTable[0] = ItemRecord{};
    ItemTable[0].kind = ITEM_BALL;
    ItemTable[0].value = 1;
    ItemTable[0].x = 300.0;
    ItemTable[0].depth = 1200.0;
    // Record 140 is copied from record 0, then made food with value 0 at depth 700.
    ItemTable[140] = ItemTable[0];
    ItemTable[140].kind = ITEM_FOOD;
    ItemTable[140].value = 0;
    ItemTable[140].depth = 700.0;
    // The ball is placed against the view depth of 1000.5 and the food against the backdrop depth
    // of 500, leaving each about 200 below its reference.
    DrawVisibleItems();
    const std::vector<PlacedQuad> quads = PlacedQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].y0, 200 - 16, 1e-6);  // by the camera depth
    EXPECT_NEAR(quads[1].y0, 200 - 20, 1e-6);  // by the backdrop depth
    EXPECT_EQ(VisibleListFlags.items, 1);      // a late record in a bonus stage
}

TEST_F(DebrisDrawingTest, FallingObjectsAndSteamPuffs) {
    // The third object, whose last field is 0, yields no quad. Objects whose sixth field is 1 or
    // -1 come out unmirrored or mirrored.
    FallingObjects[0] = FallingObject{2, 100.7, 300.0, 0.0, 0.0, 1, 3};
    FallingObjects[1] = FallingObject{1, 200.0, 300.0, 0.0, 0.0, -1, 4};
    FallingObjects[2] = FallingObject{3, 200.0, 300.0, 0.0, 0.0, 1, 0};
    DrawFallingObjects();
    std::vector<PlacedQuad> quads = PlacedQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].slot, kGoatSheetSlot);
    EXPECT_FALSE(quads[0].Mirrored());
    EXPECT_NEAR(quads[0].U0(), 60, 1e-6);
    EXPECT_NEAR(quads[0].V0(), 196, 1e-6);
    // An x of 100.7 is drawn from 100, and the goat quad spans y 248 to 308 for an object at y
    // 300.
    EXPECT_NEAR(quads[0].x0, 100, 1e-6);
    EXPECT_NEAR(quads[0].y0, 248, 1e-6);
    EXPECT_NEAR(quads[0].y1, 308, 1e-6);
    EXPECT_EQ(quads[1].slot, kSkeletonSheetSlot + 3);
    EXPECT_TRUE(quads[1].Mirrored());
    EXPECT_NEAR(quads[1].U1(), 80, 1e-6);
    EXPECT_NEAR(quads[1].V0(), 59, 1e-6);

    QGL_ClearRecording();
    // Steam puffs are placed against the view depth, so a puff at 1100 with a view of 1000 draws
    // from y 100 to 126.
    StageScroll.viewDepth = 1000.0;
    SteamPuffs[0] = SteamPuff{1, 50, 2, 1100.0, 0.0};
    SteamPuffs[1] = SteamPuff{1, 150, 4, 1100.0, 10.0};
    DrawSteamPuffs();
    quads = PlacedQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].U0(), 108, 1e-6);
    EXPECT_NEAR(quads[0].y0, 100, 1e-6);
    EXPECT_NEAR(quads[0].y1, 126, 1e-6);
    EXPECT_NEAR(quads[1].U0(), 162, 1e-6);
    // The second puff, whose last field is 10, is drawn fully transparent.
    EXPECT_FLOAT_EQ(quads[1].a, 0.0f);
}

}  // namespace
