// Balloons on their hands: adding, swinging, bumping, popping and the hand
// points that follow the hero's pose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "framework/progress.h"
#include "game/bonus/balloons.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "game/world/collision_boxes.h"
#include "platform/rand15.h"

namespace {

constexpr int kBalloonsPopped = 27;

class BalloonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        SeedRand15(3);
        InitBalloonHand(0, 300.0, 300.0, 90.0, 0);
        InitBalloonHand(1, 500.0, 300.0, 90.0, 1);
    }
    void TearDown() override { Reset(); }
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
    EXPECT_EQ(BalloonCount, 2);
    UpdateBalloons(0, 1, 1.0);
    EXPECT_FALSE(Slot(0, 0).active);
    EXPECT_EQ(BalloonCount, 1);
    UpdateBalloons(0, 1, 1.0);
    EXPECT_NE(Slot(0, 1).x, behind) << "the hand moves on";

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
    BalloonSlot& b = Slot(0, 0);
    b.angle = 0.0;
    b.swingSpeed = 1.0;
    Slot(1, 0).targetX = h.x + std::sin(1.0 * 3.141592 / 180.0) * b.stringLength;
    Slot(1, 0).targetY = h.y - std::cos(1.0 * 3.141592 / 180.0) * b.stringLength;
    UpdateBalloons(0, 1, 1.0);
    EXPECT_DOUBLE_EQ(b.swingSpeed, -0.4);
    EXPECT_DOUBLE_EQ(Slot(1, 0).swingSpeed, 0.4);
    EXPECT_DOUBLE_EQ(b.angle, 0.0) << "a bump keeps the angle";
    EXPECT_DOUBLE_EQ(b.tiltTarget, -6.0);

    b.swingSpeed = 1.0;
    Slot(1, 0).swingSpeed = 0.0;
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
    ChaosMode = 1;
    ComputeHeroHandPoints();
    EXPECT_EQ(BalloonHands[0].x, 120.0);
    EXPECT_EQ(BalloonHands[0].y, 210.0);
    EXPECT_EQ(BalloonHands[1].x, 100 + 53.0) << "Chaos moves only the first hand";

    ChaosMode = 0;
    AddBalloon(0, 4, 0, 0.0, 0.0);
    EXPECT_NEAR(Slot(0, 0).targetX, BalloonHands[0].x + std::sin(30 * 3.141592 / 180) * Slot(0, 0).stringLength, 1e-9);
    EXPECT_NEAR(Slot(0, 0).targetY, BalloonHands[0].y - std::cos(30 * 3.141592 / 180) * Slot(0, 0).stringLength, 1e-9);
}

TEST_F(BalloonsTest, HitsFromArrowsAndTheCeiling) {
    AddBalloon(0, 4, 0, 300.0, 100.0);
    AddBalloon(0, 4, 0, 360.0, 20.0);  // box top at -15: above the top of the view
    // Heaven: no balloon boxes, no ceiling; a cherub's box pops.
    CheckBalloonHits(0);
    EXPECT_EQ(HitBoxCount, 0);
    EXPECT_FALSE(Slot(0, 1).popping);
    AddHitBox(310.0, 330.0, 90.0, 120.0, HITBOX_HAZARD, nullptr, 0);
    AddHitBox(280.0, 290.0, 60.0, 70.0, HITBOX_PLATFORM, nullptr, 0);
    CheckBalloonHits(0);
    EXPECT_TRUE(Slot(0, 0).popping);
    EXPECT_EQ(ProgressBlock.awardCounters[kBalloonsPopped].count, 1u);

    // Chaos: the ceiling pops; the others list their boxes, popping or not.
    ChaosMode = 1;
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
    CheckBalloonHits(0);
    EXPECT_EQ(ProgressBlock.awardCounters[kBalloonsPopped].count, 2u) << "a balloon pops once";
}

}  // namespace
