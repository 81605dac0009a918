// The stage scenery against the recording GL backend: backdrop tiles and
// walls, the stage ends and the Void field, the platform features, the
// signs and the small particle layers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "framework/options.h"
#include "framework/settings.h"
#include "framework/texture_tables.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_state.h"
#include "game/bonus/void_tiles.h"
#include "game/game_state.h"
#include "game/hazards/boulders_arrows.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_step.h"
#include "game/run/run_controls.h"
#include "game/run/stage_bottom.h"
#include "game/run/stage_progress.h"
#include "game/scenes/scenes.h"
#include "game/world/platform_extensions.h"
#include "game/world/platform_record.h"
#include "game/world/stage_opening.h"
#include "game/world/visible_lists.h"
#include "game/world/world_step.h"
#include "game/world/collision_boxes.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/effects/shards_dust.h"
#include "render/stage/backdrop_walls.h"
#include "render/stage/platform_features.h"
#include "render/stage/scene_layers.h"
#include "render/stage/stage_ends.h"
#include "render/stage/stage_tiles.h"
#include "render/stage/void_tile_field.h"

namespace {

// One quad as the backend saw it: its slot (-1 untextured), the colour in
// force at its first corner, its first texture coordinate in texels, and its
// corners with y from the top, in the order they were sent.
struct SeenQuad {
    int slot;
    float r, g, b, a;
    double u, v;
    double x[4], y[4];
    double Left() const { return std::min({x[0], x[1], x[2], x[3]}); }
    double Right() const { return std::max({x[0], x[1], x[2], x[3]}); }
    double Top() const { return std::min({y[0], y[1], y[2], y[3]}); }
    double Bottom() const { return std::max({y[0], y[1], y[2], y[3]}); }
};

// Rebuilds quads from the recorded calls. Binds, colours and texture coordinates stay in force
// until changed. Each quad takes the colour and texture coordinate current at its first vertex.
// Every fourth vertex closes a quad, and glBegin restarts the count.
std::vector<SeenQuad> SeenQuads() {
    std::vector<SeenQuad> quads;
    int slot = -1, corner = 0;
    float colour[4] = {1, 1, 1, 1};
    double s = -1, t = -1;
    SeenQuad q{};
    for (const QglCall& call : QGL_RecordedCalls()) {
        switch (call.fn) {
            // ResetShared gives texture slot i the GL name 1000 + i, so subtracting 1000 recovers
            // the slot; binding 0 means untextured and becomes -1.
            case QGL_glBindTexture: slot = call.args[1] == 0 ? -1 : static_cast<int>(call.args[1]) - 1000; break;
            case QGL_glColor4f:
            case QGL_glColor4d:
                for (int i = 0; i < 4; i++) colour[i] = static_cast<float>(call.args[i]);
                break;
            case QGL_glBegin: corner = 0; break;
            // The coordinates start at -1, so a quad drawn before any glTexCoord reports u and v
            // as -256.
            case QGL_glTexCoord2d: s = call.args[0], t = call.args[1]; break;
            case QGL_glVertex2i:
            case QGL_glVertex2d:
                // Texture coordinates are scaled by 256 into texels, so t = 0.5 is v = 128.
                if (corner == 0) q = SeenQuad{slot, colour[0], colour[1], colour[2], colour[3], s * 256, t * 256, {}, {}};
                q.x[corner] = call.args[0];
                // The backend's y runs upward from the bottom of a 600-high screen; 600 - y turns
                // it into a top-down screen y.
                q.y[corner] = 600 - call.args[1];
                if (++corner == 4) {
                    quads.push_back(q);
                    corner = 0;
                }
                break;
            default: break;
        }
    }
    return quads;
}

std::vector<SeenQuad> QuadsOfSlot(int slot) {
    std::vector<SeenQuad> out;
    for (const SeenQuad& q : SeenQuads())
        if (q.slot == slot) out.push_back(q);
    return out;
}

class SceneryTest : public ::testing::Test {
protected:
    // This runs in both SetUp and TearDown, so the globals the drawers read are known before each
    // test and left neutral after it.
    static void ResetShared() {
        GameSettings = GameSettingsRecord{};
        // These names are what SeenQuads subtracts 1000 from; TearDown zeroes them again.
        for (int i = 0; i < kTextureSlotCount; i++) TextureNames[i] = 1000 + i;
        SetFrameworkOptionValue(OPT_WINDOW_SCALING, 0);
        FullScreenActive = 0;
        StageIndex = 0;
        HighestStage = 0;
        DifficultyIndex = 1;
        ChaosMode = AlpsMode = DemoRunActive = CinematicActive = 0;
        FrozenState = 0;
        GameOverFlag = PausedFlag = 0;
        GameOverSweep = 0.0;
        StageGoalReached = 0;
        EndingActive = EndingSequenceFlag = 0;
        StageBottom = 0;
        StageBottomDepth = 0.0;
        BottomPlatformFirst = BottomPlatformCount = 0;
        StageScroll = StageScrollRecord{};
        FrontEndScreen = 0;
        InFrontEnd = 0;
        std::memset(BackdropRows, 0, sizeof BackdropRows);
        std::memset(WallSegments, 0, sizeof WallSegments);
        BackdropRowsLow = WallRowsLow = 0;
        PlatformCount = 0;
        PointerSteeringRun = 0;
        PauseDim = 0.0;
        PauseCountdown = 0;
        StartCountdown = 0.0;
        StageTitleTimer = 0.0;
        TicketState = TICKET_CLOSED;
        ControlScheme = 1;
        SceneBrightness = 1.0;
        DebrisShardsActive = 0;
        std::memset(DebrisShards, 0, sizeof DebrisShards);
        DustPuff = DustPuffRecord{};
    }
    void SetUp() override {
        ResetShared();
        QGL_InitRecording();
    }
    void TearDown() override {
        ResetShared();
        for (GLuint& name : TextureNames) name = 0;
    }
    // One backdrop block of group 0 whose sub-row 0 alone is present, with
    // its top at screen y.
    static void OneBackdropCell(double y, uint8_t tile = 0) {
        // A tile byte packs the set in its top three bits and the variant in its low five, so 7 <<
        // 5 is set 7, variant 0.
        BackdropAt(0, 0) = BackdropCell{y, 1, tile};
    }
};

// ---------------------------------------------------------------------------
// Backdrop and walls
// ---------------------------------------------------------------------------

TEST_F(SceneryTest, BackdropCellsInsideTheBandOnly) {
    struct Case {
        double y;
        bool drawn;
    };
    // The band's edges are exclusive: a top at -35.0 or 605.0 is skipped, while -34.9 and 604.0
    // still draw all four cells of the row.
    for (Case c : {Case{-34.9, true}, Case{-35.0, false}, Case{604.0, true}, Case{605.0, false}}) {
        QGL_InitRecording();
        OneBackdropCell(c.y);
        DrawBackdrop();
        EXPECT_EQ(QuadsOfSlot(150).size(), c.drawn ? 4u : 0u) << "y " << c.y;
    }
}

TEST_F(SceneryTest, BackdropTilesWidenUnderWindowScalingOnly) {
    OneBackdropCell(100.0);
    DrawBackdrop();
    // Without window scaling a cell is 33 wide, which is also the step between neighbouring cells.
    EXPECT_EQ(QuadsOfSlot(150).at(0).Right() - QuadsOfSlot(150).at(0).Left(), 33.0);

    SetFrameworkOptionValue(OPT_WINDOW_SCALING, 1);
    QGL_InitRecording();
    DrawBackdrop();
    const std::vector<SeenQuad> wide = QuadsOfSlot(150);
    EXPECT_EQ(wide.at(0).Left(), 136.0);
    // Under window scaling the cell spans 136 to 170, 34 wide, reaching one pixel into the next
    // cell.
    EXPECT_EQ(wide.at(0).Right(), 170.0);  // one pixel over its neighbour

    FullScreenActive = 1;
    QGL_InitRecording();
    DrawBackdrop();
    // Full screen brings the right edge back to 169, so the widening applies to windowed scaling
    // alone.
    EXPECT_EQ(QuadsOfSlot(150).at(0).Right(), 169.0);
}

TEST_F(SceneryTest, BackdropBindsOnlyWhenTheSlotChanges) {
    // Set 0 variant 30 lies on the second Belfry texture, variant 0 on the
    // first: two groups of one row, four cells each.
    BackdropAt(0, 0) = BackdropCell{100.0, 1, 0};
    BackdropAt(1, 0) = BackdropCell{100.0, 1, 30};
    DrawBackdrop();
    int binds = 0;
    for (const QglCall& call : QGL_RecordedCalls()) binds += call.fn == QGL_glBindTexture;
    // Eight quads need only two binds, because the four cells of each group share one slot.
    EXPECT_EQ(binds, 2);
    EXPECT_EQ(QuadsOfSlot(151).size(), 4u);
}

TEST_F(SceneryTest, TheMallAtVeryHighContrastDrawsNoBackdrop) {
    StageIndex = 7;
    DifficultyIndex = 0;
    GameSettings.contrastMode = 2;
    OneBackdropCell(100.0, 7 << 5);
    DrawBackdrop();
    // Nothing at all is recorded, not even a bind or a colour.
    EXPECT_TRUE(QGL_RecordedCalls().empty());
}

TEST_F(SceneryTest, RightWallsUseTheMirroredVariant) {
    struct Case {
        int set, variant, rightVariant;
    };
    // Each case pairs a set and left variant with the variant whose first table entry gives the
    // right-hand piece.
    for (Case c : {Case{6, 29, 5}, Case{6, 0, 6}, Case{1, 0, 31}, Case{3, 12, 19}}) {
        QGL_InitRecording();
        StageIndex = c.set;
        WallSegments[0] = WallSegment{100.0, 1, static_cast<uint8_t>(c.set << 5 | c.variant)};
        DrawWalls();
        const std::vector<SeenQuad> quads = SeenQuads();
        ASSERT_EQ(quads.size(), 2u);
        // Each wall variant owns eight table entries, and its first entry picks the sprite; for
        // set 3, variant 12 that is entry (3 * 32 + 12) * 8 = 864.
        const TileSprite left = WallTileSprite(c.set, WallTileVariants[(c.set * 32 + c.variant) * 8]);
        const TileSprite right = WallTileSprite(c.set, WallTileVariants[(c.set * 32 + c.rightVariant) * 8]);
        EXPECT_EQ(quads[0].slot, left.slot);
        // Sprite rows are 51 texels apart, so row 2 starts at v 102.
        EXPECT_EQ(quads[0].v, 51.0 * left.row);
        EXPECT_EQ(quads[1].slot, right.slot) << "set " << c.set;
        EXPECT_EQ(quads[1].v, 51.0 * right.row) << "set " << c.set;
        // The right piece is mirrored: u 0 at the outer (right) edge.
        EXPECT_EQ(quads[1].Left(), 646.0);
        EXPECT_EQ(quads[1].u, 154.0);
    }
}

TEST_F(SceneryTest, TheGamesRightWallIsItsOwnTextureUnmirrored) {
    StageIndex = 7;
    DifficultyIndex = 1;
    WallSegments[0] = WallSegment{100.0, 1, 7 << 5};
    DrawWalls();
    const std::vector<SeenQuad> quads = SeenQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].slot, 153);
    EXPECT_EQ(quads[1].u, 0.0);
}

