// The pointer scheme's panels: which one shows, the fades and the browse click.
#include <gtest/gtest.h>

#include "framework/input.h"
#include "framework/settings.h"
#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "game/run/pointer_panel.h"
#include "tests/sample_fixture.h"

namespace {

// Steps UpdatePointerPanel with 1.0 per call through shared game globals and checks the panel mode
// in PointerSchemeState and the fade in PointerPanelAlpha. SetUp puts the pointer scheme
// (ControlScheme 2) into a plain running game with the pointer low at y 400, and TearDown restores
// the scheme and flags that other tests read. A panel change fades the old panel to zero, switches
// the mode with alpha still zero, and only then fades the new panel in.
struct PointerPanelTest : ::testing::Test {
    void SetUp() override {
        ControlScheme = 2;
        DemoRunActive = 0;
        GameOverFlag = 0;
        PausedFlag = 0;
        SpeedIndex = 4;
        GameSettings.contrastMode = 0;
        LastPointerY = 400;
        PointerSchemeState = {};
        PointerPanelAlpha = 0.0;
        HoveredButton = LastHoveredButton = 0;
    }
    void TearDown() override {
        ControlScheme = 1;
        PausedFlag = 0;
        GameOverFlag = 0;
        GameSettings.contrastMode = 0;
    }
    // Steps until the panel is fully shown.
    static int StepsToFull() {
        int steps = 0;
        // The cap of 100 ends the loop if alpha never reaches 1, which then shows up as a wrong
        // count.
        while (PointerPanelAlpha < 1.0 && steps < 100) {
            UpdatePointerPanel(1.0);
            ++steps;
        }
        return steps;
    }
};

TEST_F(PointerPanelTest, FadesInByContrastMode) {
    // The step that picks the panel, then 1 / 0.07 steps (ten times as fast
    // in the very high contrast mode).
    for (auto [contrast, steps] : {std::pair{0, 1 + 15}, std::pair{2, 1 + 2}}) {
        // SetUp runs again so that the second pass also starts from a closed panel at zero alpha.
        SetUp();
        GameSettings.contrastMode = contrast;
        LastPointerY = 100;
        EXPECT_EQ(StepsToFull(), steps) << contrast;
        EXPECT_EQ(PointerSchemeState.mode, PANEL_TOP);
    }
}

TEST_F(PointerPanelTest, PausingOverTheTopPanelFadesItOutFirst) {
    LastPointerY = 100;
    StepsToFull();
    PausedFlag = 1;
    PointerSteeringRun = 1;
    // From alpha 1 at 0.07 a step, 14 steps leave about 0.02, so the top panel is still open; the
    // 15th step reaches zero.
    for (int i = 0; i < 14; ++i) UpdatePointerPanel(1.0);
    EXPECT_EQ(PointerSchemeState.mode, PANEL_TOP);
    EXPECT_GT(PointerPanelAlpha, 0.0);
    UpdatePointerPanel(1.0);
    EXPECT_EQ(PointerSchemeState.mode, PANEL_NONE);
    EXPECT_EQ(PointerPanelAlpha, 0.0);
    UpdatePointerPanel(1.0);
    EXPECT_EQ(PointerSchemeState.mode, PANEL_PAUSE);
    EXPECT_EQ(PointerPanelAlpha, 0.0);
    StepsToFull();
    // Resuming closes the pause panel and ends the steering start.
    PausedFlag = 0;
    LastPointerY = 400;
    for (int i = 0; i < 15; ++i) UpdatePointerPanel(1.0);
    EXPECT_EQ(PointerSchemeState.mode, PANEL_NONE);
    EXPECT_EQ(PointerSteeringRun, 0);
}

TEST_F(PointerPanelTest, TheAfterFallPanelWinsAndClearsItsFlag) {
    PausedFlag = 1;
    GameOverFlag = 1;
    AfterFallPanelFlag = 1;
    UpdatePointerPanel(1.0);
    EXPECT_EQ(PointerSchemeState.mode, PANEL_AFTER_FALL);
    EXPECT_EQ(AfterFallPanelFlag, 0);
}

TEST_F(PointerPanelTest, BrowseClickOnEachNewButtonOnly) {
    SampleFixture samples;
    samples.Start({20});
    // StopAllSamples before each step leaves only that step's sounds: a newly hovered button plays
    // one, while the same button again or button 0 plays none.
    for (auto [hovered, plays] : {std::pair{1, 1}, std::pair{1, 0}, std::pair{2, 1}, std::pair{0, 0}}) {
        StopAllSamples();
        HoveredButton = hovered;
        UpdatePointerPanel(1.0);
        EXPECT_EQ(samples.Playing().size(), static_cast<size_t>(plays)) << hovered;
    }
    samples.Stop();
}

TEST_F(PointerPanelTest, NothingInDemoRunsOrOtherSchemes) {
    LastPointerY = 100;
    DemoRunActive = 1;
    UpdatePointerPanel(1.0);
    DemoRunActive = 0;
    // Both a demo run and scheme 1 keep the mode at PANEL_NONE, even with the pointer at the top.
    ControlScheme = 1;
    UpdatePointerPanel(1.0);
    EXPECT_EQ(PointerSchemeState.mode, PANEL_NONE);
}

}  // namespace
