// The sound of a platform by its kind and the landing situation, played
// through the audio engine with real samples.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/landing_sounds.h"
#include "game/hero/score.h"
#include "game/hero/score_multiplier.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"
#include "tests/sample_fixture.h"

namespace {

// Fixture: SetUp loads a fixed set of samples into a SampleFixture and puts the stage, difficulty,
// score, hero and landing-sound globals into one known state, and TearDown stops the samples and
// resets the globals again, so no case sees what another left behind.
class LandingSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ids cover every sample the tests below expect, among them 276 to 280 for tar
        // splashes and steps and 104 for the sizzle.
        samples.Start({27, 41, 42, 49, 60, 66, 86, 88, 89, 93, 94, 97, 100, 101, 104, 106, 107, 276, 277, 278, 279,
                       280});
        Reset();
        // Seeding after Reset gives each test the same random sequence, so any random choice
        // inside PlayLandingSound repeats from run to run.
        SeedRand15(7);
    }
    void TearDown() override {
        samples.Stop();
        Reset();
    }
    // Reset runs in SetUp, in TearDown and before each table row; stage 0 at difficulty 1 is the
    // plain situation that rows then change.
    static void Reset() {
        StageIndex = 0;
        DifficultyIndex = 1;
        ScriptedSceneActive = 0;
        FrozenState = 0;
        GameScore = 0.0;
        // Points are multiplied; a run of an earlier test may have left a
        // multiplier other than 1.
        ScoreMultiplier = 1.0;
        StageScroll = StageScrollRecord{};
        HeroState = HeroStateRecord{};
        // ResetLandingSounds clears what PlayLandingSound keeps between calls; the carrier test
        // shows that after it the once-per-run bonus pays again.
        ResetLandingSounds();
        // Cleared so that only the void test, which sets it, starts with the loop playing.
        VoidLoopPlaying = 0;
    }
    // Every field not set here, such as stage, cells and monsterOffset, is zero; with
    // monsterOffset 0 a sound placed at the platform pans from x 300, giving (300 - 400) * 0.4 =
    // -40.
    static PlatformRecord Platform(int kind) {
        PlatformRecord p;
        std::memset(&p, 0, sizeof p);
        p.kind = kind;
        p.flags = PlatformPlain;
        p.soundClass = 1;
        p.x = 300.0;
        p.depth = 300.0;
        return p;
    }

    SampleFixture samples;
};

// One row of the table: the globals to set, the platform's kind, contents (written into stage),
// extra flags, sound class and speed class (written into cells), the three PlayLandingSound
// arguments, and the expected sample, volume, pitch and whether the sizzle also plays.
struct Situation {
    const char* what;
    int stage, difficulty, kind, contents;
    uint32_t extraFlags;
    int soundClass, speedClass;
    int frozen, scene;
    bool step, quiet, atPlatform;
    int sample;           // 0: nothing plays
    double volume, pitch; // pitch 1: the sample's own rate
    bool sizzle;
};