TEST_F(SceneryTest, TheSweepPressesTilesOnlyWhileItRuns) {
    // Mask 15 marks all four sub-rows present, and the rows are 124 apart; 124 / 4 = 31 is the
    // height each backdrop tile must keep while no sweep runs.
    for (int j = 0; j < 4; j++) BackdropAt(0, j) = BackdropCell{124.0 * j, 15, 0};
    // Mask 255 marks all eight wall cells present.
    WallSegments[0] = WallSegment{0.0, 255, 0};
    DrawBackdrop();
    DrawWalls();
    for (const SeenQuad& q : SeenQuads()) {
        // Backdrop quads of the normal width are checked against 31 and every other quad against
        // 50.
        const double h = q.slot == 150 && q.Right() - q.Left() == 33 ? 31.0 : 50.0;
        EXPECT_EQ(q.Bottom() - q.Top(), h) << "a tile moved with no sweep running";
    }

    GameOverSweep = 400.0;
    // The sweep's jitter comes from Rand15 alone, so reseeding with 42 must reproduce every corner
    // exactly.
    SeedRand15(42);
    QGL_InitRecording();
    DrawBackdrop();
    const std::vector<SeenQuad> first = SeenQuads();
    SeedRand15(42);
    QGL_InitRecording();
    DrawBackdrop();
    const std::vector<SeenQuad> again = SeenQuads();
    ASSERT_EQ(first.size(), again.size());
    bool ragged = false;
    for (size_t i = 0; i < first.size(); i++) {
        for (int k = 0; k < 4; k++) EXPECT_EQ(first[i].y[k], again[i].y[k]) << "the same seed draws the same sweep";
        ragged = ragged || first[i].y[0] != first[i].y[3];
    }
    EXPECT_TRUE(ragged) << "each corner draws its own numbers";
    // The first tile lay at the top: it is pressed down onto the line.
    EXPECT_GE(first[0].Top(), 350.0);
    EXPECT_LT(first[0].Top(), 420.0);
}

