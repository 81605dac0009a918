// The idle cycles of the ending's two figures, and their sighs in the dark.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "game/scenes/idle_timers.h"
#include "game/scenes/scenes.h"
#include "platform/rand15.h"
#include "tests/sample_fixture.h"

namespace {

struct IdleTimersTest : ::testing::Test {
    // a is a reference to the ending actor in the shared table, so each reset below clears the
    // real record.
    SceneActorRecord& a = SceneActors[kEndingActor];
    void SetUp() override {
        a = SceneActorRecord{};
        SpeedIndex = 4;
        FadeToBlack[0] = 0;
        ScreenFadeAlpha = 0.0;
        EndingWalkState = 0;
        DifficultyIndex = 0;
        SeedRand15(5);
    }
    void TearDown() override {
        FadeToBlack[0] = 0;
        ScreenFadeAlpha = 0.0;
        a = SceneActorRecord{};
    }
};

TEST_F(IdleTimersTest, EveryFigureCycleStaysInItsRange) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        // SetUp is called again so each difficulty starts from a blank actor and the same seed.
        SetUp();
        DifficultyIndex = difficulty;
        a.fidgetPeriod = 20.0;
        a.fidgetFrame = 14;
        a.poseState = 2;
        a.tickCount = 3;
        for (int i = 0; i < 3000; ++i) {
            // Across 3000 unit steps every cycle stays in its range: breath 0..3, blink 0..9, sway
            // 0..5, fidget 0..41, and the rise never past 723.
            UpdateHeroIdleTimers(1.0);
            ASSERT_TRUE(a.breathPhase >= 0 && a.breathPhase < 4) << difficulty;
            ASSERT_TRUE(a.blinkFrame >= 0 && a.blinkFrame < 10) << difficulty;
            ASSERT_TRUE(a.swayFrame >= 0 && a.swayFrame < 6) << difficulty;
            ASSERT_TRUE(a.fidgetFrame >= 0 && a.fidgetFrame <= 41) << difficulty;
            ASSERT_LE(a.riseValue, 723.0);
        }
        bool heroine = difficulty == 0 || difficulty == 3;
        // The heroine's figure rises to its top, then counts its ticks down;
        // the hero's ending leaves those alone.
        EXPECT_EQ(a.riseValue, heroine ? 723.0 : 0.0) << difficulty;
        EXPECT_EQ(a.tickCount, heroine ? 0 : 3) << difficulty;
        EXPECT_EQ(a.swayFrame != 0 || a.swayTimer != 0.0, heroine) << difficulty;
    }
}

TEST_F(IdleTimersTest, HeldFigureStopsFidgetingAfterTheWalk) {
    DifficultyIndex = 1;
    // After the walk (EndingWalkState 2) a held figure keeps fidget frame 0. Releasing it lets the
    // very next step advance the frame to 1.
    a.fidgetPeriod = 20.0;
    EndingWalkState = 2;
    a.hold = 1;
    for (int i = 0; i < 100; ++i) UpdateHeroIdleTimers(1.0);
    EXPECT_EQ(a.fidgetFrame, 0);
    a.hold = 0;
    UpdateHeroIdleTimers(1.0);
    EXPECT_EQ(a.fidgetFrame, 1);
}

TEST_F(IdleTimersTest, SighsInTheDarkWithTheirSoundsAndToggle) {
    SampleFixture samples;
    // The fixture is started with the sample ids this test expects to hear.
    samples.Start({314, 334, 335, 336, 337});
    FadeToBlack[0] = 1;
    ScreenFadeAlpha = 0.5;
    a.poseState = 1;
    // Even one step of 100 units changes nothing while the fade is only half done.
    UpdateHeroIdleTimers(100.0);
    EXPECT_EQ(a.poseState, 1) << "nothing before the screen is black";

    ScreenFadeAlpha = 1.0;
    a.breathPhase = 1;
    // played returns the sorted ids now playing and stops them all, so each check hears only what
    // started since the last one.
    auto played = [&] {
        std::vector<int> ids;
        for (auto [id, channel] : samples.Playing()) ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        StopAllSamples();
        return ids;
    };
    // The first figure reaches 20 in 29 steps, the second in 25.
    for (int i = 0; i < 29; ++i) UpdateHeroIdleTimers(1.0);
    EXPECT_EQ(a.poseState, 2);
    EXPECT_EQ(a.breathPhase, 2);
    // The first breath plays 314 and 334 twice, and the pose and breath step to 2 together.
    EXPECT_EQ(played(), (std::vector<int>{314, 334, 334}));
    for (int i = 0; i < 80; ++i) UpdateHeroIdleTimers(1.0);
    EXPECT_EQ(a.poseState, 3);
    EXPECT_EQ(a.breathPhase, 3);
    EXPECT_EQ(played(), (std::vector<int>{314, 336, 337})) << "the toggle flips after the second figure's breath";
    EXPECT_EQ(a.sighToggle, 1);
    for (int i = 0; i < 40; ++i) UpdateHeroIdleTimers(1.0);
    EXPECT_EQ(a.poseState, 0);
    EXPECT_EQ(a.breathPhase, 0);
    EXPECT_EQ(a.finalAlpha, 1.0);
    // The next breath takes the second pair of sounds.
    a.breathPhase = 1;
    for (int i = 0; i < 25; ++i) UpdateHeroIdleTimers(1.0);
    EXPECT_EQ(played(), (std::vector<int>{314, 335}));
    samples.Stop();
}

}  // namespace
