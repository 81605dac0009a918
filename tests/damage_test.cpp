// Damage to the hero: which hits count, how much they take and what sounds
// and awards follow.
#include <gtest/gtest.h>

#include "framework/audio.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/camera.h"
#include "game/hero/damage.h"
#include "game/hero/hero.h"
#include "game/scenes/award_stars.h"
#include "game/scenes/awards.h"
#include "platform/rand15.h"

namespace {

// Every test begins and ends with Reset, so globals left by one DamageHero case cannot leak into
// the next test.
class DamageTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        GameSettings = GameSettingsRecord{};
        ProgressBlock = ProgressBlockRecord{};
        HeroState = HeroStateRecord{};
        HeroState.health = kFullHealth;
        HeroState.x = 400.0;
        StageScroll = StageScrollRecord{};
        StageIndex = 0;
        DifficultyIndex = 1;
        // Ten is the invulnerability a counted hit grants on difficulty 1; the hard rows below use
        // 5.
        InvulnerabilityPeriod = 10;
        BonusLevel = 0;
        DemoRunActive = CinematicActive = GameOverFlag = 0;
        ScriptedSceneActive = 0;
        ChaosMode = 0;
        DamageAccumulator = ShieldAccumulator = 0.0;
        // ResetDamageState clears the damage code's own state, and SeedRand15 fixes any random
        // draw.
        ResetDamageState();
        SeedRand15(3);
    }
};

// A plain hit of 3 takes health from 30 to 27 and grants 10 invulnerability. Option 1 halves the
// hit to 28.5 and option 3 doubles it to 24. Option 2 takes nothing but still grants
// invulnerability. Kinds 5 and 13 get through existing invulnerability without renewing it, and a
// bubble takes the whole hit while invulnerability is still granted.
TEST_F(DamageTest, KindsOptionsAndStatesDecideTheHit) {
    struct Case {
        const char* name;
        int kind;
        double amount;
        int damageOption, monstersOption, debrisOption;
        double invulnerable, bubble, health;
        int difficulty, bonus;
        double healthAfter, invulnerableAfter;
        int bonusAfter;
    } cases[] = {
        {"plain hit", 0, 3.0, 0, 0, 0, 0, 0, 30, 1, 5, 27, 10, 0},
        {"halved", 0, 3.0, 1, 0, 0, 0, 0, 30, 1, 0, 28.5, 10, 0},
        {"switched off", 0, 3.0, 2, 0, 0, 0, 0, 30, 1, 0, 30, 10, 0},
        {"doubled", 0, 3.0, 3, 0, 0, 0, 0, 30, 1, 0, 24, 10, 0},
        {"x666 kills", 4, 1.0, 4, 0, 0, 0, 0, 30, 1, 0, 0, 10, 0},
        {"x666 trap does nothing", 10, 1.0, 4, 0, 0, 0, 0, 30, 1, 0, 30, 0, 0},
        {"monsters off", 2, 3.0, 0, 1, 0, 0, 0, 30, 1, 0, 30, 0, 0},
        {"debris off", 8, 3.0, 0, 0, 1, 0, 0, 30, 1, 0, 30, 0, 0},
        {"debris at most", 8, 3.0, 0, 0, 3, 0, 0, 30, 1, 0, 27, 0, 0},
        {"invulnerable", 0, 3.0, 0, 0, 0, 5, 0, 30, 1, 0, 30, 5, 0},
        {"laser while invulnerable", 5, 3.0, 0, 0, 0, 5, 0, 30, 1, 0, 27, 5, 0},
        {"toxin while invulnerable", 13, 1.0, 0, 0, 0, 5, 0, 30, 1, 0, 29, 5, 0},
        {"bubble absorbs", 0, 3.0, 0, 0, 0, 0, 100, 30, 1, 5, 30, 10, 5},
        {"bonus 20 stays on easy", 0, 3.0, 0, 0, 0, 0, 0, 30, 1, 20, 27, 10, 20},
        {"hard keeps the bonus", 0, 3.0, 0, 0, 0, 0, 0, 30, 2, 7, 27, 5, 7},
        {"hard low health loses it", 0, 3.0, 0, 0, 0, 0, 0, 16, 2, 7, 13, 5, 0},
        {"health stops at 0", 0, 50.0, 0, 0, 0, 0, 0, 10, 1, 0, 0, 10, 0},
    };
    // On difficulty 1 a hit clears the bonus level unless it is 20. On difficulty 2 the bonus
    // survives a hit that leaves 27 health but not one that leaves 13.
    for (const Case& c : cases) {
        Reset();
        GameSettings.gameModeOptions[5] = c.damageOption;
        GameSettings.gameModeOptions[2] = c.monstersOption;
        GameSettings.gameModeOptions[4] = c.debrisOption;
        DifficultyIndex = c.difficulty;
        // Difficulty 2 gets a period of 5 so that its rows can expect 5 after the hit.
        InvulnerabilityPeriod = c.difficulty == 2 ? 5 : 10;
        HeroState.invulnerable = c.invulnerable;
        HeroState.bubbleTimer = c.bubble;
        HeroState.health = c.health;
        BonusLevel = c.bonus;
        // Rows where an option switches the kind off leave invulnerability at 0, showing that no
        // hit was taken at all.
        DamageHero(false, c.kind, 1, c.amount);
        EXPECT_DOUBLE_EQ(HeroState.health, c.healthAfter) << c.name;
        EXPECT_DOUBLE_EQ(HeroState.invulnerable, c.invulnerableAfter) << c.name;
        EXPECT_EQ(BonusLevel, c.bonusAfter) << c.name;
    }
}

