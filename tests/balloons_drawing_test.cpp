// Heaven's balloons drawn against the recording GL backend: the string from
// the balloon to the hand, the body's cell and colour, and the contrast forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/settings.h"
#include "framework/textures.h"
#include "game/bonus/balloons.h"
#include "game/hazards/cherubs.h"
#include "platform/qgl.h"
#include "render/actors/balloons_cherubs.h"
#include "tests/recorded_calls.h"

namespace {

class BalloonsDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings = GameSettingsRecord{};
        for (int i = 0; i < kTextureSlotCount; i++) TextureNames[i] = 1000 + i;
        hand = BalloonHand{};
        hand.x = 400.0;
        hand.y = 500.0;
        QGL_InitRecording();
    }
    void TearDown() override {
        for (GLuint& name : TextureNames) name = 0;
        GameSettings = GameSettingsRecord{};
    }
    BalloonSlot& Balloon(int slot, double x, double y) {
        BalloonSlot& b = hand.slots[slot];
        b = BalloonSlot{};
        b.active = 1;
        b.x = x;
        b.y = y;
        b.colour = 3;
        return b;
    }
    // The texel corners of the balloon sheet's quads.
    static std::vector<std::string> Sprite() {
        std::vector<std::string> out;
        bool bound = false;
        for (const QglCall& call : QGL_RecordedCalls()) {
            if (call.fn == QGL_glBindTexture) bound = call.args[1] == 1171;
            if (bound && call.fn == QGL_glTexCoord2d) out.push_back(DescribeCall(call));
        }
        return out;
    }
    BalloonHand hand{};
};

// The string's frame turns so that its x axis reaches the hand point.
TEST_F(BalloonsDrawingTest, TheStringRunsFromTheBalloonToTheHand) {
    struct Case {
        double x, y;
        double rotation;  // of the string's frame, degrees
        double length;
    } const cases[] = {
        {400, 400, -90.0, 100.0},        // straight below: vertical
        {350, 450, -45.0, 70.7106781},   // down and to the right
        {300, 500, 0.0, 100.0},          // level: the guard keeps it defined
        {450, 550, 135.0, 70.7106781},   // up and to the left
    };
    for (const Case& c : cases) {
        QGL_ClearRecording();
        Balloon(0, c.x, c.y);
        DrawBalloons(&hand);
        std::vector<double> rotations, xs;
        for (const QglCall& call : QGL_RecordedCalls()) {
            if (call.fn == QGL_glRotated) rotations.push_back(call.args[0]);
            if (call.fn == QGL_glVertex2d && xs.size() < 4) xs.push_back(call.args[0]);
        }
        ASSERT_EQ(rotations.size(), 2u);
        EXPECT_NEAR(rotations[0], c.rotation, 1e-6) << c.x << "," << c.y;
        ASSERT_EQ(xs.size(), 4u);
        EXPECT_NEAR(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3])), c.length, 1e-6);
        EXPECT_NEAR(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3])), 0.0, 1e-9);
    }
}

TEST_F(BalloonsDrawingTest, TheBodyTakesItsPaletteColourAndCellAndABurstOneHasNoString) {
    Balloon(0, 400, 400).tilt = 10.0;
    DrawBalloons(&hand);
    EXPECT_EQ(Recorded({QGL_glRotated})[1], "glRotated -97 0 0 1") << "tilt x 0.7 on top of the string's angle";
    std::vector<std::string> colours = Recorded({QGL_glColor4f});
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0], "glColor4f 0.300000012 0.300000012 0.300000012 0.400000006");
    EXPECT_EQ(colours[1], "glColor4f 0.22265625 0.703125 0.2890625 0.899999976");
    EXPECT_EQ(colours[2], "glColor4f 1 1 1 1");
    EXPECT_EQ(Sprite()[0], "glTexCoord2d 0.6875 0.41015625");

    QGL_ClearRecording();
    BalloonSlot& burst = Balloon(0, 400, 400);
    burst.popping = 1;
    burst.popFrame = 2;
    DrawBalloons(&hand);
    EXPECT_EQ(Recorded({QGL_glRotated}).size(), 1u) << "no string for a burst balloon";
    EXPECT_EQ(Sprite()[0], "glTexCoord2d 0.6875 0.60546875");

    QGL_ClearRecording();
    burst.popFrame = 0;
    DrawBalloons(&hand);
    EXPECT_TRUE(Sprite().empty()) << "a burst without a picture draws nothing";
}

