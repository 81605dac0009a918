// The HUD's eyes, bonus icons, star badge and game-mode icons.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/front_end_state.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/game_state.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/hud_eyes.h"
#include "game/run/game_frame.h"
#include "platform/rand15.h"

namespace {

// EyeCounts is saved and restored because tests write EyeCounts[1] directly. EyeRow 1 makes that
// entry the one read, and seeding Rand15 with 3 makes any random step repeat from run to run.
struct HudEyesTest : ::testing::Test {
    int32_t savedEyes[5];
    void SetUp() override {
        std::copy(std::begin(EyeCounts), std::end(EyeCounts), savedEyes);
        SpeedIndex = 4;
        InFrontEnd = 0;
        DemoRunActive = 0;
        AlpsMode = 0;
        EyeRow = 1;
        for (EyeLevel& e : EyeLevels) e = {};
        StarBadgeCount = 0;
        StarBadgeTimers = {};
        ModeIconsTimer = ModeIconsAlpha = 0.0;
        SeedRand15(3);
    }
    void TearDown() override {
        std::copy(std::begin(savedEyes), std::end(savedEyes), std::begin(EyeCounts));
        BonusLevel = 0;
    }
};

TEST_F(HudEyesTest, EarnedEyesOpenAndTheOthersStayShut) {
    EyeCounts[1] = 2;
    EyeLevels[3] = {3, EYE_IDLE, 0.0};
    // 2000 unit steps leave every eye settled. The two earned eyes are open; every other eye ends
    // at level 0, including eye 3, which started at level 3.
    for (int i = 0; i < 2000; ++i) UpdateHudEyes(1.0);
    EXPECT_GT(EyeLevels[0].level, 0);
    EXPECT_GT(EyeLevels[1].level, 0);
    for (int i = 2; i < kHudEyes; ++i) EXPECT_EQ(EyeLevels[i].level, 0) << i;
    // Eye 3 (rate 1.0) closed one level each 3 units.
    EXPECT_EQ(EyeLevels[3].state, EYE_IDLE);
}

TEST_F(HudEyesTest, TheFirstEyeOpensALevelEachPeriod) {
    EyeCounts[1] = 1;
    // Eye 0 runs at 0.6: a period of 3 takes 5 units.
    for (int i = 0; i < 6; ++i) UpdateHudEyes(1.0);
    EXPECT_EQ(EyeLevels[0].level, 1);
    for (int i = 0; i < 5; ++i) UpdateHudEyes(1.0);
    EXPECT_EQ(EyeLevels[0].level, 2);
}

// EyesEarned normally reads EyeCounts[EyeRow]. In AlpsMode it gives 0; in a demo run it takes the
// tutorial's eyeCount.
TEST_F(HudEyesTest, EarnedCountBySource) {
    EyeCounts[1] = 4;
    EXPECT_EQ(EyesEarned(), 4);
    AlpsMode = 1;
    EXPECT_EQ(EyesEarned(), 0);
    AlpsMode = 0;
    DemoRunActive = 1;
    TutorialRunState.eyeCount = 2;
    EXPECT_EQ(EyesEarned(), 2);
}

TEST_F(HudEyesTest, ABlinkFinishesThenAnEarnedEyeOpens) {
    EyeCounts[1] = 1;
    EyeLevels[0] = {2, EYE_BLINKING, 0.0};
    std::vector<int> levels;
    for (int i = 0; i < 40; ++i) {
        UpdateHudEyes(1.0);
        // Only level changes are pushed, so the vector reads as the path: a blink from 2 closes to
        // 0, reopens to 2, then the earned opening takes it to 3.
        if (levels.empty() || levels.back() != EyeLevels[0].level) levels.push_back(EyeLevels[0].level);
    }
    EXPECT_EQ(levels, (std::vector<int>{2, 1, 0, 1, 2, 3}));
}

TEST_F(HudEyesTest, EarnedBonusIconsSlideOutInTheirOrder) {
    // The timers start at their layout values. BonusLevel 10 slides the first ten slots to 0 and
    // leaves the rest; dropping back to 0 returns all of them to their layout.
    for (int s = 0; s < kHudIcons; ++s) HudIconTimers[s] = HudIconLayout[s];
    BonusLevel = 10;
    for (int i = 0; i < 500; ++i) UpdateHudEyes(1.0);
    for (int s = 0; s < kHudIcons; ++s) EXPECT_EQ(HudIconTimers[s], s < 10 ? 0.0 : HudIconLayout[s]) << s;
    BonusLevel = 0;
    for (int i = 0; i < 500; ++i) UpdateHudEyes(1.0);
    for (int s = 0; s < kHudIcons; ++s) EXPECT_EQ(HudIconTimers[s], HudIconLayout[s]) << s;
}

TEST_F(HudEyesTest, StarBadgeCountsDownHundredsTensThenUnits) {
    struct Case {
        int start;
        std::vector<int> shown;
    } cases[] = {{112, {112, 12, 2, 1, 0}}, {101, {101, 1, 0}}};
    for (const Case& c : cases) {
        // SetUp is called again so each start value begins with fresh badge timers.
        SetUp();
        StarBadgeCount = c.start;
        std::vector<int> shown{StarBadgeCount};
        int steps = 0;
        // The cap of 10000 steps ends the loop if the count stalls short of 0. In 112 → 12 → 2 → 1
        // → 0 the hundreds go first, then the tens, then the units one at a time.
        while (StarBadgeCount != 0 && steps < 10000) {
            UpdateBadgeAndModeIcons(1.0);
            ++steps;
            if (shown.back() != StarBadgeCount) shown.push_back(StarBadgeCount);
        }
        EXPECT_EQ(shown, c.shown);
        // One count takes a show and a hold: about 167 units each.
        EXPECT_NEAR(steps / (c.shown.size() - 1.0), 168.0, 2.0);
    }
}

TEST_F(HudEyesTest, ModeIconsStayFourHundredUnitsAndLeaveOffTheMenus) {
    ModeIconsTimer = 400.0;
    // The icons are fully shown within 17 steps, and the timer runs out on exactly the 400th.
    for (int i = 0; i < 17; ++i) UpdateBadgeAndModeIcons(1.0);
    EXPECT_EQ(ModeIconsAlpha, 1.0);
    for (int i = 17; i < 399; ++i) UpdateBadgeAndModeIcons(1.0);
    EXPECT_GT(ModeIconsTimer, 0.0);
    UpdateBadgeAndModeIcons(1.0);
    EXPECT_EQ(ModeIconsTimer, 0.0);

    ModeIconsTimer = 400.0;
    // Front-end screen 3 cuts the remaining time to 40 in a single step.
    InFrontEnd = 1;
    FrontEndScreen = 3;
    UpdateBadgeAndModeIcons(1.0);
    EXPECT_EQ(ModeIconsTimer, 40.0);
    InFrontEnd = 0;
    FrontEndScreen = 0;
}

}  // namespace