// Whole points go to award counter 10 for health lost and to counter 25 for shield use, while the
// fraction stays in the accumulator. For example, 0.6 + 0.6 = 1.2 books 1 and keeps 0.2.
TEST_F(DamageTest, DamageAndShieldAreBookedInWholePoints) {
    DamageHero(false, 0, 1, 0.6);
    // Each counted hit sets invulnerability, so it is cleared before the next hit; otherwise that
    // hit would be ignored.
    HeroState.invulnerable = 0.0;
    EXPECT_EQ(ProgressBlock.awardCounters[10].count, 0u);
    DamageHero(false, 0, 1, 0.6);
    EXPECT_EQ(ProgressBlock.awardCounters[10].count, 1u);
    EXPECT_NEAR(DamageAccumulator, 0.2, 1e-9);
    HeroState.invulnerable = 0.0;
    HeroState.bubbleTimer = 100.0;
    // With the bubble up, a hit of 2.5 books 2 into counter 25 and nothing into counter 10.
    DamageHero(false, 0, 1, 2.5);
    EXPECT_EQ(ProgressBlock.awardCounters[25].count, 2u);
    EXPECT_EQ(ProgressBlock.awardCounters[10].count, 1u);
    // Statistics: kind 0 in the doubles, other kinds by their slot.
    HeroState.bubbleTimer = 0.0;
    HeroState.invulnerable = 0.0;
    DamageHero(false, 4, 7, 3.7);
    const StageStatisticsRecord& stats = ProgressBlock.stageStatistics[1][0];
    // Kind 0 hits add their exact amounts, 0.6 + 0.6 = 1.2, and the bubble-absorbed 2.5 is not
    // among them. The kind 4 hit of 3.7 lands as a whole 3 in groupA[3].
    EXPECT_NEAR(stats.groupADouble, 1.2, 1e-9);
    EXPECT_EQ(stats.groupA[3], 3u);
}

// AnnounceHealth keeps HealthBandState and LastAnnouncedHealth between calls, so a second call at
// the same health changes nothing.
TEST_F(DamageTest, HealthBandsAreSpokenOnce) {
    // 30 -> 10 crosses 75 first; "half-dead" waits for a rise above 15.
    HeroState.health = 10.0;
    AnnounceHealth();
    EXPECT_EQ(HealthBandState, 75);
    EXPECT_EQ(LastAnnouncedHealth, 10);
    AnnounceHealth();
    EXPECT_EQ(HealthBandState, 75);
    HeroState.health = 5.0;
    AnnounceHealth();
    EXPECT_EQ(HealthBandState, 25) << "critical below 7";
    HeroState.health = 16.0;
    AnnounceHealth();
    // Rising from 5 to 16 moves the band to 50, and reaching 30 restores 100.
    EXPECT_EQ(HealthBandState, 50);
    HeroState.health = 30.0;
    AnnounceHealth();
    EXPECT_EQ(HealthBandState, 100);
}

// Passing the third threshold of counter 10 (index 2) in one step still adds just one new star,
// and counter 28 goes up by one with it.
TEST_F(DamageTest, OneNewStarHoweverManyThresholdsAreCrossed) {
    uint32_t third = GetAwardThreshold(10, 2);
    AwardStarStep(10, third + 1);
    EXPECT_EQ(ProgressBlock.awardCounters[10].newStars, 1);
    EXPECT_EQ(ProgressBlock.awardCounters[28].count, 1u);
    // Demo runs, scenes and the cinematic count nothing.
    DemoRunActive = 1;
    // While DemoRunActive is set the step is ignored, so the count stays at third + 1.
    AwardStarStep(10, 5);
    EXPECT_EQ(ProgressBlock.awardCounters[10].count, third + 1);
}

TEST_F(DamageTest, AnItemTypeCountsAsSeenOnce) {
    // Counter 3 counts both calls for type 3, and counter 17 ends at 2 over the three calls. The
    // call with a false second argument leaves counter 18 at 0.
    AwardItemStar(3, true, false);
    AwardItemStar(3, true, false);
    AwardItemStar(21, false, false);
    EXPECT_EQ(ProgressBlock.awardCounters[3].count, 2u);
    EXPECT_EQ(ProgressBlock.awardCounters[17].count, 2u);
    EXPECT_EQ(ProgressBlock.awardCounters[18].count, 0u);
}

}  // namespace
