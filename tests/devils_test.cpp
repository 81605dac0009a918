// The devils of the heroine's difficulties: starting, turning, steering
// round the boxes within the time budget, and their drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/settings.h"
#include "framework/textures.h"
#include "game/run/game_frame.h"
#include "game/world/collision_boxes.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/effects/devils.h"
#include "tests/recorded_calls.h"

namespace {

// A clock that moves on by a given step at every reading.
double FakeNow = 0.0;
double FakeStep = 0.0;
double FakeClock() {
    double now = FakeNow;
    FakeNow += FakeStep;
    return now;
}

class DevilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        keptSettings = GameSettings;
        keptSpeed = SpeedIndex;
        GameSettings = GameSettingsRecord{};
        SpeedIndex = 4;  // one unit of time per step
        FakeNow = 0.0;
        FakeStep = 0.0;
        DevilClockMs = FakeClock;
        HitBoxCount = 0;
        for (DevilRecord& d : Devils) d = DevilRecord{};
        SeedRand15(3);
    }
    void TearDown() override {
        for (DevilRecord& d : Devils) d = DevilRecord{};
        HitBoxCount = 0;
        for (GLuint& name : TextureNames) name = 0;
        DevilClockMs = keptClock;
        GameSettings = keptSettings;
        SpeedIndex = keptSpeed;
    }
    static void AddBox(double x0, double x1, double y0, double y1, int32_t kind = 4, int32_t item = 0) {
        HitBoxes[HitBoxCount] = HitBox{x0, x1, y0, y1};
        HitBoxKinds[HitBoxCount] = kind;
        HitBoxItemIndex[HitBoxCount] = item;
        HitBoxCount++;
    }
    // A devil in the middle of the screen flying up.
    static DevilRecord& Flying(int slot, double x, double y, double heading, double target) {
        DevilRecord& d = Devils[slot];
        d = DevilRecord{};
        d.active = 1;
        d.x = x;
        d.y = y;
        d.heading = heading;
        d.targetHeading = target;
        d.speed = 2.5;
        d.frameTimer = 5.0;
        return d;
    }
    GameSettingsRecord keptSettings{};
    int32_t keptSpeed = 4;
    double (*keptClock)() = DevilClockMs;
};

TEST_F(DevilsTest, SpawningFillsFreeSlotsOnAClearPathAndNoneAtVeryHighContrast) {
    GameSettings.contrastMode = 2;
    EXPECT_TRUE(SpawnDevil()) << "success, so that a retrying caller stops";
    for (const DevilRecord& d : Devils) EXPECT_FALSE(d.active);

    GameSettings.contrastMode = 0;
    for (int i = 0; i < kDevils; i++) {
        // A path near the edge can break the screen rule: the game step retries.
        bool started = false;
        for (int attempt = 0; attempt < 100 && !started; attempt++) started = SpawnDevil();
        ASSERT_TRUE(started);
        const DevilRecord& d = Devils[i];
        EXPECT_TRUE(d.active);
        EXPECT_GE(d.x, 300.0);
        EXPECT_LT(d.x, 600.0);
        EXPECT_TRUE((d.y == 650.0 && d.heading == 0.0) || (d.y == -50.0 && d.heading == 180.0));
        EXPECT_GE(d.targetHeading, d.heading - 30.0);
        EXPECT_LT(d.targetHeading, d.heading + 30.0);
        EXPECT_GE(d.speed, 2.0);
        EXPECT_LT(d.speed, 4.0);
    }
    EXPECT_FALSE(SpawnDevil()) << "all three are flying";

    // A wall across the whole middle blocks every new path; the slot stays free.
    for (DevilRecord& d : Devils) d = DevilRecord{};
    AddBox(0.0, 800.0, -200.0, 800.0);
    EXPECT_FALSE(SpawnDevil());
    EXPECT_FALSE(Devils[0].active);
}

