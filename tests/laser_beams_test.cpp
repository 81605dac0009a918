// Laser beams traced over small fixture worlds: what a beam meets, what it
// destroys, the damage it leaves, and the tint of the stage behind a
// front-end screen.
#include <gtest/gtest.h>

#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "game/bonus/balloons.h"
#include "game/bonus/sentries.h"
#include "game/game_state.h"
#include "game/hazards/falling_debris.h"
#include "game/hero/camera.h"
#include "game/items/items.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "game/world/platform_update.h"
#include "game/world/world_step.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/frame/run_frame.h"
#include "render/stage/laser_beams.h"
#include "tests/drawn_quads.h"

namespace {

// Fixture: ResetWorld clears the settings, every box list, debris, item, sentry and balloon hand,
// the scroll, the mode globals and LaserDamage, and parks the hero's box off the screen, so a beam
// meets only what a test places.
class LaserBeamsTest : public ::testing::Test {
protected:
    static void ResetWorld() {
        GameSettings = GameSettingsRecord{};
        HitBoxCount = 0;
        SolidBoxCount = 0;
        HeroHitBox = HitBox{-50, -40, -50, -40};
        for (DebrisRecord& d : FallingDebris) d = DebrisRecord{};
        for (ItemRecord& i : ItemTable) i = ItemRecord{};
        for (SentryRecord& s : SentryTable) s = SentryRecord{};
        for (BalloonHand& h : BalloonHands) h = BalloonHand{};
        StageScroll = StageScrollRecord{};
        ChaosMode = 0;
        DifficultyIndex = 0;
        SelectedStageRun = 0;
        DemoRunActive = 0;
        BackdropStage = 0;
        LaserDamage = 0.0;
    }
    void SetUp() override {
        ResetWorld();
        SeedRand15(7);
    }
    void TearDown() override { ResetWorld(); }

