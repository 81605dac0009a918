// The hero and heroine drawn against the recording GL backend: which sheet
// cell each pose and frame takes and where its quad lands, the tired and
// hurt cells, the bubble, the low-health overlay, the hanging figure, the
// contrast blocks and the heroine's pass through a Mall porter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/canvas_projection.h"
#include "framework/settings.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_frame.h"
#include "game/run/game_step.h"
#include "game/run/stage_progress.h"
#include "game/scenes/scenes.h"
#include "game/world/collision_boxes.h"
#include "game/world/moving_pieces.h"
#include "game/world/platform_contents.h"
#include "game/world/platform_record.h"
#include "game/world/platform_update.h"
#include "game/world/world_step.h"
#include "platform/qgl.h"
#include "render/actors/character_sheets.h"
#include "render/actors/hero.h"
#include "tests/placed_quads.h"
#include "tests/sample_fixture.h"

namespace {

// Records DrawHero's quads against a fixed scene. Reset sets each global the hero's drawing reads,
// so a case starts with the hero at (300, 200), health 30, scale 1, facing right, not standing,
// with no porter and a unit canvas. Draw clears the recording first, so the quads it returns come
// from that one DrawHero call. The friend declaration lets the base template reach these protected
// members.
class HeroDrawingTest : public PlacedQuadsTest<HeroDrawingTest> {
    friend class PlacedQuadsTest<HeroDrawingTest>;

protected:
    static void Reset() {
        StageIndex = 0;
        DifficultyIndex = 1;
        ChaosMode = 0;
        ChaosSurpriseHero = 0;
        DemoRunActive = 0;
        GameOverFlag = 0;
        GameOverSweep = 0.0;
        PausedFlag = 0;
        StageGoalReached = 0;
        EndingWalkState = 0;
        EndingClock = 0.0;
        EndingSequenceFlag = 0;
        TutorialRunState = TutorialRunRecord{};
        HeroState = HeroStateRecord{};
        HeroState.x = 300.0;
        HeroState.y = 200.0;
        HeroState.health = 30.0;
        HeroScale = 1.0;
        HeroFacing = 1;
        HeroAnimFrame = 0;
        HeroMoveState = 0;
        HeroStanding = 0;
        HeroPlatform = nullptr;
        FrozenState = 0;
        IdleCycle = 0;
        FacingOverride = 0;
        HeroLandingCounter = 0;
        HeroWalkFrame = 0;
        HeroWalkTimer = 0.0;
        HeroLean = 0.0;
        HeroSteering = 0;
        HurtPoseTimer = 0.0;
        CoffinPlatform = nullptr;
        WasStanding = 0;
        HitBoxCount = 0;
        ResetMovingPieces();
        BlinkTimer = 0.0;
        GameStepState = GameStepStateRecord{};
        // Panting frame 4 draws no low-health overlay, as the overlay test's frame 4 row shows.
        GameStepState.pantingFrame = 4;
        StageLight[0] = StageLight[1] = StageLight[2] = 1.0;
        ActivePorter = 0;
        for (PorterRecord& p : Porters) p = PorterRecord{};
        StageScroll = StageScrollRecord{};
        // Unit scale and no letterbox keep canvas and window coordinates equal; the porter test
        // doubles the scale.
        CanvasScale = {1.0, 1.0};
        LetterboxOffset = {0, 0};
    }
    static std::vector<PlacedQuad> Draw() {
        QGL_ClearRecording();
        DrawHero();
        return PlacedQuads();
    }
};

// One row of the table: difficulty, facing, frame, health and scale go in, and slot, texels,
// mirroring and canvas box are expected out.
struct FrameCase {
    const char* what;
    int difficulty, facing;
    uint32_t frame;
    double health, scale;
    int slot;
    double u0, v0, v1;       // first corner's texels (u0 > u1 when mirrored)
    bool mirrored;
    double x0, x1, y0, y1;   // canvas box, y from the top
};

// In these rows difficulties 0 and 3 draw the heroine and 1 and 2 draw the hero. The body cell is
// 64 x 85 (x 291..355, y 206..291); at scale 0.5 it is 32 x 42.5 with its bottom kept at 291.
// Health 10.5 already takes the panting cell at frame 19, while the overlay test draws no overlay
// at 10.5. Death cells are 70 x 70 at y 221..291, and frame 104 moves to the second death slot.
TEST_F(HeroDrawingTest, FramesPickTheirSheetCellAndPlaceTheQuad) {
    // Hero at x 300, y 200: bottom edge on row 291 (OpenGL 309).
    const FrameCase cases[] = {
        {"hero right, frame 5", 1, 1, 5, 30, 1, kHeroRightSheetSlot + 2, 128, 0, 170, false, 291, 355, 206, 291},
        {"hero left, frame 4", 2, -1, 4, 30, 1, kHeroLeftSheetSlot + 2, 0, 0, 170, false, 291, 355, 206, 291},
        {"heroine right is mirrored", 0, 1, 3, 30, 1, kHeroineSheetSlot + 1, 256, 0, 170, true, 291, 355, 206, 291},
        {"heroine left", 3, -1, 3, 30, 1, kHeroineSheetSlot + 1, 128, 0, 170, false, 291, 355, 206, 291},
        {"half size keeps its bottom edge", 1, 1, 0, 30, 0.5, kHeroRightSheetSlot, 0, 0, 170, false, 295, 327, 248.5,
         291},
        {"frame 19 rested: 3 further left", 1, 1, 19, 30, 1, kHeroRightSheetSlot + 9, 128, 0, 170, false, 288, 352,
         206, 291},
        {"frame 19 tired right: panting slot 0", 1, 1, 19, 10.5, 1, kHeroPantingSlot, 128, 0, 170, false, 286, 350,
         206, 291},
        {"frame 20 tired right: panting slot 1", 1, 1, 20, 10, 1, kHeroPantingSlot + 1, 0, 0, 170, false, 286, 350,
         206, 291},
        {"frame 18 tired left: panting slot 1", 2, -1, 18, 5, 1, kHeroPantingSlot + 1, 0, 0, 170, false, 294, 358,
         206, 291},
        {"frame 19 tired left: panting slot 2", 2, -1, 19, 5, 1, kHeroPantingSlot + 2, 128, 0, 170, false, 294, 358,
         206, 291},
        {"heroine tired: her own panting sheet", 0, -1, 20, 5, 1, kHeroinePantingSlot + 1, 0, 0, 170, false, 291, 355,
         206, 291},
        {"frame 101 hero right: first death slot", 1, 1, 101, 30, 1, kDeathSheetSlot, 116, 140, 210, false, 312, 382,
         221, 291},
        {"frame 101 hero left", 2, -1, 101, 30, 1, kDeathSheetSlot, 116, 70, 140, false, 265, 335, 221, 291},
        {"frame 104: second death slot", 1, 1, 104, 30, 1, kDeathSheetSlot + 1, 70, 140, 210, false, 312, 382, 221,
         291},
        {"frame 102 heroine right is mirrored", 0, 1, 102, 30, 1, kDeathSheetSlot, 256, 0, 70, true, 317, 387, 221,
         291},
        {"frame 100 heroine left", 3, -1, 100, 30, 1, kDeathSheetSlot, 46, 0, 70, false, 260, 330, 221, 291},
    };
    // Each row calls Reset first, so no row sees another's state.
    for (const FrameCase& c : cases) {
        Reset();
        DifficultyIndex = c.difficulty;
        HeroFacing = c.facing;
        HeroAnimFrame = c.frame;
        HeroState.health = c.health;
        HeroScale = c.scale;
        GameStepState.pantingFrame = 4;  // no overlay
        const std::vector<PlacedQuad> quads = Draw();
        ASSERT_EQ(quads.size(), 1u) << c.what;
        const PlacedQuad& q = quads[0];
        EXPECT_EQ(q.slot, c.slot) << c.what;
        EXPECT_NEAR(q.U0(), c.u0, 1e-6) << c.what;
        EXPECT_NEAR(q.V0(), c.v0, 1e-6) << c.what;
        EXPECT_NEAR(q.V1(), c.v1, 1e-6) << c.what;
        EXPECT_EQ(q.Mirrored(), c.mirrored) << c.what;
        EXPECT_NEAR(q.x0, c.x0, 1e-6) << c.what;
        EXPECT_NEAR(q.x1, c.x1, 1e-6) << c.what;
        EXPECT_NEAR(q.y0, c.y0, 1.0) << c.what;  // heights are truncated
        EXPECT_NEAR(q.y1, c.y1, 1e-6) << c.what;
    }
}

// The tutorial opening keeps the rested cell through clock 1000 even at health 5. At 1001 the
// panting cell and its overlay come back, so the cut lies between the two.
TEST_F(HeroDrawingTest, TheItemsTutorialOpeningKeepsTheHeroRested) {
    HeroAnimFrame = 19;
    HeroState.health = 5.0;
    DemoRunActive = 1;
    TutorialRunState.scriptIndex = 1;
    TutorialRunState.clock = 1000.0;
    // Frame 0 would draw the overlay, as the second draw's two quads show.
    GameStepState.pantingFrame = 0;
    std::vector<PlacedQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 1u);  // no overlay either
    EXPECT_EQ(quads[0].slot, kHeroRightSheetSlot + 9);
    TutorialRunState.clock = 1001.0;
    quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].slot, kHeroPantingSlot);
}

