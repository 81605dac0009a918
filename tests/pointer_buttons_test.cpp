// The pointer scheme's run buttons: which panel shows which buttons, the
// hover report, and the frame and label cells against the recording GL backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/input.h"
#include "framework/settings.h"
#include "framework/textures.h"
#include "game/bonus/balloons.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/run/pointer_panel.h"
#include "game/run/run_controls.h"
#include "platform/qgl.h"
#include "render/hud/pointer_buttons.h"
#include "tests/recorded_calls.h"

namespace {

// Each test starts in the pointer scheme (2), stage 2, difficulty 1, with the panel fully shown
// and recording on. TearDown puts the shared globals back.
class PointerButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings = GameSettingsRecord{};
        // Texture slot i gets the name 1000 + i, so Bound can turn a bound name back into its slot
        // by subtracting 1000.
        for (int i = 0; i < kTextureSlotCount; i++) TextureNames[i] = 1000 + i;
        ControlScheme = 2;
        DemoRunActive = 0;
        StageIndex = 2;
        DifficultyIndex = 1;
        FallCompleted = 0;
        StageGoalReached = 0;
        PointerSteeringRun = 0;
        PointerButtonPending = 0;
        PointerButtonDelay = 0.0;
        BonusWinPanelShown = 0;
        PointerSchemeState = PointerSchemeStateRecord{};
        PointerPanelAlpha = 1.0;
        InputEvent = InputEventRecord{};
        QGL_InitRecording();
    }
    void TearDown() override {
        for (GLuint& name : TextureNames) name = 0;
        ControlScheme = 1;
        PointerSchemeState = PointerSchemeStateRecord{};
        PointerPanelAlpha = 0.0;
        StageIndex = DifficultyIndex = 0;
        MallFloorCount = 0;
        BonusWinPanelShown = 0;
        HoverButton = HoveredButton = 0;
        GameSettings = GameSettingsRecord{};
    }
    void PointAt(int x, int y) {
        InputEvent.x = x;
        InputEvent.y = y;
    }
    // The texture names bound, in order.
    static std::vector<int> Bound() {
        std::vector<int> out;
        // Binds of name 0 are skipped, so only real sheets are listed.
        for (const QglCall& c : QGL_RecordedCalls())
            if (c.fn == QGL_glBindTexture && c.args[1] != 0) out.push_back(static_cast<int>(c.args[1]) - 1000);
        return out;
    }
    // The first texel u of each frame half drawn (in texels).
    static std::vector<int> FrameCells() {
        std::vector<int> out;
        const auto& calls = QGL_RecordedCalls();
        // A frame half is found as the first texture coordinate after each bind of name 1257 (slot
        // 257). Its u is scaled to texels and rounded, so a u of 41/256 gives 41.
        for (size_t i = 0; i < calls.size(); i++)
            if (calls[i].fn == QGL_glBindTexture && calls[i].args[1] == 1257)
                for (size_t j = i + 1; j < calls.size(); j++)
                    if (calls[j].fn == QGL_glTexCoord2d) {
                        out.push_back(static_cast<int>(calls[j].args[0] * 256.0 + 0.5));
                        break;
                    }
        return out;
    }
};

// In scheme 1, or during a demo run, nothing is drawn and both hover reports are cleared.
TEST_F(PointerButtonsTest, NothingOutsideThePointerSchemeOrInADemo) {
    PointerSchemeState.mode = PANEL_PAUSE;
    PointAt(400, 320);
    for (int variant = 0; variant < 2; variant++) {
        ControlScheme = variant == 0 ? 1 : 2;
        DemoRunActive = variant == 1;
        HoverButton = HoveredButton = 7;
        DrawPointerButtons();
        EXPECT_TRUE(QGL_RecordedCalls().empty()) << variant;
        EXPECT_EQ(HoverButton, 0);
        EXPECT_EQ(HoveredButton, 0);
    }
}

