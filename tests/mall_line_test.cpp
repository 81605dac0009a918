// The Mall's level line and the hero: the loop that warns of the line, and
// the hero carried up past it, who bursts and rises.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/settings.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "platform/rand15.h"
#include "tests/sample_fixture.h"

namespace {

// The sample id the fixture watches as the Mall's warning loop; the first test starts it by hand
// on channel 0 at volume 0.
constexpr int kMallLoopSample = 67;
// The two cry ids a burst may play; Cries() counts either one, so the check is the same whichever
// is chosen.
constexpr int kHeroineDeathCries[2] = {180, 181};

// Each test starts on the Mall bonus stage with no chaos, demo, game over or goal. The hero has 30
// health at x 378, at frame 0 and scale 1. Both RisingLevel entries are 400, and the random source
// has a fixed seed so each run repeats.
class MallLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture is started with the loop and both cries so that Playing() can report them by
        // id.
        samples.Start({kMallLoopSample, kHeroineDeathCries[0], kHeroineDeathCries[1]});
        GameSettings = GameSettingsRecord{};
        StageIndex = kBonusStage;
        DifficultyIndex = BONUS_MALL;
        ChaosMode = 0;
        DemoRunActive = GameOverFlag = 0;
        StageGoalReached = 0;
        HeroState = HeroStateRecord{};
        HeroState.health = 30.0;
        HeroState.x = 378.0;
        HeroScale = 1.0;
        HeroAnimFrame = 0;
        ClearSmallEffects();
        // With RisingLevel[1] at 400, the rise test's end height of 300 is exactly 100 above the
        // line.
        RisingLevel[0] = RisingLevel[1] = 400.0;
        SeedRand15(5);
    }
    // Clears the loop channel and the two flags, so that the next test starts clean. So does the
    // SetUp() called again inside the rise test.
    void TearDown() override {
        samples.Stop();
        MallLoopChannel = 0;
        GameOverFlag = 0;
        StageGoalReached = 0;
    }
    // Counts the cries now playing. The rise test expects 1 right after the burst and still 1
    // after the later steps, so a second cry would show as 2.
    int Cries() const {
        int n = 0;
        for (auto [id, channel] : samples.Playing())
            if (id == kHeroineDeathCries[0] || id == kHeroineDeathCries[1]) n++;
        return n;
    }
    SampleFixture samples;
};

// With the line at 400, the volume falls off with the hero's distance below it, as 1 - d/300 up to
// 0.8. For example, 550 is 150 below, which gives 0.5. 430 is 30 below and would give 0.9, but it
// is held at 0.8, as is 300, which is above the line.
TEST_F(MallLineTest, TheLoopGrowsLouderAsTheHeroNearsTheLineAndStopsAfterTheFall) {
    MallLoopChannel = PlaySample(kMallLoopSample, 0, 0.0);
    ASSERT_NE(MallLoopChannel, 0u);
    // Kept in a local because a stop clears MallLoopChannel to 0, as the check further down shows.
    const uint32_t channel = MallLoopChannel;
    struct Case {
        double heroY, volume;
    } cases[] = {{700.0, 0.0}, {550.0, 0.5}, {475.0, 0.75}, {430.0, 0.8}, {300.0, 0.8}};
    for (const Case& c : cases) {
        HeroState.y = c.heroY;
        UpdateMallLoopSound(1.0);
        EXPECT_NEAR(SampleFixture::Volume(channel), c.volume, 1e-6) << c.heroY;
    }

    // After the fall it plays on while the line is high on the screen, and
    // stops once the line is low or at the goal.
    GameOverFlag = 1;
    HeroState.y = 700.0;
    // After the fall the hero's y no longer sets the volume. The line's screen y decides instead:
    // it plays on at 580 and stops at 581.
    RisingLevel[1] = 580.0;
    UpdateMallLoopSound(1.0);
    EXPECT_TRUE(IsChannelPlaying(channel));
    EXPECT_NEAR(SampleFixture::Volume(channel), 0.8, 1e-6) << "the volume stays as the fall left it";
    RisingLevel[1] = 581.0;
    UpdateMallLoopSound(1.0);
    EXPECT_FALSE(IsChannelPlaying(channel));
    EXPECT_EQ(MallLoopChannel, 0u);

    // A fresh loop for the goal case. The line at 300 would keep it playing, so only
    // StageGoalReached can be what stops it.
    MallLoopChannel = PlaySample(kMallLoopSample, 0, 0.0);
    RisingLevel[1] = 300.0;
    StageGoalReached = 1;
    UpdateMallLoopSound(1.0);
    EXPECT_EQ(MallLoopChannel, 0u) << "the goal stops it";
}

// With the line at 400, a hero at frame 0 is caught at y 394 but not at 395. At frame 11 it is
// caught at 359 but not at 360, 35 higher up.
TEST_F(MallLineTest, AHeroCarriedUpPastTheLineBurstsOnceAndRises) {
    struct Case {
        const char* pose;
        uint32_t frame;
        double safeY, caughtY;
    } cases[] = {{"standing", 0, 395.0, 394.0}, {"falling", 11, 360.0, 359.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose);
        // The fixture is rebuilt between the poses, so health, the cry count and the effects start
        // fresh for the second case.
        TearDown();
        SetUp();
        HeroAnimFrame = c.frame;
        HeroState.y = c.safeY;
        UpdateMallHeroRise(1.0);
        EXPECT_EQ(HeroState.health, 30.0);
        EXPECT_EQ(HeroState.y, c.safeY);

        HeroState.y = c.caughtY;
        // A non-zero fall speed, so that the next checks can show the burst clearing it.
        HeroState.fallSpeed = 4.0;
        UpdateMallHeroRise(1.0);
        EXPECT_EQ(HeroState.health, 0.0);
        EXPECT_TRUE(DebrisShardsActive);
        EXPECT_EQ(Cries(), 1);
        EXPECT_EQ(HeroState.fallSpeed, 0.0);
        EXPECT_DOUBLE_EQ(HeroState.y, c.caughtY - 10.0);

        // It rises by 10 a step (by the fraction) to 100 above the line, with no
        // second cry.
        UpdateMallHeroRise(0.5);
        EXPECT_DOUBLE_EQ(HeroState.y, c.caughtY - 15.0);
        // The standing case is at 379 after the half step and needs 8 full steps to reach 300. The
        // rest of the 20 steps show that it stops there and never passes 100 above the line.
        for (int n = 0; n < 20; n++) UpdateMallHeroRise(1.0);
        EXPECT_EQ(HeroState.y, 300.0);
        EXPECT_EQ(Cries(), 1);
    }
}

}  // namespace