TEST_F(SceneryTest, BonusRowsNearTheEndOfTheListAreReported) {
    StageIndex = 7;
    DifficultyIndex = 1;
    // Only the backdrop row at 280 and the wall segment at 260 are filled, and each of them raises
    // its low flag to 1.
    BackdropAt(0, 280) = BackdropCell{100.0, 1, 7 << 5};
    WallSegments[260] = WallSegment{100.0, 1, 7 << 5};
    DrawBackdrop();
    DrawWalls();
    EXPECT_EQ(BackdropRowsLow, 1);
    EXPECT_EQ(WallRowsLow, 1);
}

// ---------------------------------------------------------------------------
// The tile tables
// ---------------------------------------------------------------------------

TEST(StageTileTablesTest, GivenRowsAndFilledRanges) {
    const int belfry[16] = {3, 2, 3, 2, 4, 2, 22, 2, 1, 2, 1, 2, 1, 2, 1, 2};
    const int alps[16] = {1, 1, 1, 1, 4, 4, 4, 4, 7, 7, 7, 7, 10, 10, 10, 10};
    for (int c = 0; c < 16; c++) {
        EXPECT_EQ(BackdropTileVariants[c], belfry[c]);
        // Backdrop variants hold 16 entries each, one per column, so set 11 starts at entry 11 *
        // 32 * 16 = 5632.
        EXPECT_EQ(BackdropTileVariants[(11 * 32) * 16 + c], alps[c]);
    }
    const int belfryWall[8] = {1, 6, 9, 10, 7, 1, 8, 6}, mallWall[8] = {1, 14, 7, 4, 2, 12, 7, 4};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(WallTileVariants[i], belfryWall[i]);
        EXPECT_EQ(WallTileVariants[(7 * 32) * 8 + i], mallWall[i]);
        // Set 6's variants 30 and 31 are all zeros; the loop below skips them for that reason.
        EXPECT_EQ(WallTileVariants[(6 * 32 + 30) * 8 + i], 0);
        EXPECT_EQ(WallTileVariants[(6 * 32 + 31) * 8 + i], 0);
    }
    // Every filled cell names a tile its sheet holds; unfilled variants are
    // empty.
    const int backdropTiles[12] = {56, 18, 30, 24, 24, 18, 16, 24, 48, 12, 12, 24};
    // A variant is filled only below filled[set]: set 7 fills variants 0 to 2, and its later
    // variants must be all zeros.
    const int filled[12] = {32, 32, 32, 32, 32, 32, 32, 3, 32, 4, 4, 32};
    const int wallTiles[12] = {10, 5, 10, 10, 10, 10, 25, 20, 5, 5, 10, 5};
    for (int set = 0; set < 12; set++)
        for (int v = 0; v < 32; v++) {
            for (int c = 0; c < 16; c++) {
                const int t = BackdropTileVariants[(set * 32 + v) * 16 + c];
                if (v < filled[set]) {
                    EXPECT_GE(t, 1) << set << " " << v;
                    EXPECT_LE(t, backdropTiles[set]) << set << " " << v;
                } else {
                    EXPECT_EQ(t, 0) << set << " " << v;
                }
            }
            for (int i = 0; i < 8 && !(set == 6 && v >= 30); i++) {
                EXPECT_GE(WallTileVariants[(set * 32 + v) * 8 + i], 1);
                EXPECT_LE(WallTileVariants[(set * 32 + v) * 8 + i], wallTiles[set]);
            }
        }
}

