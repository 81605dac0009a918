// The tutorial's pointer arrows and the ending overlay against the
// recording GL backend.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "framework/settings.h"
#include "framework/textures.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/run/stage_bottom.h"
#include "game/scenes/scenes.h"
#include "platform/qgl.h"
#include "render/frame/demo_overlays.h"
#include "tests/recorded_calls.h"

namespace {

// Fixture that resets the globals the overlays read (settings, stage scroll, floating texts, the
// ending actor, dialogue bubbles and fades), so each test starts from defaults and the program's
// own values come back afterwards.
class DemoOverlaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings, scroll and bottom depth are copied out first so TearDown can put them back;
        // the other globals are simply cleared at both ends.
        keptSettings = GameSettings;
        keptScroll = StageScroll;
        keptBottom = StageBottomDepth;
        GameSettings = GameSettingsRecord{};
        StageScroll = StageScrollRecord{};
        for (FloatingText& f : FloatingTexts) f = FloatingText{};
        ClearSceneActor(kEndingActor);
        ClearDialogueBubbles();
        FadeToBlack[0] = FadeToBlack[1] = 0;
        ScreenFadeAlpha = 0.0;
        EndingWalkState = 0;
        StageBottomDepth = 0.0;
        // Naming slot i as 1000 + i lets a test tell from a recorded glBindTexture which slot was
        // bound, as Bound(1000 + 273) does below.
        for (int i = 0; i < kTextureSlotCount; i++) TextureNames[i] = 1000 + i;
        // Recording starts after the names are set, so the log each test reads begins empty.
        QGL_InitRecording();
    }
    void TearDown() override {
        for (FloatingText& f : FloatingTexts) f = FloatingText{};
        ClearSceneActor(kEndingActor);
        ClearDialogueBubbles();
        FadeToBlack[0] = FadeToBlack[1] = 0;
        ScreenFadeAlpha = 0.0;
        EndingWalkState = 0;
        // Names go back to zero rather than to saved values, since none were kept.
        for (GLuint& name : TextureNames) name = 0;
        GameSettings = keptSettings;
        StageScroll = keptScroll;
        StageBottomDepth = keptBottom;
    }
    // A 60 px wide label at (400, 300): its box is x 363..442, y 291..320.
    static FloatingText& Label(int32_t anchor, int32_t targetX, double targetDepth) {
        FloatingText& f = FloatingTexts[0];
        // The slot is reset first so fields set by an earlier case cannot carry into this one.
        f = FloatingText{};
        f.active = 1;
        f.labelX = 400;
        f.labelY = 300;
        f.targetX = targetX;
        f.anchor = anchor;
        f.targetDepth = targetDepth;
        f.textWidth = 60.0;
        std::strcpy(f.text, "JUMP");
        return f;
    }
    // Keeps only the recorded calls of one GL function, in the order they were made.
    static std::vector<QglCall> Calls(int fn) {
        std::vector<QglCall> out;
        for (const QglCall& c : QGL_RecordedCalls())
            if (c.fn == fn) out.push_back(c);
        return out;
    }
    // For glBindTexture the second argument is the texture name, so this asks whether that name
    // was bound at any point since the recording was last cleared.
    static bool Bound(GLuint name) {
        for (const QglCall& c : Calls(QGL_glBindTexture))
            if (c.args[1] == name) return true;
        return false;
    }
    GameSettingsRecord keptSettings{};
    StageScrollRecord keptScroll{};
    double keptBottom = 0.0;
};

