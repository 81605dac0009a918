// Breaking platforms: the break sound by class and where the platform lies,
// the count of broken platforms, colliding platforms; and the extension
// blocks: at most ten, narrow platforms, pruning and freeing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "framework/progress.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_frame.h"
#include "game/world/background_objects.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_breaking.h"
#include "game/world/platform_extensions.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"
#include "tests/sample_fixture.h"

namespace {

// Tests of platform breaking and of the extension blocks that platforms carry, run against the
// game's global tables, which SetUp clears before each test. Put writes a platform into
// PlatformTable at depth kView + screenY; since StageScroll.viewDepth is kView, screenY is its
// distance below the view top. Box gives that platform hit boxes. Each test then calls one game
// routine and reads back depths, the counter that Broken returns, the BreakPieces array or the
// extension pointers. The sample fixture records which sound plays and at what pitch.
constexpr double kView = 1000.0;
constexpr int kBrokenPlatforms = 9;

class PlatformBreakingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These ids cover every sound the pitch cases expect: 124, 12, 200 and 7.
        samples.Start({7, 12, 62, 124, 200});
        StageIndex = 1;
        HighestStage = 1;
        DifficultyIndex = 1;
        SpeedIndex = 4;
        GameOverFlag = DemoRunActive = CinematicActive = 0;
        ScriptedSceneActive = 0;
        StageGoalReached = 0;
        SelectedStageRun = 0;
        StageScroll = StageScrollRecord{};
        StageScroll.viewDepth = kView;
        HeroState = HeroStateRecord{};
        HeroPlatform = nullptr;
        HitBoxCount = 0;
        std::memset(BreakPieces, 0, sizeof BreakPieces);
        std::memset(PlatformTable, 0, sizeof PlatformTable);
        // Frees any blocks left from an earlier test, so PlatformExtensionCount starts at zero.
        FreePlatformExtensions();
        // A fixed seed makes the random piece positions the same on every run.
        SeedRand15(5);
    }
    void TearDown() override {
        FreePlatformExtensions();
        samples.Stop();
    }
    // The cell count is width / 40, so width 80 gives 2 cells. The returned pointer points into
    // the global table, so tests read the game's changes through it.
    static PlatformRecord* Put(int index, double x, double screenY, int width, int soundClass) {
        PlatformRecord& p = PlatformTable[index];
        p.x = x;
        p.depth = kView + screenY;
        p.width = width;
        p.cells = width / 40;
        p.soundClass = soundClass;
        p.flags = PlatformPlain;
        return &p;
    }
    static void Box(PlatformRecord* p, double x0, double x1, double y0, double y1) {
        AddHitBox(x0, x1, y0, y1, HITBOX_PLATFORM, p, 0);
    }
    static uint32_t Broken() { return ProgressBlock.awardCounters[kBrokenPlatforms].count; }
    // Counts every slot of BreakPieces whose active field is non-zero, whichever break started it.
    static int ActivePieces() {
        int n = 0;
        for (const BreakPiece& piece : BreakPieces) n += piece.active != 0.0;
        return n;
    }

    SampleFixture samples;
};

TEST_F(PlatformBreakingTest, ABreakIsHeardAndCountedOnlyBetween50And600BelowTheViewTop) {
    struct Case {
        double screenY;
        bool heard;
    } cases[] = {{50.0, false}, {51.0, true}, {300.0, true}, {599.0, true}, {600.0, false}, {700.0, false}};
    // The bounds are exclusive at both ends. For example, screenY 51 gives depth 1051 and is
    // heard, while 50 and 600 are silent.
    for (const Case& c : cases) {
        // Clears what the previous case started, so Playing() holds only this case's sound.
        StopAllSamples();
        PlatformRecord* p = Put(0, 300, c.screenY, 80, 2);
        uint32_t before = Broken();
        PlayPlatformBreak(p, false);
        // The count and the sound go together: a break that is not heard is not counted either.
        EXPECT_EQ(Broken(), before + (c.heard ? 1u : 0u)) << c.screenY;
        EXPECT_EQ(samples.Playing().empty(), !c.heard) << c.screenY;
    }
}

