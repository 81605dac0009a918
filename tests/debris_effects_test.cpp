// Debris fragments, falling debris and junk, effect bursts and the small
// effects: counts, full pools, real-time fading, the debris option's gates,
// one burst sound a step and the very high contrast suppressions.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/progress.h"
#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hazards/cherubs.h"
#include "game/hazards/falling_debris.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_frame.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "tests/run_harness.h"
#include "tests/sample_fixture.h"

namespace {

// Start sets the view depth to this value, and the platform's work0 and the burst depths are given
// relative to it.
constexpr double kView = 1000.0;

// Each test runs inside a harness run at stage 2, and Start empties the fragment, falling-debris
// and small-effect pools.
class DebrisEffectsTest : public ::testing::Test {
protected:
    void SetUp() override { Start(1); }
    // Only the contrast, blend and speed settings are put back here; the next test's Start
    // rebuilds the run state.
    void TearDown() override {
        GameSettings.contrastMode = 0;
        GameSettings.blendMode = 0;
        SpeedIndex = 4;
    }
    // debrisOption is passed as the run's MODE_DEBRIS game mode in the setup, before
    // HarnessStartRun.
    static void Start(int difficulty, int debrisOption = 0) {
        HarnessRunSetup setup;
        setup.difficulty = difficulty;
        setup.stage = 2;
        setup.gameModes[MODE_DEBRIS] = debrisOption;
        HarnessStartRun(setup);
        ClearDebrisParticles();
        ClearFallingDebris();
        ClearSmallEffects();
        StageScroll.viewDepth = kView;
    }
    // Counts fragment records whose active flag is nonzero.
    static int ActiveFragments() {
        int n = 0;
        for (const DebrisRecord& r : DebrisParticles) n += r.active != 0;
        return n;
    }
    // width and solidWidth start equal, baseLevel carries the height, and work0 sits 400 past the
    // view depth.
    static PlatformRecord Platform(int width, double height) {
        PlatformRecord p{};
        p.x = 300.0;
        p.width = width;
        p.solidWidth = width;
        p.baseLevel = height;
        p.work0 = kView + 400.0;
        return p;
    }
};

// An 80-wide platform throws 20 fragments and a 200-wide one throws 40.
TEST_F(DebrisEffectsTest, PlatformFragmentsCountBySizeAndStopAtAFullPool) {
    PlatformRecord small = Platform(80, 40.0), large = Platform(200, 60.0);
    SpawnPlatformDebris(&small, 1.0);
    EXPECT_EQ(ActiveFragments(), 20);
    ClearDebrisParticles();
    SpawnPlatformDebris(&large, 1.0);
    EXPECT_EQ(ActiveFragments(), 40);

    // Marking the first 95 records busy leaves five free, so the pool tops out at 100 whatever the
    // spawner asks for.
    for (int i = 0; i < kDebrisParticleCount; i++) DebrisParticles[i].active = i < 95;
    SpawnDebrisAt(400, 1400);
    EXPECT_EQ(ActiveFragments(), 100);
    for (int i = 0; i < kDebrisParticleCount; i++) DebrisParticles[i].active = i < 95;
    SpawnPlatformDebris(&large, 1.0);
    EXPECT_EQ(ActiveFragments(), 100) << "five more and no further";
    // SpawnFallDebris on a full pool adds nothing and returns normally.
    SpawnFallDebris(400.0, 1400.0);
    EXPECT_EQ(ActiveFragments(), 100) << "a full pool refuses quietly";
}

// Widths of 0, 300 and -5 take the solid widths of 80, 120 and 0. Heights of 0 and 250 become 40.
// Every case still throws the 20 fragments of a small platform.
TEST_F(DebrisEffectsTest, ABrokenSizeIsReplacedNotDividedBy) {
    struct Case {
        int width, solidWidth;
        double height;
        int widthAfter;
        double heightAfter;
    } cases[] = {
        {0, 80, 40.0, 80, 40.0},
        {300, 120, 0.0, 120, 40.0},
        {-5, 0, 250.0, 0, 40.0},  // no size left at all: still no division by 0
    };
    for (const Case& c : cases) {
        ClearDebrisParticles();
        PlatformRecord p = Platform(c.width, c.height);
        p.solidWidth = c.solidWidth;
        SpawnPlatformDebris(&p, 0.0);
        EXPECT_EQ(p.width, c.widthAfter);
        EXPECT_EQ(p.baseLevel, c.heightAfter);
        EXPECT_EQ(ActiveFragments(), 20);
    }
}

TEST_F(DebrisEffectsTest, VeryEasyFragmentsMoveAtMost0Point6) {
    // The run is restarted at difficulty 0, replacing SetUp's difficulty 1, and three rounds
    // repeat the random draws.
    Start(0);
    PlatformRecord p = Platform(200, 60.0);
    for (int round = 0; round < 3; round++) {
        ClearDebrisParticles();
        SpawnPlatformDebris(&p, 0.0);
        SpawnDebrisAt(400, 1400);
        for (const DebrisRecord& r : DebrisParticles) {
            if (!r.active) continue;
            EXPECT_LE(std::fabs(r.speedX), 0.6);
            EXPECT_LE(std::fabs(r.speedY), 0.6);
            // speedY is never negative at this difficulty, so no fragment starts moving upward.
            EXPECT_GE(r.speedY, 0.0);
        }
    }
}

// UpdateFlyingDebris gets 1.0 at every speed, so equal wall times show that the update scales by
// SpeedIndex itself.
TEST_F(DebrisEffectsTest, FragmentsFadeInEqualWallTimeAtEveryGameSpeed) {
    // A step lasts 17 ms x the speed factor: count the wall time to fade.
    double wallMs[8];
    for (int speed = 0; speed < 8; speed++) {
        ClearDebrisParticles();
        SpeedIndex = speed;
        SpawnDebrisAt(400, 1400);
        // A start delay of 10 gives a known wait before the fade begins.
        DebrisParticles[0].startDelay = 10.0;
        double ms = 0.0;
        // The 100000 ms cap ends the loop even if the fragment never goes inactive.
        while (DebrisParticles[0].active && ms < 100000.0) {
            UpdateFlyingDebris(1.0);
            ms += 17.0 * GameSpeedFactors[speed];
        }
        wallMs[speed] = ms;
    }
    for (int speed = 0; speed < 8; speed++)
        EXPECT_NEAR(wallMs[speed], wallMs[4], 17.0 * 3.6) << "speed index " << speed;
    EXPECT_NEAR(wallMs[4], 30 * 17.0, 17.0) << "a delay of 10 and a fade of 20 steps";
}

TEST_F(DebrisEffectsTest, VeryHighContrastMixedThrowsNoPlatformFragments) {
    // Contrast 2 with blend mode 1 stops platform and fall debris entirely.
    GameSettings.contrastMode = 2;
    GameSettings.blendMode = 1;
    PlatformRecord p = Platform(80, 40.0);
    SpawnPlatformDebris(&p, 0.0);
    SpawnFallDebris(400.0, 1400.0);
    EXPECT_EQ(ActiveFragments(), 0);
    SpawnDebrisAt(400, 1400);
    EXPECT_EQ(ActiveFragments(), 5) << "the point spawner still throws";
    GameSettings.blendMode = 0;
    // With blend mode 0 the 80-wide platform adds its 20 again, so 5 + 20 = 25.
    SpawnPlatformDebris(&p, 0.0);
    EXPECT_EQ(ActiveFragments(), 25) << "outline keeps them";
}

// The fifth argument of InitFallingDebris marks a gated piece. DEBRIS_ALL needs more than 300
// fallen, DEBRIS_CRAZY allows gated pieces at 0, DEBRIS_NONE refuses them even at 5000, and
// DEBRIS_SAFE refuses them at 300.
TEST_F(DebrisEffectsTest, DebrisOptionGatesOnlyGatedPieces) {
    struct Case {
        int option;
        double fallen;
        bool placed;
    } cases[] = {
        {DEBRIS_NONE, 5000.0, false}, {DEBRIS_ALL, 300.0, false}, {DEBRIS_SAFE, 300.0, false},
        {DEBRIS_ALL, 301.0, true},    {DEBRIS_CRAZY, 0.0, true},
    };
    for (const Case& c : cases) {
        // Each case starts a new run, so the option and DistanceFallen are the only changes.
        Start(1, c.option);
        DistanceFallen = c.fallen;
        DebrisRecord r{};
        EXPECT_EQ(InitFallingDebris(&r, 0, 0, 0, 1, 0), c.placed) << c.option << " " << c.fallen;
        EXPECT_EQ(r.active != 0, c.placed);
        DebrisRecord ungated{};
        EXPECT_TRUE(InitFallingDebris(&ungated, 0, 0, 0, 0, 0)) << "ungated pieces always fall";
        // Ungated pieces get a kind from 1 to 28.
        EXPECT_GE(ungated.kind, 1);
        EXPECT_LE(ungated.kind, 28);
    }
}

TEST_F(DebrisEffectsTest, GatedDebrisOverAFallingPieceIsDropped) {
    Start(1, DEBRIS_CRAZY);
    DebrisRecord& falling = FallingDebris[0];
    falling.active = 1;
    falling.kind = 9;
    falling.x = 400.0;
    falling.y = 100.0;
    // SetDebrisHitBox gives the falling piece a box around 400, 100, so gated placements at that
    // point can collide with it.
    SetDebrisHitBox(&falling);
    // Every placement at the same point: some draw a kind with a box.
    int dropped = 0;
    for (int i = 0; i < 20; i++) {
        DebrisRecord& r = FallingDebris[1];
        r = DebrisRecord{};
        // A refused placement leaves the record inactive with its x still at 400. Over 20 random
        // draws, at least one placement must be refused.
        if (!InitFallingDebris(&r, 0, 400, 100, 1, 0)) {
            dropped++;
            EXPECT_EQ(r.active, 0);
            EXPECT_EQ(r.x, 400.0) << "dropped, not moved";
        }
    }
    EXPECT_GT(dropped, 0);

    DebrisRecord piece{};
    piece.kind = 19;
    piece.x = 100.0;
    piece.y = 50.0;
    SetDebrisHitBox(&piece);
    // For kind 19 at (100, 50), the box runs from 8 left of x to 10 right of it, and from 10 above
    // y to 2 above it.
    EXPECT_EQ(piece.hitLeft, 92.0);
    EXPECT_EQ(piece.hitRight, 110.0);
    EXPECT_EQ(piece.hitTop, 40.0);
    EXPECT_EQ(piece.hitBottom, 48.0);
}

TEST_F(DebrisEffectsTest, FallingDebrisHitsTheHeroAndJunkKeepsRealTime) {
    DebrisRecord& r = FallingDebris[0];
    // An ungated piece at 400, 100 lies inside the hero box of 380..420 by 95..140. One update
    // frees it, takes 2 health and adds one to award counter 12.
    InitFallingDebris(&r, 0, 400, 100, 0, 0);
    HeroState.health = 30.0;
    HeroState.invulnerable = 0.0;
    SetRect(&HeroHitBox, 380, 95, 420, 140);
    UpdateDebris(1.0);
    EXPECT_EQ(r.active, 0);
    EXPECT_EQ(HeroState.health, 28.0);
    EXPECT_EQ(ProgressBlock.awardCounters[12].count, 1u);

    // Falling debris follows the game speed; junk's animation keeps real time.
    SetRect(&HeroHitBox, -1000, -1000, -1000, -1000);
    for (int speed : {0, 7}) {
        SpeedIndex = speed;
        InitFallingDebris(&r, 0, 400, 100, 0, 0);
        r.frameTimer = 5.0;
        UpdateDebris(1.0);
        // At both speed indexes, 0 and 7, y advances from 100 to 108 in one update, while
        // frameTimer drops by that speed's GameSpeedFactors entry.
        EXPECT_EQ(r.y, 108.0) << speed;
        EXPECT_DOUBLE_EQ(r.frameTimer, 5.0 - GameSpeedFactors[speed]) << speed;
    }
}

TEST_F(DebrisEffectsTest, TenBurstsMakeOneSoundAndAFullPoolDropsTheRest) {
    SampleFixture samples;
    // Samples 320 and 52 are made available. The first burst asks for 320 and the next nine ask
    // for 52.
    samples.Start({320, 52});
    BurstSoundPlayed = 0;
    SpawnEffectBurst(400, 320, kView + 300.0);
    // The first burst sets BurstSoundPlayed and nothing clears it until the test does, so the nine
    // that follow add no sound.
    for (int i = 0; i < 9; i++) SpawnEffectBurst(400, 52, kView + 300.0);
    auto playing = samples.Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].first, 320) << "the first burst's sound";
    // Filling up to kEffectBurstCount leaves every burst active, with a scaleX from 1 to 2.49.
    for (int i = 10; i < kEffectBurstCount; i++) SpawnEffectBurst(400, 0, kView + 300.0);
    for (const EffectBurst& b : EffectBursts) {
        EXPECT_EQ(b.active, 1);
        EXPECT_GE(b.scaleX, 1.0);
        EXPECT_LE(b.scaleX, 2.49);
    }
    StopAllSamples();
    // Clearing the flag and stopping the samples isolates the pool. The extra burst gets no slot,
    // so no sound plays and the flag stays 0.
    BurstSoundPlayed = 0;
    SpawnEffectBurst(400, 320, kView + 300.0);
    EXPECT_TRUE(samples.Playing().empty()) << "a 41st burst is dropped";
    EXPECT_EQ(BurstSoundPlayed, 0);
    samples.Stop();

    // A burst runs its six frames and frees its slot.
    ClearSmallEffects();
    SpawnEffectBurst(400, 0, kView + 300.0);
    // The 100-step cap bounds the loop, and the burst must run its frames and free its slot before
    // it.
    for (int step = 0; step < 100 && EffectBursts[0].active; step++) UpdateEffectBursts(1.0);
    EXPECT_EQ(EffectBursts[0].active, 0);
}