TEST_F(DemoOverlaysTest, AnArrowLeavesTheLabelBoxTowardsItsTarget) {
    // Each start is where the line from the label's centre (400, 300) to the target leaves the
    // box. For the right edge, dx 380 and dy 10 give y 300 + 42 × 10/380 at x 442. In the stage
    // case the target y is 1500 − 1000 = 500, which gives x 400 + 10 × 20/200 = 401 at the bottom
    // edge.
    struct Case {
        const char* what;
        int32_t anchor, targetX;
        double targetDepth, viewDepth;
        double startX, startY;  // where the stem begins, canvas y from the top
    } const cases[] = {
        {"straight above: the top edge", 5, 400, 100.0, 0.0, 400.0, 291.0},
        {"below on the stage: the bottom edge", 2, 410, 1500.0, 1000.0, 401.0, 320.0},
        {"far aside: the right edge", 5, 780, 310.0, 0.0, 442.0, 300.0 + 42.0 * 10.0 / 380.0},
        {"far aside: the left edge", 6, 20, 290.0, 0.0, 363.0, 300.0 - 37.0 * 10.0 / 380.0},
    };
    for (const Case& c : cases) {
        // Cleared for each case so Calls() sees only this arrow's calls.
        QGL_ClearRecording();
        StageScroll.viewDepth = c.viewDepth;
        const FloatingText& f = Label(c.anchor, c.targetX, c.targetDepth);
        DrawPointerArrows();
        const std::vector<QglCall> moves = Calls(QGL_glTranslated);
        ASSERT_GE(moves.size(), 3u) << c.what;
        EXPECT_NEAR(moves[0].args[0], c.startX, 1e-9) << c.what;
        // The recorded y is flipped for the 600-high canvas and raised by 3, so a start at canvas
        // y 291 is recorded as 312.
        EXPECT_NEAR(moves[0].args[1], 600.0 - c.startY + 3.0, 1e-9) << c.what;
        // The head sits at the target, turned like the stem.
        const double ty = c.anchor >= 5 ? c.targetDepth : c.targetDepth - c.viewDepth;
        EXPECT_EQ(moves[2].args[0], f.targetX) << c.what;
        EXPECT_EQ(moves[2].args[1], 600.0 - ty + 3.0) << c.what;
        // The turn points the stem's x axis (y up) at the target.
        const std::vector<QglCall> turns = Calls(QGL_glRotated);
        ASSERT_EQ(turns.size(), 2u);
        // The recorded angle is in degrees; the 1e-6 tolerance covers the short value of pi used
        // here.
        const double a = turns[0].args[0] * 3.141592 / 180.0;
        // dy is the start's canvas y minus the target's, which turns y-down canvas distances into
        // a y-up angle. Straight above, this gives dx 0, dy 191 and a 90-degree turn.
        const double dx = c.targetX - c.startX, dy = c.startY - ty, len = std::hypot(dx, dy);
        EXPECT_NEAR(std::cos(a), dx / len, 1e-6) << c.what;
        EXPECT_NEAR(std::sin(a), dy / len, 1e-6) << c.what;
        // The stem stops 40 short of the target; its highlight lies 3 across.
        const std::vector<std::string> corners = Recorded({QGL_glVertex2d});
        char farEnd[64];
        // In the straight-above case len is 191, so the third corner lies 153 along the turned
        // stem and -2 across.
        std::snprintf(farEnd, sizeof farEnd, "glVertex2d %.9g -2", len - 40.0 + 2.0);
        EXPECT_EQ(corners[2], farEnd) << c.what;
        // Anchor 6 puts the second move 3 to the positive side; every other anchor puts it at -3.
        EXPECT_EQ(moves[1].args[1], c.anchor == 6 ? 3.0 : -3.0) << c.what;
    }
}

TEST_F(DemoOverlaysTest, NoArrowInsideTheBoxTooShortOrAtVeryHighContrast) {
    // x 420 and y 310 both lie inside 363..442 by 291..320, so no line to the target leaves the
    // box.
    Label(5, 420, 310.0);  // in the label box
    DrawPointerArrows();
    EXPECT_TRUE(Calls(QGL_glRotated).empty());
    QGL_ClearRecording();
    // The gap from the top edge at 291 to y 252 is 39, less than the 40 the stem is cut back by.
    Label(5, 400, 252.0);  // 39 above the box's top edge: no stem left
    DrawPointerArrows();
    EXPECT_TRUE(Calls(QGL_glRotated).empty());
    QGL_ClearRecording();
    FloatingTexts[0].active = 0;
    DrawPointerArrows();
    // An inactive slot is skipped before any glBegin, so nothing at all is begun.
    EXPECT_TRUE(Calls(QGL_glBegin).empty()) << "no active labels, nothing drawn";
    // The label is made active again so that the empty log below comes from contrast mode 2 alone.
    Label(5, 400, 100.0);
    GameSettings.contrastMode = 2;
    QGL_ClearRecording();
    DrawPointerArrows();
    EXPECT_TRUE(QGL_RecordedCalls().empty());
}

TEST_F(DemoOverlaysTest, ArrowColoursByAnchorAndContrast) {
    struct Case {
        int32_t contrast, anchor;
        float dark, light;  // red components
    } const cases[] = {{0, 5, 0.078125f, 0.63671875f}, {0, 2, 0.3359375f, 0.6328125f}, {1, 5, 0.20390625f, 0.6796875f}};
    for (const Case& c : cases) {
        QGL_ClearRecording();
        GameSettings.contrastMode = c.contrast;
        // Both targets land above the box: anchor 5 reads 100 as a canvas y, and anchor 2 gives
        // -900 − 1000 = -1900 with the view depth set next.
        Label(c.anchor, 400, c.anchor == 5 ? 100.0 : -900.0);
        StageScroll.viewDepth = 1000.0;
        DrawPointerArrows();
        const std::vector<QglCall> colours = Calls(QGL_glColor4f);
        ASSERT_GE(colours.size(), 4u);
        EXPECT_FLOAT_EQ(static_cast<float>(colours[0].args[0]), c.dark) << c.contrast << " " << c.anchor;
        EXPECT_FLOAT_EQ(static_cast<float>(colours[1].args[0]), c.light) << c.contrast << " " << c.anchor;
        EXPECT_FLOAT_EQ(static_cast<float>(colours[2].args[0]), c.dark);
        EXPECT_FLOAT_EQ(static_cast<float>(colours[3].args[0]), c.light);
    }
}