TEST_F(PointerButtonsTest, PanelsOfferTheirButtonsWithTheirLabels) {
    struct Case {
        const char* what;
        int mode;
        int stage, difficulty;
        bool wholeFall, steering;
        int pointY;              // over one button
        int hover, panelHover;   // what the pointer reports
        std::vector<int> sheets; // label sheets bound after the frames
    } const cases[] = {
        {"after a fall: try again and exit", PANEL_AFTER_FALL, 2, 1, false, false, 320, 10, 1, {228, 224}},
        {"exit 100 px higher at the end of the whole fall", PANEL_AFTER_FALL, 6, 1, true, false, 290, 2, 2, {224}},
        {"pause: play and give up", PANEL_PAUSE, 2, 1, false, false, 400, 12, 2, {228, 225}},
        {"pause while steering: play 20 px higher, no give up", PANEL_PAUSE, 2, 1, false, true, 280, 11, 1, {228}},
    };
    for (const Case& c : cases) {
        QGL_ClearRecording();
        PointerSchemeState.mode = c.mode;
        StageIndex = c.stage;
        DifficultyIndex = c.difficulty;
        FallCompleted = c.wholeFall;
        PointerSteeringRun = c.steering;
        PointAt(400, c.pointY);
        DrawPointerButtons();
        EXPECT_EQ(HoverButton, c.hover) << c.what;
        EXPECT_EQ(HoveredButton, c.panelHover) << c.what;
        std::vector<int> labels;
        // Slot 257 is the frame sheet, so it is dropped and only the label sheets remain, in
        // drawing order.
        for (int slot : Bound())
            if (slot != 257) labels.push_back(slot);
        EXPECT_EQ(labels, c.sheets) << c.what;
    }
}

TEST_F(PointerButtonsTest, AFadingPanelHighlightsButReportsNoButtonAndAPressedButtonShowsPressed) {
    PointerSchemeState.mode = PANEL_AFTER_FALL;
    PointAt(350, 400);  // the lower button, Exit
    // At alpha 0.93 the panel still highlights the hovered button (HoveredButton 2) but reports no
    // button in HoverButton.
    PointerPanelAlpha = 0.93;
    DrawPointerButtons();
    EXPECT_EQ(HoverButton, 0);
    EXPECT_EQ(HoveredButton, 2);
    EXPECT_EQ(FrameCells(), (std::vector<int>{41, 112, 185, 256})) << "upper plain, lower hovered (right half mirrored)";

    QGL_ClearRecording();
    PointerPanelAlpha = 1.0;
    // A pending press with 2.5 delay left draws the lower button with cells 113 to 184 instead of
    // the hovered 185 to 256. At 0.5 left the press has played out, and the hovered cells return.
    PointerButtonPending = 2;
    PointerButtonDelay = 2.5;
    DrawPointerButtons();
    EXPECT_EQ(HoverButton, 2);
    EXPECT_EQ(FrameCells(), (std::vector<int>{41, 112, 113, 184}));
    PointerButtonDelay = 0.5;  // the press has played out
    QGL_ClearRecording();
    DrawPointerButtons();
    EXPECT_EQ(FrameCells(), (std::vector<int>{41, 112, 185, 256}));
}

// With 199 mall floors in the won bonus stage, the upper button is play again (1) and the won flag
// is set. The flag alone keeps play again even at 150 floors; once it is cleared, the button is
// try again (10).
TEST_F(PointerButtonsTest, AWonBonusStageOffersPlayAgainAndKeepsOfferingIt) {
    PointerSchemeState.mode = PANEL_AFTER_FALL;
    StageIndex = kBonusStage;
    DifficultyIndex = BONUS_MALL;
    MallFloorCount = 199;
    PointAt(400, 320);
    DrawPointerButtons();
    EXPECT_EQ(HoverButton, 1);
    EXPECT_EQ(BonusWinPanelShown, 1);
    MallFloorCount = 150;
    DrawPointerButtons();
    EXPECT_EQ(HoverButton, 1) << "still play again while the flag stays set";
    BonusWinPanelShown = 0;
    DrawPointerButtons();
    EXPECT_EQ(HoverButton, 10);
}

TEST_F(PointerButtonsTest, VeryHighContrastBacksAHoveredButtonInWhiteWithBlackInk) {
    GameSettings.contrastMode = 2;
    PointerSchemeState.mode = PANEL_PAUSE;
    PointerPanelAlpha = 0.8;
    PointAt(400, 320);  // Play
    DrawPointerButtons();
    // Colour calls are listed in order. The hovered Play is backed in white with black ink, while
    // Give Up is backed in black with white ink, all at alpha 0.8 as recorded in float. The last
    // call restores opaque white.
    const std::vector<std::string> colours = Recorded({QGL_glColor4f});
    ASSERT_GE(colours.size(), 4u);
    EXPECT_EQ(colours[0], "glColor4f 1 1 1 0.800000012");
    EXPECT_EQ(colours[1], "glColor4f 0 0 0 0.800000012");
    EXPECT_EQ(colours[2], "glColor4f 0 0 0 0.800000012") << "give up, not hovered, backed in black";
    EXPECT_EQ(colours[3], "glColor4f 1 1 1 0.800000012");
    EXPECT_EQ(colours.back(), "glColor4f 1 1 1 1");
}

}  // namespace