// Each row sets difficulty, facing, the panting frame and health; the overlay is the second quad,
// drawn after the body. In the rows, the hero's overlay comes from slot +10 at u 64 and 96 for
// frames 0 and 1, and the heroine's from slot +11 at u 0 and 32 for frames 2 and 3. It is mirrored
// when facing right.
TEST_F(HeroDrawingTest, LowHealthOverlayReddensWithHealthAndFollowsItsFrame) {
    struct Case {
        const char* what;
        int difficulty, facing, overlayFrame;
        double health;
        bool drawn;
        int slot, u;
        double x0;
        bool mirrored;
    };
    const Case cases[] = {
        {"health 10, hero right", 1, 1, 0, 10.0, true, kHeroRightSheetSlot + 10, 64, 285, true},
        {"health 5, hero left", 2, -1, 1, 5.0, true, kHeroRightSheetSlot + 10, 96, 328, false},
        {"heroine right", 0, 1, 2, 4.0, true, kHeroRightSheetSlot + 11, 0, 283, true},
        {"heroine left", 3, -1, 3, 4.0, true, kHeroRightSheetSlot + 11, 32, 330, false},
        {"health 10.5: none", 1, 1, 0, 10.5, false, 0, 0, 0, false},
        {"frame 4: none", 1, 1, 4, 5.0, false, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        Reset();
        DifficultyIndex = c.difficulty;
        HeroFacing = c.facing;
        HeroState.health = c.health;
        GameStepState.pantingFrame = c.overlayFrame;
        const std::vector<PlacedQuad> quads = Draw();
        ASSERT_EQ(quads.size(), c.drawn ? 2u : 1u) << c.what;
        if (!c.drawn) continue;
        const PlacedQuad& q = quads[1];
        EXPECT_EQ(q.slot, c.slot) << c.what;
        EXPECT_NEAR(std::min(q.U0(128), q.U1(128)), c.u, 1e-6) << c.what;
        EXPECT_NEAR(q.V0(128), 96, 1e-6) << c.what;
        EXPECT_EQ(q.Mirrored(), c.mirrored) << c.what;
        EXPECT_NEAR(q.x0, c.x0, 1e-6) << c.what;
        EXPECT_NEAR(q.y0, 196, 1e-6) << c.what;
        // Green is health / 10 with red at 1: health 10 gives 1.0, 5 gives 0.5 and 4 gives 0.4, so
        // lower health is redder.
        EXPECT_FLOAT_EQ(q.g, static_cast<float>(c.health / 10.0)) << c.what;
        EXPECT_FLOAT_EQ(q.r, 1.0f) << c.what;
    }
    // Paused, hurt frames and a shrunken hero show no overlay.
    HeroState.health = 5.0;
    GameStepState.pantingFrame = 1;
    PausedFlag = 1;
    EXPECT_EQ(Draw().size(), 1u);
    PausedFlag = 0;
    // With the pause cleared, scale 0.9 alone is enough to drop the overlay.
    HeroScale = 0.9;
    EXPECT_EQ(Draw().size(), 1u);
}

// The bubble is drawn before the hero. Timer 100 gives alpha 0.5 and timer 500 is opaque, as timer
// / 200 capped at 1 would give.
TEST_F(HeroDrawingTest, BubbleFadesInUntilTwoHundredAndIsOpaqueInVeryHighContrast) {
    HeroState.bubbleTimer = 100.0;
    std::vector<PlacedQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].slot, kItemSheetSlot);
    EXPECT_FLOAT_EQ(quads[0].a, 0.5f);
    EXPECT_NEAR(quads[0].U0(), 101, 1e-6);  // reversed: 101 at the left edge
    EXPECT_NEAR(quads[0].x0, 272, 1e-6);
    EXPECT_NEAR(quads[0].y1, 295, 1e-6);
    HeroState.bubbleTimer = 500.0;
    EXPECT_FLOAT_EQ(Draw()[0].a, 1.0f);

    GameSettings.contrastMode = 2;
    GameSettings.blendMode = 1;  // mixed: a green block, the bubble four times, the hero
    quads = Draw();
    // Seven quads: the green block, four bubble quads, then the hero's block and sprite, as the
    // next test's two quads without a bubble show.
    ASSERT_EQ(quads.size(), 1u + 4u + 2u);
    EXPECT_EQ(quads[0].slot, -1);
    EXPECT_FLOAT_EQ(quads[0].r, 0.3f);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(quads[i].slot, kItemSheetSlot);
    GameSettings.blendMode = 2;  // blocky: only blocks
    quads = Draw();
    // In blocky mode there is one block for the bubble and one for the hero.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].slot, -1);
    EXPECT_EQ(quads[1].slot, -1);
}