TEST_F(DevilsTest, TurningTakesTheShortWayAndStopsAtTheTarget) {
    struct Case {
        double heading, target;
        double afterOneStep;  // r = 1.6 x 2.5 = 4 degrees a unit
    } const cases[] = {
        {0.0, 20.0, 4.0},
        {0.0, -20.0, -4.0},
        {350.0, 10.0, 354.0},  // across 360 upwards
        {358.0, 10.0, 2.0},    // wraps past 360
        {10.0, 350.0, 6.0},    // across 0 downwards
        {2.0, 350.0, 358.0},   // wraps below 0
        {180.0, 198.0, 184.0},
        {20.0, 20.0, 20.0},
    };
    for (const Case& c : cases) {
        Flying(0, 400.0, 300.0, c.heading, c.target);
        UpdateDevils(1.0);
        EXPECT_DOUBLE_EQ(Devils[0].heading, c.afterOneStep) << c.heading << " -> " << c.target;
    }
    DevilRecord& d = Flying(0, 400.0, 600.0, 0.0, 20.0);
    for (int i = 0; i < 4; i++) UpdateDevils(1.0);
    EXPECT_DOUBLE_EQ(d.heading, 16.0);
    UpdateDevils(1.0);
    EXPECT_EQ(d.heading, 20.0) << "stops exactly at the target";
    UpdateDevils(1.0);
    EXPECT_EQ(d.heading, 20.0);
}

TEST_F(DevilsTest, MovingAnimatingAndLeavingTheScreen) {
    DevilRecord& d = Flying(0, 400.0, 300.0, 0.0, 0.0);
    d.frameTimer = 0.5;
    UpdateDevils(1.0);
    EXPECT_DOUBLE_EQ(d.y, 295.0) << "2 x speed a unit, up the screen";
    EXPECT_DOUBLE_EQ(d.x, 400.0);
    EXPECT_EQ(d.frame, 1);
    EXPECT_DOUBLE_EQ(d.frameTimer, 4.5);
    d.frame = 7;
    d.frameTimer = 1.0;
    UpdateDevils(1.0);
    EXPECT_EQ(d.frame, 0);

    d.y = -46.0;  // up past -50
    UpdateDevils(1.0);
    EXPECT_FALSE(d.active);
    DevilRecord& down = Flying(1, 400.0, 647.0, 180.0, 180.0);
    UpdateDevils(1.0);
    EXPECT_FALSE(down.active);
    DevilRecord& aside = Flying(2, 851.0, 300.0, 0.0, 0.0);
    UpdateDevils(1.0);
    EXPECT_FALSE(aside.active);
}

TEST_F(DevilsTest, SteeringPicksTheFirstClearOffsetAroundTheHeading) {
    // Left of the middle: straight up the corners at x 195 break the screen
    // rule close ahead, and 15 degrees to the right (heading -15) clears it.
    DevilRecord& d = Flying(0, 195.0, 300.0, 0.0, 0.0);
    SteerDevil(0, 0.0);
    EXPECT_EQ(d.targetHeading, -15.0);

    // A box right ahead: some offset of 15..119 by 4 either way clears it.
    DevilRecord& e = Flying(1, 400.0, 400.0, 0.0, 0.0);
    AddBox(380.0, 420.0, 250.0, 270.0);
    SteerDevil(1, 0.0);
    const double offset = e.targetHeading < 0 ? -e.targetHeading : e.targetHeading;
    EXPECT_GE(offset, 15.0);
    EXPECT_LE(offset, 119.0);
    EXPECT_EQ(static_cast<int>(offset - 15.0) % 4, 0);
    // With nothing in the way the target stays.
    HitBoxCount = 0;
    const double found = e.targetHeading;
    SteerDevil(1, 0.0);
    EXPECT_EQ(e.targetHeading, found);
}

TEST_F(DevilsTest, NoClearHeadingKeepsTheTarget) {
    AddBox(0.0, 800.0, -200.0, 800.0);
    DevilRecord& d = Flying(0, 400.0, 300.0, 0.0, 12.0);
    SteerDevil(0, 0.0);
    EXPECT_EQ(d.targetHeading, 12.0);
}

