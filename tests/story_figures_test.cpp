// The story figures of the scenes as a run draws them: the intro's figures
// in the cinematic and after it, moving up with the view; the endings'
// figures from their characters' sheets with the moods their lines show,
// the heroine's ending leaving its first figure to the overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/scenes/scene_scripts.h"
#include "game/scenes/scenes.h"
#include "platform/qgl.h"
#include "platform/test/test_input.h"
#include "render/stage/mall_end_structure.h"
#include "tests/drawn_quads.h"
#include "tests/run_harness.h"
#include "tests/run_player.h"

namespace {

// Frame length passed to every HarnessFrame call, in milliseconds: about sixty frames a second.
constexpr double kFrameMs = 16.7;

// Runs frames until done() holds (false when the limit comes first), with
// the texture slots named so that the quads read by slot.
bool RunUntil(const std::function<bool()>& done, int limit) {
    // Declared once before the loop, so the same bot carries its state across every frame of this
    // call.
    FallBot bot = KeyboardBot(1);
    for (int i = 0; i < limit; i++) {
        if (done()) return true;
        // The bot steers only while neither a cinematic nor a scripted scene is running; during
        // those the run plays on with no bot input.
        if (!CinematicActive && !ScriptedSceneActive) FollowFallToEndingWalk(bot);
        // Slots are named before each frame so that the quads that frame records carry slot
        // numbers for DrawnQuads.
        NameTextureSlotsForQuads();
        // When a frame cannot run, the loop stops early and the answer is whatever done() says at
        // that point.
        if (!HarnessFrame(kFrameMs)) return done();
    }
    return done();
}

// Starts the last stage on a difficulty and plays until its ending's
// figures stand in the scene.
void StartEnding(int difficulty) {
    HarnessRunSetup setup;
    setup.difficulty = difficulty;
    setup.stage = 6;
    setup.gameModes[3] = 3;  // no items
    setup.gameModes[5] = 2;  // no damage
    TestInput_Reset();
    HarnessStartRun(setup);
    HarnessEndMusicSection();
    // At 16.7 ms a frame, 40000 frames give the ending about 668 seconds to arrive. A failed
    // ASSERT leaves only this function, so callers check HasFatalFailure afterwards.
    ASSERT_TRUE(RunUntil([] { return EndingWalkState == 2 && EndingClock > 0.0; }, 40000));
}

// The sprite of a figure standing at x: 64 pixels wide from x - 9.
std::vector<Quad> FigureAt(const std::vector<Quad>& quads, double x) {
    // Matches on exact coordinates. For a figure at x = 100, only a named quad spanning 91 to 155
    // counts.
    std::vector<Quad> out;
    for (const Quad& q : quads)
        if (q.slot >= 0 && q.x0 == x - 9 && q.x1 == x + 55) out.push_back(q);
    return out;
}

// Keeps the quads of one slot with exactly this width and height, such as the 19 by 42 icon on
// slot 74.
std::vector<Quad> Sized(const std::vector<Quad>& quads, int slot, double w, double h) {
    std::vector<Quad> out;
    for (const Quad& q : quads)
        if (q.slot == slot && q.x1 - q.x0 == w && q.y1 - q.y0 == h) out.push_back(q);
    return out;
}

// Half-open range: InRange(s, 16, 13) holds for slots 16 through 28.
bool InRange(int slot, int first, int count) { return slot >= first && slot < first + count; }
bool TobbinSheet(int slot) {
    return InRange(slot, 16, 13) || InRange(slot, 83, 13) || InRange(slot, 74, 6) || InRange(slot, 282, 2);
}
bool QuessaSheet(int slot) {
    return InRange(slot, 29, 13) || InRange(slot, 70, 2) || InRange(slot, 106, 2) || InRange(slot, 133, 3) ||
           InRange(slot, 277, 5);
}
// Facing 1 shows the right-facing sheet; any other facing shows the left one.
int ShownSheet(const SceneFigureTrack& t) { return t.facing == 1 ? t.sheetRight : t.sheetLeft; }

TEST(StoryFiguresTest, TheHerosEndingDrawsTobbinAndHisSurpriseEvenWhileTheOverlayShowsHim) {
    StartEnding(1);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // Held by reference, so each frame reads the track's current position, mode and mood.
    const SceneFigureTrack& tobbin = SceneActors[kEndingActor].track[0];
    int drawn = 0, iconWhileAway = 0;
    double moodFrom = -1.0;
    bool moodEnded = false;
    while (EndingClock < 2600.0 && !GameOverFlag) {
        NameTextureSlotsForQuads();
        ASSERT_TRUE(HarnessFrame(kFrameMs));
        const std::vector<Quad> quads = DrawnQuads();
        const std::vector<Quad> figure = FigureAt(quads, tobbin.x);
        const std::vector<Quad> icon = Sized(quads, 74, 19, 42);
        // In mode 31 no sprite may stand at his x. In every other mode exactly one must, taken
        // from the sheet his facing selects.
        if (tobbin.mode == 31) {
            EXPECT_TRUE(figure.empty()) << "in state 31 the overlay shows him";
        } else {
            ASSERT_EQ(figure.size(), 1u) << "clock " << EndingClock;
            EXPECT_EQ(figure[0].slot, ShownSheet(tobbin));
            EXPECT_TRUE(TobbinSheet(figure[0].slot)) << figure[0].slot;
            drawn++;
        }
        // The icon is drawn exactly while his mood is 1, whatever his mode.
        EXPECT_EQ(icon.size(), tobbin.mood == 1 ? 1u : 0u) << "clock " << EndingClock;
        if (tobbin.mood == 1) {
            if (moodFrom < 0.0) moodFrom = EndingClock;
            // The icon's left edge sits 15 pixels right of the truncated x: x = 200.7 gives 215.
            EXPECT_EQ(icon[0].x0, std::trunc(tobbin.x) + 15);
            if (tobbin.mode == 31) iconWhileAway++;
        } else if (moodFrom >= 0.0 && EndingClock > moodFrom + 101.0) {
            moodEnded = true;
        }
    }
    EXPECT_GT(drawn, 0);
    EXPECT_GT(moodFrom, 0.0) << "his lines show his surprise";
    EXPECT_GT(iconWhileAway, 0) << "the mood icon stays while the figure is away";
    EXPECT_TRUE(moodEnded) << "a mood lasts its hundred units";
}

TEST(StoryFiguresTest, TheHeroinesEndingLeavesTheFirstFigureOutAndDrawsQuessaWithHerMood) {
    // Runs the same checks on difficulties 0 and 3.
    for (int difficulty : {0, 3}) {
        SCOPED_TRACE(difficulty);
        StartEnding(difficulty);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        EXPECT_EQ(EndingFirstActorHidden, 1);
        const SceneActorRecord& rec = SceneActors[kEndingActor];
        int annoyed = 0;
        while (EndingClock < 520.0) {
            NameTextureSlotsForQuads();
            ASSERT_TRUE(HarnessFrame(kFrameMs));
            const std::vector<Quad> quads = DrawnQuads();
            EXPECT_TRUE(FigureAt(quads, rec.track[0].x).empty()) << "the first figure is left to the overlay";
            const SceneFigureTrack& quessa = rec.track[1];
            const std::vector<Quad> figure = FigureAt(quads, quessa.x);
            ASSERT_EQ(figure.size(), 1u) << "clock " << EndingClock;
            EXPECT_EQ(figure[0].slot, ShownSheet(quessa));
            EXPECT_TRUE(QuessaSheet(figure[0].slot)) << figure[0].slot;
            if (quessa.mood != 3) continue;
            annoyed++;
            // moodFrame % 8 / 4 is 0 for frames 0 to 3 and 1 for frames 4 to 7, so the page
            // switches between 70 and 71 every four frames. Frame 13 gives 5, then 1, so page 71.
            const int page = 70 + quessa.moodFrame % 8 / 4;
            EXPECT_EQ(Sized(quads, page, 32, 25).size(), 1u) << "frame " << quessa.moodFrame;
            // The small 16 by 16 piece on slot 70 shows only while moodFrame is below 9.
            EXPECT_EQ(Sized(quads, 70, 16, 16).size(), quessa.moodFrame < 9 ? 1u : 0u);
        }
        EXPECT_GT(annoyed, 0) << "her line shows her annoyance";
    }
}

TEST(StoryFiguresTest, TheIntrosFiguresShowInTheCinematicAndRiseWithTheViewAfterIt) {
    HarnessRunSetup setup;
    setup.difficulty = 0;
    setup.mode = HarnessMode::Intro;
    TestInput_Reset();
    HarnessStartRun(setup);
    const SceneActorRecord& rec = SceneActors[kIntroActor];
    ASSERT_TRUE(RunUntil([] { return CinematicClock > 750.0; }, 4000));
    std::vector<Quad> quads = FigureAt(DrawnQuads(), rec.track[0].x);
    ASSERT_EQ(quads.size(), 1u);
    // The alpha climbs from 0 at clock 700 to 1 at clock 800; at clock 750 it is 0.5.
    EXPECT_NEAR(quads[0].a, (CinematicClock - 700.0) / 100.0, 1e-6) << "the figures fade in over the cover";

    ASSERT_TRUE(RunUntil([] { return CinematicClock > 1000.0; }, 4000));
    quads = DrawnQuads();
    const std::vector<Quad> tobbin = FigureAt(quads, rec.track[0].x);
    const std::vector<Quad> demon = FigureAt(quads, rec.track[1].x);
    ASSERT_EQ(tobbin.size(), 1u);
    EXPECT_TRUE(TobbinSheet(tobbin[0].slot)) << tobbin[0].slot;
    ASSERT_EQ(demon.size(), 1u);
    // The second figure's sheet is slots 261 to 269.
    EXPECT_TRUE(InRange(demon[0].slot, 261, 9)) << "Grimbold's own sheet: " << demon[0].slot;

    ASSERT_TRUE(RunUntil([] { return !CinematicActive; }, 8000));
    ASSERT_TRUE(ScriptedSceneActive);
    // The scroll counts the view's moves since the scene was set up.
    const double start = StageScroll.viewDepth - SceneScroll;
    int seen = 0;
    for (int i = 0; i < 120 && ScriptedSceneActive; i++) {
        NameTextureSlotsForQuads();
        ASSERT_TRUE(HarnessFrame(kFrameMs));
        EXPECT_DOUBLE_EQ(SceneScroll, StageScroll.viewDepth - start);
        const std::vector<Quad> figure = FigureAt(DrawnQuads(), rec.track[0].x);
        ASSERT_EQ(figure.size(), 1u);
        // With y = 100 and a scroll of 20, top is floor(500) + 20 - 6 = 514, so y0 must be 86. The
        // figure rises as the scroll grows.
        const double top = std::floor(600.0 - rec.track[0].y) + SceneScroll - 6.0;
        EXPECT_DOUBLE_EQ(figure[0].y0, 600.0 - top);
        seen++;
    }
    // Together with the 120 frames seen, this shows the scene kept running while the view moved
    // more than 100.
    EXPECT_GT(SceneScroll, 100.0) << "the view went on down";
    EXPECT_EQ(seen, 120);
}

}  // namespace