// In mixed mode the body block spans 311..345, 34 wide, and takes its red from StageLight[0]; the
// sprite after it stays white.
TEST_F(HeroDrawingTest, VeryHighContrastBlocksAndTheHurtBlink) {
    GameSettings.contrastMode = 2;
    GameSettings.blendMode = 1;
    StageLight[0] = 0.5;
    std::vector<PlacedQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].slot, -1);
    EXPECT_NEAR(quads[0].x0, 311, 1e-6);  // x - 4 + 15
    EXPECT_NEAR(quads[0].x1, 345, 1e-6);
    EXPECT_FLOAT_EQ(quads[0].r, 0.5f);    // the stage light
    EXPECT_FLOAT_EQ(quads[1].r, 1.0f);    // the sprite is white in mixed mode

    // Hurt frames: the death cell's block blinks red and transparent.
    HeroAnimFrame = 101;
    BlinkTimer = 4.0;  // trunc(4 x 0.25) = 1: red
    quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    // The hurt frame's block starts at 312, one to the right of the body block's 311.
    EXPECT_NEAR(quads[0].x0, 312, 1e-6);
    EXPECT_FLOAT_EQ(quads[0].g, 0.3f);
    BlinkTimer = 8.0;  // 2: transparent black
    EXPECT_FLOAT_EQ(Draw()[0].a, 0.0f);

    GameSettings.blendMode = 2;
    quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].x0, 311, 1e-6);  // the body block, whatever the frame

    // In the Game at blocky nothing is drawn at all.
    StageIndex = kBonusStage;
    DifficultyIndex = BONUS_GAME;
    EXPECT_TRUE(Draw().empty());
}