    // AddHitBox takes the owner before the index; the returned box number lets a test check that
    // box later.
    static int Box(double x0, double x1, double y0, double y1, int kind, int index = 0,
                   PlatformRecord* owner = nullptr) {
        return AddHitBox(x0, x1, y0, y1, kind, owner, index);
    }
    // A destroyed box has been moved to -1000; two of its edges are enough to tell.
    static bool Gone(int box) { return HitBoxes[box].x0 == -1000.0 && HitBoxes[box].y1 == -1000.0; }
};

// A slanted beam from (300, 100) to the right: its points are
// (301 + t cos 20, 101 + t sin 20); the right wall lies at x 648.
constexpr double kRightWallLength = 370;  // first even t with 301 + t cos 20 > 648

// A source past the right wall stops at length 0 and puts the spark 2 px left of and 4 px below
// the beam's first point; a source below y 600 returns 0 and leaves the spark as it was; a full
// beam reaches the right wall at 370 and the left at 158.
TEST_F(LaserBeamsTest, SlantedBeamEndsAtWallsAndScreenEdges) {
    BeamSpark spark{};
    EXPECT_EQ(TraceLaserBeam(1, 700, 100, spark), 0) << "a source beyond the wall ends at once";
    EXPECT_EQ(spark.active, 1);
    EXPECT_DOUBLE_EQ(spark.x, 701 - 2);
    EXPECT_DOUBLE_EQ(spark.y, 101 + 4);

    spark = BeamSpark{};
    spark.x = 12.5;
    EXPECT_EQ(TraceLaserBeam(1, 300, 601, spark), 0) << "a source below the screen gives nothing";
    EXPECT_EQ(spark.active, 0);
    EXPECT_EQ(spark.x, 12.5) << "and leaves the spark untouched";

    spark = BeamSpark{};
    EXPECT_EQ(TraceLaserBeam(1, 300, 100, spark), kRightWallLength);
    EXPECT_EQ(spark.active, 1);
    spark = BeamSpark{};
    EXPECT_EQ(TraceLaserBeam(-1, 300, 100, spark), 158) << "to the left it meets the left wall";

    spark = BeamSpark{};
    spark.active = 1;
    EXPECT_EQ(TraceLaserBeam(1, 300, 590, spark), 28) << "leaving the bottom of the screen";
    EXPECT_EQ(spark.active, 0) << "off the screen there is no spark";
}

TEST_F(LaserBeamsTest, HeroTakesDamageByDifficultyUnlessMonstersAreSafe) {
    HeroHitBox = HitBox{400, 440, 100, 200};
    for (int difficulty = 0; difficulty < 4; difficulty++) {
        DifficultyIndex = difficulty;
        LaserDamage = 0.0;
        BeamSpark spark{};
        const int length = TraceLaserBeam(1, 300, 100, spark);
        EXPECT_GT(length, 0);
        EXPECT_LT(length, kRightWallLength);
        EXPECT_DOUBLE_EQ(LaserDamage, 0.1 * (difficulty + 1));
        EXPECT_EQ(spark.active, 1);
    }

    GameSettings.gameModeOptions[MODE_MONSTERS] = 1;
    LaserDamage = 0.0;
    BeamSpark spark{};
    EXPECT_EQ(TraceLaserBeam(1, 300, 100, spark), 0);
    EXPECT_EQ(TraceLaserAxis(2, 300, 148, spark), 0);
    EXPECT_EQ(LaserDamage, 0.0);
    EXPECT_EQ(spark.active, 0);
}

TEST_F(LaserBeamsTest, AxisBeamsRunAlongTheirAxisFromTheirSource) {
    struct Case {
        int direction;
        double x, y;
        int length;
    } cases[] = {
        {0, 300, 500, 102},  // down: y 500 + t passes 600
        {1, 300, 100, 102},  // up: y 100 - t passes 0
        {2, 600, 100, 50},   // right: x 600 + t passes 648
        {3, 200, 100, 50},   // left: x 200 - t passes 151
    };
    for (const Case& c : cases) {
        BeamSpark spark{};
        EXPECT_EQ(TraceLaserAxis(c.direction, c.x, c.y, spark), c.length) << "direction " << c.direction;
    }
    BeamSpark spark{};
    spark.active = 1;
    // y 700 is below the screen, so the beam ends at its first point with no spark.
    EXPECT_EQ(TraceLaserAxis(1, 300, 700, spark), 0) << "a source off the screen ends at its first point";
    EXPECT_EQ(spark.active, 0);
}

// The first beam stops at the item's box at length 122, moves the item to depth -600, marks it
// done and moves its box away; the second beam then runs on to the wall, 300 + 350 past x 648.
TEST_F(LaserBeamsTest, TwoBeamsThroughOneItem) {
    ItemTable[3].depth = 400;
    ItemTable[3].kind = ITEM_FOOD;
    const int box = Box(420, 440, 120, 220, HITBOX_ITEM, 3);

    BeamSpark first{};
    const int length = TraceLaserAxis(2, 300, 150, first);
    EXPECT_EQ(length, 122) << "the first beam stops at the item";
    EXPECT_EQ(ItemTable[3].depth, -600.0);
    EXPECT_EQ(ItemTable[3].done, 1);
    EXPECT_TRUE(Gone(box));

    BeamSpark second{};
    EXPECT_EQ(TraceLaserAxis(2, 300, 150, second), 350) << "the second passes the moved box to the wall";
}

// Debris is destroyed without stopping the beam, which reaches the wall at 350, as in an empty
// world.
TEST_F(LaserBeamsTest, FallingDebrisIsDestroyedAndTheBeamGoesOnToTheWall) {
    DebrisRecord& d = FallingDebris[4];
    d.active = 1;
    d.x = 500;
    d.y = 140;
    d.hitLeft = 480, d.hitRight = 520, d.hitTop = 130, d.hitBottom = 170;
    BeamSpark spark{};
    EXPECT_EQ(TraceLaserAxis(2, 300, 148, spark), 350);
    EXPECT_EQ(d.active, 0);
    EXPECT_EQ(spark.active, 1);
}

// A balloon, sentry or platform box at x 440 to 460 stops the beam at 142 in both modes, but only
// in chaos is its owner destroyed: the sentry sent to -1000, the balloon set popping, the platform
// removed to -600 with heroOn cleared.
TEST_F(LaserBeamsTest, OtherBoxesStopABeamHarmlesslyOutsideChaosAndBreakInChaos) {
    PlatformRecord block{};
    block.kind = 101;
    block.depth = 500;
    block.heroOn = 1;
    SentryTable[5].x = 450;
    SentryTable[5].depth = 300;
    BalloonHands[1].slots[2].x = 450;
    BalloonHands[1].slots[2].active = 1;

    struct Case {
        int kind, index;
        PlatformRecord* owner;
    } cases[] = {{HITBOX_BALLOON, 12, nullptr}, {HITBOX_SENTRY, 5, nullptr}, {HITBOX_PLATFORM, 0, &block}};
    for (int chaos = 0; chaos < 2; chaos++) {
        ChaosMode = chaos;
        for (const Case& c : cases) {
            // Emptied per case, so the new box is the only one the beam can meet.
            HitBoxCount = 0;
            const int box = Box(440, 460, 100, 200, c.kind, c.index, c.owner);
            BeamSpark spark{};
            EXPECT_EQ(TraceLaserAxis(2, 300, 148, spark), 142) << "kind " << c.kind;
            EXPECT_EQ(spark.active, 1);
            if (c.kind == HITBOX_SENTRY) {
                EXPECT_EQ(SentryTable[5].depth, chaos ? -1000.0 : 300.0);
                EXPECT_EQ(Gone(box), chaos == 1);
            } else if (c.kind == HITBOX_BALLOON) {
                EXPECT_EQ(BalloonHands[1].slots[2].popping, chaos);
                EXPECT_EQ(Gone(box), chaos == 1);
            } else {
                EXPECT_EQ(block.removed, chaos);
                EXPECT_EQ(block.depth, chaos ? -600.0 : 500.0);
                EXPECT_EQ(block.heroOn, chaos ? 0 : 1);
            }
        }
    }
}

// The Mall beam runs through the sentry boxes, sending both sentries to depth -1000, and stops
// inside the solid box at length 202.
TEST_F(LaserBeamsTest, MallBeamPassesSentriesAndStopsAtABlockingBox) {
    // angle 0: the beam runs to the left from x 600 (points 600 - t).
    SentryTable[1].x = 550, SentryTable[1].depth = 100;
    SentryTable[2].x = 500, SentryTable[2].depth = 100;
    Box(540, 560, 80, 120, HITBOX_SENTRY, 1);
    Box(490, 510, 80, 120, HITBOX_SENTRY, 2);
    SolidBoxes[0] = HitBox{300, 400, 90, 130};
    SolidBoxCount = 1;

    BeamSpark spark{};
    EXPECT_EQ(TraceMallBeam(spark, 600, 100, 0.0), 202);
    EXPECT_EQ(SentryTable[1].depth, -1000.0);
    EXPECT_EQ(SentryTable[2].depth, -1000.0);
    EXPECT_EQ(spark.active, 1);

    // angle pi: to the right, into the right wall.
    BeamSpark wall{};
    // Angle pi runs to the right: 600 + 50 passes the wall at x 648.
    EXPECT_EQ(TraceMallBeam(wall, 600, 100, 3.14159265358979), 50);
    EXPECT_EQ(wall.active, 1);
}

// The monsters option does not spare the hero from the Mall beam: one trace through the box adds
// 0.05; LaserDamage is not reset, and the second trace, with SelectedStageRun set, leaves it at
// 0.1.
TEST_F(LaserBeamsTest, MallBeamDamageIgnoresTheMonstersOption) {
    HeroHitBox = HitBox{400, 440, 80, 120};
    GameSettings.gameModeOptions[MODE_MONSTERS] = 1;
    BeamSpark spark{};
    EXPECT_EQ(TraceMallBeam(spark, 600, 100, 0.0), 162);
    EXPECT_DOUBLE_EQ(LaserDamage, 0.05);
    SelectedStageRun = 1;
    EXPECT_EQ(TraceMallBeam(spark, 600, 100, 0.0), 162);
    EXPECT_DOUBLE_EQ(LaserDamage, 0.1);
}

// A sentry box whose index lies outside the sentry table is passed without
// reading or writing the table: the trace then uses exactly the random
// numbers of a trace without that box (a burst would draw twenty more).
TEST_F(LaserBeamsTest, MallBeamChecksTheSentryIndex) {
    BeamSpark spark{};
    SeedRand15(11);
    EXPECT_EQ(TraceMallBeam(spark, 600, 100, 3.14159265358979), 50);
    // The generator state after a trace with no boxes; each out-of-range index must end in the
    // same state.
    const uint32_t plain = Rand15State();
    for (int index : {-1, kSentryTableSize, kSentryTableSize + 3}) {
        HitBoxCount = 0;
        Box(610, 630, 80, 120, HITBOX_SENTRY, index);
        SeedRand15(11);
        EXPECT_EQ(TraceMallBeam(spark, 600, 100, 3.14159265358979), 50) << index;
        EXPECT_EQ(Rand15State(), plain) << index;
    }
}

// SetStageTint makes one colour call with alpha 1 whose red, green and blue depend on
// BackdropStage and kind; kind 4 makes no call, and a demo run gives red 1.0 where backdrop 2 with
// kind 3 would otherwise give 0.5.
TEST_F(LaserBeamsTest, StageTintByBackdropStage) {
    QGL_InitRecording();
    struct Case {
        int backdrop, kind;
        float r, g, b;
    } cases[] = {
        {2, 1, 0.9f, 0.9f, 0.9f}, {2, 3, 0.5f, 0.5f, 0.5f}, {4, 2, 0.5f, 0.5f, 0.5f}, {6, 1, 0.4f, 0.4f, 0.5f},
        {6, 2, 0.9f, 0.9f, 0.9f}, {0, 1, 0.8f, 0.8f, 0.85f}, {7, 3, 0.6f, 0.6f, 0.65f}, {5, 2, 0.8f, 0.8f, 0.85f},
    };
    for (const Case& c : cases) {
        BackdropStage = c.backdrop;
        QGL_ClearRecording();
        SetStageTint(c.kind);
        ASSERT_EQ(QGL_RecordedCalls().size(), 1u);
        const QglCall& call = QGL_RecordedCalls()[0];
        EXPECT_FLOAT_EQ(call.args[0], c.r) << c.backdrop << "/" << c.kind;
        EXPECT_FLOAT_EQ(call.args[1], c.g);
        EXPECT_FLOAT_EQ(call.args[2], c.b);
        EXPECT_FLOAT_EQ(call.args[3], 1.0f);
    }
    QGL_ClearRecording();
    SetStageTint(4);
    EXPECT_TRUE(QGL_RecordedCalls().empty()) << "other kinds leave the colour alone";
    // The recording was empty after the kind 4 call, so the single call counted next is this one.
    DemoRunActive = 1;
    BackdropStage = 2;
    SetStageTint(3);
    ASSERT_EQ(QGL_RecordedCalls().size(), 1u);
    EXPECT_EQ(QGL_RecordedCalls()[0].args[0], 1.0);
}

}  // namespace
