// Whole falls played by the bot as a player plays them: the intro and the
// scene after it, then every stage in turn with its music, the hand-overs,
// the ending scene and the end of the completed fall, on each difficulty
// with the default game modes. Where the bot is hurt too often, the test
// fills the hero's health up again (it never moves the hero or the view)
// and reports how often it did.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/clock.h"
#include "framework/progress.h"
#include "framework/save_container.h"
#include "framework/save_files.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/run/game_frame.h"
#include "game/world/platform_record.h"
#include "platform/sys_input.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "render/hud/game_hud.h"
#include "render/hud/hud_meter.h"
#include "tests/drawn_quads.h"
#include "tests/fall_bot.h"
#include "tests/run_harness.h"

namespace {

// Two whole steps a frame: the fastest frame that still runs every step the
// way a player's machine does (each frame drawn, its beams traced).
constexpr double kFrameMs = 34.0;
constexpr int kStepsPerFrame = 2;
constexpr double kRefillBelow = 8.0;
constexpr int kHudEvery = 60;  // frames between two looks at the HUD
const SysDateTime kToday{2026, 3, 14, 15, 9, 26, 6};

struct FallLog {
    std::vector<int> stages;      // stages in the order the run showed them
    int refills = 0;
    int frames = 0;
    int framesNoneBelow = 0;      // ordinary play with no platform below the view
    int hudLooks = 0;
    std::string hudOutside;       // the first HUD piece seen outside the canvas
    bool sceneEndedStanding = false;
    double sceneEndY = 0.0;
    bool completed = false;
    bool left = false;            // the run ended through the exit after the fall
    int lastStage = 0;            // the stage the fall ended on
    double runSeconds = 0.0;      // from the start of the intro to the end of the run
    double score = 0.0;
    int64_t plans = 0;
};

bool OrdinaryPlay() {
    return !CinematicActive && !ScriptedSceneActive && !StageGoalReached && !GameOverFlag;
}

// A platform lies below the view, still to come up.
bool PlatformBelowView() {
    for (const PlatformRecord& p : PlatformTable)
        if (!p.removed && p.width > 0 && p.depth - StageScroll.viewDepth > 600.0) return true;
    return false;
}

// The meter, the eyes and the score counter of the frame just drawn lie
// inside the canvas; returns the first piece that does not, or "".
std::string HudOutsideCanvas() {
    struct Piece {
        int slot;
        const char* name;
        bool seen;
    } pieces[] = {{kHudExtrasSlot, "meter", false}, {kHudSheetSlot, "eyes", false},
                  {kCounterDigitsSlot, "score counter", false}};
    for (const Quad& q : DrawnQuads())
        for (Piece& piece : pieces) {
            if (q.slot != piece.slot) continue;
            // The eyes' sheet also holds the teeth of the mouth at the left,
            // which the HUD pushes out of the canvas and back.
            if (piece.slot == kHudSheetSlot && q.x0 < 400.0) continue;
            piece.seen = true;
            if (q.x0 < 0.0 || q.x1 > 800.0 || q.y0 < 0.0 || q.y1 > 600.0) {
                char text[128];
                std::snprintf(text, sizeof text, "%s at %.0f,%.0f..%.0f,%.0f", piece.name, q.x0, q.y0, q.x1, q.y1);
                return text;
            }
        }
    for (const Piece& piece : pieces)
        if (!piece.seen) return std::string(piece.name) + " not drawn";
    return "";
}

FallLog PlayWholeFall(int difficulty, uint32_t seed) {
    FallLog log;
    TestInput_Reset();
    HarnessRunSetup setup;
    setup.difficulty = difficulty;
    setup.seed = seed;
    setup.mode = HarnessMode::Intro;
    setup.musicRuns = true;
    HarnessStartRun(setup);
    TestSys_SetLocalTime(kToday);
    FallBot bot;
    bot.setKey = TestInput_SetKeyDown;
    bot.stepsPerFrame = kStepsPerFrame;

    // The intro and the scene: the hero falls into the first stage and
    // comes to stand on its start platform; no key steers him meanwhile.
    for (; (CinematicActive || ScriptedSceneActive) && log.frames < 20000; log.frames++) {
        FallBotFrame(bot);
        if (!HarnessFrame(kFrameMs)) return log;
    }
    log.sceneEndedStanding = HeroStanding != 0 && GameOverFlag == 0;
    log.sceneEndY = HeroState.y;
    log.stages.push_back(StageIndex);

    // The fall: every stage, then the bottom of the last one and the scene
    // of the ending, which ends the fall.
    while (!GameOverFlag && log.frames < 60000) {
        FallBotFrame(bot);
        // A hero swallowed or crushed (move state not 0) is not refilled: his
        // fall is over.
        if (HeroState.health < kRefillBelow && HeroMoveState == 0) {
            HeroState.health = 30.0;
            log.refills++;
        }
        bool look = OrdinaryPlay() && log.frames % kHudEvery == 0;
        if (look) NameTextureSlotsForQuads();
        if (!HarnessFrame(kFrameMs)) break;
        log.frames++;
        if (StageIndex != log.stages.back()) log.stages.push_back(StageIndex);
        if (OrdinaryPlay() && !PlatformBelowView()) log.framesNoneBelow++;
        if (look && OrdinaryPlay()) {
            log.hudLooks++;
            std::string outside = HudOutsideCanvas();
            if (log.hudOutside.empty() && !outside.empty())
                log.hudOutside = outside + " on stage " + std::to_string(StageIndex);
        }
    }
    FallBotRelease(bot);
    log.completed = FallCompleted != 0 && GameOverFlag != 0;
    log.lastStage = StageIndex;
    log.score = GameScore;
    log.plans = bot.plansMade;

    // The end of the completed fall: the confirm key leaves through the
    // exit fade.
    if (log.completed) {
        for (int i = 0; i < 200 && !log.left; i++) {
            TestInput_SetKeyDown(VK_SPACE, i % 20 < 10);
            log.left = !HarnessFrame(kFrameMs);
            log.frames++;
        }
        TestInput_SetKeyDown(VK_SPACE, false);
    }
    log.runSeconds = log.frames * kFrameMs / 1000.0;
    return log;
}

// The statistics of the fall as a player's next start finds them: saved at
// the save point that follows a run (every file, as at the start of the next
// run) and read back from the unlock file into a cleared block. Each stage
// the fall went through has its landings, its play time and the day of its
// first completion, each in its own slot.
void ExpectSavedStatistics(const FallLog& log, int difficulty) {
    char pattern[] = "/tmp/dropvale-fall-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string root = pattern;
    // The run had no folders to save into, which switched saving off.
    TestSys_SetFolders(root, "", "");
    SavingDisabled = 0;
    SaveAllFiles(true);
    ProgressBlock = ProgressBlockRecord{};
    ASSERT_TRUE(LoadUnlockFile());
    ASSERT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);