// Each hiding state is set and cleared in turn. The bonus Game's draw keeps GameOverFlag and the
// sweep from before, and still draws one quad. After Reset, DrawHero itself copies FacingOverride
// into HeroFacing and picks the left sheet.
TEST_F(HeroDrawingTest, HiddenStatesAndTheFacingOverride) {
    HeroMoveState = 3;
    EXPECT_TRUE(Draw().empty());
    HeroMoveState = 0;
    HeroAnimFrame = 30;  // past the sheets' 26 frames: nothing from a picture beyond them
    EXPECT_TRUE(Draw().empty());
    HeroAnimFrame = 0;
    HeroMoveState = 0;
    EndingWalkState = 2;
    EndingClock = 1.0;
    EXPECT_TRUE(Draw().empty());
    EndingWalkState = 0;
    GameOverFlag = 1;
    GameOverSweep = 400.0;  // the hero (y 200) lies above the sweep line
    EXPECT_TRUE(Draw().empty());
    StageIndex = kBonusStage;
    DifficultyIndex = BONUS_GAME;
    EXPECT_EQ(Draw().size(), 1u);  // the Game still draws its player
    Reset();
    FacingOverride = -1;
    std::vector<PlacedQuad> quads = Draw();
    EXPECT_EQ(HeroFacing, -1);
    EXPECT_EQ(quads[0].slot, kHeroLeftSheetSlot);
}

