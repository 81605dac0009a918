// Crumbs off crumbling platforms: where they break off, how they fall and
// fade, and what they draw against the recording GL backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/textures.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_frame.h"
#include "game/world/platform_record.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/effects/crumbs.h"
#include "tests/recorded_calls.h"

namespace {

// Each test starts from known globals. Settings, hero, game speed and view depth are saved here
// and put back in TearDown, so a test that changes them leaves nothing behind for the next.
class CrumbsTest : public ::testing::Test {
protected:
    void SetUp() override {
        keptSettings = GameSettings;
        keptHero = HeroState;
        keptSpeed = SpeedIndex;
        keptView = StageScroll.viewDepth;
        GameSettings = GameSettingsRecord{};
        SpeedIndex = 4;  // the normal speed: one unit of time per step
        StageScroll.viewDepth = 1000.0;
        // Texture slot i gets the GL name 1000 + i, so a recorded glBindTexture name tells which
        // slot was bound.
        for (int i = 0; i < kTextureSlotCount; i++) TextureNames[i] = 1000 + i;
        ClearCrumbs();
        // A fixed seed makes the random break-off points, speeds and spins the same on every run.
        SeedRand15(5);
        // From here on, GL calls are kept as text lines, and Recorded filters them by function.
        QGL_InitRecording();
        platform = PlatformRecord{};
        platform.x = 300.0;
        platform.depth = 1400.0;
        // The hero stands 30 right of the platform's x of 300. SpawnCrumbs reads HeroState for
        // where crumbs start and, when the count is zero, for how many to make.
        HeroState.x = 330.0;
        HeroState.fallSpeed = 0.0;
    }
    void TearDown() override {
        ClearCrumbs();
        for (GLuint& name : TextureNames) name = 0;
        GameSettings = keptSettings;
        HeroState = keptHero;
        SpeedIndex = keptSpeed;
        StageScroll.viewDepth = keptView;
    }
    // Counts busy records by summing the active flags, so it relies on each flag being 0 or 1.
    int Active() const {
        int n = 0;
        for (const Crumb& c : Crumbs) n += c.active;
        return n;
    }
    PlatformRecord platform{};
    GameSettingsRecord keptSettings{};
    decltype(HeroState) keptHero{};
    int32_t keptSpeed = 4;
    double keptView = 0.0;
};

TEST_F(CrumbsTest, TheLandingCountFollowsTheFallSpeedAndASoftLandingBreaksNothing) {
    struct Case {
        double fallSpeed;
        int32_t count;
        int expected;
    } const cases[] = {
        {3.7, 0, 3},   // whole pixels of the fall speed
        {-2.2, 0, 2},  // rising counts the same
        {0.6, 0, 0},   // slower than a pixel: no crumbs, not every free record
        {0.0, 5, 5},
    };
    for (const Case& c : cases) {
        // The pool is cleared for each case, so each case counts from empty.
        ClearCrumbs();
        HeroState.fallSpeed = c.fallSpeed;
        SpawnCrumbs(c.count, platform);
        EXPECT_EQ(Active(), c.expected) << c.fallSpeed << " " << c.count;
        for (int i = 0; i < c.expected; i++) EXPECT_TRUE(Crumbs[i].active) << "records fill in index order";
    }
    // With every record busy nothing more breaks off.
    ClearCrumbs();
    // Asking for ten more than the pool holds stops at kCrumbCount active records.
    SpawnCrumbs(kCrumbCount + 10, platform);
    EXPECT_EQ(Active(), kCrumbCount);
}

// The break-off x is clamped to the platform. A hero far left gives 306 and a hero far right gives
// 416, so crumbs land from 6 to 116 past the platform's x of 300.
TEST_F(CrumbsTest, CrumbsStayOnThePlatformAndStartBelowItsTop) {
    HeroState.x = 100.0;  // far left of the platform
    SpawnCrumbs(1, platform);
    EXPECT_EQ(Crumbs[0].x, 306);
    HeroState.x = 700.0;  // far right
    SpawnCrumbs(1, platform);
    EXPECT_EQ(Crumbs[1].x, 416);
    ClearCrumbs();
    HeroState.x = 250.0;
    SpawnCrumbs(30, platform);
    for (const Crumb& c : Crumbs) {
        if (!c.active) continue;
        EXPECT_GE(c.x, 306);
        EXPECT_LE(c.x, 416);
        // Every crumb starts 20 below the platform depth of 1400 and fully opaque. Its fall speed
        // lies in [1, 4) and its spin is a whole number from -2 to 2.
        EXPECT_EQ(c.y, 1420.0);
        EXPECT_EQ(c.alpha, 1.0);
        EXPECT_GE(c.fallSpeed, 1.0);
        EXPECT_LT(c.fallSpeed, 4.0);
        EXPECT_GE(c.spin, -2.0);
        EXPECT_LE(c.spin, 2.0);
        EXPECT_EQ(c.spin, static_cast<int>(c.spin));
        EXPECT_LE(c.kind, 3);
    }
}

TEST_F(CrumbsTest, ACrumbFallsFasterAndFadesOutAfterAHundredUnits) {
    SpawnCrumbs(1, platform);
    const double speed = Crumbs[0].fallSpeed;
    UpdateCrumbs(1.0);
    EXPECT_DOUBLE_EQ(Crumbs[0].y, 1420.0 + speed);
    EXPECT_DOUBLE_EQ(Crumbs[0].fallSpeed, speed + 0.1);
    EXPECT_DOUBLE_EQ(Crumbs[0].alpha, 0.99);
    // Together with the first call this makes 99 updates, and the crumb must still be active.
    for (int step = 1; step < 99; step++) UpdateCrumbs(1.0);
    EXPECT_TRUE(Crumbs[0].active);
    // Two more calls let alpha reach zero on either the 100th or the 101st step, whichever the
    // rounding of repeated 0.01 steps gives.
    UpdateCrumbs(1.0);
    UpdateCrumbs(1.0);
    EXPECT_FALSE(Crumbs[0].active);
}

TEST_F(CrumbsTest, ACrumbIsARotatedQuadOfItsPictureAndNoneAtVeryHighContrast) {
    SpawnCrumbs(1, platform);
    Crumb& c = Crumbs[0];
    // Kind, angle, alpha and y are overridden after spawning, which pins the drawn quad to known
    // numbers.
    c.kind = 2;  // 11 x 7 at (105, 80)
    c.angle = 30.0;
    c.alpha = 0.5;
    c.y = 1250.6;
    DrawCrumbs();
    const std::string translate = "glTranslated " + std::to_string(c.x) + " 350 0";
    EXPECT_EQ(Recorded({QGL_glTranslated}), std::vector<std::string>{translate});
    EXPECT_EQ(Recorded({QGL_glRotated}), std::vector<std::string>{"glRotated 30 0 0 1"});
    // 3553 is GL_TEXTURE_2D, and 1101 is the name that SetUp gives slot 101, so the crumb's
    // picture comes from slot 101.
    EXPECT_EQ(Recorded({QGL_glBindTexture}), std::vector<std::string>{"glBindTexture 3553 1101"});
    // The 11 x 7 picture is placed around the crumb's point, with x from -5 to 6 and y from -3 to
    // 4.
    EXPECT_EQ(Recorded({QGL_glVertex2i}), (std::vector<std::string>{"glVertex2i -5 4", "glVertex2i -5 -3",
                                                                     "glVertex2i 6 -3", "glVertex2i 6 4"}));
    const std::vector<std::string> texels = Recorded({QGL_glTexCoord2d});
    ASSERT_EQ(texels.size(), 4u);
    // Texture coordinates are pixels over 256. One corner is 105/256 = 0.41015625 and 80/256 =
    // 0.3125, and the opposite corner is (105+11)/256 = 0.453125 and (80+7)/256 = 0.33984375.
    EXPECT_EQ(texels[0], "glTexCoord2d 0.41015625 0.3125");
    EXPECT_EQ(texels[2], "glTexCoord2d 0.453125 0.33984375");
    const std::vector<std::string> colours = Recorded({QGL_glColor4f});
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.front(), "glColor4f 1 1 1 0.5");
    // The colour goes back to opaque white after the crumbs, so later drawing is not left at half
    // alpha.
    EXPECT_EQ(colours.back(), "glColor4f 1 1 1 1");

    QGL_ClearRecording();
    // Contrast mode 2 leaves no GL call at all from DrawCrumbs.
    GameSettings.contrastMode = 2;
    DrawCrumbs();
    EXPECT_TRUE(QGL_RecordedCalls().empty());
    UpdateCrumbs(1.0);
    EXPECT_DOUBLE_EQ(c.alpha, 0.49) << "crumbs still fall at very high contrast";
}

}  // namespace