TEST_F(PlatformBreakingTest, TheBreakSoundAndPitchFollowTheClassAndWidth) {
    struct Case {
        int soundClass, highestStage, width, sound;
        double pitch;
    } cases[] = {
        {1, 1, 40, 124, 1.3}, {2, 1, 200, 12, 1.0},  // class 2 never below 1.0
        {2, 5, 40, 200, 1.0},                         // the Gates
        {3, 1, 80, 7, 1.1},
    };
    // The sound depends on class, width and HighestStage. Class 2 plays 12 when HighestStage is 1
    // but 200 when it is 5, and class 1 at width 40 plays 124 at pitch 1.3.
    for (const Case& c : cases) {
        StopAllSamples();
        HighestStage = c.highestStage;
        PlayPlatformBreak(Put(0, 300, 300, c.width, c.soundClass), false);
        auto playing = samples.Playing();
        // One break plays exactly one sample.
        ASSERT_EQ(playing.size(), 1u) << c.soundClass;
        EXPECT_EQ(playing[0].first, c.sound) << c.soundClass;
        EXPECT_NEAR(SampleFixture::Pitch(playing[0].second), c.pitch, 1e-3) << c.soundClass;
    }
}

TEST_F(PlatformBreakingTest, TwoOverlappingPlatformsBreakTogetherEachCountedOnce) {
    PlatformRecord* a = Put(0, 300, 300, 80, 7);
    PlatformRecord* b = Put(1, 360, 305, 80, 7);
    PlatformRecord* apart = Put(2, 500, 300, 80, 7);
    Box(a, 300, 380, 300, 320);
    Box(a, 300, 380, 310, 330);  // a platform may own several boxes
    Box(b, 360, 440, 305, 325);
    Box(apart, 500, 580, 300, 320);
    uint32_t before = Broken();
    // The boxes of a (x 300–380) and b (x 360–440) overlap in x and y. The box of apart starts at
    // x 500 and touches neither.
    BreakCollidingPlatforms(1.0);
    EXPECT_EQ(a->depth, -600.0);
    EXPECT_EQ(b->depth, -600.0);
    EXPECT_EQ(apart->depth, kView + 300.0);
    // Platform a owns two boxes but is counted once, so the total is 2 and not 3.
    EXPECT_EQ(Broken(), before + 2);
    EXPECT_EQ(ActivePieces(), 16) << "eight pieces each";
}

TEST_F(PlatformBreakingTest, AHeroOnABrokenPlatformIsLetGoWithItsSpeed) {
    PlatformRecord* a = Put(0, 300, 300, 80, 7);
    PlatformRecord* b = Put(1, 370, 300, 80, 7);
    a->heroOn = 1;
    // This offset becomes the hero's speedX once the platform under them breaks.
    a->monsterOffset = 2.5;
    HeroPlatform = a;
    HeroStanding = 1;
    Box(a, 300, 380, 300, 320);
    Box(b, 370, 450, 300, 320);
    BreakCollidingPlatforms(1.0);
    EXPECT_EQ(HeroPlatform, nullptr);
    EXPECT_EQ(HeroStanding, 0);
    EXPECT_EQ(HeroState.speedX, 2.5);
    // With GameOverFlag set, the two overlapping boxes of platform 2 leave its depth unchanged.
    GameOverFlag = 1;
    Put(2, 300, 300, 80, 7);
    Box(&PlatformTable[2], 300, 380, 300, 320);
    Box(&PlatformTable[2], 300, 380, 300, 320);
    BreakCollidingPlatforms(1.0);
    EXPECT_EQ(PlatformTable[2].depth, kView + 300.0) << "nothing breaks once the fall has ended";
}

TEST_F(PlatformBreakingTest, ABreakStartsAtMostEightOfTheFreePieces) {
    // Only three pieces are left free.
    for (int i = 0; i < kBreakPieceCount - 3; i++) BreakPieces[i].active = 1.0;
    CountBrokenPlatform(400, 300);
    // All three free pieces start, so a break takes the pieces it can find rather than starting
    // none.
    EXPECT_EQ(ActivePieces(), kBreakPieceCount);
    std::memset(BreakPieces, 0, sizeof BreakPieces);
    CountBrokenPlatform(400, 300);
    EXPECT_EQ(ActivePieces(), 8);
    for (const BreakPiece& piece : BreakPieces) {
        if (piece.active == 0.0) continue;
        // Pieces start within 15 of x + 80: for x 400 that is 465 to 495.
        EXPECT_GE(piece.x, 400 - 15 + 80);
        EXPECT_LE(piece.x, 400 + 15 + 80);
        EXPECT_GE(piece.kind, 100);
        EXPECT_LE(piece.kind, 103);
    }
}