// Rows run without Reset, so each sets all four inputs it varies. Standing, the lean picks the
// cell: 0 gives B1, 12 either way gives B4 (mirrored when negative), and -30 clamps to the same
// mirrored B4. Falling, the walk frame and speed pick the cell. Every case lands in the same box,
// x0 280 and y 200..300.
TEST_F(HeroDrawingTest, HangingFigureCellsBySwayAndFall) {
    StageIndex = kBonusStage;
    DifficultyIndex = BONUS_HEAVEN;
    struct Case {
        const char* what;
        bool standing;
        double sway, vx;
        int hangFrame;
        int slot, u, v;
        bool mirrored;
        int hangAfter;
    };
    const Case cases[] = {
        {"sway -12: B4 mirrored", true, -12, 0, 0, kHeavenHangSlotB, 85, 100, true, 0},
        {"sway +12: B4", true, 12, 0, 0, kHeavenHangSlotB, 85, 100, false, 0},
        {"sway 0: B1", true, 0, 0, 0, kHeavenHangSlotB, 85, 0, false, 0},
        {"sway -30 clamps to B4 mirrored", true, -30, 0, 0, kHeavenHangSlotB, 85, 100, true, 0},
        {"slow fall frame 3: A5", false, 0, 1.5, 3, kHeavenHangSlotA, 170, 100, false, 3},
        {"slow fall frame 7: A3 mirrored", false, 0, -1.5, 7, kHeavenHangSlotA, 0, 100, true, 7},
        {"fast fall left frame 5: A2 mirrored", false, 0, -3, 5, kHeavenHangSlotA, 170, 0, true, 5},
        {"fast fall frame 8 wraps to 0: B4", false, 0, 2, 8, kHeavenHangSlotB, 85, 100, false, 0},
    };
    for (const Case& c : cases) {
        HeroStanding = c.standing;
        HeroLean = c.sway;
        HeroState.speedX = c.vx;
        HeroWalkFrame = c.hangFrame;
        const std::vector<PlacedQuad> quads = Draw();
        ASSERT_EQ(quads.size(), 1u) << c.what;
        const PlacedQuad& q = quads[0];
        EXPECT_EQ(q.slot, c.slot) << c.what;
        EXPECT_NEAR(std::min(q.U0(), q.U1()), c.u, 1e-6) << c.what;
        EXPECT_NEAR(q.V0(), c.v, 1e-6) << c.what;
        EXPECT_EQ(q.Mirrored(), c.mirrored) << c.what;
        EXPECT_NEAR(q.x0, 280, 1e-6) << c.what;
        EXPECT_NEAR(q.y0, 200, 1e-6) << c.what;
        EXPECT_NEAR(q.y1, 300, 1e-6) << c.what;
        // DrawHero writes HeroWalkFrame back: frame 8 returns as 0, and the other frames are
        // unchanged.
        EXPECT_EQ(HeroWalkFrame, c.hangAfter) << c.what;
    }
}

// At speed 2 the Game's figure is turned 10 in the recorded rotation, in an 80 x 33 box centred on
// x 300 (x 260..340, y 250..283).
TEST_F(HeroDrawingTest, GamePlayerRocksWithItsSpeed) {
    StageIndex = kBonusStage;
    DifficultyIndex = BONUS_GAME;
    HeroState.speedX = 2.0;
    GameStageClock = 0.0;
    const std::vector<PlacedQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].slot, kFieldFiguresSlot);
    EXPECT_NEAR(quads[0].rotation, 10.0, 1e-9);
    EXPECT_NEAR(quads[0].V0(), 66, 1e-6);
    EXPECT_NEAR(quads[0].x0, 260, 1e-6);
    EXPECT_NEAR(quads[0].x1, 340, 1e-6);
    EXPECT_NEAR(quads[0].y0, 250, 1e-6);
    EXPECT_NEAR(quads[0].y1, 283, 1e-6);
}