    const uint32_t today = PackLocalTimeNow();
    double playSeconds = 0.0;
    for (int s = 0; s < 9; s++) {
        SCOPED_TRACE(testing::Message() << "stage " << s);
        const uint32_t* v = ProgressBlock.stageStatistics[difficulty][s].closing;
        bool reached = s <= log.lastStage;
        bool completed = s < log.lastStage || (s == log.lastStage && log.completed);
        if (!reached) {
            for (int i = 0; i < 14; i++) EXPECT_EQ(v[i], 0u) << "slot " << i << " of a stage the fall never reached";
            continue;
        }
        playSeconds += v[kStatPlaySeconds];
        if (completed) {
            // A landing counts the platform's cells (one to five) and the
            // bonus level (0..20) plus one; landings on a stage's bottom
            // row count neither.
            EXPECT_GT(v[kStatLandings], 3u);
            EXPECT_GT(v[kStatLandedCells], 0u);
            EXPECT_LE(v[kStatLandedCells], 5 * v[kStatLandings]);
            EXPECT_GT(v[kStatLandingBonusSum], 0u);
            EXPECT_LE(v[kStatLandingBonusSum], 21 * v[kStatLandings]);
            // The first completion is this one: the stage's whole play time
            // so far (the last stage goes on into the ending after it).
            EXPECT_GT(v[kStatFirstCompletionSeconds], 10u);
            if (s < 6)
                EXPECT_EQ(v[kStatFirstCompletionSeconds], v[kStatPlaySeconds]);
            else
                EXPECT_LE(v[kStatFirstCompletionSeconds], v[kStatPlaySeconds]);
            EXPECT_EQ(v[kStatFirstCompletionDate], today);
        } else {
            EXPECT_EQ(v[kStatFirstCompletionSeconds], 0u);
            EXPECT_EQ(v[kStatFirstCompletionDate], 0u);
        }
        // The run came into each stage after the first from the one before.
        EXPECT_EQ(v[kStatTimesEntered], s == 0 ? 0u : 1u);
        // Only the stage the run ended on books the run's own play time,
        // once the run has ended.
        if (s == log.lastStage && log.left)
            EXPECT_GT(v[kStatRunPlaySeconds], 0u);
        else
            EXPECT_EQ(v[kStatRunPlaySeconds], 0u);
        // No death item or crush ended a completed fall; whatever ended the
        // other, the hero's health then was at most full.
        if (log.completed)
            EXPECT_EQ(v[kStatHealthAtFallEnd], 0u);
        else
            EXPECT_LE(v[kStatHealthAtFallEnd], 30u);
    }
    // Once the run has ended, the stages' play times add up to it, the intro
    // and its scene counted into the first stage (each booking truncates to
    // whole seconds).
    if (log.left) {
        EXPECT_LE(playSeconds, log.runSeconds + 1.0);
        EXPECT_GE(playSeconds, log.runSeconds - 8.0);
    }
}