// The rows give a step 0.4 of a landing's volume (plain 0.4 against 1.0, belt 0.24 against 0.6)
// and a quiet step half a step's volume (0.2), while a quiet step keeps the kind's own pitch.
TEST_F(LandingSoundsTest, SampleVolumeAndPitchByPlatformAndSituation) {
    const Situation cases[] = {
        {"hero step on a plain platform", 0, 1, 1, 0, 0, 1, 0, 0, 0, true, false, false, 86, 0.4, 1.5, false},
        {"landing on a plain platform", 0, 1, 1, 0, 0, 1, 0, 0, 0, false, false, false, 86, 1.0, 1.0, false},
        {"quiet step keeps the kind's pitch", 0, 1, 6, 0, 0, 1, 0, 0, 0, true, true, false, 93, 0.2, 1.65, false},
        {"kind 31 without contents 2", 2, 1, 31, 0, 0, 1, 0, 0, 0, false, false, false, 97, 1.0, 1.0, false},
        {"kind 31 with contents 2", 2, 1, 31, 2, 0, 1, 0, 0, 0, false, false, false, 100, 1.0, 1.1, false},
        {"belt, fastest class", 3, 1, 66, 4, PlatformBelt, 4, 1, 0, 0, false, false, false, 27, 0.6, 1.2, false},
        {"belt step, slowest class", 3, 1, 70, 4, PlatformBelt, 4, 5, 0, 0, true, false, false, 27, 0.24, 1.2, false},
        {"belt in the Game", 7, 1, 1, 7, PlatformBelt, 4, 1, 0, 0, false, false, false, 27, 0.6, 1.2, false},
        {"the Game otherwise", 7, 1, 1, 7, 0, 1, 0, 0, 0, false, false, false, 0, 0, 0, false},
        {"a step in the Mall", 7, 0, 1, 7, 0, 10, 0, 0, 0, true, false, false, 0, 0, 0, false},
        {"Heaven", 7, 3, 90, 7, 0, 1, 0, 0, 0, false, false, false, 60, 1.0, 1.0, false},
        {"frozen Hell", 6, 1, 80, 6, 0, 1, 0, 1, 0, false, false, false, 106, 1.0, 1.2, false},
        {"Hell", 6, 1, 88, 6, 0, 1, 0, 0, 0, false, false, false, 107, 1.0, 0.8, false},
        {"sizzling landing", 4, 1, 55, 4, 0, 1, 0, 0, 0, false, false, false, 88, 1.0, 1.0, true},
        {"a scripted scene is silent", 0, 1, 1, 0, 0, 1, 0, 0, 1, false, false, false, 0, 0, 0, false},
        {"kinds without a voice", 0, 1, 50, 0, 0, 1, 0, 0, 0, false, false, false, 0, 0, 0, false},
        {"creature landing at the platform", 0, 1, 23, 0, 0, 1, 0, 0, 0, true, false, true, 94, 0.6, 1.8, false},
        {"full landing at the platform stays in range", 0, 1, 1, 0, 0, 1, 0, 0, 0, false, false, true, 86, 1.0, 1.0,
         false},
    };
    for (const Situation& c : cases) {
        Reset();
        StageIndex = c.stage;
        DifficultyIndex = c.difficulty;
        FrozenState = c.frozen;
        ScriptedSceneActive = c.scene;
        // The hero at x 500 pans to (500 - 400) * 0.4 = 40 unless the row plays at the platform.
        PlatformRecord p = Platform(c.kind);
        p.stage = c.contents;
        p.flags |= c.extraFlags;
        p.soundClass = c.soundClass;
        p.cells = c.speedClass;
        HeroState.x = 500.0;
        // Stopping everything first leaves only this call's channels in Playing(), which both the
        // empty check and the sizzle search rely on.
        StopAllSamples();
        // The returned channel is 0 when nothing plays.
        uint32_t channel = PlayLandingSound(&p, c.step, c.quiet, c.atPlatform);
        if (c.sample == 0) {
            EXPECT_EQ(channel, 0u) << c.what;
            EXPECT_TRUE(samples.Playing().empty()) << c.what;
            continue;
        }
        ASSERT_NE(channel, 0u) << c.what;
        EXPECT_EQ(samples.SampleOf(channel), c.sample) << c.what;
        EXPECT_NEAR(SampleFixture::Volume(channel), c.volume, 1e-5) << c.what;
        EXPECT_NEAR(SampleFixture::Pitch(channel), c.pitch, 1e-5) << c.what;
        // Centred on the hero, or placed at the platform's creature.
        double x = c.atPlatform ? p.x + p.monsterOffset : HeroState.x;
        // Pan is the distance from x 400 times 0.4, truncated to an int before the comparison.
        EXPECT_NEAR(SampleFixture::Pan(channel), int((x - 400.0) * 0.4), 1e-4) << c.what;
        bool sizzled = false;
        // The sizzle is sample 104 on a channel of its own at volume 0.25, so every playing
        // channel is searched for it.
        for (auto [id, ch] : samples.Playing())
            if (id == 104) {
                sizzled = true;
                EXPECT_NEAR(SampleFixture::Volume(ch), 0.25, 1e-5) << c.what;
            }
        EXPECT_EQ(sizzled, c.sizzle) << c.what;
    }
}