// Cell c is drawn from slot c / 2, in its right half when c is odd: rest cell 9 uses slot 4,
// moving cell 3 uses slot 1 and landing cell 16 uses slot 8.
TEST_F(HeroDrawingTest, AlternateFormOfAChaosRun) {
    ChaosMode = 1;
    ChaosSurpriseHero = 1;
    IdleCycle = 3;
    std::vector<PlacedQuad> quads = Draw();  // at rest: cell 9
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].slot, kAlternateFormSlot + 4);
    EXPECT_NEAR(quads[0].V1(), 200, 1e-6);
    EXPECT_TRUE(quads[0].Mirrored());  // faces right
    HeroState.speedX = 1.0;            // moving: cell 3
    EXPECT_EQ(Draw()[0].slot, kAlternateFormSlot + 1);
    HeroLandingCounter = 1;  // cell 16
    EXPECT_EQ(Draw()[0].slot, kAlternateFormSlot + 8);
    HeroLandingCounter = 0;

    // At a standstill on frozen ground, steering shows the moving cell;
    // elsewhere, or without steering, the resting one.
    PlatformRecord ice{};
    ice.kind = 17;
    const struct {
        int frozen, surface, steering, slot;
    } standstill[] = {{1, 6, 1, 1}, {1, 6, 0, 4}, {0, 6, 1, 4}, {1, 2, 1, 4}};
    HeroState.speedX = 0.0;
    HeroPlatform = &ice;
    for (const auto& c : standstill) {
        FrozenState = c.frozen;
        ice.soundClass = c.surface;
        HeroSteering = c.steering;
        EXPECT_EQ(Draw()[0].slot, kAlternateFormSlot + c.slot)
            << "frozen " << c.frozen << ", surface " << c.surface << ", steering " << c.steering;
    }
    FrozenState = 0;
    HeroSteering = 0;

    // On a pushable block it hangs from its balloons instead.
    PlatformRecord block{};
    // Kind 101 with the hero standing switches to the hanging cell B.
    block.kind = 101;
    HeroPlatform = &block;
    HeroStanding = 1;
    quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].slot, kHeavenHangSlotB);
}

// The alternate form's cell drawn: its slot and which half of it.
int AlternateCell(const PlacedQuad& q) {
    // The slot times two, plus one for the right half: slot 4 with u at 128 or more is cell 9.
    return (q.slot - kAlternateFormSlot) * 2 + (std::min(q.U0(), q.U1()) >= 128 ? 1 : 0);
}

TEST_F(HeroDrawingTest, TheAlternateFormIdlesAndLandsAsTheStepAnimatesIt) {
    ChaosMode = 1;
    ChaosSurpriseHero = 1;
    PlatformRecord ground{};
    ground.flags = PlatformPlain;
    ground.kind = 17;
    HeroPlatform = &ground;
    HeroStanding = 1;
    const int32_t keptSpeed = SpeedIndex;
    SpeedIndex = 4;  // a unit of real time a step
    ResetHeroMovement();
    auto cellAfter = [](int steps) {
        // Runs the animation and then draws; the result is -1 when DrawHero does not give exactly
        // one quad.
        for (int i = 0; i < steps; i++) UpdateHeroAnimationFrame(1.0);
        const std::vector<PlacedQuad> quads = Draw();
        return quads.size() == 1 ? AlternateCell(quads[0]) : -1;
    };
    // Standing still, the idle cells 6..11 follow each other every three
    // units and come round again.
    const struct {
        int steps, cell;
    } idle[] = {{0, 6}, {2, 6}, {1, 7}, {3, 8}, {9, 11}, {3, 6}};
    // The steps add up: steps 0..2 show cell 6, step 3 cell 7, step 6 cell 8 and step 15 cell 11,
    // and step 18 wraps to 6, six cells of three units each.
    for (const auto& c : idle) EXPECT_EQ(cellAfter(c.steps), c.cell) << "after " << c.steps << " more steps";
    HeroState.speedX = 1.0;
    // After 21 steps the phase is 3 of 18, so moving shows cell 1 where idling would show 7.
    EXPECT_EQ(cellAfter(3), 1) << "moving shows the same phase from the first cells";
    HeroState.speedX = 0.0;

    // A fresh landing shows its cell until the animation has run it down.
    HeroLandingCounter = 5;
    // The landing at step 21 shows cell 16 through step 30. At step 31 idling resumes at phase 13,
    // and 13 / 3 = 4 gives cell 6 + 4 = 10.
    EXPECT_EQ(cellAfter(0), 16);
    EXPECT_EQ(cellAfter(9), 16);
    EXPECT_EQ(cellAfter(1), 10) << "idle again, in the phase the cycle has reached";
    // SpeedIndex is restored and HeroPlatform dropped, since it points at this test's local
    // ground.
    SpeedIndex = keptSpeed;    HeroPlatform = nullptr;
}