// The bot's falls with fixed seeds: each seed is one the bot plays to the end
// of the fall on its difficulty; on very hard the bot is not yet good enough
// to finish (it is swallowed, caught or falls out in the Mantle or earlier),
// and its fall is checked as far as it gets. The bot does not foresee the
// Gates' lane slides and misses landings there and in Hell, so it finishes
// only some seeds: of those tried, 2 of 3 on very easy, 3 of 19 on easy and
// 1 of 43 on hard.
struct FallCase {
    int difficulty;
    uint32_t seed;
    bool completes;
    int leastStage;  // the stage the fall gets to at least
};
const FallCase kFalls[] = {{0, 12, true, 6}, {1, 20, true, 6}, {2, 53, true, 6}, {3, 56, false, 3}};

TEST(WholeFallTest, TheBotPlaysEachDifficultyFromTheIntroToTheEndOfTheFall) {
    for (const FallCase& c : kFalls) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " seed " << c.seed);
        FallLog log = PlayWholeFall(c.difficulty, c.seed);
        std::string stages;
        for (int s : log.stages) stages += std::to_string(s) + " ";
        std::printf("[ fall     ] difficulty %d: stages %s%s, %d refills, %d frames, %lld plans, score %.0f\n",
                    c.difficulty, stages.c_str(), log.completed ? "completed" : "not completed", log.refills,
                    log.frames, static_cast<long long>(log.plans), log.score);
        RecordProperty("difficulty" + std::to_string(c.difficulty) + "_refills", log.refills);

        EXPECT_TRUE(log.sceneEndedStanding) << "the scene after the intro ended with the hero at y " << log.sceneEndY;
        // Each stage follows the last, from the first.
        std::vector<int> inOrder;
        for (int s = 0; s < static_cast<int>(log.stages.size()); s++) inOrder.push_back(s);
        EXPECT_EQ(log.stages, inOrder) << "stages " << stages;
        EXPECT_GE(log.stages.back(), c.leastStage);
        EXPECT_EQ(log.framesNoneBelow, 0) << "frames of play with no platform to come below the view";
        EXPECT_GT(log.hudLooks, 100);
        EXPECT_EQ(log.hudOutside, "");
        if (c.completes) {
            ASSERT_TRUE(log.completed) << "the fall ended on stage " << StageIndex << " at health " << HeroState.health
                                       << ", hero at y " << HeroState.y << ", move state " << HeroMoveState;
            EXPECT_TRUE(log.left) << "the confirm key did not leave the completed fall";
        }
        ExpectSavedStatistics(log, c.difficulty);
    }
}

}  // namespace