// Eight steps, with samples stopped between them, must switch between 279 and 280 at volume 0.2;
// last starts at 0, so the first step only has to be one of the two. A landing then picks one of
// 276 to 278 at volume 0.8.
TEST_F(LandingSoundsTest, TarStepsAlternateAndALandingSplashes) {
    PlatformRecord p = Platform(1);
    p.flags |= PlatformTar;
    int last = 0;
    for (int i = 0; i < 8; i++) {
        uint32_t channel = PlayLandingSound(&p, true, false, false);
        int sample = samples.SampleOf(channel);
        ASSERT_TRUE(sample == 279 || sample == 280);
        EXPECT_NE(sample, last) << "step " << i;
        EXPECT_NEAR(SampleFixture::Volume(channel), 0.2, 1e-5);
        last = sample;
        StopAllSamples();
    }
    uint32_t channel = PlayLandingSound(&p, false, false, false);
    int sample = samples.SampleOf(channel);
    EXPECT_TRUE(sample >= 276 && sample <= 278);
    EXPECT_NEAR(SampleFixture::Volume(channel), 0.8, 1e-5);
    // After the splash the alternation state reads 0.
    EXPECT_EQ(LastTarSound, 0);
    // Tar speaks in the Game too.
    StageIndex = 7;
    DifficultyIndex = 1;
    EXPECT_NE(PlayLandingSound(&p, true, false, false), 0u);
}

// Void crystals (stage 7, difficulty 2, kind 90, sound class 9): a step plays sample 49 at volume
// 0.12 and leaves the void loop flag set, and a landing clears it.
TEST_F(LandingSoundsTest, VoidCrystalsAndTheEndOfTheVoidLoop) {
    StageIndex = 7;
    DifficultyIndex = 2;
    PlatformRecord p = Platform(90);
    p.soundClass = 9;
    VoidLoopPlaying = 1;
    uint32_t channel = PlayLandingSound(&p, true, false, false);
    EXPECT_EQ(samples.SampleOf(channel), 49);
    EXPECT_NEAR(SampleFixture::Volume(channel), 0.12, 1e-5);
    // Dividing by 1.5, the step pitch factor seen in the plain step row, leaves the random part of
    // the pitch, which must lie between 1.2 and 2.19.
    double pitch = SampleFixture::Pitch(channel) / 1.5;
    EXPECT_TRUE(pitch >= 1.2 - 1e-6 && pitch <= 2.19 + 1e-6) << pitch;
    EXPECT_EQ(VoidLoopPlaying, 1) << "a step leaves the loop";
    PlayLandingSound(&p, false, false, false);
    EXPECT_EQ(VoidLoopPlaying, 0);
}

// Kind 32 with contents 6 plays sample 88 and adds a quarter of the score: 1000 becomes 1250. A
// second landing adds nothing; after ResetLandingSounds the bonus pays again, 1250 * 1.25 =
// 1562.5. Reset set the multiplier to 1, so the sums are exact.
TEST_F(LandingSoundsTest, CarrierBonusIsAQuarterOfTheScoreOncePerRun) {
    PlatformRecord p = Platform(32);
    p.stage = 6;
    GameScore = 1000.0;
    uint32_t channel = PlayLandingSound(&p, false, false, false);
    EXPECT_EQ(samples.SampleOf(channel), 88);
    EXPECT_EQ(GameScore, 1250.0);
    PlayLandingSound(&p, false, false, false);
    EXPECT_EQ(GameScore, 1250.0);
    ResetLandingSounds();
    PlayLandingSound(&p, false, false, false);
    EXPECT_EQ(GameScore, 1562.5);
}

}  // namespace