TEST_F(HeroDrawingTest, TheHangingFigureFollowsTheWalkCycleAndTheLeanOfItsCloud) {
    StageIndex = kBonusStage;
    DifficultyIndex = BONUS_HEAVEN;
    struct Cell {
        int slot, u, v;
        bool mirrored;
    };
    auto drawn = []() {
        const std::vector<PlacedQuad> quads = Draw();
        // A draw with any other quad count yields slot -1, which fails the slot check.
        if (quads.size() != 1) return Cell{-1, 0, 0, false};
        const PlacedQuad& q = quads[0];
        return Cell{q.slot, static_cast<int>(std::lround(std::min(q.U0(), q.U1()))),
                    static_cast<int>(std::lround(q.V0())), q.Mirrored()};
    };
    auto expectCell = [](const Cell& got, const Cell& want, const std::string& what) {
        EXPECT_EQ(got.slot, want.slot) << what;
        EXPECT_EQ(got.u, want.u) << what;
        EXPECT_EQ(got.v, want.v) << what;
        EXPECT_EQ(got.mirrored, want.mirrored) << what;
    };

    // Falling slowly, the walk cycle moves a frame every two units.
    HeroState.speedX = 1.0;
    // At speed 1 and one unit per AdvanceHeroWalkFrame call, the cells at 0, 2, 4, 6 and 12 units
    // are B1, A3, A4, A5 and the mirrored B1.
    const struct {
        int units;
        Cell cell;
    } falling[] = {
        {0, {kHeavenHangSlotB, 85, 0, false}},    // B1
        {2, {kHeavenHangSlotA, 0, 100, false}},   // A3
        {2, {kHeavenHangSlotA, 85, 100, false}},  // A4
        {2, {kHeavenHangSlotA, 170, 100, false}}, // A5
        {6, {kHeavenHangSlotB, 85, 0, true}},     // B1, the mirrored half
    };
    for (const auto& c : falling) {
        for (int i = 0; i < c.units; i++) AdvanceHeroWalkFrame(1.0);
        expectCell(drawn(), c.cell, "walk frame " + std::to_string(HeroWalkFrame));
    }

    // Standing on a cloud steered right, the figure leans with it, and
    // rights itself once the steering stops.
    PlatformRecord cloud{};
    cloud.flags = PlatformCloud;
    cloud.x = 300.0;
    cloud.width = 80;
    cloud.depth = 400.0;
    cloud.placed = 1;
    cloud.heroOn = 1;
    HeroPlatform = &cloud;
    HeroStanding = 1;
    WasStanding = 1;
    HeroFacing = 1;
    const struct {
        int steps;
        int steering;
        Cell cell;
    } riding[] = {
        {10, 1, {kHeavenHangSlotB, 170, 0, false}},   // B2
        {10, 1, {kHeavenHangSlotB, 85, 100, false}},  // B4
        {20, 0, {kHeavenHangSlotB, 85, 0, false}},    // B1
    };
    // Ten steered steps lean the figure into B2, ten more into B4, and twenty unsteered ones bring
    // it back to B1. The cell follows HeroLean, which UpdateDriftingPlatform moves.
    for (const auto& c : riding) {
        HeroSteering = c.steering;
        for (int i = 0; i < c.steps; i++) UpdateDriftingPlatform(&cloud, 1.0);
        expectCell(drawn(), c.cell, "lean " + std::to_string(HeroLean));
    }    HeroPlatform = nullptr;
}