TEST_F(DemoOverlaysTest, TheClosingCardFadesInAndIsGoneFromOneAndAHalf) {
    SceneActorRecord& rec = SceneActors[kEndingActor];
    FadeToBlack[0] = 1;
    ScreenFadeAlpha = 0.99;
    rec.track[0].frame = 5;  // second row: one unit higher
    rec.finalAlpha = 0.5;
    DrawEndingOverlay();
    const std::vector<QglCall> colours = Calls(QGL_glColor4f);
    ASSERT_FALSE(colours.empty());
    // While finalAlpha is below 1, the card's alpha is that value as it stands.
    EXPECT_FLOAT_EQ(static_cast<float>(colours[0].args[3]), 0.5f);
    const std::vector<std::string> corners = Recorded({QGL_glVertex2i});
    ASSERT_GE(corners.size(), 4u);
    // The first and third corners are opposite, making a card 32 wide and 38 high in GL
    // coordinates.
    EXPECT_EQ(corners[0], "glVertex2i 352 186");
    EXPECT_EQ(corners[2], "glVertex2i 384 148");
    EXPECT_EQ(Recorded({QGL_glTexCoord2d})[0], "glTexCoord2d 0.25 0.3046875");
    EXPECT_FALSE(Bound(1000 + 273)) << "nothing but the card in the black";

    QGL_ClearRecording();
    // Above 1 the alpha is capped, so 1.2 draws fully opaque.
    rec.finalAlpha = 1.2;
    DrawEndingOverlay();
    EXPECT_FLOAT_EQ(static_cast<float>(Calls(QGL_glColor4f)[0].args[3]), 1.0f);
    QGL_ClearRecording();
    // At 1.5 the card is not drawn, and no glBegin is recorded.
    rec.finalAlpha = 1.5;
    DrawEndingOverlay();
    EXPECT_TRUE(Calls(QGL_glBegin).empty());
}

TEST_F(DemoOverlaysTest, TheMainFigureIsDrawnAndItsPlaceKeptOnTheHerosDifficulties) {
    SceneActorRecord& rec = SceneActors[kEndingActor];
    rec.track[1].x = 400.0;
    rec.track[1].y = 470.0;
    rec.poseMode = 21;  // its own column, 4 to the left
    DifficultyIndex = 1;
    DrawEndingOverlay();
    // With pose 21 on difficulty 1, the figure's kept place is 36 left of and 64 above its track
    // position (400, 470).
    EXPECT_EQ(rec.figureDrawX, 364.0);
    EXPECT_EQ(rec.figureDrawY, 406.0);
    // At the default contrast, the figure is drawn with the sprite in slot 273.
    EXPECT_TRUE(Bound(1000 + 273));

    rec.figureDrawX = rec.figureDrawY = 0.0;
    // Both places are zeroed first, so a zero afterwards shows that the draw on difficulty 0 wrote
    // nothing.
    DifficultyIndex = 0;
    DrawEndingOverlay();
    EXPECT_EQ(rec.figureDrawX, 0.0) << "only on easy and hard";
}

TEST_F(DemoOverlaysTest, VeryHighContrastBlocksTurnBlueForTheSpeaker) {
    SceneActorRecord& rec = SceneActors[kEndingActor];
    rec.track[1].x = 400.0;
    rec.track[1].y = 470.0;
    DifficultyIndex = 1;
    GameSettings.contrastMode = 2;
    GameSettings.blendMode = 2;
    // Relies on the main figure's block colour and the white after it being the last two glColor4f
    // calls of the frame.
    auto lastBlock = [] {
        std::vector<QglCall> colours = Calls(QGL_glColor4f);
        // The main figure comes last: its block colour, then white.
        return colours[colours.size() - 2];
    };
    DrawEndingOverlay();
    QglCall block = lastBlock();
    // Without a dialogue bubble the block is drawn with red 1 and green 0.3.
    EXPECT_FLOAT_EQ(static_cast<float>(block.args[0]), 1.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(block.args[1]), 0.3f);
    EXPECT_FALSE(Bound(1000 + 273)) << "blocky: no sprite";

    QGL_ClearRecording();
    // Once a dialogue bubble exists, the same block turns blue: red 0 and blue 1.
    AddDialogueBubble(2, 7, 50, 1);
    DrawEndingOverlay();
    block = lastBlock();
    EXPECT_FLOAT_EQ(static_cast<float>(block.args[0]), 0.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(block.args[2]), 1.0f);

    QGL_ClearRecording();
    // Blend mode 1 keeps the block and also draws the sprite, so slot 273 is bound again.
    GameSettings.blendMode = 1;
    DrawEndingOverlay();
    EXPECT_TRUE(Bound(1000 + 273)) << "mixed: the sprite over the block";
}

}  // namespace
