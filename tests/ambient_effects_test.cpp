// Rain and fireworks: their steps as pure computation on a seeded random
// source, and what they draw against the recording GL backend.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/textures.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/run/game_frame.h"
#include "game/scenes/scenes.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/effects/fireworks.h"
#include "render/effects/rain.h"
#include "tests/recorded_calls.h"

namespace {

// Each test starts in a run at speed index 4 and difficulty 1, with default settings. It also
// starts with texture names 1000 and up, empty rain and fireworks, the random source seeded with
// 11 and a fresh GL call recording. TearDown clears the effects and puts back the app state and
// settings saved in SetUp.
class AmbientEffectsTest : public ::testing::Test {
protected:
    static void ResetShared() {
        GameSettings = GameSettingsRecord{};
        for (int i = 0; i < kTextureSlotCount; i++) TextureNames[i] = 1000 + i;
        SpeedIndex = 4;
        FireworkGravity = 0.0;
        FireworkLaunchTimer = 0.0;
        GameOverFlag = 0;
        CinematicActive = 0;
        CinematicClock = 0.0;
        DifficultyIndex = 1;
        ClearRain();
        ClearFireworks();
    }
    int32_t keptAppState = AppState;
    GameSettingsRecord keptSettings = GameSettings;

    void SetUp() override {
        keptAppState = AppState;
        keptSettings = GameSettings;
        AppState = APP_IN_RUN;
        ResetShared();
        SeedRand15(11);
        QGL_InitRecording();
    }
    void TearDown() override {
        ResetShared();
        // Texture names are zeroed rather than restored.
        for (GLuint& name : TextureNames) name = 0;
        AppState = keptAppState;
        GameSettings = keptSettings;
    }
};

// The arguments of every call of one function, in order.
std::vector<std::vector<double>> Calls(int fn) {
    // Each matching call becomes one vector of its arguments; for example, a glVertex2d call gives
    // {x, y}.
    std::vector<std::vector<double>> out;
    for (const QglCall& call : QGL_RecordedCalls())
        if (call.fn == fn) out.emplace_back(call.args, call.args + call.argCount);
    return out;
}

// ---------------------------------------------------------------------------
// Rain
// ---------------------------------------------------------------------------

TEST_F(AmbientEffectsTest, StreakColumnAndTiltFollowTheThirdOfTheScreen) {
    // Re-place the whole field until streaks land on both edges of interest.
    int at299 = -1, at600 = -1;
    // Each UpdateRain(2.2) outlasts every streak's 1.95 or 2.05 lifetime, so the whole field is
    // placed again each round. The loop stops once one streak sits at x 299 and another at x 600
    // in the same round, or after 200 rounds.
    for (int round = 0; round < 200 && (at299 < 0 || at600 < 0); round++) {
        UpdateRain(2.2);
        for (int i = 0; i < kRainDropCount; i++) {
            if (RainDrops[i].x == 299 && at299 < 0) at299 = i;
            if (RainDrops[i].x == 600 && at600 < 0) at600 = i;
        }
        if (at299 >= 0 && at600 >= 0 && RainDrops[at299].x == 299 && RainDrops[at600].x == 600) break;
        // A streak found in an earlier round is dropped once a later round moves it away.
        if (at299 >= 0 && RainDrops[at299].x != 299) at299 = -1;
        if (at600 >= 0 && RainDrops[at600].x != 600) at600 = -1;
    }
    ASSERT_GE(at299, 0);
    ASSERT_GE(at600, 0);
    // x 299 and x 600 fall in different thirds of the screen, and the test expects tilt 7 and tilt
    // 0 for them.
    EXPECT_EQ(RainDrops[at299].tilt, 7);
    EXPECT_EQ(RainDrops[at600].tilt, 0);

    DrawRain();
    // One batch: four corners, four texels and a colour per streak.
    const auto vertices = Calls(QGL_glVertex2d), texels = Calls(QGL_glTexCoord2d), colours = Calls(QGL_glColor4f);
    ASSERT_EQ(vertices.size(), 4u * kRainDropCount);
    ASSERT_EQ(texels.size(), 4u * kRainDropCount);
    // There is one colour call per streak, plus a final reset to opaque white.
    ASSERT_EQ(colours.size(), kRainDropCount + 1u);
    EXPECT_EQ(Recorded({QGL_glBegin}).size(), 1u);
    for (int i : {at299, at600}) {
        const RainDrop& d = RainDrops[i];
        // Against a 128-texel-wide texture, x 299 draws the 55-texel left part (u up to 55/128 =
        // 0.4296875) and x 600 draws the 38-texel right part (u from 1 - 38/128 = 0.703125).
        const int width = i == at299 ? 55 : 38;
        const double u0 = i == at299 ? 0.0 : 0.703125, u1 = i == at299 ? 0.4296875 : 1.0;
        // y is measured down from the top of a 600-high canvas; for example, y 100 at scale 0.5
        // gives a bottom of 600 - 100 - 32 = 468.
        const double bottom = 600 - d.y - 64 * d.scale;
        // Corners on whole pixels, then turned about the canvas origin.
        const double a = d.tilt * 3.14159265358979 / 180;
        auto turned = [&](double x, double y) {
            return std::vector<double>{x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
        };
        const auto near = [](const std::vector<double>& got, const std::vector<double>& want) {
            return std::abs(got[0] - want[0]) < 1e-9 && std::abs(got[1] - want[1]) < 1e-9;
        };
        // Vertices 1 and 3 of each quad are the corners (x, bottom) and (x + width*scale, bottom +
        // 128*scale), truncated to int before rotation.
        EXPECT_TRUE(near(vertices[4 * i + 1], turned(d.x, int(bottom)))) << i;
        EXPECT_TRUE(near(vertices[4 * i + 3], turned(int(d.x + width * d.scale), int(bottom + 128 * d.scale)))) << i;
        EXPECT_EQ(texels[4 * i], (std::vector<double>{u0, 0}));
        EXPECT_EQ(texels[4 * i + 2], (std::vector<double>{u1, 1}));
    }
    // The first streaks are the large, bright ones.
    EXPECT_EQ(RainDrops[0].scale, 0.8);
    EXPECT_FLOAT_EQ(static_cast<float>(colours[0][3]), 0.4f);
    EXPECT_EQ(RainDrops[399].scale, 0.4);
    EXPECT_EQ(Recorded({QGL_glColor4f}).back(), "glColor4f 1 1 1 1");
}

TEST_F(AmbientEffectsTest, VeryHighContrastDrawsNoRainButStepsIt) {
    // contrastMode 2 suppresses drawing only; the streaks still move.
    GameSettings.contrastMode = 2;
    UpdateRain(2.2);
    const int x = RainDrops[5].x, y = RainDrops[5].y;
    UpdateRain(2.2);
    EXPECT_TRUE(RainDrops[5].x != x || RainDrops[5].y != y);
    DrawRain();
    EXPECT_TRUE(QGL_RecordedCalls().empty());
}

TEST_F(AmbientEffectsTest, RainFlickersInRealTimeAtEveryGameSpeed) {
    UpdateRain(0.05);  // every streak placed, each with 1.95 or 2.05 to live
    const RainDrop before = RainDrops[7];
    // 25 percent: a step is 3.6 times as long in real time.
    SpeedIndex = 0;
    // This is 1.9 units of game time, less than either lifetime, so streak 7 has not moved yet.
    UpdateRain(1.9 / 3.6);
    EXPECT_EQ(RainDrops[7].x, before.x);
    EXPECT_EQ(RainDrops[7].y, before.y);
    UpdateRain(0.25 / 3.6);  // 2.15 units: every streak has moved on
    // Every lifetime ran out within 2.15 units, so each streak was placed again; the bound of 1.75
    // holds only for a fresh timer.
    for (const RainDrop& d : RainDrops) EXPECT_GT(d.timer, 1.75);
}

// ---------------------------------------------------------------------------
// Fireworks
// ---------------------------------------------------------------------------

// A burst of one particle at (400, 300) with the given life and speed, and no
// further bursts starting.
FireworkParticle& LoneParticle(double life, double vx, double vy) {
    // A burst is spawned and trimmed to one particle so the test can set its life and velocity
    // exactly; the huge launch timer stops new bursts during updates.
    SpawnFireworkBurst(400, 300);
    FireworkBursts[0].count = 1;
    FireworkParticle& p = FireworkBursts[0].particles[0];
    p.life = p.fullLife = life;
    p.vx = vx;
    p.vy = vy;
    FireworkLaunchTimer = 1e9;
    return p;
}

TEST_F(AmbientEffectsTest, BurstsTakeFreeSlotsAndNoneStartsWhenAllAreBusy) {
    // This fills every burst slot; each burst must get 10 to 59 particles.
    for (int i = 0; i < kFireworkBurstCount; i++) SpawnFireworkBurst(100 + i, 200);
    for (const FireworkBurst& b : FireworkBursts) {
        EXPECT_TRUE(b.active);
        EXPECT_GE(b.count, 10);
        EXPECT_LE(b.count, 59);
        for (int i = 0; i < b.count; i++) {
            const FireworkParticle& p = b.particles[i];
            EXPECT_GE(p.size, 1.0);
            // one channel's level is the brightest
            EXPECT_GE(std::max({p.r, p.g, p.b}), 150.0 / 256 - 1e-9);
        }
    }
    // With every slot busy, a spawn must not draw from the random source and must leave slot 0's x
    // at 100.
    const uint32_t state = Rand15State();
    SpawnFireworkBurst(400, 300);
    EXPECT_EQ(Rand15State(), state);  // nothing drawn from the source: no burst, no bang
    EXPECT_EQ(FireworkBursts[0].x, 100);
}

TEST_F(AmbientEffectsTest, ParticleStopsAtLifeZeroAndKeepsAFadingTrailForTenUnits) {
    FireworkParticle& p = LoneParticle(2.0, 3.0, -4.0);

    // Life falls by 2 per unit: 2 becomes 0 after the first step and -18 after ten steps, and the
    // particle ends at -20, ten units after it stopped.
    UpdateFireworks(1.0);  // life 0: written to the trail, no longer moving
    EXPECT_EQ(p.life, 0.0);
    EXPECT_EQ(p.x, 400.0);
    for (int step = 1; step < 10; step++) {
        UpdateFireworks(1.0);
        ASSERT_TRUE(p.active) << step;
        EXPECT_EQ(p.x, 400.0);
        EXPECT_EQ(p.y, 300.0);
    }
    EXPECT_EQ(p.life, -18.0);
    UpdateFireworks(1.0);  // -20
    EXPECT_FALSE(p.active);
    EXPECT_FALSE(FireworkBursts[0].active);
}

TEST_F(AmbientEffectsTest, TrailIsDrawnOldestFirstAndFainterWithAge) {
    LoneParticle(40.0, 2.0, 0.0).size = 2.0;
    for (int i = 0; i < 4; i++) UpdateFireworks(1.0);  // four trail points, x 400 .. 403

    DrawFireworks();
    const auto vertices = Calls(QGL_glVertex2i);
    ASSERT_EQ(vertices.size(), 4u * 5);  // four trail points and the head
    std::vector<double> xs, alphas;
    // The first vertex of each quad lies the particle's size (2) left of its x, so adding 2
    // recovers the point.
    for (size_t k = 0; k < vertices.size(); k += 4) xs.push_back(vertices[k][0] + 2);
    for (const auto& c : Calls(QGL_glColor4f)) alphas.push_back(c[3]);
    EXPECT_EQ(xs, (std::vector<double>{400, 401, 402, 403, 404}));
    ASSERT_EQ(alphas.size(), 6u);  // five glows, then white
    // Alphas rise from the oldest trail point to the newest.
    for (int k = 1; k < 4; k++) EXPECT_LT(alphas[k - 1], alphas[k]);
    EXPECT_FLOAT_EQ(static_cast<float>(alphas[4]), 1.0f);  // the head (life / full life above one half)
    // Only texture slot 68 (name 1000 + 68) is bound; 3553 is GL_TEXTURE_2D.
    EXPECT_EQ(Recorded({QGL_glBindTexture}), std::vector<std::string>{"glBindTexture 3553 1068"});
}

struct BangCase {
    const char* name;
    int appState, difficulty;
    bool gameOver, cinematic;
    double clock, volume;
};

// This parameterised suite reuses the ambient fixture's setup and teardown.
class FireworkBangTest : public AmbientEffectsTest, public ::testing::WithParamInterface<BangCase> {};

TEST_P(FireworkBangTest, BangVolume) {
    const BangCase& c = GetParam();
    AppState = c.appState;
    DifficultyIndex = c.difficulty;
    GameOverFlag = c.gameOver;
    CinematicActive = c.cinematic;
    CinematicClock = c.clock;
    EXPECT_EQ(FireworkBangVolume(), c.volume);
}

// Expected volumes are 1.0 outside a run and 0.5 in a run. After a fall the volume is 1.0 on
// difficulty 2 but 0.5 on 3. During a cinematic it is silent before clock 800 and 0.3 from 800.
INSTANTIATE_TEST_SUITE_P(
    Bangs, FireworkBangTest,
    ::testing::Values(BangCase{"menus", APP_FRONT_END, 0, false, false, 0, 1.0},
                      BangCase{"run", APP_IN_RUN, 1, false, false, 0, 0.5},
                      BangCase{"after_a_fall_on_hard", APP_IN_RUN, 2, true, false, 0, 1.0},
                      BangCase{"after_a_fall_on_very_hard", APP_IN_RUN, 3, true, false, 0, 0.5},
                      BangCase{"early_in_the_intro_silent", APP_IN_RUN, 1, false, true, 799, 0.0},
                      BangCase{"later_in_the_intro", APP_IN_RUN, 1, false, true, 800, 0.3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