// HeroMoveState 2 still draws. Thirty CatchHeroInCoffin steps sink the bottom edge from 291 to
// 323, 32 lower.
TEST_F(HeroDrawingTest, AHeroCaughtInACoffinSinksIntoIt) {
    PlatformRecord coffin{};
    coffin.flags = PlatformCoffin;
    coffin.x = 290.0;
    coffin.width = 120;
    CoffinPlatform = &coffin;
    HeroMoveState = 2;
    std::vector<PlacedQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].y1, 291, 1e-6);
    for (int step = 0; step < 30; step++) CatchHeroInCoffin(&coffin, false, 1.0);
    quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].y1, 291 + 32, 1e-6) << "sunk to the coffin's floor";    CoffinPlatform = nullptr;
}

// Adds a SampleFixture started with sample 66 so that the porter's sound can be checked; it stops
// before the base fixture's TearDown.
class HeroPorterTest : public HeroDrawingTest {
protected:
    void SetUp() override {
        HeroDrawingTest::SetUp();
        samples.Start({66});
    }
    void TearDown() override {
        samples.Stop();
        HeroDrawingTest::TearDown();
    }
    SampleFixture samples;
};

// The porter at depth 1250 with viewDepth 1000 sits at screen y 250. At canvas scale 2 the window
// has 1200 rows. The first scissor keeps 640 rows from the bottom, ending at window row 560, which
// is canvas row 280. The second starts 666 rows from the bottom and runs to the top, so it keeps
// everything above canvas row 267.
TEST_F(HeroPorterTest, HeroineShowsInTheFarDoorAndPassesThroughOnce) {
    StageIndex = kBonusStage;
    DifficultyIndex = BONUS_MALL;
    StageScroll.viewDepth = 1000.0;
    PorterRecord& porter = Porters[1];
    porter.x = 200;
    porter.span = 300;
    porter.depth = 1250.0;  // screen y 250
    ActivePorter = 1;
    HeroState.x = 210.0;
    HeroState.y = 220.0;  // close to the door, not yet in it
    CanvasScale = {2.0, 2.0};
    LetterboxOffset = {0, 0};

    std::vector<PlacedQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].slot, kHeroineSheetSlot);
    EXPECT_NEAR(quads[0].x0, 501, 1e-6);  // the right door: x + span - 9
    EXPECT_EQ(quads[1].slot, kHeroineSheetSlot);
    EXPECT_NEAR(quads[1].x0, 201, 1e-6);
    // Scissors in window pixels: below row 280, then above row 267.
    std::vector<std::vector<double>> boxes;
    for (const QglCall& call : QGL_RecordedCalls())
        if (call.fn == QGL_glScissor) boxes.push_back({call.args[0], call.args[1], call.args[2], call.args[3]});
    ASSERT_EQ(boxes.size(), 2u);
    // The width 1600 is the 800-column canvas at scale 2.
    EXPECT_EQ(boxes[0], (std::vector<double>{0, 0, 1600, 640}));
    EXPECT_EQ(boxes[1], (std::vector<double>{0, 666, 1600, 534}));
    EXPECT_EQ(porter.second, 1);  // close enough for the sound
    ASSERT_EQ(samples.Playing().size(), 1u);
    EXPECT_EQ(samples.Playing()[0].first, 66);
    // The first draw plays the sound but leaves the hero where she is.
    EXPECT_DOUBLE_EQ(HeroState.x, 210.0);

    // Sunk into the door: the heroine comes out of the far one, no second sound.
    HeroState.y = 270.0;
    Draw();
    // She is moved by the span: 210 + 300 = 510.
    EXPECT_DOUBLE_EQ(HeroState.x, 510.0);
    EXPECT_EQ(porter.busy, 1);
    EXPECT_EQ(samples.Playing().size(), 1u);
    // An entered porter no longer clips.
    quads = Draw();
    EXPECT_EQ(quads.size(), 1u);
}

}  // namespace