TEST_F(DevilsTest, ADevilsOwnMarkedBoxIsNoObstacleToIt) {
    AddBox(380.0, 420.0, 250.0, 270.0, 8, 0);
    DevilRecord& d = Flying(0, 400.0, 400.0, 0.0, 0.0);
    SteerDevil(0, 0.0);
    EXPECT_EQ(d.targetHeading, 0.0);
    DevilRecord& other = Flying(1, 400.0, 400.0, 0.0, 0.0);
    SteerDevil(1, 0.0);
    EXPECT_NE(other.targetHeading, 0.0) << "another devil's box blocks";
}

TEST_F(DevilsTest, TheClockBudgetStopsSteeringAndLaterDevils) {
    // Every reading of the clock moves it on by a millisecond: the search
    // runs out of time before it can reach a clear offset.
    AddBox(380.0, 420.0, 250.0, 270.0);
    DevilRecord& d = Flying(0, 400.0, 400.0, 0.0, 0.0);
    FakeStep = 1.0;
    SteerDevil(0, FakeClock());
    EXPECT_EQ(d.targetHeading, 0.0);

    // The same search with time to spare turns away.
    FakeStep = 0.0;
    SteerDevil(0, FakeClock());
    EXPECT_NE(d.targetHeading, 0.0);

    // The first devil's steering spends the step's budget: the others are not moved.
    HitBoxCount = 0;
    for (int i = 0; i < 40; i++) AddBox(0.0, 1.0, 1000.0, 1001.0);  // far away, but each one is checked
    Flying(0, 400.0, 400.0, 0.0, 0.0);
    DevilRecord& second = Flying(1, 400.0, 300.0, 0.0, 0.0);
    FakeStep = 0.1;
    UpdateDevils(1.0);
    EXPECT_DOUBLE_EQ(Devils[0].y, 395.0);
    EXPECT_DOUBLE_EQ(second.y, 300.0);
}

TEST_F(DevilsTest, DrawingTheSpriteAndTheVeryHighContrastBlock) {
    for (int i = 0; i < kTextureSlotCount; i++) TextureNames[i] = 1000 + i;
    QGL_InitRecording();
    DevilRecord& d = Flying(0, 401.7, 250.9, 30.0, 30.0);
    d.frame = 4;  // second row, second cell
    DrawDevils();
    EXPECT_EQ(Recorded({QGL_glTranslated}), std::vector<std::string>{"glTranslated 401 350 0"});
    EXPECT_EQ(Recorded({QGL_glRotated}), std::vector<std::string>{"glRotated 210 0 0 1"});
    EXPECT_EQ(Recorded({QGL_glBindTexture}), std::vector<std::string>{"glBindTexture 3553 1098"});
    EXPECT_EQ(Recorded({QGL_glVertex2i}), (std::vector<std::string>{"glVertex2i -33 -40", "glVertex2i 33 -40",
                                                                     "glVertex2i 33 40", "glVertex2i -33 40"}));
    const std::vector<std::string> texels = Recorded({QGL_glTexCoord2d});
    ASSERT_EQ(texels.size(), 4u);
    EXPECT_EQ(texels[0], "glTexCoord2d 0.2578125 0.3125");
    EXPECT_EQ(texels[2], "glTexCoord2d 0.515625 0.625");

    struct Case {
        int32_t blend;
        bool block, sprite;
    } const cases[] = {{0, false, true}, {1, true, true}, {2, true, false}};
    GameSettings.contrastMode = 2;
    for (const Case& c : cases) {
        QGL_ClearRecording();
        GameSettings.blendMode = c.blend;
        DrawDevils();
        const std::vector<std::string> binds = Recorded({QGL_glBindTexture});
        bool block = false, sprite = false;
        for (const std::string& b : binds) {
            block = block || b == "glBindTexture 3553 0";
            sprite = sprite || b == "glBindTexture 3553 1098";
        }
        EXPECT_EQ(block, c.block) << c.blend;
        EXPECT_EQ(sprite, c.sprite) << c.blend;
        const std::vector<std::string> colours = Recorded({QGL_glColor4f, QGL_glColor4d});
        ASSERT_FALSE(colours.empty());
        EXPECT_NE(colours.front().find(" 1 0 0 1"), std::string::npos) << "red: " << colours.front();
        EXPECT_NE(colours.back().find(" 1 1 1 1"), std::string::npos) << "white after";
    }
}

}  // namespace
