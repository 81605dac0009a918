// Roaming creatures: the free-spot test, starting from a vampire platform,
// target picking, the flight and the landing; and a seeded very hard Mantle
// run where vampires take off, land and are announced.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "framework/settings.h"
#include "framework/speech.h"
#include "game/game_state.h"
#include "game/hazards/roaming_creatures.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/items/items.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "game/world/visible_lists.h"
#include "platform/test/test_speech.h"
#include "tests/run_harness.h"
#include "tests/run_player.h"

namespace {

// Matches the view depth used by the fixture, so a platform at depth kView + screenY sits on
// screen row screenY.
constexpr double kView = 1000.0;

// Starts a very hard run on stage 3, then empties the platforms, creatures and hit boxes so that
// each test builds only what it needs.
class RoamingCreaturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        HarnessRunSetup setup;
        setup.difficulty = 3;
        setup.stage = 3;
        HarnessStartRun(setup);
        for (PlatformRecord& p : PlatformTable) p = PlatformRecord{};
        ClearRoamingCreatures();
        StageScroll.viewDepth = kView;
        HitBoxCount = 0;
    }
    // Puts a plain platform of kind 1 at the given table index. Its depth is offset by kView, so
    // screenY is its screen row.
    static PlatformRecord* Plain(int index, double x, int width, double screenY) {
        PlatformRecord& p = PlatformTable[index];
        p.x = x;
        p.width = width;
        p.depth = kView + screenY;
        p.flags = PlatformPlain;
        p.kind = 1;
        return &p;
    }
};

// x 150 and x 640 report no free spot and write 160 and 650. The open middle at x 400 reports free
// and writes 0. The box from 416 to 480 only touches x 400, yet it blocks and writes 448, the
// box's midpoint.
TEST_F(RoamingCreaturesTest, FreeSpotTestAtWallsAndBoxEdges) {
    int32_t out = -1;
    EXPECT_FALSE(TestHitBoxOverlap(150.0, 300.0, &out));
    EXPECT_EQ(out, 160);
    EXPECT_FALSE(TestHitBoxOverlap(640.0, 300.0, &out));
    EXPECT_EQ(out, 650);
    EXPECT_TRUE(TestHitBoxOverlap(400.0, 300.0, &out));
    EXPECT_EQ(out, 0);

    AddHitBox(416.0, 480.0, 250.0, 350.0, HITBOX_PLATFORM, nullptr, 0);
    EXPECT_FALSE(TestHitBoxOverlap(400.0, 300.0, &out)) << "touching the edge counts";
    EXPECT_EQ(out, 448);
    // The output pointer may be null when only the answer is wanted.
    EXPECT_TRUE(TestHitBoxOverlap(399.0, 300.0, nullptr));
    // Removes the platform box so the item box is tested alone.
    HitBoxCount = 0;
    AddHitBox(380.0, 420.0, 280.0, 320.0, HITBOX_ITEM, nullptr, 0);
    EXPECT_TRUE(TestHitBoxOverlap(400.0, 300.0, nullptr)) << "items never block";
}

TEST_F(RoamingCreaturesTest, SpawnNeedsATargetAndAFreeRecord) {
    PlatformRecord* source = Plain(0, 300.0, 120, 400.0);
    source->flags = PlatformMonster;
    // With no hop targets the spawn fails and the link is left null.
    EXPECT_FALSE(SpawnRoamingCreature(source, &source->creatureLink, 360.0, 340.0)) << "no hop targets";
    EXPECT_EQ(source->creatureLink, nullptr);

    AddCreatureHopTarget(Plain(1, 200.0, 160, 300.0));
    ASSERT_TRUE(SpawnRoamingCreature(source, &source->creatureLink, 360.0, 340.0));
    RoamingCreature* c = source->creatureLink;
    EXPECT_EQ(c->target, &PlatformTable[1]);
    EXPECT_EQ(c->source, source);
    EXPECT_EQ(c->released, 0);
    // The creature starts 2 below the given y: 340 becomes 342.
    EXPECT_EQ(c->y, 342.0);

    // Marking every record active leaves no free record, so the next spawn has to fail.
    for (RoamingCreature& r : RoamingCreatures) r.active = 1;
    RoamingCreature* kept = source->creatureLink;
    EXPECT_FALSE(SpawnRoamingCreature(source, &source->creatureLink, 360.0, 340.0)) << "the pool is full";
    EXPECT_EQ(source->creatureLink, kept);
    EXPECT_EQ(source->flags, PlatformMonster) << "the platform keeps its vampire";
}