TEST_F(DebrisEffectsTest, AfterALostFallNoShardsFlyForAHeroTheSweepLineHides) {
    // The sweep line has come down to 300 after the fall.
    const struct {
        double heroY;
        bool shards;
    } cases[] = {{100.0, false}, {219.0, false}, {221.0, true}, {400.0, true}};
    // With the sweep at 300, a hero at y 219 or less gets no shards, while one at 221 or more gets
    // them. A DebrisShards[0].life of 1.0 marks a fresh shard.
    for (const auto& c : cases) {
        ClearSmallEffects();
        GameOverFlag = 1;
        GameOverSweep = 300.0;
        HeroState.y = c.heroY;
        AddDebrisShards(0.0, 0.0, 5);
        EXPECT_EQ(DebrisShards[0].life == 1.0, c.shards) << c.heroY;
    }
    // The game-over state is cleared so later tests start outside it.
    GameOverFlag = 0;
    GameOverSweep = 0.0;
}

TEST_F(DebrisEffectsTest, SmallEffectPools) {
    // Twenty shards asked: the free ones among the first 15.
    DebrisShards[3].life = 0.5;
    AddDebrisShards(300.0, 200.0, 20);
    int fresh = 0;
    for (const DebrisShard& s : DebrisShards) fresh += s.life == 1.0;
    EXPECT_EQ(fresh, 14);
    EXPECT_EQ(DebrisShards[3].life, 0.5);

    // A second dust puff while one plays is not shown.
    AddDustPuff();
    // Setting the frame marks the first puff as playing, so the second AddDustPuff leaves the
    // frame at 2.
    DustPuff.frame = 2;
    AddDustPuff();
    EXPECT_EQ(DustPuff.frame, 2);

    // Very high contrast: no steam, dust or shards in the regular stages.
    ClearSmallEffects();
    GameSettings.contrastMode = 2;
    // At contrast 2, steam, dust and shards add nothing, so the first record of each stays empty.
    AddSteamPuff(300, kView + 200.0);
    AddDustPuff();
    AddDebrisShards(300.0, 200.0, 5);
    EXPECT_EQ(SteamPuffs[0].active, 0);
    EXPECT_EQ(DustPuff.active, 0);
    EXPECT_EQ(DebrisShards[0].life, 0.0);
    GameSettings.contrastMode = 0;

    // A cherub flying left is freed once past x -300.
    ClearCherubs();
    // The checks below need SpawnCherub to take record 0 after ClearCherubs.
    SpawnCherub();
    Cherub& c = Cherubs[0];
    ASSERT_EQ(c.active, 1);
    // Zero vertical speed and zero lift keep the cherub level while it flies left from x 0.
    c.direction = -1;
    c.x = 0.0;
    c.y = 300.0;
    c.speedY = 0.0;
    c.lift = 0.0;
    int steps = 0;
    // The 200-step cap bounds the loop; the cherub must pass -300 and be freed within it.
    while (c.active && steps < 200) {
        UpdateCherubSpawner(1.0);
        steps++;
    }
    EXPECT_EQ(c.active, 0);
    EXPECT_LT(c.x, -300.0);
}

}  // namespace
