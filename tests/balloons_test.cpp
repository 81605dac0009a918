// Balloons on their hands: adding, swinging, bumping, popping and the hand
// points that follow the hero's pose; balloons caught in Heaven and in Chaos
// runs, and what they pay at the bottom of Heaven.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "framework/progress.h"
#include "game/bonus/balloons.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/camera.h"
#include "game/hero/score.h"
#include "game/hero/score_multiplier.h"
#include "game/items/items.h"
#include "game/world/collision_boxes.h"
#include "game/world/world_step.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "platform/test/test_input.h"
#include "tests/run_harness.h"

namespace {

// Award category of balloons popped, read back to see whether a pop counted.
constexpr int kBalloonsPopped = 27;

class BalloonsTest : public ::testing::Test {
protected:
    // Seeding Rand15 makes the random string lengths repeat from run to run. Hand 0 is placed at
    // (300, 300) and hand 1 at (500, 300).
    void SetUp() override {
        Reset();
        SeedRand15(3);
        InitBalloonHand(0, 300.0, 300.0, 90.0, 0);
        InitBalloonHand(1, 500.0, 300.0, 90.0, 1);
    }
    void TearDown() override { Reset(); }
    // Clears the globals the balloons read, the popped counter included, so no test sees another
    // test's balloons, hit boxes or pose.
    static void Reset() {
        ChaosMode = 0;
        DemoRunActive = 0;
        GameOverSweep = 0.0;
        BalloonCount = 0;
        HitBoxCount = 0;
        HeroState = HeroStateRecord{};
        HeroStanding = 1;
        HeroLean = 0.0;
        HeroWalkFrame = 0;
        ProgressBlock.awardCounters[kBalloonsPopped] = AwardCounter{};
    }
    static BalloonSlot& Slot(int hand, int slot) { return BalloonHands[hand].slots[slot]; }
};

TEST_F(BalloonsTest, EachBalloonHangsThirtyDegreesBeyondTheLastAndASixthIsRefused) {
    // Direction 4 fills hand 0: slot s hangs at 30 x (s + 1) degrees, from 30 to 150, with colour
    // s. The sixth call finds no free slot and changes nothing. String lengths lie in 60..89, and
    // from the fourth slot in 96..125.
    for (int i = 0; i < 5; i++) {
        ASSERT_TRUE(HasFreeBalloonSlot(0));
        AddBalloon(0, 4, i, 310.0, 250.0);
    }
    EXPECT_FALSE(HasFreeBalloonSlot(0));
    AddBalloon(0, 4, 6, 310.0, 250.0);
    for (int s = 0; s < 5; s++) {
        EXPECT_DOUBLE_EQ(Slot(0, s).angle, 30.0 * (s + 1)) << s;
        EXPECT_EQ(Slot(0, s).colour, s) << "the sixth changed nothing";
        double base = s >= 3 ? 36.0 : 0.0;
        EXPECT_GE(Slot(0, s).stringLength, 60.0 + base);
        EXPECT_LE(Slot(0, s).stringLength, 89.0 + base);
    }
    // Direction 3 hangs to the left: -30, then -60.
    AddBalloon(1, 3, 2, 490.0, 250.0);
    AddBalloon(1, 3, 2, 490.0, 250.0);
    EXPECT_DOUBLE_EQ(Slot(1, 0).angle, -30.0);
    EXPECT_DOUBLE_EQ(Slot(1, 1).angle, -60.0) << "any direction but 4 goes left";
    EXPECT_DOUBLE_EQ(Slot(1, 1).x, 490.0);
    EXPECT_DOUBLE_EQ(Slot(1, 1).radius, 12.0);
}

TEST_F(BalloonsTest, APopTakesFourFramesOfTwoUnitsAndHoldsUpItsHand) {
    AddBalloon(0, 4, 0, 300.0, 250.0);
    AddBalloon(0, 4, 1, 300.0, 250.0);
    BalloonCount = 2;
    // A pop starts only once and counts one popped balloon. popFrame is step / 2, so steps 1 to 7
    // give 0, 0, 1, 1, 2, 2, 3.
    ASSERT_TRUE(PopBalloon(0, 0));
    EXPECT_FALSE(PopBalloon(0, 0)) << "popping already";
    EXPECT_EQ(ProgressBlock.awardCounters[kBalloonsPopped].count, 1u);
    double behind = Slot(0, 1).x;
    for (int step = 1; step <= 7; step++) {
        UpdateBalloons(0, 1, 1.0);
        ASSERT_TRUE(Slot(0, 0).active) << step;
        EXPECT_EQ(Slot(0, 0).popFrame, step / 2) << step;
        EXPECT_EQ(Slot(0, 1).x, behind) << "the slots after a popping one wait";
    }
    // Only on the eighth step does the slot go inactive and BalloonCount fall from 2 to 1.
    EXPECT_EQ(BalloonCount, 2);
    UpdateBalloons(0, 1, 1.0);
    EXPECT_FALSE(Slot(0, 0).active);
    EXPECT_EQ(BalloonCount, 1);
    UpdateBalloons(0, 1, 1.0);
    EXPECT_NE(Slot(0, 1).x, behind) << "the hand moves on";

    // In a demo run the pop still happens but adds no award. Hand 2 and slot 5 are out of range
    // and refused.
    DemoRunActive = 1;
    ASSERT_TRUE(PopBalloon(0, 1));
    EXPECT_EQ(ProgressBlock.awardCounters[kBalloonsPopped].count, 1u) << "no award in a demo run";
    EXPECT_FALSE(PopBalloon(2, 0));
    EXPECT_FALSE(PopBalloon(0, 5));
}

TEST_F(BalloonsTest, ABumpedBalloonSwingsBackAtFortyPercentAndPassesFortyOn) {
    AddBalloon(0, 4, 0, 300.0, 250.0);
    AddBalloon(1, 3, 0, 500.0, 250.0);
    // Both string ends at one point, the partner's balloon at rest.
    BalloonHand& h = BalloonHands[0];
    // The partner's target is set where this balloon's end will be after one degree of swing, so
    // that step finds the touch.
    BalloonSlot& b = Slot(0, 0);
    b.angle = 0.0;
    b.swingSpeed = 1.0;
    Slot(1, 0).targetX = h.x + std::sin(1.0 * 3.141592 / 180.0) * b.stringLength;
    Slot(1, 0).targetY = h.y - std::cos(1.0 * 3.141592 / 180.0) * b.stringLength;
    UpdateBalloons(0, 1, 1.0);
    // The bumped balloon reverses at 40%, so 1.0 becomes -0.4, and the partner takes +0.4.
    EXPECT_DOUBLE_EQ(b.swingSpeed, -0.4);
    EXPECT_DOUBLE_EQ(Slot(1, 0).swingSpeed, 0.4);
    EXPECT_DOUBLE_EQ(b.angle, 0.0) << "a bump keeps the angle";
    EXPECT_DOUBLE_EQ(b.tiltTarget, -6.0);

    b.swingSpeed = 1.0;
    Slot(1, 0).swingSpeed = 0.0;
    // Partner -1 means no partner, so a swing of 1 moves the angle to 1 degree.
    UpdateBalloons(0, -1, 1.0);
    EXPECT_DOUBLE_EQ(b.angle, 1.0) << "without a partner nothing is in the way";
    EXPECT_DOUBLE_EQ(Slot(1, 0).swingSpeed, 0.0);
}

TEST_F(BalloonsTest, TheSwingIsPulledBackUpright) {
    AddBalloon(0, 4, 0, 300.0, 250.0);
    BalloonSlot& b = Slot(0, 0);
    struct Case {
        double angle, speed, expected;
    } cases[] = {
        {-100.0, 0.0, 0.2},   {-60.0, 0.0, 0.05},  {-20.0, -0.5, -0.5 + 0.01 + 0.02},
        {-20.0, 2.0, 1.99},   {20.0, 0.5, 0.5 - 0.01 - 0.02}, {60.0, 0.0, -0.05},
        {100.0, -1.9, -2.0},  {20.0, -2.0, -1.99},
    };
    // The tiny step and ComputeHeroHandPoints bring the hand up to date. The state is then written
    // again so the measured unit step starts exactly from the case. From the table: at -60 with no
    // speed the pull is +0.05, at 60 it is -0.05, and the speed stays within 2 (100 with -1.9
    // gives -2.0).
    for (const Case& c : cases) {
        b.angle = c.angle;
        b.swingSpeed = c.speed;
        UpdateBalloons(0, -1, 0.0001);
        b.angle = c.angle;
        b.swingSpeed = c.speed;
        ComputeHeroHandPoints();
        UpdateBalloons(0, -1, 1.0);
        EXPECT_NEAR(b.swingSpeed, c.expected, 1e-9) << c.angle << " " << c.speed;
    }
    // With the hero not standing, the same -60 gives 0.1, twice the standing pull.
    HeroStanding = 0;  // hanging in the air pulls harder
    b.angle = -60.0;
    b.swingSpeed = 0.0;
    UpdateBalloons(0, -1, 1.0);
    EXPECT_NEAR(b.swingSpeed, 0.1, 1e-9);
}

TEST_F(BalloonsTest, HandPointsFollowThePose) {
    HeroState.x = 100.0;
    HeroState.y = 200.0;
    struct Case {
        const char* what;
        bool standing;
        double lean, speedX;
        int frame;
        double leftX, leftY, rightX, rightY;
    } cases[] = {
        {"leaning fully left", true, -12.0, 0.0, 0, -8, 47, 53, 41},
        {"upright", true, 1.0, 0.0, 0, -11, 51, 56, 50},
        {"leaning right, lean past the limit", true, 30.0, 0.0, 0, -8, 41, 53, 47},
        {"hanging, first frame", false, 0.0, 1.0, 0, -11, 51, 56, 50},
        {"hanging, mirrored half", false, 0.0, -1.0, 9, -9, 38, 55, 59},
        {"flying right", false, 0.0, 2.0, 1, -6, 50, 57, 37},
        {"flying left, frame past the cycle", false, 0.0, -3.0, 9, -8, 47, 53, 41},
    };
    // Each point is an offset from HeroState at (100, 200). The lean is limited, so 30 gives the
    // mirror of -12, with the left and right y values swapped.
    for (const Case& c : cases) {
        HeroStanding = c.standing;
        HeroLean = c.lean;
        HeroState.speedX = c.speedX;
        HeroWalkFrame = c.frame;
        ComputeHeroHandPoints();
        EXPECT_EQ(BalloonHands[0].x, 100 + c.leftX) << c.what;
        EXPECT_EQ(BalloonHands[0].y, 200 + c.leftY) << c.what;
        EXPECT_EQ(BalloonHands[1].x, 100 + c.rightX) << c.what;
        EXPECT_EQ(BalloonHands[1].y, 200 + c.rightY) << c.what;
    }
    // In Chaos the first hand sits at (+20, +10) from the hero, and the second keeps its last
    // point.
    ChaosMode = 1;
    ComputeHeroHandPoints();
    EXPECT_EQ(BalloonHands[0].x, 120.0);
    EXPECT_EQ(BalloonHands[0].y, 210.0);
    EXPECT_EQ(BalloonHands[1].x, 100 + 53.0) << "Chaos moves only the first hand";

    ChaosMode = 0;
    // A new balloon's target lies one stringLength from the hand point, along 30 degrees.
    AddBalloon(0, 4, 0, 0.0, 0.0);
    EXPECT_NEAR(Slot(0, 0).targetX, BalloonHands[0].x + std::sin(30 * 3.141592 / 180) * Slot(0, 0).stringLength, 1e-9);
    EXPECT_NEAR(Slot(0, 0).targetY, BalloonHands[0].y - std::cos(30 * 3.141592 / 180) * Slot(0, 0).stringLength, 1e-9);
}

TEST_F(BalloonsTest, HitsFromArrowsAndTheCeiling) {
    AddBalloon(0, 4, 0, 300.0, 100.0);
    AddBalloon(0, 4, 0, 360.0, 20.0);  // box top at -15: above the top of the view
    // Heaven: no balloon boxes, no ceiling; a cherub's box pops.
    CheckBalloonHits(0);
    // In Heaven no balloon boxes are listed, and the balloon whose box top is above the view stays
    // whole.
    EXPECT_EQ(HitBoxCount, 0);
    EXPECT_FALSE(Slot(0, 1).popping);
    // A hazard box overlapping slot 0 pops it and counts one popped balloon.
    AddHitBox(310.0, 330.0, 90.0, 120.0, HITBOX_HAZARD, nullptr, 0);
    AddHitBox(280.0, 290.0, 60.0, 70.0, HITBOX_PLATFORM, nullptr, 0);
    CheckBalloonHits(0);
    EXPECT_TRUE(Slot(0, 0).popping);
    EXPECT_EQ(ProgressBlock.awardCounters[kBalloonsPopped].count, 1u);

    // Chaos: the ceiling pops; the others list their boxes, popping or not.
    ChaosMode = 1;
    // In Chaos the top of the view pops slot 1 of hand 0. Each balloon lists one box: hand 0's
    // popping one at (285, 65), and hand 1's with item index 10.
    HitBoxCount = 0;
    AddBalloon(1, 4, 0, 500.0, 200.0);
    BalloonHands[1].handId = 1;
    CheckBalloonHits(0);
    CheckBalloonHits(1);
    EXPECT_TRUE(Slot(0, 1).popping);
    EXPECT_EQ(ProgressBlock.awardCounters[kBalloonsPopped].count, 2u);
    ASSERT_EQ(HitBoxCount, 2);
    EXPECT_EQ(HitBoxKinds[0], HITBOX_BALLOON);
    EXPECT_EQ(HitBoxItemIndex[0], 0) << "the popping balloon keeps its box";
    EXPECT_EQ(HitBoxes[0].x0, 285.0);
    EXPECT_EQ(HitBoxes[0].y0, 65.0);
    EXPECT_EQ(HitBoxItemIndex[1], 10);
    // A third check finds nothing new, so the popped count stays at 2.
    CheckBalloonHits(0);
    EXPECT_EQ(ProgressBlock.awardCounters[kBalloonsPopped].count, 2u) << "a balloon pops once";
}

// Windows virtual-key codes of the left and right arrow keys.
constexpr int kVkLeft = 0x25;
constexpr int kVkRight = 0x27;

// Counts the balloons in hand, leaving out any that are popping. The count is compared with
// BalloonCount after each catch.
int BalloonsHeld() {
    int held = 0;
    for (const BalloonHand& hand : BalloonHands)
        for (const BalloonSlot& b : hand.slots) held += b.active && !b.popping;
    return held;
}

// A player who steers, by the arrow keys, towards the nearest balloon still
// at rest below the hero.
struct BalloonChaser {
    // The arrow key held down now, or 0 for none.
    int held = 0;
    void Frame() {
        // Aims at the resting balloon below the hero that is nearest by vertical plus horizontal
        // distance, within screen y 600. A 4 px dead zone around the hero's x + 22 holds no key.
        // Keys change only when the wanted one differs, and the old key is released first.
        const double heroX = HeroState.x + 22.0;
        double best = 1e9, bestX = heroX;
        for (const ItemRecord& item : ItemTable) {
            if (item.kind != ITEM_BALLOON || item.direction != 0) continue;
            const double y = item.depth - StageScroll.viewDepth;
            if (y < HeroState.y || y > 600.0) continue;
            const double distance = y - HeroState.y + std::fabs(item.x - heroX);
            if (distance < best) {
                best = distance;
                bestX = item.x;
            }
        }
        const int want = bestX > heroX + 4.0 ? kVkRight : (bestX < heroX - 4.0 ? kVkLeft : 0);
        if (want == held) return;
        if (held) TestInput_SetKeyDown(held, false);
        if (want) TestInput_SetKeyDown(want, true);
        held = want;
    }
};

// Heaven setup with a fixed seed, so the balloons come in the same places each time.
HarnessRunSetup HeavenRun(uint32_t seed) {
    HarnessRunSetup setup;
    setup.difficulty = 3;
    setup.stage = 7;
    setup.seed = seed;
    return setup;
}

// What the balloons held pay when the hero falls out of the bottom of Heaven.
constexpr double kBottomPoints[11] = {0, 1000, 2000, 3000, 5000, 7500, 10000, 15000, 20000, 25000, 50000};

// The heroine steers after the balloons below her: each one caught pays 1000
// more than the one before, hangs from a hand, and at the bottom the balloons
// held pay by the bottom table. Played at several frame times.
TEST(BalloonsRunTest, HeavensFallPaysForTheBalloonsCaughtOnTheWay) {
    // Each frame time gets its own run. Before each frame the score, the balloon row points and
    // the factor are kept, so a catch or the bottom can be checked against them.
    for (double ms : {10.0, 17.0, 33.0}) {
        SCOPED_TRACE(::testing::Message() << ms << " ms frames");
        TestInput_Reset();
        HarnessStartRun(HeavenRun(4));
        BalloonChaser chaser;
        int caught = 0;
        for (int n = 0; n < 20000 && !GameOverFlag; n++) {
            chaser.Frame();
            const int before = BalloonCount;
            const double score = GameScore;
            const uint32_t rowPoints = CurrentStageStatistics()->itemRows[ITEM_BALLOON][kItemRowPoints];
            const double factor = ScoreMultiplier * (BonusLevel + 1);
            HarnessFrame(ms);
            // kBottomPoints is indexed by the balloons held: three pay 3000 times the multiplier.
            // The upper bound leaves room for under 100 points of time in the same frame.
            if (GameOverFlag) {
                // The bottom: the balloons' points and at most a frame's points for the time.
                const double paid = GameScore - score;
                EXPECT_GE(paid, ScoreMultiplier * kBottomPoints[BalloonCount]);
                EXPECT_LT(paid, ScoreMultiplier * kBottomPoints[BalloonCount] + 100.0);
                EXPECT_EQ(StageGoalReached, 0) << "fewer than ten balloons do not reach the goal";
                break;
            }
            if (BalloonCount == before) continue;
            ASSERT_EQ(BalloonCount, before + 1);
            caught++;
            EXPECT_EQ(CurrentStageStatistics()->itemRows[ITEM_BALLOON][kItemRowPoints] - rowPoints,
                      static_cast<uint32_t>(std::lround(factor * 1000.0 * BalloonCount)));
            EXPECT_EQ(BalloonsHeld(), BalloonCount);
        }
        EXPECT_TRUE(GameOverFlag);
        EXPECT_GE(caught, 1) << "no balloon caught";
        TestInput_Reset();
    }
}

// Ten balloons make the fall slower than the view, so the test arranges the
// rest: the ten are caught by the run's own steps from items put on the
// heroine, and she is then put below the bottom of the view once.
TEST(BalloonsRunTest, TenBalloonsAtTheBottomReachTheGoal) {
    HarnessStartRun(HeavenRun(4));
    ASSERT_EQ(HarnessFrames(10, 17.0), 10);
    const uint32_t goals = ProgressBlock.awardCounters[8].count;
    // Each pass puts a balloon on the hero's hit box. One frame catches it, and the item is moved
    // to depth -100.
    for (int i = 0; i < 10; i++) {
        ItemRecord& balloon = ItemTable[kItemTableSize - 1];
        std::memset(&balloon, 0, sizeof balloon);
        balloon.kind = ITEM_BALLOON;
        SetObjectFrameCount(&balloon);
        balloon.done = 1;
        balloon.x = (HeroHitBox.x0 + HeroHitBox.x1) / 2.0;
        balloon.depth = StageScroll.viewDepth + HeroHitBox.y0 + 15.0;
        ASSERT_TRUE(HarnessFrame(17.0));
        ASSERT_EQ(balloon.depth, -100.0) << i;
    }
    ASSERT_EQ(BalloonCount, 10);
    // A y of 615 is below the view, so the next frame ends the run with the goal reached, one more
    // in category 8 and 50000 from the table.
    HeroState.y = 615.0;
    const double score = GameScore;
    HarnessFrame(17.0);
    EXPECT_TRUE(GameOverFlag);
    EXPECT_EQ(StageGoalReached, 1);
    EXPECT_EQ(ProgressBlock.awardCounters[8].count, goals + 1);
    EXPECT_GE(GameScore - score, 50000.0);
    EXPECT_LT(GameScore - score, 50100.0);
}

// A balloon caught in a Chaos run hangs from the first hand and is drawn
// there (the item is put on the hero, who rides the platforms up).
TEST(BalloonsRunTest, AChaosRunDrawsTheBalloonItsHeroCaught) {
    HarnessRunSetup setup;
    setup.mode = HarnessMode::Chaos;
    setup.seed = 2;
    HarnessStartRun(setup);
    ASSERT_EQ(HarnessFrames(20, 17.0), 20);
    // As in Heaven, the balloon is put on the hero and caught by the run's own frame. Its frame
    // field gives the palette index before the catch.
    ItemRecord& balloon = ItemTable[kItemTableSize - 1];
    std::memset(&balloon, 0, sizeof balloon);
    balloon.kind = ITEM_BALLOON;
    SetObjectFrameCount(&balloon);
    balloon.done = 1;
    balloon.x = (HeroHitBox.x0 + HeroHitBox.x1) / 2.0;
    balloon.depth = StageScroll.viewDepth + HeroHitBox.y0 + 15.0;
    const int32_t colour = balloon.frame;
    ASSERT_TRUE(HarnessFrame(17.0));
    ASSERT_EQ(BalloonCount, 1);
    ASSERT_TRUE(BalloonHands[0].slots[0].active);
    // A second frame draws the balloon held in hand 0.
    ASSERT_TRUE(HarnessFrame(17.0));
    // The balloon's body in its palette colour, at 0.9 alpha.
    static constexpr int kPalette[7][3] = {{237, 28, 36}, {247, 148, 29}, {255, 244, 104}, {57, 180, 74},
                                           {0, 169, 157}, {0, 84, 166},   {146, 39, 143}};
    // Counts the colour calls that match the palette entry / 256 at alpha 0.9. A count of one
    // means the body was drawn once.
    int bodies = 0;
    for (const QglCall& call : QGL_RecordedCalls()) {
        if (call.fn != QGL_glColor4f) continue;
        bodies += std::fabs(call.args[0] - kPalette[colour][0] / 256.0) < 1e-6 &&
                  std::fabs(call.args[1] - kPalette[colour][1] / 256.0) < 1e-6 &&
                  std::fabs(call.args[2] - kPalette[colour][2] / 256.0) < 1e-6 && std::fabs(call.args[3] - 0.9) < 1e-6;
    }
    EXPECT_EQ(bodies, 1);
}

}  // namespace