TEST_F(RoamingCreaturesTest, ATakeOffRisesAgainstTheViewAsTheSlowDownLeavesIt) {
    // Two slow-down levels take 0.15 a level off the view's speed on very
    // easy and 0.5 on the other difficulties; the creature rises at 1.25
    // times what is left.
    const double perLevel[4] = {-0.15, -0.5, -0.5, -0.5};
    // Runs over all four difficulties with two levels in the second slow-down slot. On very easy
    // that gives speedY = -1.25 * (view - 0.3), and elsewhere -1.25 * (view - 1.0).
    for (int d = 0; d < 4; d++) {
        SCOPED_TRACE(d);
        ClearRoamingCreatures();
        ClearCreatureHopTargets();
        DifficultyIndex = d;
        SpeedItemLevels[0] = 0;
        SpeedItemLevels[1] = 2;
        PlatformRecord* source = Plain(0, 300.0, 120, 400.0);
        source->flags = PlatformMonster;
        AddCreatureHopTarget(Plain(1, 200.0, 160, 300.0));
        ASSERT_TRUE(SpawnRoamingCreature(source, &source->creatureLink, 360.0, 340.0));
        const double view = ScrollSpeedTable[d][HighestStage];
        EXPECT_NEAR(source->creatureLink->speedY, -1.25 * (view + 2 * perLevel[d]), 1e-9);
    }
    // Clears the slow-down levels so later tests run at full view speed.
    SpeedItemLevels[1] = 0;
}

TEST_F(RoamingCreaturesTest, ACreatureLandingRightOfCentreFacesLeft) {
    // The creatures are placed either side of the centre at 400 (x 300 plus half the width of
    // 200).
    PlatformRecord* target = Plain(1, 300.0, 200, 400.0);  // centre 400
    for (double x : {420.0, 380.0}) {
        target->flags = PlatformPlain;
        ClearRoamingCreatures();
        HopTargetCount = 0;
        AddCreatureHopTarget(target);
        RoamingCreature* c = nullptr;
        ASSERT_TRUE(SpawnRoamingCreature(nullptr, &c, x, 370.0));
        c->released = 1;
        // With no vertical speed, a single update lands the creature.
        c->speedY = 0.0;
        UpdateRoamingCreatures(kView, 1.0);
        EXPECT_EQ(c->active, 0) << x;
        EXPECT_EQ(target->flags, PlatformMonster) << x;
        // x 420 gives -1 and x 380 gives 1. A creature exactly at the centre would also face left,
        // because the test is x >= 400.
        EXPECT_EQ(target->direction, x >= 400.0 ? -1 : 1) << x;
        EXPECT_EQ(target->gridColumn, 69);
        EXPECT_EQ(target->moveTimer, 4.0);
        // The offset is measured from the platform's left edge, giving 120 and 80.
        EXPECT_DOUBLE_EQ(target->monsterOffset, x - 300.0);
    }
}

TEST_F(RoamingCreaturesTest, ATakenTargetIsLeftForAnother) {
    PlatformRecord* first = Plain(1, 200.0, 160, 300.0);
    PlatformRecord* second = Plain(2, 420.0, 160, 300.0);
    AddCreatureHopTarget(first);
    RoamingCreature* c = nullptr;
    ASSERT_TRUE(SpawnRoamingCreature(nullptr, &c, 400.0, 100.0));
    c->released = 1;
    // Forced to the first target, so the retarget below is certain to move away from it.
    c->target = first;
    AddCreatureHopTarget(second);
    UpdateRoamingCreatures(kView, 1.0);
    EXPECT_EQ(c->target, first) << "still plain: it keeps flying there";
    // Once it is not plain the creature draws again each step until it has
    // another.
    first->flags = PlatformPlain | PlatformCrumbles;
    // Limited to 30 steps, so a creature that never picks another target fails the check instead
    // of looping.
    for (int step = 0; step < 30 && c->target == first; step++) UpdateRoamingCreatures(kView, 1.0);
    EXPECT_EQ(c->target, second);
}

