// Platform monsters against the hero: bites and their cooldowns, Hell's
// pushers, the Bedrock jumper's leap; and the monsters' animation and the
// spoken warning as they come into view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/settings.h"
#include "framework/speech.h"
#include "game/game_state.h"
#include "game/hazards/boulders_arrows.h"
#include "game/hazards/platform_monsters.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "platform/test/test_speech.h"
#include "tests/run_harness.h"
#include "tests/sample_fixture.h"
#include "tests/spoken_texts.h"

namespace {

constexpr double kView = 1000.0;

class PlatformMonstersTest : public ::testing::Test {
protected:
    void SetUp() override { Start(1); }
    void TearDown() override {
        GameSettings.speechOn = 0;
        TestSpeech_Reset();
    }
    static void Start(int difficulty, int monstersOption = 0) {
        HarnessRunSetup setup;
        setup.difficulty = difficulty;
        setup.stage = 1;
        setup.gameModes[MODE_MONSTERS] = monstersOption;
        HarnessStartRun(setup);
        for (PlatformRecord& p : PlatformTable) p = PlatformRecord{};
        StageScroll.viewDepth = kView;
        HeroState.health = 30.0;
        HeroState.invulnerable = 0.0;
        HeroMoveState = 0;
        HeroSeized = 0;
    }
    // A monster platform 200 px wide at x 200, its monster offset px in.
    static PlatformRecord* Monster(int stage, int variant, double offset, int direction, double screenY = 400.0) {
        PlatformRecord& p = PlatformTable[0];
        p = PlatformRecord{};
        p.x = 200.0;
        p.width = 200;
        p.depth = kView + screenY;
        p.stage = stage;
        p.variant = variant;
        p.flags = PlatformMonster;
        p.monsterOffset = offset;
        p.monsterPace = 1.0;
        p.direction = direction;
        p.frameCount = 5;
        p.featureTimer = 5.0;
        return &p;
    }
    static void StandOn(PlatformRecord* p, double heroX) {
        HeroState.x = heroX;
        HeroState.y = p->depth - kView - 85.0;
        p->heroOn = 1;
    }
    static void EnableSpeech() {
        GameSettings.speechDetailMonsters = 1;
        TurnTestSpeechOn();
    }
    static std::vector<std::string> Spoken() { return TakeSpokenTexts(); }
};

TEST_F(PlatformMonstersTest, CryptBiterBitesOnlyWhenMonstersMayHurt) {
    for (int option : {0, 1}) {
        Start(1, option);
        // Walking right at x 300, the hero's centre 10 px in front of it.
        PlatformRecord* p = Monster(1, 0, 100.0, 1);
        StandOn(p, 300.0 + 10.0 - 22.0);
        UpdateMonsterContact(p, 1.0);
        if (option == 0) {
            EXPECT_EQ(p->spikeTimer, 1.0) << "the bite starts";
            EXPECT_LT(HeroState.health, 30.0);
        } else {
            EXPECT_EQ(p->spikeTimer, 0.0) << "no bite with the monsters option 1";
            EXPECT_EQ(HeroState.health, 30.0);
        }
    }
}

TEST_F(PlatformMonstersTest, MantleChomperBitesAtMostOnceIn20Units) {
    PlatformRecord* p = Monster(3, 1, 100.0, 1);
    int bites = 0;
    double firstDamage = 0.0;
    for (int step = 0; step < 60; step++) {
        StandOn(p, p->x + p->monsterOffset + 20.0 - 22.0);
        double before = HeroState.health, cooldown = p->spikeTimer;
        UpdateMonsterContact(p, 1.0);
        if (p->spikeTimer > cooldown) {
            bites++;
            if (bites == 1) firstDamage = before - HeroState.health;
        }
    }
    EXPECT_EQ(bites, 3) << "steps 0, 20 and 40";
    EXPECT_EQ(firstDamage, 3.0) << "difficulty index + 2 on easy";

    // The swallower's bite takes the hero once the cooldown passes 10.
    Start(1);
    p = Monster(3, 4, 100.0, 1);
    StandOn(p, p->x + p->monsterOffset + 20.0 - 22.0);
    // The platform pass clears the hero's platform before the monsters move
    // and sets it again only when he lands, after them.
    HeroPlatform = nullptr;
    for (int step = 0; step < 12 && HeroMoveState == 0; step++) {
        p->heroOn = 1;
        UpdateMonsterContact(p, 1.0);
    }
    EXPECT_EQ(HeroMoveState, 1);
    EXPECT_EQ(HeroState.health, 0.0);
}

TEST_F(PlatformMonstersTest, HellPusherPushesOnlyOnceArmed) {
    Start(2);
    // Walking away from the hero: it neither arms nor pushes.
    PlatformRecord* p = Monster(6, 0, 140.0, 1);
    p->monsterPace = 0.0;
    StandOn(p, 300.0);
    EXPECT_FALSE(ApplyHellHazards(p, true));
    EXPECT_EQ(p->monsterPace, 0.0);
    EXPECT_EQ(HeroState.x, 300.0);
    EXPECT_EQ(HeroSeized, 0);

    // Walking into the hero from the right: armed, it shoves him left.
    p = Monster(6, 0, 120.0, -1);
    p->monsterPace = 0.0;
    StandOn(p, 300.0);
    EXPECT_FALSE(ApplyHellHazards(p, true));
    EXPECT_EQ(p->monsterPace, 1.0);
    EXPECT_EQ(HeroState.x, 320.0 - 48.0);
    EXPECT_LE(HeroState.speedX, -4.0);
    EXPECT_EQ(HeroSeized, 1);
    EXPECT_EQ(HeroFacing, -1);

    // The hero off the platform: disarmed, and it walks slowly again.
    DisarmHellPusher(p);
    EXPECT_EQ(p->monsterPace, 0.0);
    double before = p->monsterOffset;
    UpdateMonsterContact(p, 1.0);
    EXPECT_NEAR(before - p->monsterOffset, 0.8, 1e-9);

    // The satyr throws once armed.
    p = Monster(6, 1, 120.0, -1);
    StandOn(p, 300.0);
    HeroSeized = 0;
    EXPECT_TRUE(ApplyHellHazards(p, false));
    EXPECT_EQ(HeroState.speedX, -13.0);
    EXPECT_EQ(HeroState.fallSpeed, -6.0);
    EXPECT_EQ(p->moveTimer, 15.0);
    // Its throw timer runs down with its animation, and it throws again.
    for (int step = 0; step < 14; step++) UpdatePlatformMonster(p, 1.0);
    StandOn(p, 300.0);
    EXPECT_FALSE(ApplyHellHazards(p, false)) << "not yet";
    UpdatePlatformMonster(p, 1.0);
    EXPECT_EQ(p->moveTimer, 0.0);
    StandOn(p, 300.0);
    EXPECT_TRUE(ApplyHellHazards(p, false));
}

TEST_F(PlatformMonstersTest, BedrockJumperOnVeryHardRisesTenUnitsAndBreaksItsPlatform) {
    Start(3);
    PlatformRecord* p = Monster(2, 0, 100.0, 1);
    StandOn(p, 340.0);  // on the side it faces
    int rising = 0, steps = 0;
    while (p->flags == PlatformMonster && steps < 100) {
        UpdateMonsterContact(p, 1.0);
        if (p->direction > 1 && p->moveTimer < 0.0) rising++;
        steps++;
    }
    EXPECT_EQ(p->flags, PlatformCrumbles);
    EXPECT_EQ(p->breakTimer, 1.0);
    EXPECT_NEAR(rising, 10, 1);
    EXPECT_EQ(FallingObjects[0].cls, 1) << "the jumper falls on as a class 1 object";
}

TEST_F(PlatformMonstersTest, MonstersAreAnnouncedOnceStrictlyInsideTheBand) {
    EnableSpeech();
    PlatformRecord* p = Monster(1, 1, 100.0, 1, 599.0);
    UpdatePlatformMonster(p, 1.0);
    EXPECT_TRUE(Spoken().empty());
    p->depth = kView + 601.0;
    UpdatePlatformMonster(p, 1.0);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Mummy."});
    p->depth = kView + 650.0;
    UpdatePlatformMonster(p, 1.0);
    EXPECT_TRUE(Spoken().empty()) << "once only";

    for (double y : {600.0, 700.0}) {
        p = Monster(2, 0, 100.0, 1, y);
        UpdatePlatformMonster(p, 1.0);
        EXPECT_TRUE(Spoken().empty()) << y;
        EXPECT_EQ(p->announced, 0) << y;
    }

    // Speech off: nothing, and the monster is still owed its warning.
    GameSettings.speechOn = 0;
    p = Monster(4, 1, 100.0, 1, 650.0);
    UpdatePlatformMonster(p, 1.0);
    EXPECT_EQ(p->announced, 0);
    GameSettings.speechOn = 1;
    UpdatePlatformMonster(p, 1.0);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Roller."});

    // The Belfry's runner and the Gates are silent but counted as told.
    p = Monster(0, 0, 100.0, 1, 650.0);
    UpdatePlatformMonster(p, 1.0);
    EXPECT_TRUE(Spoken().empty());
    EXPECT_EQ(p->announced, 1);
}

TEST_F(PlatformMonstersTest, PingComesWithTheWarningUnderItsSetting) {
    SampleFixture samples;
    samples.Start({109});
    EnableSpeech();
    for (int ping : {0, 1}) {
        StopAllSamples();
        GameSettings.speechDetailPing = ping;
        PlatformRecord* p = Monster(2, 0, 100.0, 1, 650.0);
        UpdatePlatformMonster(p, 1.0);
        EXPECT_EQ(Spoken(), std::vector<std::string>{"Dino."});
        EXPECT_EQ(samples.Playing().size(), static_cast<size_t>(ping)) << "ping setting " << ping;
    }
    samples.Stop();
}

TEST_F(PlatformMonstersTest, MonstersOption3MakesEveryMonsterAVampire) {
    Start(1, 3);
    EnableSpeech();
    for (int stage = 0; stage <= 6; stage++) {
        PlatformRecord* p = Monster(stage, 4, 100.0, 1, 650.0);
        EXPECT_EQ(MonsterKind(p), 3) << stage;
        UpdatePlatformMonster(p, 1.0);
        EXPECT_EQ(Spoken(), std::vector<std::string>{"Vicky."}) << stage;
    }
}

TEST_F(PlatformMonstersTest, DemoGoatsBleatAndAnimateUnspoken) {
    EnableSpeech();
    DemoRunActive = 1;
    PlatformRecord* p = Monster(1, 0, 100.0, 1, 650.0);
    for (int step = 0; step < 20; step++) UpdatePlatformMonster(p, 1.0);
    EXPECT_EQ(MonsterKind(p), kGoatMonster);
    EXPECT_NE(p->spikeState, 0) << "the goat animates";
    EXPECT_TRUE(Spoken().empty());
    EXPECT_EQ(p->announced, 0);
    DemoRunActive = 0;
}

}  // namespace