// A stage bottom needs a sub-row that every column allows and a wall cell
// that both wall pieces allow: every variant the row generators use offers
// one, or the bottom could never be placed in that stage.
TEST(StageTileTablesTest, EveryStageOffersPlacesForItsBottom) {
    for (int set = 0; set < 7; set++) {
        for (int v = 0; v < 32; v++) {
            if (set == 0 && v >= 28) continue;  // Belfry's rare pictures are passed over
            if (set == 2 && v >= 28) continue;
            if (set == 6 && v > 0) break;       // Hell's backdrop rows all use variant 0
            // All four blocks of row 0 get every sub-row (mask 15) and the same tile, so any
            // allowed sub-row is a place where a bottom fits.
            for (int k = 0; k < 4; k++) BackdropAt(k, 0) = BackdropCell{0.0, 15, static_cast<uint8_t>(set << 5 | v)};
            bool any = false;
            for (int s = 0; s < 4; s++) any = any || BackdropCellAllows(0, s);
            EXPECT_TRUE(any) << "backdrop set " << set << " variant " << v;
        }
        for (int v = 0; v < 32; v++) {
            if (set == 6 && (v < 2 || v >= 30)) continue;  // the mirrored variant is empty
            WallSegments[0] = WallSegment{0.0, 255, static_cast<uint8_t>(set << 5 | v)};
            bool any = false;
            for (int i = 0; i < 8; i++) any = any || WallCellAllows(0, i);
            EXPECT_TRUE(any) << "wall set " << set << " variant " << v;
        }
    }
}

// ---------------------------------------------------------------------------
// Stage ends and the Void field
// ---------------------------------------------------------------------------

TEST_F(SceneryTest, PassagePictureOnlyWithTheBottomInView) {
    StageIndex = 2;
    StageBottom = 2;
    // The bottom is in view only strictly between -130 and 610, so the two outer values draw
    // nothing.
    for (double y : {-130.0, -129.0, 609.0, 610.0}) {
        QGL_InitRecording();
        StageBottomDepth = y;
        DrawStageEnds();
        DrawStageFloor();
        const std::vector<SeenQuad> quads = SeenQuads();
        const bool inView = y > -130 && y < 610;
        // With the bottom in view there are nine quads: seven picture pieces from DrawStageEnds
        // and two floor pieces from DrawStageFloor.
        ASSERT_EQ(quads.size(), inView ? 9u : 0u) << y;
        if (!inView) continue;
        for (int i = 0; i < 7; i++) EXPECT_EQ(quads[i].slot, 182 + i);  // "2-3_tga.tga"
        EXPECT_EQ(quads[6].Right(), 896.0);
        // The floor reuses slot 188, the seventh picture texture, and spans x 124 to 676.
        EXPECT_EQ(quads[7].slot, 188);  // the floor pieces from the seventh texture
        EXPECT_EQ(quads[7].Left(), 124.0);
        EXPECT_EQ(quads[8].Right(), 676.0);
    }
}

TEST_F(SceneryTest, IntroAboveTheFirstStageButNotAtVeryHighContrast) {
    AnimationTextureSet& intro = AnimationTextureSets[5];
    // The mask is static because intro.tileMask keeps the pointer after this statement; only its
    // first cell is set, so one quad is expected.
    static const uint8_t mask[kTileMaskSize] = {1};
    intro.tileMask = mask;
    intro.columns = 13;
    intro.rows = 10;
    // Name 77 is not one of the 1000 + i names, so this quad gets slot -923, and it is checked by
    // count and position only.
    intro.names[0] = 77;
    StageScroll.viewDepth = -600.0;
    StageBottom = 2;  // would be drawn, but the intro's frame does nothing else
    StageBottomDepth = 300.0;
    StageIndex = 0;
    DrawStageEnds();
    std::vector<SeenQuad> quads = SeenQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].Top(), 1.0);

    GameSettings.contrastMode = 2;
    GameSettings.blendMode = 1;
    QGL_InitRecording();
    DrawStageEnds();
    EXPECT_TRUE(SeenQuads().empty());
    // AnimationTextureSets is not cleared by ResetShared, so the intro entry is emptied here by
    // hand.
    intro = AnimationTextureSet{};
}

TEST_F(SceneryTest, VoidFieldKeepsSomeBlueInTheDark) {
    SceneBrightness = 0.0;
    VoidFieldColor[0] = VoidFieldColor[1] = VoidFieldColor[2] = 256.0;
    DrawVoidTileField();
    const std::vector<SeenQuad> quads = QuadsOfSlot(165);
    // The field is 26 by 21 cells with two slot-165 quads in each, 1092 in all.
    ASSERT_EQ(quads.size(), 2u * 26 * 21);
    EXPECT_FLOAT_EQ(quads[0].r, 0.0f);
    // Even with brightness 0 and a full colour, blue keeps 30 of 256 while red drops to 0.
    EXPECT_FLOAT_EQ(quads[0].b, 30.0f / 256.0f);
    // VoidFieldColor is also outside ResetShared, so it is set back to 255 here.
    VoidFieldColor[0] = VoidFieldColor[1] = VoidFieldColor[2] = 255.0;
}