TEST_F(PlatformBreakingTest, AnEleventhPlatformGetsNoExtensionBlock) {
    // All eleven platforms ask for a block, but the count stops at 10, so index 9 gets one and
    // index 10 gets none.
    for (int i = 0; i < 11; i++) AttachPlatformExtension(Put(i, 200, 300, 80, 11), 80, 0, 0, 1.0);
    EXPECT_EQ(PlatformExtensionCount, 10);
    EXPECT_NE(PlatformTable[9].extension, nullptr);
    EXPECT_EQ(PlatformTable[10].extension, nullptr);
}

TEST_F(PlatformBreakingTest, PiecesOfANarrowPlatformStartInsideItAndIndexesStayInTheirFamily) {
    PlatformRecord* p = Put(0, 200, 300, 40, 11);
    for (int i = 0; i < 8; i++) AttachPlatformExtension(p, 40, i, 1, 1.0);
    ASSERT_NE(p->extension, nullptr);
    // Every piece of family 1 starts at 220, the middle of the 40-wide platform at x 200.
    for (int i = 0; i < 8; i++) EXPECT_DOUBLE_EQ(ExtensionFamilyPiece(p->extension, 1, i)->x, 220.0) << i;
    // An index past its family touches nothing in the next one.
    AttachPlatformExtension(p, 200, 19, 1, 1.0);
    // Index 10 in family 2 is the second case. The loop below checks that neither call sets
    // anything in family 0.
    AttachPlatformExtension(p, 200, 10, 2, 1.0);
    for (int i = 0; i < kExtensionFamilySize[0]; i++)
        EXPECT_EQ(ExtensionFamilyPiece(p->extension, 0, i)->active, 0) << i;
    // Family 1 has no index 19, so the lookup returns nullptr.
    EXPECT_EQ(ExtensionFamilyPiece(p->extension, 1, 19), nullptr);
}

TEST_F(PlatformBreakingTest, PiecesFlickerAndDieDownInTime) {
    PlatformRecord* p = Put(0, 200, 300, 200, 11);
    AttachPlatformExtension(p, 200, 0, 2, 1.0);
    ExtensionPiece* piece = ExtensionFamilyPiece(p->extension, 2, 0);
    // On the 200-wide platform at x 200, piece 0 of family 2 starts at 225 with level 4.
    EXPECT_DOUBLE_EQ(piece->x, 225.0);
    EXPECT_EQ(piece->level, 4.0);
    // Each further attach steps the piece once. The 2000-step cap ends the loop if the piece never
    // goes inactive, and sway must stay within ±21 at every step.
    for (int step = 0; step < 2000 && piece->active; step++) {
        AttachPlatformExtension(p, 200, 0, 2, 1.0);
        ASSERT_GE(piece->sway, -21);
        ASSERT_LE(piece->sway, 21);
    }
    EXPECT_EQ(piece->active, 0) << "the fade runs out";
}

TEST_F(PlatformBreakingTest, ABlockIsPrunedOnceItsPlatformIsGoneOr50AboveTheView) {
    // screenY -51 gives depth 949, which is more than 50 above the view top. The other platform,
    // at -49, is within the 50.
    PlatformRecord* high = Put(0, 200, -51, 80, 11);
    PlatformRecord* near = Put(1, 200, -49, 80, 11);
    PlatformRecord* dropped = Put(2, 200, 300, 80, 11);
    for (PlatformRecord* p : {high, near, dropped}) AttachPlatformExtension(p, 80, 0, 0, 1.0);
    // Zeroing the record also wipes its extension pointer, so the prune below drops the block of
    // this platform as well.
    std::memset(dropped, 0, sizeof *dropped);  // the slot was filled again
    PrunePlatformExtensions();
    EXPECT_EQ(PlatformExtensionCount, 1);
    EXPECT_EQ(high->extension, nullptr);
    EXPECT_NE(near->extension, nullptr);
    // The surviving block moves down to index 0.
    EXPECT_EQ(PlatformExtensions[0]->owner, near);
    FreePlatformExtensions();
    EXPECT_EQ(PlatformExtensionCount, 0);
    // Freeing the blocks also clears the owner's extension pointer.
    EXPECT_EQ(near->extension, nullptr);
}

}  // namespace