TEST_F(BalloonsDrawingTest, VeryHighContrastDrawsAThickWhiteStringAndBlocksByBlendMode) {
    GameSettings.contrastMode = 2;
    Balloon(0, 400, 400);
    struct Case {
        int blend;
        bool block, sprite;
    } const cases[] = {{0, false, true}, {1, true, true}, {2, true, false}};
    for (const Case& c : cases) {
        QGL_ClearRecording();
        GameSettings.blendMode = c.blend;
        DrawBalloons(&hand);
        const std::vector<std::string> colours = Recorded({QGL_glColor4f});
        EXPECT_EQ(colours[0], "glColor4f 1 1 1 1") << "the string, white";
        const std::vector<std::string> vertices = Recorded({QGL_glVertex2d});
        EXPECT_NE(std::find(vertices.begin(), vertices.end(), "glVertex2d 0 2"), vertices.end()) << "4 px thick";
        bool block = false;
        for (const std::string& v : vertices) block = block || v == "glVertex2d -20 35";
        EXPECT_EQ(block, c.block) << c.blend;
        EXPECT_EQ(!Sprite().empty(), c.sprite) << c.blend;
    }
}

// Cherubs grow as they come in from the side; without `all` only those still
// short of the middle are drawn (the second pass puts them in front).
TEST_F(BalloonsDrawingTest, CherubsGrowFromTheSideAndTheSecondPassSkipsThosePastTheMiddle) {
    ClearCherubs();
    struct Case {
        double x, speed;
        uint8_t all;
        double width;  // 0: not drawn
    } const cases[] = {
        {700, 2.0, 1, 2 * static_cast<int>(22 * 0.3)},   // k = 0.3 at the right edge moving right
        {0, 2.0, 1, 2 * 50},                              // k = 2.3 at the left edge moving right
        {450, 2.0, 0, 0},                                 // past the middle: not in the second pass
        {350, 2.0, 0, 2 * static_cast<int>(22 * (350.0 / 350.0 + 0.3))},
        {450, -2.0, 0, 2 * static_cast<int>(22 * (450.0 / 350.0 + 0.3))},  // moving left, short of the middle
        {300, 0.0, 1, 0},                                 // a cherub at rest is never drawn
    };
    for (const Case& c : cases) {
        QGL_ClearRecording();
        ClearCherubs();
        Cherubs[0].active = 1;
        Cherubs[0].x = c.x;
        Cherubs[0].y = 200.0;
        Cherubs[0].speedX = c.speed;
        Cherubs[0].frame = 5;  // the wing's fourth picture
        DrawCherubs(c.all);
        std::vector<double> xs;
        std::vector<double> us;
        for (const QglCall& call : QGL_RecordedCalls()) {
            if (call.fn == QGL_glVertex2i) xs.push_back(call.args[0]);
            if (call.fn == QGL_glTexCoord2d) us.push_back(call.args[0] * 256.0);
        }
        if (c.width == 0) {
            EXPECT_TRUE(xs.empty()) << c.x << " " << c.speed;
            continue;
        }
        ASSERT_EQ(xs.size(), 4u) << c.x;
        EXPECT_NEAR(xs[2] - xs[0], c.width, 1.0) << c.x << " " << c.speed;
        // Cell 3 of the cycle, u 135..180, reversed for a cherub flying right.
        EXPECT_EQ(us[0], c.speed > 0 ? 180.0 : 135.0) << c.x;
    }
    ClearCherubs();
}

}  // namespace