// ---------------------------------------------------------------------------
// Platform features
// ---------------------------------------------------------------------------

TEST_F(SceneryTest, SpikesAndTarOnVanishingPlatformsOnlyOnTheEasyLevels) {
    PlatformRecord& p = PlatformTable[0];
    struct Case {
        int difficulty;
        double vanish;
        int expected;  // quads of spikes and tar
        float alpha;
    };
    // With no vanishing (breakTimer 0) both features draw at full alpha. A vanishing platform
    // loses them on difficulty 2 and 3, and keeps them at half alpha on 1 and 0.
    for (Case c : {Case{2, 0.0, 2, 1.0f}, Case{2, 15.0, 0, 0}, Case{3, 15.0, 0, 0}, Case{1, 15.0, 2, 0.5f},
                   Case{0, 15.0, 2, 0.5f}}) {
        QGL_InitRecording();
        p = PlatformRecord{};
        p.x = 200;
        p.depth = 300;
        p.width = 120;
        p.kind = 37;
        p.stage = 2;  // tar
        p.landed = 1;
        p.flags = PlatformSpikes | PlatformTar;
        p.breakTimer = c.vanish;
        PlatformCount = 1;
        DifficultyIndex = c.difficulty;
        DrawPlatformFeatures();
        const std::vector<SeenQuad> spikes = QuadsOfSlot(11), tar = QuadsOfSlot(12);
        ASSERT_EQ(static_cast<int>(spikes.size() + tar.size()), c.expected) << c.difficulty << " " << c.vanish;
        if (c.expected == 0) continue;
        EXPECT_FLOAT_EQ(spikes[0].a, c.alpha);
        // The spikes are centred on the platform: 200 + 120 / 2 - 32 = 228.
        EXPECT_EQ(spikes[0].Left(), 200 + 60 - 32);
        EXPECT_EQ(tar[0].Top(), 300 - 9);  // kind 37's tar rises 9 px over the top
    }
    p = PlatformRecord{};
    PlatformCount = 0;
}

