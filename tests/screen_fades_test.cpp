// Full-screen fades, the dim flash, the drifting stage colours and the storm.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "game/items/holiday_theme.h"
#include "game/run/game_frame.h"
#include "game/run/screen_fades.h"
#include "platform/rand15.h"
#include "tests/sample_fixture.h"

namespace {

TEST(ScreenFadesTest, ARisingFadeReportsFullOnce) {
    SpeedIndex = 4;
    FadeRecord fade{0.1, 0.0, 1, 0};
    int reports = 0;
    for (int i = 0; i < 30; ++i) reports += UpdateFade(&fade, 1.0);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(fade.state, 2);
    EXPECT_EQ(fade.level, 1.0);
}

TEST(ScreenFadesTest, AFallBackFadeReturnsToIdleAndAPlainOneStaysFull) {
    SpeedIndex = 4;
    FadeRecord back{0.25, 0.0, 1, 1};
    FadeRecord plain{0.25, 0.0, 1, 0};
    for (int i = 0; i < 20; ++i) {
        UpdateFade(&back, 1.0);
        UpdateFade(&plain, 1.0);
    }
    EXPECT_EQ(back.state, 0);
    EXPECT_EQ(back.level, 0.0);
    EXPECT_EQ(plain.state, 2);
    EXPECT_EQ(plain.level, 1.0);
}

TEST(ScreenFadesTest, TheDimFlashDecaysOnItsOwn) {
    SpeedIndex = 4;
    FadeRecord idle{};
    DimOverlay = 1;
    DimOverlayAlpha = 1.0;
    UpdateFade(&idle, 10.0);
    EXPECT_NEAR(DimOverlayAlpha, 0.7, 1e-12);
    UpdateFade(&idle, 30.0);
    EXPECT_EQ(DimOverlay, 0);
    EXPECT_EQ(DimOverlayAlpha, 0.0);
}

TEST(ScreenFadesTest, StageColoursDriftWithoutOvershootAndPickANewTone) {
    SpeedIndex = 4;
    SeedRand15(7);
    DifficultyIndex = 0;
    SceneColourSet& s = SceneColorSets[3];
    s = {{250, 255, 25}, {255, 255, 25}, {}};
    FadeSceneColours(3, 2.0);
    EXPECT_EQ(s.current[0], 252.0);
    // Once there, a tone of the stage's own list is drawn in a few steps.
    bool changed = false;
    for (int i = 0; i < 50 && !changed; ++i) {
        FadeSceneColours(3, 10.0);
        changed = s.target[1] != 255.0;
    }
    EXPECT_TRUE(changed);
    EXPECT_TRUE(s.target[1] == 108.0 || s.target[1] == 50.0);
}

struct StormTest : ::testing::Test {
    SampleFixture samples;
    void SetUp() override {
        samples.Start({118, 119, 120, 121, 122, 123});
        SpeedIndex = 4;
        StageIndex = 0;
        HighestStage = 0;
        InFrontEnd = 0;
        CinematicActive = 0;
        GameOverFlag = 0;
        HolidayTheme = HOLIDAY_NONE;
        GameSettings.lightningOn = 1;
        ThunderTimer = 0.0;
        StormGlow = 0.0;
        SceneColor = {{20, 30, 65}, {20, 30, 65}, {5, 5, 5}};
    }
    void TearDown() override { samples.Stop(); }
};

TEST_F(StormTest, RumblesComeInStageZeroButNotInTheNewYearTheme) {
    GameSettings.lightningOn = 0;
    UpdateThunderstorm(0, 1.0);
    ASSERT_EQ(samples.Playing().size(), 1u);
    EXPECT_EQ(samples.Playing()[0].first, 118);
    EXPECT_EQ(ThunderTimer, 1.0);
    StopAllSamples();

    HolidayTheme = HOLIDAY_NEW_YEAR;
    ThunderTimer = 0.0;
    UpdateThunderstorm(0, 1.0);
    EXPECT_TRUE(samples.Playing().empty());
}

TEST_F(StormTest, LightningFlashesOnlyWithTheSettingOn) {
    GameSettings.lightningOn = 0;
    UpdateThunderstorm(0, 1.0);
    EXPECT_EQ(StormGlow, 0.0);
    EXPECT_EQ(SceneColor.target[0], 20.0);

    ThunderTimer = 0.0;
    GameSettings.lightningOn = 1;
    UpdateThunderstorm(0, 1.0);
    EXPECT_EQ(StormGlow, 50.0);
    EXPECT_TRUE(SceneColor.target[0] == 217.0 || SceneColor.target[0] == 255.0);
    EXPECT_DOUBLE_EQ(SceneColor.rate[0], (SceneColor.target[0] - 20.0) * 0.125);
    // The flash lights up fully, then the sky returns to dark.
    double flash = SceneColor.target[0], brightest = 0.0;
    for (int i = 0; i < 30; ++i) {
        UpdateThunderstorm(1 << 30, 1.0);
        brightest = std::max(brightest, SceneColor.current[0]);
    }
    EXPECT_EQ(brightest, flash);
    EXPECT_EQ(SceneColor.target[0], 20.0);
    EXPECT_EQ(SceneColor.current[0], 20.0);
}

}  // namespace