TEST_F(RoamingCreaturesTest, CompactingThePlatformsKeepsTargetsAndSources) {
    AddCreatureHopTarget(Plain(5, 200.0, 160, 300.0));
    AddCreatureHopTarget(Plain(7, 420.0, 160, 300.0));
    RoamingCreature* c = nullptr;
    ASSERT_TRUE(SpawnRoamingCreature(&PlatformTable[7], &c, 400.0, 100.0));
    c->target = &PlatformTable[5];
    // Starts from an identity mapping and then changes only entries 5 and 7.
    for (int i = 0; i < kPlatformTableSize; i++) PlatformRelocation[i] = static_cast<int16_t>(i);
    PlatformRelocation[5] = 2;   // moved to the front
    PlatformRelocation[7] = -1;  // freed
    RelinkPlatformReferences();
    EXPECT_EQ(c->target, &PlatformTable[2]);
    // A freed source becomes null, and the freed platform drops out of the hop targets, leaving
    // one.
    EXPECT_EQ(c->source, nullptr);
    ASSERT_EQ(HopTargetCount, 1);
    EXPECT_EQ(HopTargets[0], &PlatformTable[2]);
}

// A seeded run of up to 6000 frames of 17 ms each. It stops early once a vampire has taken off, a
// creature has landed and a vampire has been announced.
TEST(RoamingCreaturesRunTest, VeryHardMantleVampiresTakeOffLandAndAreAnnounced) {
    HarnessRunSetup setup;
    setup.difficulty = 3;
    setup.stage = 3;
    setup.seed = 8;
    setup.gameModes[MODE_DAMAGE] = 2;
    setup.gameModes[MODE_MONSTERS] = 1;  // safe: no swallower ends the fall
    setup.gameModes[MODE_TRAPS] = 3;     // nor a coffin
    HarnessStartRun(setup);
    GameSettings.speechOn = 1;
    GameSettings.speechDetailMonsters = 1;
    InitSpeech();
    TestSpeech_ClearRecord();
    bool released = false, landed = false;
    bool vampireSpoken = false;
    int frame = 0;
    for (; frame < 6000; frame++) {
        KeepHeroInView();
        if (!HarnessFrame(17.0)) break;
        // A creature counts only while it is active and released, which means it is in flight.
        for (const RoamingCreature& c : RoamingCreatures) released = released || (c.active && c.released);
        for (const PlatformRecord& p : PlatformTable)
            landed = landed || ((p.flags & PlatformMonster) && p.gridColumn == 69 && p.movePeriod == 1.0);
        for (const TestSpokenText& t : TestSpeech_Spoken())
            vampireSpoken = vampireSpoken || t.text == "Vampire." || t.text == "Vicky.";
        // The record is cleared each frame, so each check sees only the speech from that frame.
        TestSpeech_ClearRecord();
        if (released && landed && vampireSpoken) break;
    }
    EXPECT_TRUE(vampireSpoken) << frame << " frames, distance " << DistanceFallen;
    EXPECT_TRUE(released) << "a vampire took off";
    EXPECT_TRUE(landed) << "a creature landed";
    // Speech is switched off and the test backend reset, so later tests start silent.
    GameSettings.speechOn = 0;
    TestSpeech_Reset();
}

}  // namespace

namespace {

// The run uses Monsters option 3 on an easier stage with a different seed, and gathers every
// monster name spoken over up to 4000 frames.
TEST(RoamingCreaturesRunTest, UnderMonstersOption3EveryMonsterSpokenIsVicky) {
    HarnessRunSetup setup;
    setup.difficulty = 1;
    setup.stage = 1;
    setup.seed = 11;
    setup.gameModes[MODE_MONSTERS] = 3;
    setup.gameModes[MODE_DAMAGE] = 2;
    HarnessStartRun(setup);
    GameSettings.speechOn = 1;
    GameSettings.speechDetailMonsters = 1;
    InitSpeech();
    TestSpeech_ClearRecord();
    // Only these monster names are kept. Other speech is ignored.
    const std::set<std::string> names = {"Mummy.", "Bones.",   "Dino.",  "Vicky.", "Vampire.",
                                         "Roller.", "Walker.", "Satyr.", "Succubus.", "Goat."};
    std::vector<std::string> monsters;
    for (int frame = 0; frame < 4000; frame++) {
        KeepHeroInView();
        if (!HarnessFrame(17.0)) break;
        for (const TestSpokenText& t : TestSpeech_Spoken())
            if (names.count(t.text)) monsters.push_back(t.text);
        TestSpeech_ClearRecord();
    }
    // At least one monster has to be spoken, or the loop below would pass without checking
    // anything.
    ASSERT_FALSE(monsters.empty());
    for (const std::string& name : monsters) EXPECT_EQ(name, "Vicky.");
    GameSettings.speechOn = 0;
    TestSpeech_Reset();
}

}  // namespace
