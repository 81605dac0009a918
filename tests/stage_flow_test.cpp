// Headless runs through every stage: the stage music plays on by the clock,
// each stage ends where its section's sync sits (the section's end less the
// lead for the difficulty and game speed) and stage 6 leads into the ending,
// whose final bottom comes up and stops the view; the ending scene then
// plays to the end of the fall.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/audio.h"
#include "framework/clock.h"
#include "framework/progress.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/world/platform_record.h"
#include "game/run/game_over.h"
#include "game/run/game_step.h"
#include "game/run/stage_bottom.h"
#include "game/scenes/ending_gates.h"
#include "game/run/game_frame.h"
#include "game/scenes/scenes.h"
#include "game/world/stage_opening.h"
#include "game/world/visible_lists.h"
#include "platform/qgl.h"
#include "platform/sys_input.h"
#include "platform/test/test_input.h"
#include "render/hud/banners.h"
#include "tests/drawn_quads.h"
#include "tests/run_harness.h"
#include "tests/run_player.h"

namespace {

constexpr double kBytesPerMs = 44100.0 * 4.0 / 1000.0;
constexpr double kFrameMs = 16.7;

// The drawing of the backdrop and the walls asks for new rows when it runs
// out of them; a headless run draws no scenery yet, so the test asks as the
// drawing would once the deepest row is less than a screen below the layer.
void RequestSceneryRows() {
    double backdrop = -1e18, walls = -1e18;
    for (int r = 0; r < kBackdropRowCount; r++)
        if (BackdropAt(0, r).state) backdrop = std::max(backdrop, BackdropAt(0, r).depth + 124.0);
    for (const WallSegment& w : WallSegments)
        if (w.state) walls = std::max(walls, w.depth + 400.0);
    if (backdrop < StageScroll.backdropDepth + 600.0) VisibleListFlags.backdrop = 1;
    if (walls < StageScroll.wallDepth + 600.0) VisibleListFlags.walls = 1;
}

// One frame of a run that must last: the fall bot steers and the
// hero is kept in the view (how he falls does not matter here, only that the
// run goes on).
void LastingFrame(FallBot& bot) {
    FallBotFrame(bot);
    KeepHeroInView();
    RequestSceneryRows();
    ASSERT_TRUE(HarnessFrame(kFrameMs));
}

TEST(StageFlowTest, EachStageEndsWithItsMusicAndTheLastLeadsIntoTheEndingToItsEnd) {
    struct Case {
        int difficulty, speedIndex;
    } cases[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {0, 0}, {3, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " speed " << c.speedIndex);
        HarnessRunSetup setup;
        setup.difficulty = c.difficulty;
        setup.speedIndex = c.speedIndex;
        setup.gameModes[3] = 3;  // no items: the run is the stage flow alone
        setup.gameModes[5] = 2;  // no damage: hazards do not end the run
        setup.gameModes[2] = 1;  // safe monsters: no swallower ends it either
        setup.gameModes[0] = 3;  // no traps (a coffin ends a fall) and no movers:
        setup.gameModes[1] = 3;  // still platforms
        setup.musicRuns = true;
        TestInput_Reset();
        HarnessStartRun(setup);
        EXPECT_EQ(EndingSequenceFlag, 0) << "the last run's ending carried over";
        FallBot bot = KeyboardBot(1);
        const double musicStart = GetTimeMs();
        // Frame n of the run begins kFrameMs x n after the start.
        int frames = 0;

        for (int stage = 0; stage < 7; stage++) {
            double lead = double(StageEndLeads[c.difficulty][stage]) * GameSpeedFactors[c.speedIndex];
            double syncMs = musicStart + (double(MusicSectionStarts[stage + 1]) - lead) / kBytesPerMs;
            // The clock as the last frame of the stage began, and as the one
            // before it began.
            double last = musicStart + frames * kFrameMs, previous = last - kFrameMs;
            while (StageIndex == stage && !StageGoalReached && last < syncMs + 1000.0) {
                LastingFrame(bot);
                frames++;
                previous = last;
                last = musicStart + frames * kFrameMs;
                ASSERT_FALSE(HasFatalFailure());
                ASSERT_EQ(GameOverFlag, 0);
            }
            // The request is taken by the steps of the first frame after the sync.
            EXPECT_GE(last, syncMs) << "stage " << stage << " ended early";
            EXPECT_LT(previous, syncMs) << "stage " << stage << " ended late";
            if (stage < 6) {
                ASSERT_EQ(StageIndex, stage + 1);
            }
        }
        EXPECT_EQ(StageIndex, 6);
        EXPECT_EQ(StageGoalReached, 1);
        // The ending: the final bottom is placed below the view, the view
        // scrolls on until it has come up 344 px below the walls' top and
        // then holds there.
        EXPECT_NE(StageBottom, 0) << "no bottom under the last stage";
        // The platforms fall apart once the bottom has come up, and the walk
        // into the ending scene begins: from then on the player lets go and
        // the hero comes down on the floor of the ending scene and walks on
        // it (he never drops through it to be put back).
        const double floor = EndingHeroFloorY();
        bool onFloor = false;
        auto walkOnFloor = [&] {
            if (EndingWalkState == 0) return;
            ASSERT_LE(HeroState.y, floor) << "the hero dropped through the ending's floor";
            if (HeroState.y == floor) onFloor = true;
            else ASSERT_FALSE(onFloor) << "the hero left the ending's floor, at y " << HeroState.y;
        };
        for (int frame = 0; frame < 3000 && StageBottom != 0; frame++) {
            if (EndingWalkState == 0) {
                LastingFrame(bot);
            } else {
                FollowFallToEndingWalk(bot);
                ASSERT_TRUE(HarnessFrame(kFrameMs));
            }
            ASSERT_FALSE(HasFatalFailure());
            walkOnFloor();
            ASSERT_FALSE(HasFatalFailure());
            if (GameOverFlag) break;
        }
        EXPECT_EQ(StageBottom, 2) << "the final bottom never came into view";
        EXPECT_DOUBLE_EQ(StageBottomDepth - StageScroll.wallDepth, 344.0) << "the view did not stop on the bottom";
        FallBotRelease(bot);
        // The ending plays to its end: the hero walks into the scene, its
        // script runs, and its end command ends the completed fall.
        for (int frame = 0; frame < 20000 && !GameOverFlag; frame++) {
            ASSERT_TRUE(HarnessFrame(kFrameMs));
            walkOnFloor();
            ASSERT_FALSE(HasFatalFailure());
        }
        // (A hero swallowed or crushed on the way down no longer falls.)
        if (HeroMoveState == 0) {
            EXPECT_TRUE(onFloor) << "the hero never came down on the ending's floor";
        }
        EXPECT_EQ(EndingSequenceFlag, HeroMoveState == 0 ? 1 : 0);
        EXPECT_EQ(EndingWalkState, 2) << "the hero never joined the ending scene";
        EXPECT_EQ(GameOverFlag, 1) << "the ending never ended the fall";
        EXPECT_EQ(FallCompleted, 1);
    }
}

// Each hand-over from one stage to the next as a player meets it, without a
// hero put back: the next stage has its platforms below the old bottom, and
// the gates of the end of the fall stay shut (the HUD they shift stays in
// the canvas) while the old bottom comes up through the view and past it.
TEST(StageFlowTest, EachHandOverGoesOnIntoTheNextStageWithTheHudInPlace) {
    for (int stage = 0; stage < 6; stage++) {
        SCOPED_TRACE(testing::Message() << "from stage " << stage);
        HarnessRunSetup setup;
        setup.difficulty = 1;
        setup.stage = stage;
        setup.seed = 7;
        setup.gameModes[5] = 2;  // no damage: the test is about the stages, not the hero's health
        TestInput_Reset();
        HarnessStartRun(setup);
        FallBot bot = KeyboardBot(1);
        for (int i = 0; i < 60; i++) {
            FallBotFrame(bot);
            ASSERT_TRUE(HarnessFrame(kFrameMs));
        }
        HarnessEndMusicSection();
        FallBotFrame(bot);
        ASSERT_TRUE(HarnessFrame(kFrameMs));
        ASSERT_EQ(StageIndex, stage + 1);
        ASSERT_NE(StageBottom, 0);
        const double oldBottom = StageBottomDepth;
        int below = 0;
        for (const PlatformRecord& p : PlatformTable)
            if (!p.removed && p.depth > oldBottom + 100.0) below++;
        EXPECT_GT(below, 100) << "the new stage has no platforms below the old bottom";
        // The old bottom comes up through the view and is passed.
        bool inView = false;
        for (int frame = 0; frame < 4000 && !GameOverFlag; frame++) {
            FallBotFrame(bot);
            ASSERT_TRUE(HarnessFrame(kFrameMs));
            if (StageBottom == 2) inView = true;
            ASSERT_EQ(EndingGates[0], 0.0) << "frame " << frame;
            ASSERT_EQ(EndingGates[1], 0.0);
            ASSERT_EQ(EndingGates[2], 0.0);
            ASSERT_EQ(EndingGates[3], 0.0);
            if (inView && StageBottom == 0) break;
        }
        EXPECT_TRUE(inView) << "the old bottom never came into view";
        FallBotRelease(bot);
    }
}

// A stage played with landings and then completed: the completion books its
// own statistics (the first completion's play time and date, the next
// stage's entry) and leaves the landing counts alone; later landings on the
// stage's platforms do not touch the first completion.
TEST(StageFlowTest, CompletingAStageKeepsItsLandingsAndItsFirstCompletionApart) {
    HarnessRunSetup setup;
    setup.difficulty = 1;
    setup.seed = 3;
    setup.gameModes[5] = 2;  // no damage
    TestInput_Reset();
    HarnessStartRun(setup);
    const StageStatisticsRecord& first = ProgressBlock.stageStatistics[1][0];
    const StageStatisticsRecord& next = ProgressBlock.stageStatistics[1][1];
    FallBot bot = KeyboardBot(1);
    for (int i = 0; i < 1500 && first.closing[kStatLandings] < 2; i++) {
        FallBotFrame(bot);
        ASSERT_TRUE(HarnessFrame(kFrameMs));
        ASSERT_EQ(GameOverFlag, 0);
    }
    ASSERT_GE(first.closing[kStatLandings], 2u) << "the player never landed";
    const uint32_t landings = first.closing[kStatLandings], cells = first.closing[kStatLandedCells],
                   bonusSum = first.closing[kStatLandingBonusSum];
    ASSERT_GT(cells, 0u);
    ASSERT_GT(bonusSum, 0u);

    HarnessEndMusicSection();
    FallBotFrame(bot);
    ASSERT_TRUE(HarnessFrame(kFrameMs));
    ASSERT_EQ(StageIndex, 1);
    const uint32_t date = PackLocalTimeNow();
    EXPECT_EQ(first.closing[kStatLandings], landings);
    EXPECT_EQ(first.closing[kStatLandedCells], cells);
    EXPECT_EQ(first.closing[kStatLandingBonusSum], bonusSum);
    EXPECT_GT(first.closing[kStatPlaySeconds], 0u);
    EXPECT_EQ(first.closing[kStatFirstCompletionSeconds], first.closing[kStatPlaySeconds]);
    EXPECT_EQ(first.closing[kStatFirstCompletionDate], date);
    EXPECT_EQ(next.closing[kStatTimesEntered], 1u);
    EXPECT_EQ(first.closing[kStatTimesEntered], 0u) << "the run started in the first stage, it did not come into it";

    // Play on over the old stage's last platforms and into the next.
    const uint32_t seconds = first.closing[kStatFirstCompletionSeconds];
    for (int i = 0; i < 600 && !GameOverFlag; i++) {
        FallBotFrame(bot);
        ASSERT_TRUE(HarnessFrame(kFrameMs));
    }
    EXPECT_EQ(first.closing[kStatFirstCompletionSeconds], seconds);
    EXPECT_EQ(first.closing[kStatFirstCompletionDate], date);
    EXPECT_EQ(next.closing[kStatTimesEntered], 1u);
    EXPECT_GT(first.closing[kStatLandings] + next.closing[kStatLandings], landings) << "no landing after the completion";
    FallBotRelease(bot);
}

// The result strip of a finished run stands at the top of its slide while
// the next run is started: that run opens with the strip out of view, with
// nothing of the old sentence drawn, and its stage hand-over leaves it there,
// at any frame time.
TEST(StageFlowTest, ARunStartsWithTheLastResultStripOutOfViewAndKeepsItThere) {
    constexpr double kOutOfView = -75.0;
    for (double frameMs : {kFrameMs, 40.0}) {
        SCOPED_TRACE(frameMs);
        HarnessRunSetup setup;
        setup.difficulty = 1;
        setup.seed = 5;
        setup.gameModes[5] = 2;  // no damage: the fall lasts until the test ends it
        TestInput_Reset();
        HarnessStartRun(setup);
        HandleGameOver(true);
        for (int i = 0; i < 60; i++) ASSERT_TRUE(HarnessFrame(frameMs));
        ASSERT_EQ(GameStepState.bannerOffset, 0.0) << "the finished run's strip is not up";
        ASSERT_NE(ResultText[0], 0);

        HarnessStartRun(setup);
        EXPECT_EQ(GameStepState.bannerOffset, kOutOfView);
        auto stripDrawn = [] {
            QGL_ClearRecording();
            DrawStageBanners();
            return !DrawnQuads().empty();
        };
        FallBot bot = KeyboardBot(1);
        for (int i = 0; i < 20; i++) {
            FallBotFrame(bot);
            ASSERT_TRUE(HarnessFrame(frameMs));
            ASSERT_EQ(GameStepState.bannerOffset, kOutOfView) << "frame " << i;
            ASSERT_FALSE(stripDrawn()) << "frame " << i;
        }
        HarnessEndMusicSection();
        for (int i = 0; i < 20; i++) {
            FallBotFrame(bot);
            ASSERT_TRUE(HarnessFrame(frameMs));
            ASSERT_EQ(GameStepState.bannerOffset, kOutOfView) << "frame " << i << " after the hand-over";
            ASSERT_FALSE(stripDrawn()) << "frame " << i << " after the hand-over";
        }
        EXPECT_EQ(StageIndex, 1);
        FallBotRelease(bot);
    }
}

// The ways into a new run that do not come from the menus: "try again" after
// the fall, and the stage after the prologue, whether the prologue plays to
// its end or Escape ends it. Each begins with the last run's result strip up.
// Try again starts the new run at once, and the strip slides down out of the
// window over its first steps (5 units a step, out of view once past -71);
// after a prologue nothing of it is drawn.
TEST(StageFlowTest, TheLastResultStripSlidesOutAfterTryAgainAndIsGoneAfterAPrologue) {
    enum Way { kTryAgain, kPrologueToItsEnd, kPrologueEscaped };
    // What the banners draw: the top of the strip along the bottom edge (the
    // result panel above it left out), or -1 with nothing of it drawn.
    auto drawn = [] {
        QGL_ClearRecording();
        DrawStageBanners();
        return DrawnQuads();
    };
    auto stripTop = [&] {
        double top = -1.0;
        for (const Quad& q : drawn())
            if (q.y0 >= 560.0) top = top < 0.0 ? q.y0 : std::min(top, q.y0);
        return top;
    };
    auto nothingDrawn = [&] { return drawn().empty(); };
    auto tap = [](int32_t key, double frameMs) {
        TestInput_SetKeyDown(key, true);
        bool going = HarnessFrame(frameMs);
        TestInput_SetKeyDown(key, false);
        return going;
    };
    constexpr double kStepMs = 1000.0 / 60.0;
    for (Way way : {kTryAgain, kPrologueToItsEnd, kPrologueEscaped}) {
        for (double frameMs : {kFrameMs, 40.0}) {
            SCOPED_TRACE(testing::Message() << "way " << way << ", frame " << frameMs);
            HarnessRunSetup setup;
            setup.seed = 9;
            TestInput_Reset();
            HarnessStartRun(setup);
            HandleGameOver(true);
            for (int i = 0; i < 60; i++) ASSERT_TRUE(HarnessFrame(frameMs));
            ASSERT_EQ(GameStepState.bannerOffset, 0.0) << "the finished run's strip is not up";
            const double upTop = stripTop();
            ASSERT_EQ(upTop, 568.0) << "the finished run's strip is not drawn up";

            if (way == kTryAgain) {
                ASSERT_TRUE(tap(VK_SPACE, frameMs));
                ASSERT_EQ(GameOverFlag, 0) << "space did not try again";
                // The new run's first frame still shows the strip where it
                // was or a step down; each frame after shows it lower, until
                // it is gone within 16 steps.
                double last = upTop;
                int frame = 0;
                for (double top; (top = stripTop()) >= 0.0; frame++) {
                    if (frame == 0)
                        ASSERT_GE(top, last) << "the strip rose at the new run's start";
                    else
                        ASSERT_GT(top, last) << "frame " << frame << " of the new run";
                    last = top;
                    ASSERT_TRUE(HarnessFrame(frameMs));
                }
                EXPECT_GE(frame, 1) << "the strip was gone on the new run's first frame";
                EXPECT_LE(frame * frameMs, 16.0 * kStepMs) << "the strip went out too slowly";
                EXPECT_GT(last, upTop + 50.0) << "the strip went out of the window all at once";
            } else {
                setup.mode = HarnessMode::Intro;
                HarnessStartRun(setup);
                int frames = 0;
                if (way == kPrologueEscaped) {
                    for (; frames < 30; frames++) ASSERT_TRUE(HarnessFrame(frameMs));
                    ASSERT_TRUE(tap(VK_ESCAPE, frameMs));
                }
                for (; CinematicActive && frames < 20000; frames++) {
                    ASSERT_TRUE(nothingDrawn()) << "prologue frame " << frames;
                    ASSERT_TRUE(HarnessFrame(frameMs));
                }
                ASSERT_EQ(CinematicActive, 0) << "the prologue did not end";
            }
            for (int i = 0; i < 20; i++) {
                ASSERT_TRUE(nothingDrawn()) << "frame " << i << " after the strip went";
                ASSERT_TRUE(HarnessFrame(frameMs));
            }
        }
    }
}

}  // namespace