// The fronts drawn over the hero read the fields the simulation writes: a
// released belt's state in direction, the Crypt pole look in soundClass,
// and Hell's front flames from the pieces the world step animates.
TEST_F(SceneryTest, FeatureFrontsFollowTheFieldsTheSimulationWrites) {
    PlatformRecord& p = PlatformTable[0];
    struct Case {
        const char* what;
        void (*setUp)(PlatformRecord&);
        int slot;
        bool drawn;
    };
    const Case cases[] = {
        {"released belt", [](PlatformRecord& q) { q.kind = 25, q.flags = PlatformBelt, q.direction = 2; }, 99, true},
        {"running belt", [](PlatformRecord& q) { q.kind = 25, q.flags = PlatformBelt, q.variant = 2; }, 99, false},
        {"Crypt pole spikes", [](PlatformRecord& q) { q.stage = 1, q.soundClass = 1, q.flags = PlatformSpikes; }, 141,
         true},
        {"Crypt bone spikes", [](PlatformRecord& q) { q.stage = 1, q.soundClass = 3, q.flags = PlatformSpikes; }, 141,
         false},
        {"Hell's burning slab",
         [](PlatformRecord& q) {
             q.kind = 84, q.stage = 6, q.flags = PlatformObject, q.work3 = 1.0;
             UpdateExtensionPieces(&q, 1.0);
         },
         114, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QGL_InitRecording();
        // UpdateExtensionPieces attaches pieces to the record, so they are freed before each case
        // and again after the loop, or one case's pieces would reach the next.
        FreePlatformExtensions();
        p = PlatformRecord{};
        p.x = 200;
        p.depth = 300;
        p.width = 120;
        p.landed = 1;
        // soundClass 2 is the base value; only the Crypt cases override it.
        p.soundClass = 2;
        c.setUp(p);
        PlatformCount = 1;
        DrawPlatformFeatures();
        EXPECT_EQ(!QuadsOfSlot(c.slot).empty(), c.drawn);
    }
    FreePlatformExtensions();
    p = PlatformRecord{};
    PlatformCount = 0;
}

// A released belt's front is 22 rows tall unless the platform's drawn height
// (below 200) says otherwise.
TEST_F(SceneryTest, ABeltFrontTakesThePlatformsDrawnHeight) {
    PlatformRecord& p = PlatformTable[0];
    for (double drawn : {0.0, 15.0, 250.0}) {
        QGL_InitRecording();
        p = PlatformRecord{};
        p.x = 200;
        p.depth = 300;
        p.kind = 25;
        p.flags = PlatformBelt;
        p.direction = 2;
        p.landed = 1;
        p.baseLevel = drawn;
        PlatformCount = 1;
        DrawPlatformFeatures();
        const std::vector<SeenQuad> front = QuadsOfSlot(99);
        ASSERT_EQ(front.size(), 1u) << drawn;
        // baseLevel 15 is used as the height. Both 0 and 250, which is not below 200, fall back to
        // 22.
        EXPECT_EQ(front[0].Bottom() - front[0].Top(), drawn == 15.0 ? 15.0 : 22.0) << drawn;
    }
    p = PlatformRecord{};
    PlatformCount = 0;
}

TEST_F(SceneryTest, PlatformsAtTheEdgesOfTheViewAreNotVisited) {
    PlatformRecord& p = PlatformTable[0];
    for (double depth : {-100.0, 900.0, -99.0}) {
        QGL_InitRecording();
        p = PlatformRecord{};
        p.depth = depth;
        p.width = 80;
        p.landed = 1;
        p.flags = PlatformSpikes;
        p.stage = 5;
        PlatformCount = 1;
        DrawPlatformFeatures();
        // Depths -100 and 900 are passed over, while -99 gives the single spike quad.
        EXPECT_EQ(SeenQuads().size(), depth == -99.0 ? 1u : 0u) << depth;
    }
    p = PlatformRecord{};
    PlatformCount = 0;
}

TEST_F(SceneryTest, AxisLaserBandsFollowTheTrace) {
    PlatformRecord& p = PlatformTable[0];
    p = PlatformRecord{};
    p.x = 300;
    p.depth = 200;
    p.width = 80;
    p.stage = 4;
    p.flags = PlatformLaser;
    p.featureTimer = 3.0;  // the jet's frame clock, never 0 while it runs
    p.direction = 0;
    PlatformCount = 1;
    SeedRand15(9);
    DrawPlatformFeatures();
    // The jet is recorded as untextured quads, so slot -1 selects its bands.
    EXPECT_TRUE(QuadsOfSlot(-1).empty()) << "the jet is off while its firing timer is 0";

    QGL_InitRecording();
    p.monsterOffset = 5.0;  // firing
    DrawPlatformFeatures();
    const std::vector<SeenQuad> bands = QuadsOfSlot(-1);
    ASSERT_EQ(bands.size(), 3u);
    // The jet's anchor is 300 + 80 / 2 - 32 = 308. The core spans 338 to 341, the line starts at
    // 339 and the glow at 336.
    const int c = 300 + 40 - 32;
    EXPECT_EQ(bands[0].Left(), c + 30);  // core
    EXPECT_EQ(bands[0].Right(), c + 33);
    EXPECT_EQ(bands[0].Top(), 200 + 53);
    EXPECT_EQ(bands[1].Left(), c + 31);  // line
    EXPECT_EQ(bands[2].Left(), c + 28);  // glow
    EXPECT_FLOAT_EQ(bands[2].a, 0.2f);
    EXPECT_FLOAT_EQ(bands[1].r, 0.5f);  // |5 - 10| / 10
    p = PlatformRecord{};
    PlatformCount = 0;
}

TEST_F(SceneryTest, ABeamStoppedHarmlesslyAtTheHeroHasNoLength) {
    PlatformRecord& p = PlatformTable[0];
    p = PlatformRecord{};
    p.x = 300;
    p.depth = 200;
    p.width = 80;
    p.stage = 4;
    p.flags = PlatformLaser;
    p.monsterOffset = 12.0;
    p.direction = 3;  // left, from x 325 at screen y 173
    PlatformCount = 1;
    HitBoxCount = 0;
    HeroHitBox = HitBox{250, 340, 150, 250};
    // GameSettings is rebuilt by ResetShared in TearDown, so this option is cleared after the
    // test.
    GameSettings.gameModeOptions[2] = 1;  // monsters safe
    DrawPlatformFeatures();
    const std::vector<SeenQuad> bands = QuadsOfSlot(-1);
    ASSERT_EQ(bands.size(), 3u);
    for (const SeenQuad& band : bands) {
        // The beam stops where it starts, so every band has zero width at x 325.
        EXPECT_EQ(band.Left(), 325);
        EXPECT_EQ(band.Right(), 325);
    }
    // The core's top is at 200 - 26 = 174 and the glow's bottom at 179, which brackets screen y
    // 173 from the case comment.
    EXPECT_EQ(bands[0].Top(), 200 - 26);
    EXPECT_EQ(bands[2].Bottom(), 200 - 21);
    HeroHitBox = HitBox{};
    p = PlatformRecord{};
    PlatformCount = 0;
}

// ---------------------------------------------------------------------------
// Signs
// ---------------------------------------------------------------------------

TEST_F(SceneryTest, PauseHintsFadeInAndOut) {
    PausedFlag = 1;
    struct Case {
        double t;
        float alpha;  // 0: no hints
    };
    // PauseDim 50 gives full alpha, 79 and 1 give half, and 0 and 81 give no hints at all, leaving
    // the sign alone.
    for (Case c : {Case{79, 0.5f}, Case{50, 1.0f}, Case{1, 0.5f}, Case{0, 0}, Case{81, 0}}) {
        QGL_InitRecording();
        PauseDim = c.t;
        DrawPauseAndCountdown();
        const std::vector<SeenQuad> quads = SeenQuads();
        ASSERT_EQ(quads.size(), c.alpha == 0 ? 1u : 4u) << c.t;
        // The sign is always the first quad, at 274, 207, whether or not hints follow.
        EXPECT_EQ(quads[0].slot, 222);  // the sign itself
        EXPECT_EQ(quads[0].Left(), 274);
        EXPECT_EQ(quads[0].Top(), 207);
        if (c.alpha != 0) {
            EXPECT_FLOAT_EQ(quads[1].a, c.alpha) << c.t;
        }
    }
    ControlScheme = 2;  // the pointer scheme shows no key hints
    PauseDim = 50;
    QGL_InitRecording();
    DrawPauseAndCountdown();
    EXPECT_EQ(SeenQuads().size(), 1u);
}

TEST_F(SceneryTest, PauseSignOfTheMallIsDrawnBrownishFirst) {
    StageIndex = 7;
    DifficultyIndex = 0;
    PausedFlag = 1;
    DrawPauseAndCountdown();
    const std::vector<SeenQuad> quads = SeenQuads();
    ASSERT_EQ(quads.size(), 2u);
    // The Mall draws a tinted copy of the sign at r 0.3 and alpha 0.75 under the untinted one.
    EXPECT_FLOAT_EQ(quads[0].r, 0.3f);
    EXPECT_FLOAT_EQ(quads[0].a, 0.75f);
    EXPECT_FLOAT_EQ(quads[1].r, 1.0f);
}

TEST_F(SceneryTest, PausedWordMovesUpUnderThePointerScheme) {
    GameSettings.contrastMode = 2;
    PausedFlag = 1;
    DrawPauseAndCountdown();
    const double keys = SeenQuads().at(1).Top();
    ControlScheme = 2;
    QGL_InitRecording();
    DrawPauseAndCountdown();
    // Under very high contrast the paused word is the second quad, and the pointer scheme lifts it
    // by 100.
    EXPECT_EQ(SeenQuads().at(1).Top(), keys - 100);
}

TEST_F(SceneryTest, CountdownSquaresAtVeryHighContrast) {
    GameSettings.contrastMode = 2;
    PauseCountdown = 1;
    struct Case {
        double countdown;
        size_t squares;
        float r, g, b;
    };
    // A countdown of 0.5 gives one green square, 1.2 two with the last one yellow, and 2.7 or 5.0
    // three with the last one red; 5.0 shows that the count stops at three.
    for (Case c : {Case{0.5, 1, 0.3f, 1, 0.3f}, Case{2.7, 3, 1, 0.3f, 0.3f}, Case{5.0, 3, 1, 0.3f, 0.3f},
                   Case{1.2, 2, 1, 1, 0.3f}}) {
        QGL_InitRecording();
        StartCountdown = c.countdown;
        DrawPauseAndCountdown();
        const std::vector<SeenQuad> quads = SeenQuads();
        ASSERT_EQ(quads.size(), c.squares) << c.countdown;
        EXPECT_FLOAT_EQ(quads.back().r, c.r);
        EXPECT_FLOAT_EQ(quads.back().g, c.g);
        EXPECT_FLOAT_EQ(quads.back().b, c.b);
        // Squares are 120 apart from x 230, so the third one starts at 470.
        EXPECT_EQ(quads.back().Left(), 230 + 120 * (c.squares - 1));
    }
}

TEST_F(SceneryTest, StageTitleGrowsAndFades) {
    StageIndex = 2;  // a sign without a prefix: third label texture, 196 x 48
    HighestStage = 2;
    for (double t : {100.0, 20.0}) {
        QGL_InitRecording();
        StageTitleTimer = t;
        DrawPauseAndCountdown();
        // At 100 and 20 the title is either not drawn or drawn from a texture cell other than 0,
        // 0.
        EXPECT_TRUE(QuadsOfSlot(224).empty() || QuadsOfSlot(224)[0].u != 0 || QuadsOfSlot(224)[0].v != 0) << t;
    }
    QGL_InitRecording();
    StageTitleTimer = 95.0;
    DrawPauseAndCountdown();
    const std::vector<SeenQuad> quads = QuadsOfSlot(224);
    ASSERT_EQ(quads.size(), 1u);
    // At 95 the title is scaled by 1.125, so 196 becomes 220.5 wide. It stays centred on the
    // unscaled 196-wide title at 303, giving a left edge of 303 - 12.25 = 290.75.
    EXPECT_DOUBLE_EQ(quads[0].Right() - quads[0].Left(), 196 * 1.125);
    EXPECT_DOUBLE_EQ(quads[0].Left(), 303 - (196 * 1.125 - 196) / 2);
    EXPECT_FLOAT_EQ(quads[0].a, 0.5f);
}

// ---------------------------------------------------------------------------
// Shards and dust
// ---------------------------------------------------------------------------

TEST_F(SceneryTest, ShardsOnlyWhileVisibleInRegularStages) {
    DebrisShardsActive = 1;
    DebrisShards[0] = DebrisShard{100, 200, 0, 0, 0.5, 0, 1, {0, 1}, 0};
    // Only the first shard is drawn: the second has alpha 0 and the third names piece 7, which the
    // sheet lacks.
    DebrisShards[1] = DebrisShard{100, 200, 0, 0, 0.0, 0, 1, {0, 1}, 1};  // faded out, still in the pool
    DebrisShards[2] = DebrisShard{100, 200, 0, 0, 1.0, 0, 1, {0, 1}, 7};  // a piece the sheet lacks
    DrawDebrisShards();
    std::vector<SeenQuad> quads = QuadsOfSlot(139);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].a, 0.5f);
    // A shard is 31.5 wide and centred on x, so its left edge is 100 - 15.75 = 84.25, truncated to
    // 84.
    EXPECT_EQ(quads[0].Left(), static_cast<int>(100 - 31.5 / 2));

    // Stage 7 draws no shards even though the pool still holds a visible one.
    StageIndex = 7;
    QGL_InitRecording();
    DrawDebrisShards();
    EXPECT_TRUE(QuadsOfSlot(139).empty());
}

TEST_F(SceneryTest, DustPuffFramesSideBySide) {
    DustPuff = DustPuffRecord{1, 0, 300, 3, 450.0, 0.0};
    StageScroll.viewDepth = 100.0;
    DrawDustPuff();
    const std::vector<SeenQuad> quads = QuadsOfSlot(10);
    ASSERT_EQ(quads.size(), 1u);
    // Frame 3 sits at u 120, so each frame is 40 texels wide.
    EXPECT_DOUBLE_EQ(quads[0].u, 120.0);
    // The top is the puff's depth less the view depth: 450 - 100 = 350.
    EXPECT_EQ(quads[0].Top(), 350);
    EXPECT_EQ(quads[0].Bottom() - quads[0].Top(), 17);
}

}  // namespace

// ---------------------------------------------------------------------------
// Boulders and arrows by contrast
// ---------------------------------------------------------------------------

// At very high contrast a boulder or arrow is a red block (mixed, blocky),
// the sprite tinted red (outline) or left out (blocky); at high contrast a
// boulder blinks pink; the arrow's picture turns with its flight.
TEST_F(SceneryTest, BouldersAndArrowsByContrastAndBlendMode) {
    constexpr int kGates = 166;
    StageScroll.viewDepth = 1000.0;
    for (Boulder& b : Boulders) b = Boulder{};
    for (Arrow& a : Arrows) a = Arrow{};
    Boulders[0].active = 1;
    Boulders[0].x = 300.7;
    Boulders[0].depth = 1500.9;
    Arrows[0].active = 1;
    Arrows[0].x = 200.5;
    Arrows[0].depth = 1200.2;
    Arrows[0].speedX = 3.0;
    struct Case {
        int contrast, blend, blink;
        // The cases run from normal contrast through high contrast with and without blink, then
        // very high contrast under blend modes 0, 1 and 2.
        int blocks;           // red blocks, one per boulder and arrow
        int sprites;          // textured quads: two for the boulder, one for the arrow
        float boulderGreen;   // the boulder sprite's green
        float arrowGreen;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 3, 1.0f, 1.0f}, {1, 0, 0, 0, 3, 1.0f, 1.0f}, {1, 0, 1, 0, 3, 0.4f, 1.0f},
        {2, 0, 0, 0, 3, 0.3f, 0.3f}, {2, 1, 0, 2, 3, 1.0f, 1.0f}, {2, 2, 0, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        GameSettings.contrastMode = c.contrast;
        GameSettings.blendMode = c.blend;
        BlinkPhase = static_cast<uint8_t>(c.blink);
        // The recording is cleared for each case, so after the loop only the last case's calls
        // remain for the translate check below.
        QGL_ClearRecording();
        DrawBoulders();
        DrawArrows();
        const std::vector<SeenQuad> quads = SeenQuads();
        int blocks = 0, sprites = 0;
        for (const SeenQuad& q : quads) {
            if (q.slot == -1) {
                blocks++;
                EXPECT_EQ(std::vector<float>({q.r, q.g, q.b}), std::vector<float>({1.0f, 0.3f, 0.3f}));
            } else {
                sprites++;
                EXPECT_TRUE(q.slot == kGates || q.slot == kGates + 1) << q.slot;
            }
        }
        EXPECT_EQ(blocks, c.blocks) << "contrast " << c.contrast << " blend " << c.blend;
        EXPECT_EQ(sprites, c.sprites) << "contrast " << c.contrast << " blend " << c.blend;
        if (sprites == 3) {
            const std::vector<SeenQuad> own = [&] {
                std::vector<SeenQuad> s;
                for (const SeenQuad& q : quads)
                    if (q.slot != -1) s.push_back(q);
                return s;
            }();
            EXPECT_FLOAT_EQ(own[0].g, c.boulderGreen) << "contrast " << c.contrast << " blend " << c.blend;
            // The sprites are ordered as the boulder's two quads first, then the arrow's, so
            // own[2] is the arrow.
            EXPECT_FLOAT_EQ(own[2].g, c.arrowGreen) << "contrast " << c.contrast << " blend " << c.blend;
            EXPECT_EQ(own[2].Right() - own[2].Left(), 57.0);
        }
        if (c.blocks == 2) {
            // The boulder's block is 96 square, the arrow's 57 x 13.
            std::vector<double> widths;
            for (const SeenQuad& q : quads)
                if (q.slot == -1) widths.push_back(q.Right() - q.Left());
            EXPECT_EQ(widths, (std::vector<double>{96, 57}));
        }
    }
    // Each is drawn about its own point on the screen: the boulder 10 above
    // its centre.
    std::vector<std::pair<double, double>> moves;
    for (const QglCall& call : QGL_RecordedCalls())
        if (call.fn == QGL_glTranslated) moves.push_back({call.args[0], call.args[1]});
    // Positions are truncated, and depth is taken relative to viewDepth 1000. The boulder at
    // 300.7, 1500.9 becomes 300, 500, then 490 after its 10 lift; the arrow at 200.5, 1200.2
    // becomes 200, 200.
    EXPECT_EQ(moves, (std::vector<std::pair<double, double>>{{300, 600 - 490}, {200, 600 - 200}}));
    // The arrow's sideways cell starts at its tail, or at its head when it
    // flies left.
    GameSettings.contrastMode = 0;
    QGL_ClearRecording();
    DrawArrows();
    EXPECT_EQ(QuadsOfSlot(kGates + 1).at(0).v, 199);
    Arrows[0].speedX = -3.0;
    QGL_ClearRecording();
    DrawArrows();
    // A negative speedX moves the sideways cell from v 199 to v 256.
    EXPECT_EQ(QuadsOfSlot(kGates + 1).at(0).v, 256);
    // Boulders, Arrows and BlinkPhase are outside ResetShared, so they are cleared here by hand.
    for (Boulder& b : Boulders) b = Boulder{};
    for (Arrow& a : Arrows) a = Arrow{};
    BlinkPhase = 0;
}
